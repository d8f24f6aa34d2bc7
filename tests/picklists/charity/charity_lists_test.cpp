/*
 * Covers the charity button of a questionnaire and the window in which the charity files are
 * maintained. A press builds a request text from the files or from the rows of the last database
 * search, depending on the company code. It then opens the selection dialog or, with
 * ServiceLaunchMode 2, leaves the request for the host, and a pick fills the questions for name,
 * address and number. The maintenance tests reuse the same files and titles but drive the window
 * by calling its handlers directly, comparing the files on disk afterwards.
 */
#include "picklists/charity/charity_lists.h"

#include <gmock/gmock.h>

#include "database/database_access.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/number_codes.h"
#include "picklists/charity/charity_files.h"
#include "picklists/charity/charity_maintenance.h"
#include "picklists/item_actions.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;
// Separates name, address and number within one part of the request.
const std::string F(1, '\x81');
const std::string Mark(1, '\xA0');

// Questions 1 to 3 ask the charity's name, address and number; the list button of strip 0
// is the charity button of question 1.
class CharityListsTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        engine().session().CharityPath = "data\\";
        // The three questions are stored unanswered, and their slots are asked in this order,
        // which makes the name question 1, the address 2 and the number 3.
        std::vector<int> slots;
        for (const char* code : {"CHNAME", "CHADDR", "CHNUM"})
            slots.push_back(DecodeNumber3(engine().store().Write(code, "?........?")));
        testing::AskSlots(engine(), slots);
        PageModel& page = engine().page();
        page.BuildStrip = [](int, int, int, int, int, int, int, int) {};
        page.Quest(0).Tag = "001AB";
        // Ties strip 0 to question 1, so that the button registered below belongs to the charity's
        // name.
        page.StripQuestionTable[0] = 1;
        (void)page.LoadAnswerBox(0);
        page.RegisterField('T', 0, 1, 1);
        page.RegisterField('P', 1, 1, 2);
        StripButton& button = page.StripButtonTable[1];
        button.Number = 10;
        button.ListCode = "CHARITY ";
        button.Present = -1;
        writeFile("zzprod.ini", "[Title List]\r\n@=(All Charities)\r\nA=Animals,Birds\r\nB=Blind\r\n");
        // Dogs Trust has no address on purpose: its empty second line shows what a pick does with
        // a field that has nothing to offer.
        writeFile("data/zzcharA.dat", "Dogs Trust\r\n\r\n227523\r\nRSPB\r\nSandy\r\n207076\r\n");
        writeFile("data/zzcharB.dat", "Guide Dogs\r\nReading\r\n209617\r\n");
    }
    void press() {
        int box = 1, question = 1;
        RunItemAction(engine(), box, question);
    }
    // The pick of the charity named `name` in the selection dialog.
    void pickAtTheDialog(const std::string& name) {
        // Has to be registered before press(). The request is saved while the dialog is open,
        // before a click or a cancel can replace PendingAction. The search starts at node 1, and a
        // name that is not in the list cancels the dialog, which the test of a cancelled pick
        // relies on.
        ui().onWindow("SelectDlg", [this, name](ModalWindow& window) {
            auto& dialog = static_cast<SelectDlg&>(window);
            request_ = engine().session().PendingAction;
            for (int n = 1; n < static_cast<int>(dialog.Nodes.size()); ++n) {
                if (dialog.Nodes[static_cast<std::size_t>(n)].text != name) continue;
                dialog.clickNode(n);
                dialog.ok();
                return;
            }
            dialog.cancel();
        });
    }
    // CHSEAR's rows as the last search left them.
    void searchRows(int count, int fields, const std::function<std::string(int, int)>& value) {
        DbResult result;
        for (int r = 0; r < count; ++r) {
            std::vector<DbValue> row;
            for (int f = 0; f < fields; ++f) row.push_back(DbValue::Text(value(r, f)));
            result.rows.push_back(row);
        }
        engine().database().action.LastSearchResult = result;
    }
    std::string request_;
};

TEST_F(CharityListsTest, TheButtonOffersTheTitledGroupsAndFillsTheThreeQuestions) {
    pickAtTheDialog("Dogs Trust");
    press();
    // The heading comes from the title "Animals,Birds" with a blank added after the comma. "(All
    // Charities)" gets no heading of its own.
    EXPECT_EQ(request_, "LTlFa||DSelect Charity|NAnimals, Birds|SDogs Trust" + F + F + "227523|SRSPB" + F + "Sandy" +
                            F + "207076|NBlind|SGuide Dogs" + F + "Reading" + F + "209617");
    EXPECT_EQ(engine().store().Look("CHNAME", "ANY"), ">ADogs Trust");
    EXPECT_EQ(engine().store().Look("CHADDR", "ANY"), "?........?") << "an empty address leaves its question alone";
    EXPECT_EQ(engine().store().Look("CHNUM", "ANY"), ">A227523");
    EXPECT_EQ(engine().page().UpdateRequired, 1);
}

TEST_F(CharityListsTest, ACancelledPickChangesNoAnswer) {
    // No node has this name, so the helper cancels the dialog.
    pickAtTheDialog("No such charity");
    press();
    EXPECT_EQ(engine().store().Look("CHNAME", "ANY"), "?........?");
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(CharityListsTest, TheBrowserShellGetsTheRequest) {
    engine().session().ServiceLaunchMode = 2;
    press();
    EXPECT_EQ(engine().pickLists().HostActionResult, "ListReady");
    EXPECT_THAT(engine().session().PendingAction, HasSubstr("|SGuide Dogs"));
    EXPECT_TRUE(ui().windowsShown.empty());
}

TEST_F(CharityListsTest, ADatabaseSearchShowsAtMost500RowsUnderItsCount) {
    engine().session().CompanyCode = "d3";
    storeAnswer("CHNAME", ">*Red");
    // 700 rows are supplied so that the limit of 500 takes effect. The character \x8D in the names
    // is expected to come out as an apostrophe, so row 3 is picked as "Red'3".
    searchRows(700, 3, [](int r, int f) { return f == 0 ? "Red\x8D" + std::to_string(r) : "f" + std::to_string(f); });
    pickAtTheDialog("Red'3");
    press();
    // The typed name, without its blanks or marks changed, is copied to this store for the search.
    EXPECT_EQ(engine().store().Look("-CHARNAM"), ">*Red");
    EXPECT_THAT(request_, ::testing::StartsWith("LTlFa||DSelect Charity|NCharity List (showing 500 records)|SRed'0" +
                                                F + "f1" + F + "f2|"));
    // Three bars belong to the opening, the title and the one group heading; after them comes one
    // bar for each charity shown.
    EXPECT_EQ(std::count(request_.begin(), request_.end(), '|'), 3 + 500);
    EXPECT_EQ(engine().store().Look("CHADDR", "ANY"), ">Af1");
}

TEST_F(CharityListsTest, GroupedEditionsPutEveryRowOfAGroupUnderOnePart) {
    engine().session().CompanyCode = "a9";
    // In this edition the first field is the group, followed by name and number. The parts
    // therefore hold two fields and no address.
    const char* rows[][3] = {{"Animals", "Dogs Trust", "1"}, {"Health", "Cancer Care", "2"}, {"Animals", "RSPB", "3"}};
    searchRows(3, 3, [&](int r, int f) { return std::string(rows[r][f]); });
    engine().session().ServiceLaunchMode = 2;
    press();
    EXPECT_EQ(engine().session().PendingAction,
              "LTlFa||DSelect Charity|NAnimals|SDogs Trust" + F + "1|NHealth|SCancer Care" + F + "2|SRSPB" + F + "3");
}

// The name question is still unanswered, so there is nothing to search for; the press ends with
// the note and opens no dialog.
TEST_F(CharityListsTest, EditionsThatNeedANameSayHowToFindOne) {
    engine().session().CompanyCode = "a7";
    press();
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Note");
    EXPECT_EQ(ui().shown[0].prompt,
              "You must enter some characters to identify the charity you wish to find.\r\n E.g. Red Cross ");
    EXPECT_TRUE(ui().windowsShown.empty());
}

// --- The maintenance window ------------------------------------------------------------

class CharityMaintenanceTest : public CharityListsTest {
protected:
    // The fixture owns the window, so the reference stays good until the test ends or open() is
    // called again.
    CharityFrm& open() {
        window_ = std::make_unique<CharityFrm>(engine());
        return *window_;
    }
    // The name is looked up without regard to case because the set-up writes "zzcharA.dat" while
    // the tests ask for "zzCharA.dat". Binary mode keeps the line ends and the character \xFE as
    // they are on disk.
    std::string file(const char* name) {
        std::string content;
        std::ifstream in(FindEntryNoCase(home() / "data", name), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
        return content;
    }
    // Registers the answer to the next edit dialog, so it must come before edit() or insert(). The
    // fields are filled in even when ok is false, which lets a test show that Cancel discards what
    // was typed.
    void answerEdit(Charity answer, bool ok = true) {
        ui().onWindow("CharityEdit", [answer, ok](ModalWindow& window) {
            auto& dialog = static_cast<CharityEdit&>(window);
            dialog.Name = answer.name;
            dialog.Address = answer.address;
            dialog.Number = answer.number;
            ok ? dialog.ok() : dialog.cancel();
        });
    }
    std::unique_ptr<CharityFrm> window_;
};

TEST_F(CharityMaintenanceTest, TheFirstSectionShowsEveryCharityAndAllowsNoChange) {
    // With SelectionRoute off, the entries are meant for the window's list and not for the request
    // text.
    engine().pickLists().SelectionRoute = false;
    CharityFrm& w = open();
    EXPECT_EQ(w.Sections, (std::vector<std::string>{"(All Charities)", "Animals,Birds", "Blind"}));
    EXPECT_TRUE(CharityFrm::isAllTitle(w.Sections[0]));
    ASSERT_EQ(w.Charities.size(), 3u);
    // File by file the order would be Dogs Trust, RSPB, Guide Dogs, so finding Guide Dogs at index
    // 1 proves that the sections were sorted together.
    EXPECT_EQ(SplitCharityEntry(w.Charities[1]).name, "Guide Dogs") << "sorted across the sections";
    EXPECT_FALSE(w.InsertEnabled || w.EditEnabled || w.DeleteEnabled);
    w.clickSection(1);
    EXPECT_TRUE(w.InsertEnabled && w.EditEnabled && w.DeleteEnabled);
    EXPECT_EQ(w.Charities.size(), 2u);
    // Rows are 195 high and start at 30, so a position of 625 is 10 below the top of row 3,
    // counted from 0.
    EXPECT_EQ(CharityFrm::rowAt(30 + 195 * 3 + 10), 3);
}

TEST_F(CharityMaintenanceTest, AnEditMovesTheEntryToItsPlaceAndRewritesTheFileInThatOrder) {
    engine().pickLists().SelectionRoute = false;
    CharityFrm& w = open();
    w.clickSection(1);
    w.clickCharity(0);
    // The new name sorts after RSPB, so the entry moves from index 0 to 1 and the file is
    // rewritten in that order. Its comma is stored as \xFE, just as in the files written by the
    // set-up's counterpart functions.
    answerEdit({"Zoological Society", "London, NW1", "208728"});
    w.edit();
    EXPECT_EQ(SplitCharityEntry(w.Charities[1]).name, "Zoological Society");
    EXPECT_EQ(file("zzCharA.dat"), "RSPB\r\nSandy\r\n207076\r\nZoological Society\r\nLondon\xFE NW1\r\n208728\r\n");

    answerEdit({"Ignored", "", ""}, false);
    w.edit();
    answerEdit({"  ", " ", ""});
    w.insert();
    EXPECT_EQ(file("zzCharA.dat"), "RSPB\r\nSandy\r\n207076\r\nZoological Society\r\nLondon\xFE NW1\r\n208728\r\n")
        << "Cancel and a blank answer change nothing";

    // Compared by character code, a small "a" would come after the capitals and the entry would be
    // last. It is expected first.
    answerEdit({"abc Trust", "", "1"});
    w.insert();
    EXPECT_EQ(SplitCharityEntry(w.Charities[0]).name, "abc Trust") << "sorted without regard to case";
}

TEST_F(CharityMaintenanceTest, DeletingTheLastCharityLeavesAnEmptyFile) {
    engine().pickLists().SelectionRoute = false;
    CharityFrm& w = open();
    w.clickSection(2);
    // Answering No must leave the charity in place; the Yes queued further down then removes the
    // only one in this section.
    ui().queueReply(ButtonNo);
    w.remove();
    EXPECT_EQ(w.Charities.size(), 1u);
    ui().queueReply(ButtonYes);
    w.remove();
    EXPECT_EQ(ui().shown.back().title, "Delete Charity");
    EXPECT_EQ(ui().shown.back().prompt, "Are you sure?");
    EXPECT_TRUE(w.Charities.empty());
    // The file is kept with no content. Both checks are needed, as file() also returns an empty
    // text when nothing can be read.
    EXPECT_TRUE(std::filesystem::exists(FindEntryNoCase(home() / "data", "zzCharB.dat")));
    EXPECT_EQ(file("zzCharB.dat"), "");
    // With the list empty, deleting and double-clicking each beep once, which makes the two
    // counted below.
    w.remove();
    w.doubleClickCharity();
    EXPECT_EQ(ui().beeps, 2) << "nothing selected: a beep";
}

TEST_F(CharityMaintenanceTest, ALetterSelectsTheFirstCharityItBegins) {
    // Fifteen charities beginning with a to o, so that a letter's place in the alphabet gives its
    // index: c is 2 and n is 13.
    std::string many;
    for (char c = 'a'; c <= 'o'; ++c) many += std::string(1, c) + " Charity\r\n\r\n1\r\n";
    writeFile("data/zzcharB.dat", many);
    engine().pickLists().SelectionRoute = false;
    CharityFrm& w = open();
    w.clickSection(2);
    EXPECT_TRUE(w.CharityScrollEnabled);
    // Ten rows fit on a page, so the top row can go no further than 15 - 10 = 5.
    EXPECT_EQ(w.CharityScrollMax, 5);
    // A capital finds the small-letter name, and the list scrolls until the match is the top row.
    w.keyPress('C');
    EXPECT_EQ(w.SelectedCharity, 2);
    EXPECT_EQ(w.CharityTop, 2);
    w.keyPress('n');
    EXPECT_EQ(w.SelectedCharity, 13);
    EXPECT_EQ(w.CharityTop, 5) << "at most the count less a page";
    // No charity begins with z, so the selection stays on n.
    w.keyPress('z');
    EXPECT_EQ(w.SelectedCharity, 13);
}

TEST_F(CharityMaintenanceTest, TheActivityOpensTheWindowForTheCharityProduct) {
    std::string caption;
    ui().onWindow("CharityFrm", [&](ModalWindow& window) { caption = static_cast<CharityFrm&>(window).Caption; });
    // Set to the opposite of what is expected, so that the last check proves the call itself turns
    // it off.
    engine().pickLists().SelectionRoute = true;
    OpenCharityMaintenance(engine());
    EXPECT_EQ(caption, "Charity Maintenance");
    EXPECT_EQ(engine().session().ProductCode, "ch");
    EXPECT_FALSE(engine().pickLists().SelectionRoute);
}

}  // namespace
}  // namespace torvaline
