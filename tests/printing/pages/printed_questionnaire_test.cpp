// The sample will's interview printed as a questionnaire through the print run's "QUEST"
// row, with the cover sheet and memo rows, on the recording PDF queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/sample_will.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;

// Fixture that holds a drafted and laid out sample will, so the tests have both an interview and a
// document to print. Output is read back in two ways: a run through the print list lands in the
// recording page writers, while a direct call of print_questionnaire lands on the recorded output
// device of the drawing surfaces.
class PrintedQuestionnaireTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        engine().layout().LayoutDocument();
        engine().sessions().QuestionnaireOpen = true;
        engine().sessions().DocumentOpen = true;
        // A fatal failure in SetUp keeps the test body from running, so no test prints without the
        // PDF printer chosen.
        ASSERT_TRUE(printing().ChoosePrinter("TorvalinePDF"));
    }
    Printing& printing() { return engine().printing(); }
    // Builds the list afresh, sets the rows of the given codes to status "1" and prints them as
    // one run. The ASSERT leaves only this helper when a code is missing, so nothing is printed
    // and the calling test goes on to its own checks.
    void print(const std::vector<std::string>& codes) {
        PrintList& list = printing().list();
        list.BuildPrintList();
        list.PrintCopies = 1;
        for (const std::string& code : codes) {
            bool found = false;
            // Rows count from 1. The loop does not stop at the first match, so rows that share a
            // code are all chosen.
            for (int n = 1; n <= list.PrintListCount; ++n)
                if (list.row(n).Code == code) {
                    list.row(n).Status = "1";
                    found = true;
                }
            ASSERT_TRUE(found) << code;
        }
        printing().printthelist();
    }
    // Joins the calls of the page writers in the order they were opened, so the result covers all
    // jobs of the run, not just the last.
    std::vector<CanvasCall> calls() {
        std::vector<CanvasCall> found;
        for (const RecordingPageWriters::Opened& opened : printing().recordingWriters()->opened)
            found.insert(found.end(), opened.calls->begin(), opened.calls->end());
        return found;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (const CanvasCall& call : calls())
            if (call.kind == CanvasCall::Kind::Text) found.push_back(call.text);
        return found;
    }
    // Whether a filled box in a grey other than white or black was drawn.
    bool anyGrey() {
        for (const CanvasCall& call : calls()) {
            if (call.kind != CanvasCall::Kind::FilledBox) continue;
            // The low byte of a Windows colour is its red part, and the parts of a grey are equal,
            // so one byte is enough: 0xC0C0C0 gives 192 and counts, black gives 0 and white 255.
            const int red = call.colour & 0xFF;
            if (red != 0 && red != 255) return true;
        }
        return false;
    }
};

TEST_F(PrintedQuestionnaireTest, TheInterviewPrintsItsTitleQuestionsAndClosingBandOnGreyPages) {
    print({"QUEST"});
    ASSERT_EQ(printing().headlessPrinters()->sent.size(), 1u) << printing().lastSendError;
    const std::vector<std::string> printed = texts();
    EXPECT_THAT(printed, Contains(StartsWith("Questionnaire for the Will for ")));
    EXPECT_THAT(printed, Contains("Finish"));
    EXPECT_THAT(printed, Contains(" Sex"));
    EXPECT_THAT(printed, Contains("Page 1"));
    const auto pages = printing().headlessPrinters()->sent[0].lastPage;
    // The length of the interview decides whether there is a second page, so the continuation
    // texts are expected only when the job's last page is above 1.
    if (pages > 1) {
        EXPECT_THAT(printed, Contains("Continued..."));
        EXPECT_THAT(printed, Contains("Page 2"));
    }
    EXPECT_TRUE(anyGrey());
}

TEST_F(PrintedQuestionnaireTest, PlainPrintingDrawsNoGreyAndBlackHeadings) {
    // Set before the run, because the pages are drawn during it.
    printing().pages().PlainPrint = true;
    print({"QUEST"});
    EXPECT_FALSE(anyGrey());
    for (const CanvasCall& call : calls()) {
        if (call.kind == CanvasCall::Kind::Text) {
            EXPECT_EQ(call.colour, ColourBlack) << call.text;
        }
    }
}

TEST_F(PrintedQuestionnaireTest, AnEmptyRangePrintsTheBandsAndTheFooterOnly) {
    PrintedPagesState& state = printing().pages();
    printing().SetPrintingActive(1);
    // From 5 to 4 holds no question. The page routine is called directly here, between switching
    // printing on and off, so that these limits reach it without the print list.
    state.PrintQuestionFrom = 5;
    state.PrintQuestionTo = 4;
    print_questionnaire(engine());
    printing().SetPrintingActive(0);
    const std::vector<std::string> printed = engine().surfaces().recordedOutputDevice().texts();
    ASSERT_GE(printed.size(), 3u);
    EXPECT_THAT(printed, Contains("Finish"));
    // " Sex" is a question heading that the full print does show, so its absence proves that the
    // range was kept.
    for (const std::string& text : printed) EXPECT_NE(text, " Sex");
}

TEST_F(PrintedQuestionnaireTest, TheAttributionLineIsTheEditionsSettingElseTheSamples) {
    const auto footerTexts = [&] {
        // The device keeps earlier calls, so they are cleared first and each call of the lambda
        // returns the texts of its own print alone.
        engine().surfaces().recordedOutputDevice().calls.clear();
        printing().SetPrintingActive(1);
        print_questionnaire(engine());
        printing().SetPrintingActive(0);
        return engine().surfaces().recordedOutputDevice().texts();
    };
    EXPECT_THAT(footerTexts(), Contains("Printed by Torvaline"));
    const std::string ini = engine().paths().toHost(engine().company().GetCompanyIniPath());
    {
        // The inner block closes the stream, which writes the text out before the next print reads
        // the ini file. Binary mode keeps the \r\n as written, and appending leaves the settings
        // already there in place.
        std::ofstream out(ini, std::ios::app | std::ios::binary);
        out << "[Printed Pages]\r\nAttribution Line=Printed by Example & Co\r\n";
    }
    // The same engine prints again without a restart, so the new line has to be picked up after
    // the first print.
    EXPECT_THAT(footerTexts(), Contains("Printed by Example & Co"));
    EXPECT_EQ(printing().pages().wording.ReferencePrefix, "REF") << "a line not set keeps the sample's";
}

TEST_F(PrintedQuestionnaireTest, TheCoverAndMemoRowsPrintTheirPages) {
    print({"CSHEET", "MEMO"});
    // Two chosen rows give two separate jobs, not one job with both pages.
    EXPECT_EQ(printing().headlessPrinters()->sent.size(), 2u) << printing().lastSendError;
    const std::vector<std::string> printed = texts();
    EXPECT_THAT(printed, Contains("Torvaline Sample Practice"));
    EXPECT_THAT(printed, Contains("M E M O R A N D U M"));
}

}  // namespace
}  // namespace torvaline
