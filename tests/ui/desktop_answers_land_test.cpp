// Answers land in the questions they were typed into, walked as a user walks the real main
// window: after the assets table has been drawn on the page and left it, after the update
// marker's rebuild, and after New, Open or another activity has started a fresh interview.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/printing/recording_canvas.h"
#include "ui/desktop_road.h"
#include "ui/session/select_window.h"

namespace torvaline {
namespace {

using testing::FlatText;
using testing::OpenListedFile;
using testing::Press;
using testing::TypeFileName;
using testing::WithModals;

class AnswersLandTest : public testing::DesktopRoad {
protected:
    // The drawn choice of that letter on the strip of the question of that label, clicked,
    // whichever question has the focus.
    void clickChoiceOf(const std::string& label, const std::string& letter) {
        const int strip = stripOf(label);
        ASSERT_GE(strip, 0) << label << " is not on the page";
        if (clickChoiceOnStrip(strip, letter)) return;
        ADD_FAILURE() << label << " shows no choice " << letter;
    }
};

const std::vector<std::pair<std::string, std::string>> ClientWithAddress = {
    {"CL11", "A"},
    {"CL1T", "Mr"},
    {"CL12", "John Albert Smith"},
    {"CL13", "John Albert"},
    {"CL14", "Smith"},
    {"CL15", "12/03/1960"},
    {"CL16", "1 High Street"},
    {"CL16T", "Oxford"},
    {"CL16P", "OX1 1AA"},
    {"CL17", "A"},
    {"MS24", "B"},
    {"MS22", "Mary Jane Smith"},
    {"MS23", "Taylor"},
};

// The assets table was drawn in a strip the ring later gives to the client's questions: the
// text typed there was stored as the table's cells and the cell frame drawn over the box.
TEST_F(AnswersLandTest, AStripThatShowedTheAssetsTableTakesTextAnswersAgain) {
    menu("MnuNew");
    scrollToFromTheEnd("WP95");
    clickChoiceOf("WP95", "A");
    // The declaration's signature window comes up below the table; the user goes back to
    // the main window.
    window().activateWindow();
    settle();
    ASSERT_EQ(answerOf("WISHPLC"), "A");
    for (int down = 0; down < 5 && stripOf("WPAS1") < 0; ++down) press(Qt::Key_PageDown);
    const int table = stripOf("WPAS1");
    ASSERT_GE(table, 0) << "the assets table is not drawn below the answered question";
    ASSERT_EQ(engine().page().GridCellTable[static_cast<std::size_t>(table)].Kind, "Standard Table");

    home();
    answer(ClientWithAddress);
    const std::vector<std::pair<std::string, std::string>> landed = {
        {"ANSIN12", "John Albert Smith"},
        {"GNAMES", "John Albert"},
        {"SURNAME", "Smith"},
        {"DOB1", "12/03/1960"},
        {"ADDA1", "1 High Street"},
        {"ADDC1", "Oxford"},
        {"ADDF1", "OX1 1AA"},
        {"ANSIN22", "Mary Jane Smith"},
        {"SPSURN", "Taylor"},
    };
    for (const auto& [name, value] : landed) EXPECT_EQ(given(name), value) << name << " holds " << answerOf(name);
    EXPECT_EQ(answerOf("ASST").find("Taylor"), std::string::npos) << "the table holds " << answerOf("ASST");
    // No strip shows a table but the assets question's own.
    for (int strip = 0; strip < StripCount; ++strip) {
        const std::string& kind = engine().page().GridCellTable[static_cast<std::size_t>(strip)].Kind;
        if (kind.empty()) continue;
        const int question = engine().page().StripQuestionTable[static_cast<std::size_t>(strip)];
        EXPECT_EQ(Trim(EntryLabel(engine().flow().QuestionEntries, question)), "WPAS1") << "strip " << strip;
    }
    // The postcode's strip shows its box with the postcode, and no cell frame over it.
    const int postcode = stripOf("CL16P");
    ASSERT_GE(postcode, 0);
    QLineEdit* box = window().paperView()->answerBox(postcode * 10);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().trimmed().toStdString(), "OX1 1AA");
    for (const CanvasCall& call : engine().page().Quest(postcode).picture->callsOf(CanvasCall::Kind::FilledBox))
        EXPECT_FALSE(call.colour == ColourWhite && call.x == engine().page().Qtxt(postcode * 10).Left)
            << "a white cell at " << call.x << ", " << call.y << " on the postcode's strip";
}

// The update marker's rebuild left the page's question on the last one: the next Return
// went to the end of the interview and the answers typed after it went nowhere.
TEST_F(AnswersLandTest, TheUpdateMarkerLeavesTheUsersQuestionWhereItWas) {
    menu("MnuNew");
    answer({{"CL11", "A"}, {"CL1T", "Mr"}, {"CL12", "John Albert Smith"}});
    menu("MnuViewDocument");
    ASSERT_TRUE(window().documentView()->isVisible());
    answer({{"CL13", "John Albert"}});
    ASSERT_EQ(currentLabel(), "CL14");
    window().refresh();
    QToolButton* marker = window().documentView()->updateMarker();
    ASSERT_TRUE(marker->isVisible()) << "the update marker over the changed document";
    QTest::mouseClick(marker, Qt::LeftButton);
    settle();
    EXPECT_EQ(currentLabel(), "CL14") << "the user's question after the update";
    answer({{"CL14", "Smith"}, {"CL15", "12/03/1960"}, {"CL16", "1 High Street"}});
    EXPECT_EQ(given("SURNAME"), "Smith");
    EXPECT_EQ(given("DOB1"), "12/03/1960");
    EXPECT_EQ(given("ADDA1"), "1 High Street");
}

// Ctrl+Home left the page believing Ctrl held once the focus had moved to another strip's
// box: the Home that goes to the start of a box's text jumped to the first question, and
// the text typed after it went nowhere.
TEST_F(AnswersLandTest, HomeInABoxAfterCtrlHomeStaysWithTheBox) {
    menu("MnuNew");
    press(Qt::Key_Return);
    home();
    answer({{"CL11", "A"}});
    ASSERT_EQ(currentLabel(), "CL1T");
    typeOver("Dr");
    EXPECT_EQ(given("ANSIN13"), "Dr") << answerOf("ANSIN13");
    EXPECT_EQ(currentLabel(), "CL12");
}

// A new interview, however it was started, begins at its first question with the page at
// its top, wherever the last one was left.
TEST_F(AnswersLandTest, NewOpenAndAnotherActivityStartAtTheFirstQuestion) {
    const QString files = QString::fromStdString((home_ / "files").string());
    menu("MnuNew");
    answer({{"CL11", "A"}, {"CL1T", "Mr"}, {"CL12", "John Albert Smith"}});
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    const struct {
        const char* how;
        std::function<void()> start;
        const char* firstAnswer;  // the label of the first question that asks for an answer
    } starts[] = {
        {"New", [&] { menu("MnuNew"); }, "CL11"},
        {"Open",
         [&] {
             bool listed = false;
             ASSERT_TRUE(
                 WithModals([&] { menu("MnuOpen"); }, {Press("No"), OpenListedFile(files, "Smith Will.wq1", listed)}));
         },
         "CL11"},
        {"the codicil from the Activity list",
         [&] { ASSERT_TRUE(WithModals([&] { chooseActivity("Create/Modify Codicil"); }, {Press("No")})); }, "CL11"},
    };
    for (const auto& [how, start, firstAnswer] : starts) {
        QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ControlModifier);
        settle();
        ASSERT_GT(engine().page().FocusedQuestion, 10) << how;
        start();
        settle();
        EXPECT_EQ(engine().page().FocusedQuestion, 1) << how;
        EXPECT_EQ(engine().page().VScroll1.Value, 0) << how;
        // The first question's strip is the current one: a choice clicked and the next
        // question's text typed land there.
        answer({{firstAnswer, "B"}});
        EXPECT_EQ(answerOf("ANSIN11"), "B") << how;
    }
}

// A date typed over the date a masked box holds, the old one selected with Home and
// Shift+End, was stored shifted: the month's first digit was overtyped by its second.
TEST_F(AnswersLandTest, ADateTypedOverTheSelectedOldDateIsStoredAsTyped) {
    menu("MnuNew");
    answer({{"CL11", "A"},
            {"CL1T", "Mr"},
            {"CL12", "John Albert Smith"},
            {"CL13", "John Albert"},
            {"CL14", "Smith"},
            {"CL15", "12/03/1960"}});
    ASSERT_EQ(given("DOB1"), "12/03/1960");
    const struct {
        const char* typed;
        const char* stored;
    } retyped[] = {
        {"02/10/1961", "02/10/1961"},
        {"31/12/1999", "31/12/1999"},
        {"01011930", "01/01/1930"},
    };
    for (const auto& [typed, stored] : retyped) {
        QTest::keyClick(focusTarget(), Qt::Key_Return, Qt::ShiftModifier);
        settle();
        ASSERT_EQ(currentLabel(), "CL15");
        typeOver(typed);
        EXPECT_EQ(given("DOB1"), stored) << typed << " typed over the old date; held " << answerOf("DOB1");
    }
}

// A date typed only in part and entered: "3/4/1958" kept "31/  /    " and "5.3.27" kept
// "5 /  /    " as the answers, and the will said "signed this my will on 3rd , 0". The part
// date is not taken, the user is told, and the will keeps the dotted line of an unanswered
// date of signing.
TEST_F(AnswersLandTest, AHalfTypedDateIsNotTakenAndTheUserIsTold) {
    menu("MnuNew");
    answer({{"CL11", "A"}, {"CL1T", "Mr"}, {"CL12", "John Albert Smith"}, {"CL13", "John Albert"}, {"CL14", "Smith"}});
    const struct {
        const char* label;
        const char* store;
        const char* typed;
    } dates[] = {{"CL15", "DOB1", "3/4/1958"}, {"SG80", "SIGNDT", "5.3.27"}};
    for (const auto& [label, store, typed] : dates) {
        SCOPED_TRACE(typed);
        if (currentLabel() != label) {
            scrollToFromTheEnd(label);
            QLineEdit* box = window().paperView()->answerBox(stripOf(label) * 10);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton);
            settle();
        }
        ASSERT_EQ(currentLabel(), label);
        std::string told;
        const auto read = [&told](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->text().toStdString();
            Press("OK")(modal);
        };
        EXPECT_TRUE(WithModals([&] { typeOver(typed); }, {read})) << "nothing told the user";
        EXPECT_NE(told.find("not a whole date"), std::string::npos) << told;
        EXPECT_TRUE(given(store).starts_with("?")) << "the part date was stored: " << answerOf(store);
        EXPECT_NE(currentLabel(), label) << "the page did not move on";
    }
    menu("MnuViewDocument");
    ASSERT_TRUE(window().documentView()->isVisible());
    window().refresh();
    const std::string shown = FlatText(viewText().toStdString());
    EXPECT_NE(shown.find("signed this my will on the ........ day of .................... 20...."), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("3rd , 0"), std::string::npos) << shown;
    menu("MnuViewDocument");
}

// Every load rewrote the client's full names from the forenames and the surname, over the
// names the user typed: "John Albert Smith" came back from the file as "John Smith". Full
// names left unanswered are still made from the two.
TEST_F(AnswersLandTest, OpenKeepsTheFullNamesAsTyped) {
    const QString files = QString::fromStdString((home_ / "files").string());
    const struct {
        const char* file;
        const char* fullNames;  // empty: the question passed over with Return
        const char* held;
    } cases[] = {
        {"Typed Names", "John Albert Smith", ">AJohn Albert Smith"},
        {"Made Names", "", ">*John Smith"},
    };
    for (const auto& [file, fullNames, held] : cases) {
        SCOPED_TRACE(file);
        menu("MnuNew");
        std::vector<std::pair<std::string, std::string>> answers = {{"CL11", "A"}, {"CL1T", "Mr"}};
        if (*fullNames != 0) answers.emplace_back("CL12", fullNames);
        answers.insert(answers.end(), {{"CL13", "John"}, {"CL14", "Smith"}});
        answer(answers);
        ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, file)}));
        bool listed = false;
        ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, QString(file) + ".wq1", listed)}));
        settle();
        EXPECT_EQ(answerOf("ANSIN12"), held);
        EXPECT_EQ(given("GNAMES"), "John");
        EXPECT_EQ(given("SURNAME"), "Smith");
    }
}

// The walks took the full names typed for the will's own: the will names its client by the
// forenames and the surname, typed before or after an open, and by the full names only when
// either of the two is not answered.
TEST_F(AnswersLandTest, TheWillNamesItsClientByTheForenamesAndSurnameTheFullNamesStandingInForAMissingOne) {
    const QString files = QString::fromStdString((home_ / "files").string());
    const struct {
        const char* how;
        const char* surname;  // empty: the question passed over with Return
        bool reopened;        // the interview saved and opened before the full names are typed again
        const char* named;
        const char* notNamed;
    } cases[] = {
        {"forenames and surname", "Smith", false, "of John Smith", "John Albert Smith"},
        {"no surname", "", false, "of John Albert Smith", "?."},
        {"full names typed again after an open", "Smith", true, "of John Smith", "Johnny"},
    };
    for (const auto& [how, surname, reopened, named, notNamed] : cases) {
        SCOPED_TRACE(how);
        // Each interview after the first asks whether the one before is to be saved.
        if (&how != &cases[0].how)
            ASSERT_TRUE(WithModals([&] { menu("MnuNew"); }, {Press("No")}));
        else
            menu("MnuNew");
        std::vector<std::pair<std::string, std::string>> answers = {
            {"CL11", "A"}, {"CL1T", "Mr"}, {"CL12", "John Albert Smith"}, {"CL13", "John"}};
        if (*surname != 0) answers.emplace_back("CL14", surname);
        answers.emplace_back("CL15", "12/03/1960");
        answer(answers);
        if (reopened) {
            ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Named Client")}));
            bool listed = false;
            ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, "Named Client.wq1", listed)}));
            settle();
            for (int next = 0; next < 5 && currentLabel() != "CL12"; ++next) press(Qt::Key_Return);
            settle();
            typeOver("Johnny Smith");
            ASSERT_EQ(given("ANSIN12"), "Johnny Smith");
        }
        menu("MnuViewDocument");
        ASSERT_TRUE(window().documentView()->isVisible());
        window().refresh();
        EXPECT_FALSE(window().documentView()->updateMarker()->isVisible());
        const std::string shown = FlatText(viewText().toStdString());
        EXPECT_NE(shown.find(named), std::string::npos) << shown;
        EXPECT_EQ(shown.find(notNamed), std::string::npos) << shown;
        menu("MnuViewDocument");
    }
}

// The tick boxes of the documents table's rows took no click: their values are not written,
// and their places were never entered in the table the page's clicks are found by.
TEST_F(AnswersLandTest, ATickBoxOfTheDocumentsTableTicksWhenClicked) {
    menu("MnuNew");
    scrollToFromTheEnd("WP95");
    clickChoiceOf("WP95", "A");
    window().activateWindow();
    settle();
    const struct {
        const char* label;
        int column;  // 1 "Original", 2 "Copy", 3 "Not held"
        const char* name;
        const char* held;
    } ticks[] = {
        {"WPDH1", 2, "DOCBIRTH", "B"},
        {"WPDH2", 3, "DOCMARR", "C"},
        {"WPDH1", 1, "DOCBIRTH", "A"},
    };
    std::map<std::string, std::string> expected;
    for (const auto& [label, column, name, held] : ticks) {
        SCOPED_TRACE(label);
        for (int down = 0; down < 5 && stripOf(label) < 0; ++down) press(Qt::Key_PageDown);
        const int strip = stripOf(label);
        ASSERT_GE(strip, 0) << label << " is not on the page";
        // The middle of the column's tick box as drawn: 3900 twips and 1200 a column, the
        // box 30 to 150 twips in from its corner.
        const QPoint at((3900 + 1200 * (column - 1) + 120) / 15, (90 + 120) / 15);
        QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier, at);
        settle();
        expected[name] = held;
        for (const auto& [cell, letter] : expected) EXPECT_EQ(answerOf(cell), letter) << cell;
    }
}

// The second client of a mirror pair saved under a name of its own, typed without an
// extension, was saved as a first client's file ("Husband.wq1"): opened again, or switched
// to the first person, the husband's answers were taken for the first client's. Saved as the
// second client's file, the switch back shows the first client's own interview.
TEST_F(AnswersLandTest, TheSecondClientSavedUnderANewNameIsSavedAsTheSecondClientsFile) {
    const QString files = QString::fromStdString((home_ / "files").string());
    menu("MnuNew");
    answer(ClientWithAddress);
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    // Generate from the first person: yes; the relationship note: OK.
    ASSERT_TRUE(WithModals([&] { menu("Mnu2ndPerson"); }, {Press("Yes"), Press("OK")}));
    ASSERT_EQ(engine().session().CurrentFileName, "Smith Will.wq2");
    ASSERT_EQ(given("ANSIN12"), "Mary Jane Smith");
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Mary Smith Will")}));
    EXPECT_EQ(engine().session().CurrentFileName, "Mary Smith Will.wq2");
    EXPECT_TRUE(std::filesystem::exists(home_ / "files" / "Mary Smith Will.wq2"));
    EXPECT_FALSE(std::filesystem::exists(home_ / "files" / "Mary Smith Will.wq1"));
    // Her husband's interview is not under her new name: the switch back makes his anew
    // from her details (the offer to make it from her file declined).
    ASSERT_TRUE(WithModals([&] { menu("Mnu1stPerson"); }, {Press("No")}));
    EXPECT_EQ(engine().session().CurrentFileName, "Mary Smith Will.wq1");
    EXPECT_EQ(given("ANSIN12"), "John Albert Smith");
    EXPECT_EQ(given("ANSIN22"), "Mary Jane Smith");
}

// A will saved, then a lasting power started from the Activity list and saved under another
// client's name, then a will for that client: the new will took the first client's file
// details along, and "Switch to 2nd Person" made its second client from them, naming the
// first will's clients ("John Albert Smith" as the partner). A new interview starts with no
// details of the one before it.
TEST_F(AnswersLandTest, AWillStartedFromTheActivityListTakesNoDetailsOfTheInterviewBefore) {
    const QString files = QString::fromStdString((home_ / "files").string());
    // Every question of the steps answered No or OK.
    QTimer watch;
    QWidget* last = nullptr;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last || qobject_cast<QFileDialog*>(modal) != nullptr) return;
        last = modal;
        for (const char* caption : {"No", "OK"})
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->isVisible() && button->text().remove('&') == caption) {
                    QTimer::singleShot(0, button, &QPushButton::click);
                    return;
                }
    });
    menu("MnuNew");
    answer(ClientWithAddress);
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    watch.start();
    chooseActivity("LPA Lasting Power of Attorney");
    ASSERT_EQ(engine().session().ProductCode, "pw");
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Jones LPA")}));
    chooseActivity("Create/Modify Will");
    ASSERT_EQ(engine().session().ProductCode, "wq");
    ASSERT_EQ(engine().session().CurrentFileName, "Jones LPA.wq1");
    EXPECT_EQ(given("ANSIN12"), "?........?");
    menu("Mnu2ndPerson");
    settle();
    watch.stop();
    ASSERT_EQ(engine().session().CurrentFileName, "Jones LPA.wq2");
    for (const char* code : {"ANSIN12", "ANSIN22", "SURNAME", "ADDA1"})
        EXPECT_EQ(given(code).find("Smith"), std::string::npos) << code << ": " << answerOf(code);
    EXPECT_EQ(given("ADDA1").find("High Street"), std::string::npos) << answerOf("ADDA1");
}

// An entry picked from the funeral wishes' list, which joins its picks into one answer:
// the window opens with the answer given so far in its composition box and gives that box
// back on OK. An unanswered question's marker stood in the box, and the pick was stored as
// the marker.
TEST_F(AnswersLandTest, AWishPickedFromTheFuneralListIsTheWishesAnswer) {
    const struct {
        const char* typed;     // typed into the question first, none when empty
        bool add;              // the pick added to the composition box before OK
        const char* shown;     // the composition box as the window opens
        const char* answered;  // what the question then holds
    } cases[] = {
        {"", false, "", "A simple service without flowers"},
        {"Flowers from the garden", true, "Flowers from the garden",
         "Flowers from the garden and A simple service without flowers"},
    };
    for (const auto& [typed, add, shown, answered] : cases) {
        // After the first case, New asks whether the changed interview is to be saved.
        if (*typed == '\0')
            menu("MnuNew");
        else
            ASSERT_TRUE(WithModals([&] { menu("MnuNew"); }, {Press("No")}));
        scrollToFromTheEnd("FU70");
        clickChoiceOf("FU70", "A");
        ASSERT_EQ(currentLabel(), "FU71");
        if (*typed != '\0') {
            typeOver(typed);
            ASSERT_EQ(given("FUNERAL"), typed);
            QTest::keyClick(focusTarget(), Qt::Key_Return, Qt::ShiftModifier);
            settle();
            ASSERT_EQ(currentLabel(), "FU71");
        }
        std::string opened;
        clickListButton({[&](QWidget* modal) {
            auto* list = qobject_cast<SelectWindow*>(modal);
            ASSERT_NE(list, nullptr) << modal->metaObject()->className();
            opened = list->richBox()->toPlainText().toStdString();
            QTreeWidget* entries = list->list();
            QTreeWidgetItem* item = nullptr;
            for (int row = 0; row < entries->topLevelItemCount(); ++row)
                if (entries->topLevelItem(row)->text(0) == "A simple service without flowers")
                    item = entries->topLevelItem(row);
            ASSERT_NE(item, nullptr) << "the list offers no simple service";
            QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier,
                              entries->visualItemRect(item).center());
            if (add) QTest::mouseClick(list->addButton(), Qt::LeftButton);
            QTimer::singleShot(0, list->okButton(), &QPushButton::click);
        }});
        EXPECT_EQ(opened, shown) << typed;
        EXPECT_EQ(given("FUNERAL"), answered) << answerOf("FUNERAL");
    }
}
}  // namespace
}  // namespace torvaline
