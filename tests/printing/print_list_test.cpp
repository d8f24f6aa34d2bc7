// The print list read from the product's DOCIDS, DOCID2 and DOCID3 members, labelled and
// filtered against the interview, and the dialog's choosing and file naming.
#include "printing/print_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "printing/printing.h"
#include "printing/run/classic_print.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

// One DOCIDS entry: code, description, profile, kind, range rule, status letters, paper.
std::string Entry(const std::string& code, const std::string& description, const std::string& kind,
                  const std::string& rule, const std::string& status = "", const std::string& paper = "4") {
    // Seven lines make one entry, and an empty status still takes its line, so the paper stays in
    // seventh place. Entry("NOTE", "B Note", "3", "1") gives NOTE, B Note, WP1, 3, 1, a blank line
    // and 4.
    return code + "\n" + description + "\nWP1\n" + kind + "\n" + rule + "\n" + status + "\n" + paper + "\n";
}

// Fixture that writes small list members, builds the list from them and checks rows, labels and
// buttons. Both views start open and the interview has 12 questions and 3 pages, which are the
// numbers the expected ranges come from.
class PrintListTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        engine().session().QuestionCount = 12;
        // With 61 lines to a page, a last line of 183 ends page 3 exactly, since 183 / 61 = 3.
        engine().layout().SetPageLines(61);
        engine().layout().LastPageLine() = 183;  // three pages
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
    }
    PrintList& list() { return engine().printing().list(); }
    // Builds the product file from DOCIDS and, when their texts are not empty, DOCID2 and DOCID3.
    // An empty text leaves the member out altogether, which is not the same as a member of blank
    // lines.
    void members(const std::string& docids, const std::string& images = {}, const std::string& conditions = {},
                 const std::string& file = "zzDATA.wqB", const std::string& prefix = "zz") {
        std::vector<testing::KbSource> sources = {{prefix + "DOCIDS.txt", docids}};
        if (!images.empty()) sources.push_back({prefix + "DOCID2.txt", images});
        if (!conditions.empty()) sources.push_back({prefix + "DOCID3.txt", conditions});
        build(file, sources);
    }
    std::vector<std::string> codes() {
        std::vector<std::string> result;
        for (int n = 1; n <= list().PrintListCount; ++n) result.push_back(list().row(n).Code);
        return result;
    }
};

TEST_F(PrintListTest, RangesFollowTheRangeRuleAndTheImageMember) {
    // One row for each source of a range: QUEST is kind 3 with rule "?" and takes the 12
    // questions, NOTE has rule "1" and no range, FORM has rule "x" and takes its end from the
    // image member, and WILL is kind 1 with "?" and takes the 3 pages. The image member has two
    // lines an entry, so the third entry, FORM, owns 5 and 9, and the 5 becomes " 001 to 005".
    members(Entry("QUEST", "A Questionnaire", "3", "?") + Entry("NOTE", "B Note", "3", "1") +
                Entry("FORM", "C Form", "3", "x") + Entry("WILL", "D Will", "1", "?"),
            "\n\n\n\n5\n9\n");
    list().BuildPrintList();
    ASSERT_THAT(codes(), ElementsAre("QUEST", "NOTE", "FORM", "WILL"));
    // The drawn columns count from 0 while the list's rows count from 1, so columns.ranges[0]
    // belongs to row(1).
    const PrintList::Columns columns = list().DrawPrintList();
    EXPECT_THAT(columns.ranges, ElementsAre(" 001 to 012", " ----------------", " 001 to 005", " 001 to 003"));
    EXPECT_EQ(columns.descriptions[0], "A Questionnaire QUEST");
    EXPECT_EQ(columns.labels[0], " ---- No ----");

    // ShowPageRange works on the current row, so the row is set before each call.
    list().CurrentPrintRow = 1;
    list().ShowPageRange(true);
    EXPECT_EQ(list().RangeLabel, "Questions:");
    EXPECT_EQ(list().RangeMaximum, 12);
    list().CurrentPrintRow = 2;
    list().ShowPageRange(true);
    EXPECT_FALSE(list().RangeEnabled) << "a row without a range";
}

TEST_F(PrintListTest, RowsSortInCharacterCodeOrderExceptForTx) {
    // The order goes by description, not by code, and capitals come before small letters: Alpha,
    // Zulu, beta gives C, A, B.
    members(Entry("B", "beta", "3", "1") + Entry("A", "Zulu", "3", "1") + Entry("C", "Alpha", "3", "1"));
    list().BuildPrintList();
    EXPECT_THAT(codes(), ElementsAre("C", "A", "B"));
    // For tx the rows stay in the member's own order, B then A, where sorting would give A, B. The
    // file's ending and the product code are changed together so that the list finds the member.
    members(Entry("B", "beta", "3", "1") + Entry("A", "Zulu", "3", "1"), {}, {}, "zzDATA.txB");
    engine().session().ProductCode = "tx";
    list().BuildPrintList();
    EXPECT_THAT(codes(), ElementsAre("B", "A"));
}

TEST_F(PrintListTest, LabelsAndRemovalsFollowTheInterview) {
    engine().systemOptions().StatusFacility = true;
    // The interview's letters are A and B. KEEP asks for A and stays, GONE asks for A and C and is
    // removed because C is missing, and the two entries without letters are not filtered by
    // status.
    engine().layout().StatusString = "AB";
    // The condition member has three lines an entry. NONE names ANSCNT1 on its third line, and a
    // count of 0 removes the row. NOPR names ANSNEED and the value N on its first two, and as the
    // answer matches, the row stays with a note added to its description.
    members(Entry("KEEP", "Kept", "3", "1", "A") + Entry("GONE", "Gone", "3", "1", "AC") +
                Entry("NONE", "Counted none", "3", "1") + Entry("NOPR", "Not needed", "3", "1"),
            {},
            "\n\n\n"
            "\n\n\n"
            "\n\nANSCNT1\n"
            "ANSNEED\nN\n\n");
    // The answer follows the ">*" in the stored text, so these two cells hold 0 and N. They must
    // be written before the list is built, since that is when the conditions are applied.
    engine().store().Write("ANSCNT1", ">*0");
    engine().store().Write("ANSNEED", ">*N");
    list().BuildPrintList();
    EXPECT_THAT(codes(), ElementsAre("KEEP", "NOPR"));
    EXPECT_EQ(list().row(2).Description, "Not needed (No Print Needed)");
}

TEST_F(PrintListTest, ASectionCountMultipliesThePagesForProductSt) {
    engine().session().ProductCode = "st";
    members(Entry("STX", "Sections", "1", "?"), {}, "\n\nANSSECT\n", "zzDATA.stB");
    // Three sections of a 3-page document make 9 pages, which is the row's last page, and the
    // count is also shown in its description.
    engine().store().Write("ANSSECT", ">*3");
    list().BuildPrintList();
    ASSERT_EQ(list().PrintListCount, 1);
    EXPECT_EQ(list().row(1).Description, "Sections (3 Sections)");
    EXPECT_EQ(list().row(1).ToPage, "9");
}

TEST_F(PrintListTest, AViewThatIsClosedMakesItsRowsUnchoosable) {
    // The fixture opens both views, so the questionnaire is closed again before the build. A kind
    // 3 row then gets status 9.
    engine().sessions().QuestionnaireOpen = false;
    members(Entry("QUEST", "Questionnaire", "3", "?"));
    list().BuildPrintList();
    const PrintList::Columns columns = list().DrawPrintList();
    EXPECT_THAT(columns.labels, ElementsAre(" View Req."));
    EXPECT_EQ(list().PrintNote, " Note: Red Items need questionnaire in view for printing.");
    list().CurrentPrintRow = 1;
    // The beeps are compared with the count from before, so sounds made earlier do not matter. A
    // refused toggle beeps once and leaves the status alone.
    const int beeps = ui().beeps;
    list().TogglePrintRow();
    EXPECT_EQ(list().row(1).Status, "9");
    EXPECT_EQ(ui().beeps, beeps + 1);
}

TEST_F(PrintListTest, ThePreviewButtonShowsForAWillRowAndOpensItsPages) {
    struct Case {
        std::string docids;
        bool shown;
    };
    const Case cases[] = {
        {Entry("QUEST", "A Questionnaire", "3", "?") + Entry("WILL", "D Will", "1", "?"), true},
        {Entry("QUEST", "A Questionnaire", "3", "?"), false},
    };
    for (const Case& c : cases) {
        members(c.docids);
        bool previewed = false;
        ui().windowsShown.clear();
        // The handler runs while the dialog is shown. Preview is called in both cases, so the
        // second one also proves that without a will row the call opens nothing. Exit ends the
        // dialog, which the preview leaves open.
        ui().onWindow("PrintV2", [&](ModalWindow& window) {
            auto& dialog = dynamic_cast<PrintDialog&>(window);
            EXPECT_EQ(dialog.PreviewShown, c.shown);
            dialog.Preview();
            EXPECT_FALSE(dialog.closed) << "the dialog stays open behind the preview";
            dialog.Exit();
        });
        // Both handlers are set again in each round because they hold references to that round's
        // own variables, such as previewed.
        ui().onWindow("PrintPreview", [&](ModalWindow& window) {
            auto& preview = dynamic_cast<PrintPreview&>(window);
            EXPECT_EQ(preview.Title, "D Will ");
            EXPECT_EQ(preview.Pages.size(), 3u);
            previewed = true;
        });
        // Show returns after the handlers have run, so previewed is settled when it is checked.
        PrintDialog(engine()).Show();
        EXPECT_EQ(previewed, c.shown);
    }
}

TEST_F(PrintListTest, WithoutAMemberTheListIsEmptyAndOnlyExitIsLeft) {
    members(Entry("X", "x", "3", "1"), {}, {}, "zzDATA.qqB");  // another product's member only
    list().BuildPrintList();
    EXPECT_EQ(list().PrintListCount, 0);
    list().DrawPrintList();
    EXPECT_FALSE(list().OkEnabled);
    EXPECT_FALSE(list().PdfEnabled);
    EXPECT_FALSE(list().EmailEnabled);
}

TEST_F(PrintListTest, MoreEntriesThanTheListHoldsAreRefusedNamingTheMember) {
    std::string many;
    // The 81 entries are refused as a whole: the list is left empty, not cut to the rows that
    // would fit, and the refusal names the member to look in.
    for (int n = 1; n <= 81; ++n) many += Entry("C" + std::to_string(n), "Item", "3", "1");
    members(many);
    list().BuildPrintList();
    EXPECT_EQ(list().PrintListCount, 0);
    EXPECT_THAT(list().Refusal, ::testing::HasSubstr("zzDOCIDS"));
}

TEST_F(PrintListTest, ChoosingOneLandlordAndTenantDocumentChoosesTheGroup) {
    members(Entry("SL1", "A lease", "3", "1") + Entry("SL2", "B lease", "3", "1") +
            Entry("AL1", "C agreement", "4", "1") + Entry("X", "D other", "3", "1"));
    list().BuildPrintList();  // AL1 is kind 4: outstanding data, status 8
    list().CurrentPrintRow = 1;
    // The descriptions start with A to D, so SL1, SL2, AL1 and X are rows 1 to 4. Toggling SL1
    // brings SL2 along, AL1 keeps its 8, and X, which is outside the group, stays at 0.
    list().TogglePrintRow();
    EXPECT_EQ(list().row(1).Status, "1");
    EXPECT_EQ(list().row(2).Status, "1");
    EXPECT_EQ(list().row(3).Status, "8") << "a row that cannot be chosen stays so";
    EXPECT_EQ(list().row(4).Status, "0");
    EXPECT_EQ(list().PrintNote, " Note: Original Landlord and Tenant documents are printed together.");
}

TEST_F(PrintListTest, ThePdfFileProposedIsTheInterviewNameWithItsDotMadeAnUnderscore) {
    HeadlessUi& ui = *engine().headlessUi();
    // The dot becomes an underscore and .pdf is added, so smith.wq1 and a plain smith propose
    // different files.
    const std::vector<std::pair<std::string, std::string>> cases = {{"smith.wq1", "smith_wq1.pdf"},
                                                                    {"smith", "smith.pdf"}};
    for (const auto& [file, proposed] : cases) {
        engine().session().CurrentFileName = file;
        // The choice is queued before the dialog opens and is used up by it, so the call after the
        // loop finds none and counts as cancelled.
        ui.queueFileChoice("out\\chosen.pdf");
        list().ChoosePdfFile();
        EXPECT_EQ(ui.fileDialogs.back().fileName, proposed);
        EXPECT_EQ(engine().printing().PDFPath, "out\\chosen.pdf");
        EXPECT_EQ(engine().session().PendingAction, "");
    }
    list().ChoosePdfFile();  // nothing queued: cancelled
    EXPECT_EQ(engine().session().PendingAction, "Cancel");
}

}  // namespace
}  // namespace torvaline
