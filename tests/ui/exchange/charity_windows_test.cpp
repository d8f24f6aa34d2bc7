/*
 * Drives the charity window, the charity edit form and the address pick list through their
 * widgets, each built over a real model, and then checks what the model or the session holds. Keys
 * are sent as events straight to a widget, so no event loop has to run. The edit form gets its
 * entry from the session's PendingAction and leaves its result there, while the pick list leaves
 * its choice in QasChosenIndex.
 */
#include "ui/exchange/charity_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "engine/session.h"
#include "picklists/address/address_finders.h"
#include "picklists/address/qas_pick_list.h"
#include "picklists/charity/charity_files.h"
#include "picklists/charity/charity_maintenance.h"
#include "picklists/pick_lists.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class CharityWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        engine().session().CompanyCode = "zz";
        engine().session().CharityPath = "data\\";
        writeFile("zzprod.ini", "[Title List]\r\nList Type=Charities\r\n@=(All Charities)\r\nA=Animals\r\n");
        // Each charity takes three lines: name, address and number. Dogs Trust has no address
        // here, and its blank line keeps the lines in step.
        writeFile("data/zzcharA.dat", "RSPB\r\nSandy\r\n207076\r\nDogs Trust\r\n\r\n227523\r\n");
        engine().pickLists().SelectionRoute = false;
    }
    // sendEvent delivers the key before it returns, so a caller can check the model on the next
    // line and the event can live on the stack.
    static void press(QWidget* widget, int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &down);
    }
};

TEST_F(CharityWindowsTest, TheWindowEnablesItsButtonsBySectionAndSearchesByLetter) {
    CharityFrm model(engine());
    CharityWindow window(model, nullptr);
    EXPECT_EQ(window.windowTitle(), "Charities");
    EXPECT_FALSE(window.button("&Insert")->isEnabled());
    window.sectionPage()->clicked(1);
    EXPECT_TRUE(window.button("&Insert")->isEnabled());
    EXPECT_TRUE(window.button("&Delete")->isEnabled());
    // Of the two charities in the data file just RSPB begins with R, so the letter has one
    // possible match.
    press(&window, Qt::Key_R, "r");
    EXPECT_EQ(model.SelectedCharity, 1);
    window.charityPage()->repaint();
    window.button("&Quit")->click();
    EXPECT_TRUE(model.Closed);
}

TEST_F(CharityWindowsTest, TheEditFormTakesItsBoxesOnOk) {
    engine().session().PendingAction = MakeCharityEntry({"RSPB", "Sandy", "207076"});
    CharityEdit model(engine());
    CharityEditWindow window(model, nullptr);
    EXPECT_EQ(window.box(1)->text(), "Sandy");
    window.box(1)->setText("The Lodge, Sandy");
    window.okButton()->click();
    // Only the address box was edited, so the name and number must come back as they went in.
    EXPECT_EQ(SplitCharityEntry(engine().session().PendingAction), (Charity{"RSPB", "The Lodge, Sandy", "207076"}));

    // The word "Insert" in place of a packed entry opens the form with blank boxes, and rejecting
    // it leaves "Cancel" in the same field.
    engine().session().PendingAction = "Insert";
    CharityEdit inserting(engine());
    CharityEditWindow empty(inserting, nullptr);
    EXPECT_EQ(empty.box(0)->text(), "");
    empty.reject();
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(CharityWindowsTest, ThePickListTakesTheRowEnterChoosesAndUndoGivesMinusOne) {
    // Stands in for the address library with two fixed matches; the calls that return a status
    // give 0.
    struct Library final : QuickAddressLibrary {
        void QAInitialise(int) override {}
        int QARapid_Open(const std::string&, const std::string&) override { return 0; }
        void QARapid_Close() override {}
        int QARapid_Search(const std::string&) override { return 0; }
        int QARapid_Count() override { return 2; }
        int QARapid_ListItem(int index, std::string& buffer) override {
            buffer = index == 0 ? "1 High St" : "2 High St";
            return 0;
        }
        int QARapid_FormatLine(int, int, std::string&) override { return 0; }
        void QARapid_EndSearch() override {}
        void QAErrorMessage(int, std::string&) override {}
    };
    Finders(engine()).quickAddress = std::make_unique<Library>();
    QasPickList model(engine(), 2);
    QasPickListWindow window(model, nullptr);
    EXPECT_EQ(window.matchesLabel()->text(), "Matches:  2");
    ASSERT_EQ(window.list()->count(), 2);
    // Rows count from 0, so the second address is row 1 and Enter must store 1.
    window.list()->setCurrentRow(1);
    press(window.list(), Qt::Key_Return, "\r");
    EXPECT_EQ(Finders(engine()).QasChosenIndex, 1);

    QasPickList again(engine(), 2);
    QasPickListWindow second(again, nullptr);
    second.undoButton()->click();
    // Undo has to give -1 because 0 is already the index of the first address.
    EXPECT_EQ(Finders(engine()).QasChosenIndex, -1);
}

}  // namespace
}  // namespace torvaline
