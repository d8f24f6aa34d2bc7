/*
 * Tests what follows when a question's list button is pressed. The fixture hand-builds one strip
 * with one button; RunItemAction then puts a request string in PendingAction and either opens a
 * window or, with ServiceLaunchMode 2, leaves the request for the host. BuildListRequest is also
 * tested alone, on entries placed straight in the list array. All of this state lives in the
 * engine, so question() or lines() has to run before the call under test.
 */
#include "picklists/item_actions.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "picklists/pick_lists.h"
#include "picklists/picking_windows.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/answers/share_dialog.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using ::testing::HasSubstr;

// Stands between the title and "Description" in an ordinary request. It is joined on as a string
// of its own because D and e are hex digits, which "\x81Description" would pull into the escape.
constexpr char F = '\x81';

// The page's strip 0 shows question 1, whose answer box is box 0 and whose list button is
// box 1; the store slot of the question is `code`'s.
class ItemActionTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        // The kind comes first and the text starts at the tenth character. A kind's first line is
        // its title, so RELSHIP has two entries, Son and Daughter.
        build("zzDATA.wqB", {{"zzlist1.txt", "RELSHIP  Relationships\nRELSHIP  Son\nRELSHIP  Daughter\n"}});
    }
    // One question asking `code`, with the button given.
    void question(const std::string& code, int listCode, const std::string& definition) {
        // Writing the unanswered mark gives the key a store slot, whose number is decoded from
        // Write's result.
        const int slot = DecodeNumber3(engine().store().Write(code, "?........?"));
        testing::AskSlots(engine(), {slot, slot});
        PageModel& page = engine().page();
        // The strips keep what the test set: no strip build runs.
        page.BuildStrip = [](int, int, int, int, int, int, int, int) {};
        page.Quest(0).Tag = "001AB";
        page.StripQuestionTable[0] = 1;
        (void)page.LoadAnswerBox(0);
        page.RegisterField('T', 0, 1, 1);
        page.RegisterField('P', 1, 1, 2);
        StripButton& button = page.StripButtonTable[1];
        button.Number = listCode;
        button.ListCode = definition;
        button.Present = -1;
        engine().session().QuestionCount = 2;
    }
    void run(int boxCode = 1, int questionNumber = 1) { RunItemAction(engine(), boxCode, questionNumber); }
    void lines(const std::string& title, std::initializer_list<const char*> entries) {
        AnswerCaches& caches = engine().answerCaches();
        caches.ClearListArray();
        for (const char* entry : entries) caches.AddListArrayLine(entry);
        engine().pickLists().ListTitle = title;
    }
    PickLists& lists() { return engine().pickLists(); }
};

// The number is padded to two characters and a short kind to eight, so 1 and RELSHIP give "1 "
// plus "RELSHIP ". Longer text such as DLIST0Titles is not cut.
TEST_F(ItemActionTest, TheListDefinitionTakesTheButtonsCodeAndKind) {
    EXPECT_EQ(MakeListDefinition(1, "RELSHIP"), "1 RELSHIP ");
    EXPECT_EQ(MakeListDefinition(12, "MERGE"), "12MERGE   ");
    EXPECT_EQ(MakeListDefinition(2, " List of NAMES"), "2 List of NAMES");
    EXPECT_EQ(MakeListDefinition(0, "DLIST0Titles"), "0 DLIST0Titles");
}

// An ordinary request has the title after |D and the entries after |S. The tree form has no |D
// part: "+House" loses its plus and becomes |SHouse below the heading |NProperty.
TEST_F(ItemActionTest, RequestsAreWrittenForOrdinaryListsAndTrees) {
    lines("Titles", {"Mr", "Mrs"});
    EXPECT_EQ(BuildListRequest(engine()), "LtLfa|DTitles" + std::string(1, F) + "Description|SMr|SMrs");

    lines("Assets (tree)", {"Property", "+House", "+Flat", "Money", "+Bank"});
    EXPECT_EQ(BuildListRequest(engine()), "LTlFa|NProperty|SHouse|SFlat|NMoney|SBank");
}

TEST_F(ItemActionTest, ATitleWithAQuestionMarkAddsTheLibraryAndCustomGroups) {
    writeFile("zzprod.ini", "[Custom Catagories]\r\nCustomA=\r\nCustomB=&Clauses\r\nCustomC=Missing file\r\n");
    engine().session().DatabasePath = "db\\";
    std::string file;
    // One hundred records of two quoted lines, title then text, with only 7 and 100 filled. The
    // number is kept to two digits, so they become B07 and B00; the empty records give no entry.
    for (int n = 1; n <= 100; ++n) {
        if (n == 7)
            file += "\"Seven\"\r\n\"Text seven\"\r\n";
        else if (n == 100)
            file +=
                "\"Hundred\"\r\n\"Line\xBF"
                "two\xC0 end\"\r\n";
        else
            file += "\"\"\r\n\"\"\r\n";
    }
    writeFile("db/zzCustomB.txt", file);
    lines("Wishes?", {"One"});
    // CustomA has no value and gets no heading, while CustomC keeps its heading although no file
    // was written for it. In the text, \xBF turns into a line break and \xC0 into a comma.
    EXPECT_EQ(BuildListRequest(engine()),
              "LTlFa|NWishes|SOne|NLibrary|N*Clauses|SCP-B07-Seven \xA0 Text seven"
              "|SCP-B00-Hundred \xA0 Line\r\ntwo, end|N*Missing file");
    EXPECT_TRUE(lists().LibraryGroup.has_value()) << "the library group is kept for the run";

    // The library group is already held from the first request, yet with this company code the
    // same title gives only its own entries.
    engine().session().CompanyCode = "a6";
    lines("Wishes?", {"One"});
    EXPECT_EQ(BuildListRequest(engine()), "LTlFa|NWishes|SOne");
}

TEST_F(ItemActionTest, AnEmptyListSaysSoAndCancels) {
    question("EXREL1", 1, "NOSUCH");
    run();
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "No Items Found");
    EXPECT_EQ(ui().shown[0].prompt, "No items are available for this list\r\n at this stage.");
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
    EXPECT_EQ(engine().page().DialogResult, "Cancel");
    EXPECT_EQ(engine().store().Look("EXREL1", "ANY"), "?........?");
}

TEST_F(ItemActionTest, APickFromTheListBecomesTheAnswer) {
    question("EXREL1", 1, "RELSHIP");
    std::string request;
    ui().onWindow("SelectDlg", [&](ModalWindow& window) {
        auto& dialog = static_cast<SelectDlg&>(window);
        // Read while the window is open, because the request has to be in place before the pick.
        request = engine().session().PendingAction;
        dialog.clickItem(2);
        dialog.ok();
    });
    run();
    EXPECT_EQ(request, "LtLfa|DRelationships" + std::string(1, F) + "Description|SSon|SDaughter");
    EXPECT_EQ(engine().page().DialogResult, "Daughter");
    // The pick goes into the question's answer box for the commit.
    EXPECT_EQ(engine().page().Qtxt(0).Text, "Daughter");
    EXPECT_EQ(lists().CurrentListDefinition, "1 RELSHIP ");
}

TEST_F(ItemActionTest, ACancelledPickLeavesTheAnswer) {
    question("EXREL1", 1, "RELSHIP");
    engine().store().Write("EXREL1", ">*Son");
    run();  // nobody at the window: its close box
    EXPECT_EQ(engine().store().Look("EXREL1", "ANY"), ">*Son");
    EXPECT_EQ(engine().page().Qtxt(0).Text, "");
}

TEST_F(ItemActionTest, TheBrowserShellGetsTheListAndWhatToDoWithIt) {
    // In this mode no window opens; HostActionResult tells whether PendingAction holds a list to
    // show or just "Cancel".
    engine().session().ServiceLaunchMode = 2;
    question("EXREL1", 1, "RELSHIP");
    run();
    EXPECT_EQ(lists().HostActionResult, "ListReady");
    EXPECT_EQ(engine().session().PendingAction,
              "LtLfa|DRelationships" + std::string(1, F) + "Description|SSon|SDaughter");
    EXPECT_TRUE(ui().windowsShown.empty());

    question("EXREL1", 1, "NOSUCH");
    run();
    EXPECT_EQ(lists().HostActionResult, "NoAction");
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

TEST_F(ItemActionTest, ADefinedListButtonKeepsItsBoxNumberForTheStore) {
    engine().session().ServiceLaunchMode = 2;
    // A defined list carries its own entries: DLIST0, a title filled to 30 characters, then the
    // entries parted by "><". The fill keeps "One" out of the title.
    question("WISH", 0, "DLIST0" + Left(std::string("Wishes") + Space(30), 30) + "One><Two");
    run();
    EXPECT_THAT(engine().session().PendingAction, HasSubstr("|SOne|STwo"));
    EXPECT_THAT(engine().store().Look("EPOWERNO", "ANY"), ::testing::EndsWith("2")) << "box 1 of its strip";
}

TEST_F(ItemActionTest, TheShareActionOffersTheGiftsShareTotal) {
    engine().session().ServiceLaunchMode = 2;
    question("_D786", 4, "SHARE");
    // Read before the action runs, to have the store's own figure to compare with. Mid from 3
    // skips the ">" and the status character, so ">*50" would give 50.
    const std::string total = engine().store().Look("_SPTO1  ");
    run();
    const double offer = Val(total.starts_with('>') ? Mid(total, 3) : total);
    EXPECT_EQ(engine().session().PendingAction, "Percent:" + Str(offer));
    EXPECT_EQ(lists().HostActionResult, "ListReady");

    question("OTHER", 4, "SHARE");
    run();
    EXPECT_EQ(engine().session().PendingAction, "Percent: 100");
}

TEST_F(ItemActionTest, TheDesktopShareWindowsPickIsTheAnswer) {
    question("RESSHR1", 4, "SHARE");
    std::string offered;
    ui().onWindow("wqshare", [&](ModalWindow& window) {
        // The reference cast throws if another type of window arrives under this name.
        auto& share = dynamic_cast<ShareDialog&>(window);
        offered = share.MaxCaption;
        share.PercentageChanged("40");
        share.Ok();
    });
    run();
    EXPECT_EQ(offered, "Enter a percentage up to 100%");
    EXPECT_EQ(engine().page().Qtxt(0).Text, "40");
}

TEST_F(ItemActionTest, APickOfDigitsAndCommasLosesItsCommas) {
    // The first line is the title, so item 1 in the window is "1,500".
    build("zzDATA.wqB", {{"zzlist1.txt", "AMOUNTS  Amounts\nAMOUNTS  1,500\n"}});
    question("GIFTAMT", 1, "AMOUNTS");
    ui().onWindow("SelectDlg", [&](ModalWindow& window) {
        auto& dialog = static_cast<SelectDlg&>(window);
        dialog.clickItem(1);
        dialog.ok();
    });
    run();
    EXPECT_EQ(engine().page().DialogResult, "1500");
}

}  // namespace
}  // namespace torvaline
