// The cover sheet, memo, riders, backsheet, overview lines and the printed questionnaire's
// strip languages, drawn on a recording printer of the sample edition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/sample_will.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/forms/form_pages.h"
#include "printing/pages/colour_bands.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test a fresh 600-dot recording printer with printing switched on. Tests write
// answers, call one page routine and then examine the recorded calls; those that print twice clear
// the calls in between.
class PrintedPagesTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        // The canvas needs the engine's fonts, so it can be made only after the base class has set
        // up the engine.
        printer_ = std::make_unique<RecordingCanvas>(engine().fonts(), CanvasDevice{"printer", 11400, 16550, 2.4, 2.4});
        engine().surfaces().SetOutputDevice(printer_.get());
        engine().printing().SetPrintingActive(1);
    }
    void TearDown() override {
        engine().printing().SetPrintingActive(0);
        // The engine holds a plain pointer to the canvas owned by this fixture, so it is taken
        // away before the engine is torn down and the canvas goes.
        engine().surfaces().SetOutputDevice(nullptr);
        SampleEditionTest::TearDown();
    }
    void answer(const std::string& name, const std::string& value) { engine().store().Write(name, value); }
    // An answer of a question on the route: its cell and an entry of the question table.
    void asked(const std::string& cell, const std::string& value) {
        QuestionFlow& flow = engine().flow();
        const std::size_t capacity = static_cast<std::size_t>(flow.QuestionCapacity);
        // The first use gives both tables their full length, the entries as zero characters and
        // the extras as blanks.
        if (flow.QuestionEntries.empty()) {
            flow.QuestionEntries.assign(capacity * QuestionFlow::EntryWidth, '\0');
            flow.QuestionExtras.assign(capacity * QuestionFlow::ExtrasWidth, ' ');
        }
        const std::string slot = engine().store().Write(cell, value);
        // The new entry goes in front, so the latest question comes first. Characters 9 and 10 of
        // the cell name are the instance, as in "ANSIN24 " followed by its two-character code. The
        // resize then cuts off what was pushed past the end and keeps the table's length fixed.
        flow.QuestionEntries.insert(0, slot + "ASKED   " + Mid(cell, 9, 2) + "?");
        flow.QuestionEntries.resize(capacity * QuestionFlow::EntryWidth);
        ++engine().session().QuestionCount;
    }
    std::vector<CanvasCall> texts() { return printer_->callsOf(CanvasCall::Kind::Text); }
    std::vector<std::string> words() { return printer_->texts(); }
    // Finds the first text that matches in full, or null. The pointer leads into the recorded
    // calls and is lost once they are cleared or more is drawn.
    const CanvasCall* find(const std::string& text) {
        for (const CanvasCall& call : printer_->calls)
            if (call.kind == CanvasCall::Kind::Text && call.text == text) return &call;
        return nullptr;
    }
    std::unique_ptr<RecordingCanvas> printer_;
};

TEST(CollapseSpacesTest, RunsOfBlanksBecomeOneAndTheEndsGo) {
    EXPECT_EQ(CollapseSpaces("  John   Paul  Smith "), "John Paul Smith");
    EXPECT_EQ(CollapseSpaces("   "), "");
}

TEST(CoverDateTest, TheOrdinalDayTheMonthAndTheYearOrBlankForADayOrMonthOutOfRange) {
    // The day is checked against 31 and not against the length of the month, so 31 February passes
    // while day 32 and month 13 give an empty text.
    EXPECT_EQ(CoverDateText("31/02/2026"), "31st February 2026");
    EXPECT_EQ(CoverDateText("02/05/2026"), "2nd May 2026");
    EXPECT_EQ(CoverDateText("32/02/2026"), "");
    EXPECT_EQ(CoverDateText("01/13/2026"), "");
}

TEST_F(PrintedPagesTest, TheCoverDateIsTheFilesDateOnceSignedElseFifteenBlanks) {
    answer("ANSIN12", ">*John   Smith");
    // The clock is fixed so that the date expected on the signed sheet is known.
    clock().set({2026, 3, 12, 9, 0, 0, 0});
    answer("ANSSIG1", "B");
    print_coversheet(engine());
    EXPECT_THAT(words(), Contains("Date :                "));
    // Without this the unsigned sheet's texts would still be in the list and could satisfy the
    // checks on the second one.
    printer_->calls.clear();
    answer("ANSSIG1", "A");
    print_coversheet(engine());
    EXPECT_THAT(words(), Contains("Date : 12th March 2026"));
    EXPECT_THAT(words(), Contains("John Smith"));
}

TEST_F(PrintedPagesTest, TheCoverPrintsTheFirmsDetailsButNoAcnOfNA) {
    print_coversheet(engine());
    EXPECT_THAT(words(), Contains("Torvaline Sample Practice"));
    EXPECT_THAT(words(), Contains("Solicitors"));
    EXPECT_THAT(words(), Contains("Telephone : 01233 555010"));
    // The firm's details hold NA for this number, and the label has to disappear together with the
    // value.
    for (const std::string& text : words()) EXPECT_THAT(text, Not(HasSubstr("ACN")));
    // A thin frame round the page.
    const auto frames = printer_->callsOf(CanvasCall::Kind::Box);
    ASSERT_FALSE(frames.empty());
    EXPECT_DOUBLE_EQ(frames[0].x, 250);
    EXPECT_DOUBLE_EQ(frames[0].y2, 16300);
}

TEST_F(PrintedPagesTest, AHandedBlockCentresAt8550AndWrapsAt2450) {
    const std::string text = "Torvaline Sample Practice of Ashford in the County of Kent";
    int line = 10;
    const int more = PrintCentredWrappedText(engine(), line, text, 1);
    const auto lines = texts();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(more, static_cast<int>(lines.size()) - 1);
    EXPECT_EQ(line, 10 + static_cast<int>(lines.size()));
    std::string joined;
    for (const CanvasCall& call : lines) {
        const double width = printer_->TextWidth(call.text);
        // The left edge plus half the width is the middle of the line, whatever its length.
        EXPECT_NEAR(call.x + width / 2, 8550, 0.01) << call.text;
        // A line ends at the first blank where the text reached the limit: only its last
        // word may pass it.
        if (const int blank = InStrRev(call.text, " "); blank > 0) {
            EXPECT_LT(printer_->TextWidth(Left(call.text, blank - 1)), 2450);
        }
        // Putting one blank back at each break must rebuild the text, which shows that wrapping
        // drops the blank at the break and loses no word.
        joined += (joined.empty() ? "" : " ") + call.text;
    }
    EXPECT_EQ(joined, text);
    EXPECT_DOUBLE_EQ(lines[0].y, 10 * engine().layout().LinePitch);
}

TEST_F(PrintedPagesTest, TheMemoIndentsAStarredParagraphAndLeavesOutTheSpousesUnlessMarried) {
    // ANSIN24 at B leaves out the spouse's paragraph; the second half of the test sets it to A and
    // expects the paragraph back.
    answer("ANSIN24", "B");
    print_memo(engine());
    const std::vector<std::string> printed = words();
    EXPECT_THAT(printed, Contains("M E M O R A N D U M"));
    EXPECT_THAT(printed, Contains("Instructions for signing your Will"));
    std::vector<std::string> starred;
    bool inStarred = false;
    // Gathers the printed lines of one paragraph: it starts at "Neither witness" and ends where
    // the next paragraph starts. That is "Sign at" in this first printing, because the spouse's
    // paragraph is left out.
    for (const std::string& text : printed) {
        if (text.find("Neither witness") != std::string::npos)
            inStarred = true;
        else if (text.rfind("Your spouse", 0) == 0 || text.rfind("Sign at", 0) == 0)
            inStarred = false;
        if (inStarred) starred.push_back(text);
    }
    // At least two lines are needed to show that the continuation lines are indented too, not just
    // the first.
    ASSERT_GE(starred.size(), 2u);
    for (const std::string& text : starred) EXPECT_EQ(Left(text, 5), "     ") << text;
    // Positions count from 1, so the text begins at 6, straight after the five blanks, and the
    // star itself is gone.
    EXPECT_EQ(Mid(starred[0], 6, 7), "Neither");
    for (const std::string& text : printed) EXPECT_THAT(text, Not(HasSubstr("Your spouse")));
    bool phone = false;
    for (const std::string& text : printed) phone = phone || text.find("01233 555010") != std::string::npos;
    EXPECT_TRUE(phone);

    printer_->calls.clear();
    answer("ANSIN24", "A");
    print_memo(engine());
    bool spouse = false;
    for (const std::string& text : words()) spouse = spouse || text.rfind("Your spouse", 0) == 0;
    EXPECT_TRUE(spouse);
}

TEST_F(PrintedPagesTest, RidersNeedTheFirstSlotAndBreakThePageAfterLine60) {
    auto& riders = engine().printing().formPages().RiderTextTable;
    // Slots count from 1. With slot 1 empty nothing prints at all, not even the heading, although
    // slot 2 holds a text.
    riders[2] = "A rider in the second slot";
    print_riders(engine());
    EXPECT_TRUE(printer_->calls.empty());

    // 52 one-line riders: the 52nd text line would stand on line 61.
    for (int slot = 1; slot <= 52; ++slot) riders[static_cast<std::size_t>(slot)] = "Text " + std::to_string(slot);
    print_riders(engine());
    const std::vector<std::string> printed = words();
    const auto continued = std::find(printed.begin(), printed.end(), "Continued/...");
    ASSERT_NE(continued, printed.end());
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "Rider Sheet"), 2);
    // The notice comes straight after the last text that fits. Then the page ends, and Text 52
    // opens a second sheet with its own heading.
    EXPECT_EQ(*(continued - 1), "Text 51");
    EXPECT_EQ(printer_->callsOf(CanvasCall::Kind::NewPage).size(), 1u);
    const CanvasCall* last = find("Text 52");
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(last->y, 52 * 10);
    EXPECT_DOUBLE_EQ(find("Rider # 1")->x, 150);
}

TEST_F(PrintedPagesTest, ALongRiderWrapsAtItsColumn) {
    auto& riders = engine().printing().formPages().RiderTextTable;
    std::string text;
    // Forty words are far wider than the column, so the rider has to take several lines.
    for (int k = 0; k < 40; ++k) text += "word" + std::to_string(k) + " ";
    riders[1] = text + "\r\nAfter the break";
    print_riders(engine());
    std::string joined;
    for (const CanvasCall& call : texts()) {
        // The rider's text stands at 450; headings and numbers at other positions are passed over.
        if (call.x != 450) continue;
        // A line may run over the limit of 1800 by its last word, for which 200 is allowed. Blanks
        // at the end of a line are not measured.
        EXPECT_LE(engine().surfaces().OutputDevice().TextWidth(RTrim(call.text)), 1800 + 200) << call.text;
        joined += call.text;
    }
    // This is the last word before the break, so finding it shows that wrapping did not cut off
    // the tail. The line break in the text starts a line of its own.
    EXPECT_THAT(joined, HasSubstr("word39"));
    EXPECT_NE(find("After the break"), nullptr);
}

TEST_F(PrintedPagesTest, TheBacksheetPrintsTheDonorCleanAndTheTitlesOnTheirRows) {
    // The cell names are padded with blanks to eight characters. The runs of blanks inside and
    // after the name itself must not reach the paper.
    answer("ANSIN12 ", ">*Mary   Ann  Jones    ");
    answer("ANSPA6  ", ">*Peter Jones");
    answer("ANSPA12 ", ">*Susan Jones");
    print_backsheet(engine());
    const std::vector<std::string> printed = words();
    ASSERT_GE(printed.size(), 8u);
    // The order of the texts matters as much as their content: donor, TO, the first attorney, AND,
    // the second, then the titles.
    EXPECT_THAT(std::vector<std::string>(printed.begin(), printed.begin() + 8),
                ::testing::ElementsAre("Mary Ann Jones", "TO", "Peter Jones", "AND", "Susan Jones", "ENDURING",
                                       "POWER OF ATTORNEY", ::testing::StartsWith("Public Trustee Office")));
    const CanvasCall* enduring = find("ENDURING");
    ASSERT_NE(enduring, nullptr);
    // Centred in the right half, between the rules.
    EXPECT_GT(enduring->x, 1290);
    EXPECT_LT(enduring->x, 2335 * 0.75);
    // Row 58 at 255 twips a row is 14790 twips; on a page of 16550 twips scaled to 3380 units that
    // is about 3020.6.
    EXPECT_NEAR(enduring->y, 58 * 255 * 3380 / 16550.0, 0.5);
    EXPECT_EQ(printer_->callsOf(CanvasCall::Kind::Line).size(), 4u);
}

TEST_F(PrintedPagesTest, OverviewLinesFollowTheLocatorsRules) {
    const std::string instance = EncodeNumber2(1);
    // The two questions are asked under the same instance, number 1 in its two-character code, and
    // the lines are then made for that instance.
    asked("ANSIN24 " + instance, "B");
    asked("ANSIN12 " + instance, ">*John Smith");
    struct Case {
        const char* variable;
        const char* overviewTemplate;
        const char* line;
    } cases[] = {
        {"ANSIN12", "Client: $ANSIN12", "[Client: John Smith"},
        // A later reference that drops the line leaves an empty row.
        {"ANSIN12", "^Client: $ANSIN12 of $ADDR9", "["},
        {"ANSIN12", "Spouse: $SPNAME", ""},
        {"ANSIN12", "!Spouse: $SPNAME", "[Spouse:"},
        {"ANSIN12", "Married $ANSIN24 = B", "[Married"},
        {"ANSIN12", "Single $ANSIN24 = A", ""},
        {"ANSIN12", "The Nst child", "[The 1st child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overviewTemplate);
        EXPECT_EQ(MakeOverviewLine(engine(), c.variable, c.overviewTemplate, instance), c.line);
    }
}

// Drafts the whole sample will first, so the report has a complete set of answers to work through,
// and then chooses the headless printer that takes the job.
class OverviewReportTest : public testing::SampleEditionTest {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        DraftWill(engine(), SampleWillAnswers(engine()));
        ASSERT_TRUE(engine().printing().ChoosePrinter("TorvalinePDF"));
    }
};

TEST_F(OverviewReportTest, TheSampleOverviewPrintsTheChosenAlternativeAndTheClientAsOneJob) {
    Session& session = engine().session();
    // The report goes through the questions itself, so a position is set here to show that it is
    // put back at the end.
    session.CurrentQuestion = 3;
    BuildOverviewReport(engine());
    EXPECT_EQ(session.CurrentQuestion, 3);
    Printing& printing = engine().printing();
    ASSERT_EQ(printing.headlessPrinters()->sent.size(), 1u) << printing.lastSendError;
    std::vector<std::string> printed;
    // Each opened page writer keeps its own calls. Going through them in the order of opening
    // gives the texts in page order, which the checks on the first and last text rely on.
    for (const RecordingPageWriters::Opened& opened : printing.recordingWriters()->opened)
        for (const CanvasCall& call : *opened.calls)
            if (call.kind == CanvasCall::Kind::Text) printed.push_back(call.text);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "Overview Report");
    EXPECT_EQ(printed.back(), "End of Questionnaire");
    EXPECT_THAT(printed, Contains("Married"));
    EXPECT_THAT(printed, Contains(::testing::StartsWith("Client: ")));
    // Every band and line is a row of the locator's table.
    EXPECT_FALSE(printing.pages().OverviewRows.empty());
    // The test did not switch printing on, so the report does this for itself and has to switch it
    // off again.
    EXPECT_EQ(printing.PrintingActive(), 0);
}

TEST(OverviewOrdinalTest, TheTableToTwentyThenTheLastDigitsSuffix) {
    EXPECT_EQ(OverviewOrdinal(3), "3rd");
    EXPECT_EQ(OverviewOrdinal(11), "11th");
    EXPECT_EQ(OverviewOrdinal(21), "21st");
    EXPECT_EQ(OverviewOrdinal(22), "22nd");
    EXPECT_EQ(OverviewOrdinal(24), "24th");
    // 25 goes by its last digit: 5 takes "th".
    EXPECT_EQ(OverviewOrdinal(25), "25th");
    // Zero is accepted and reads like the first.
    EXPECT_EQ(OverviewOrdinal(0), "1st");
    // The hundreds' teens take "th" as eleven to thirteen do.
    EXPECT_EQ(OverviewOrdinal(111), "111th");
    EXPECT_EQ(OverviewOrdinal(112), "112th");
    EXPECT_EQ(OverviewOrdinal(113), "113th");
    EXPECT_EQ(OverviewOrdinal(121), "121st");
}

// Puts the printer on a scale of 2335 by 3380, the units in which the expected positions below are
// given. This follows the base setup, which makes the printer.
class StripTextTest : public PrintedPagesTest {
protected:
    void SetUp() override {
        PrintedPagesTest::SetUp();
        printer_->SetScaleWidth(2335);
        printer_->SetScaleHeight(3380);
    }
};

TEST_F(StripTextTest, ATabWithATwipPositionMovesToItOnThePage) {
    // The number in brackets is a position in twips, and the one character after the bracket is
    // swallowed, here the x. The next word starts at 1500 / 3.9 + 30, about 414.6, on the same
    // line.
    PrintStripTextRun(engine(), 100, 200, "Name TAB(1500)xSmith");
    const auto lines = texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, " Name");
    EXPECT_DOUBLE_EQ(lines[0].x, 100);
    EXPECT_EQ(lines[1].text, " Smith");
    EXPECT_DOUBLE_EQ(lines[1].x, 1500 / 3.9 + 30);
    EXPECT_DOUBLE_EQ(lines[1].y, 200);
}

TEST_F(StripTextTest, ABoxTooSmallForItsTextEndsWithThreeDots) {
    std::string text;
    // Thirty words are more than the box can hold, so the text has to be cut.
    for (int k = 0; k < 30; ++k) text += "answer ";
    PrintStripTextBox(engine(), 100, 100, 400, 60, text);
    const auto lines = texts();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().text, "...");
    EXPECT_DOUBLE_EQ(lines.back().x, 100);
    // The dots take a line of their own at the left edge, below the last line of text.
    EXPECT_GT(lines.back().y, lines[lines.size() - 2].y);
    // The box is filled white and framed.
    EXPECT_EQ(printer_->callsOf(CanvasCall::Kind::FilledBox).size(), 1u);
    EXPECT_EQ(printer_->callsOf(CanvasCall::Kind::Box).size(), 1u);
}

// The overview report's coloured bands.
struct BandRect {
    // Two opposite corners as the drawing call gives them. They may be in either order, as in the
    // text band, where y1 is greater than y2.
    double x1, y1, x2, y2;
};

class ColourBandsTest : public PrintedPagesTest {
protected:
    std::vector<CanvasCall> boxes() const { return printer_->callsOf(CanvasCall::Kind::FilledBox); }
    // Looks for one filled box with exactly these edges. Both sides are sorted first, so it does
    // not matter from which corner the box was drawn.
    bool drew(const BandRect& box) const {
        const auto all = boxes();
        return std::any_of(all.begin(), all.end(), [&](const CanvasCall& call) {
            return std::min(call.x, call.x2) == std::min(box.x1, box.x2) &&
                   std::max(call.x, call.x2) == std::max(box.x1, box.x2) &&
                   std::min(call.y, call.y2) == std::min(box.y1, box.y2) &&
                   std::max(call.y, call.y2) == std::max(box.y1, box.y2);
        });
    }
    // The circle's extent: the boxes it is drawn with, centred on x.
    BandRect circle(double x) const {
        // The extent starts inside out, so the first matching box sets all four sides. If none
        // matches, these huge values remain and the comparison with the expected circle fails.
        BandRect extent{1e9, 1e9, -1e9, -1e9};
        for (const CanvasCall& call : boxes()) {
            // The circle is recorded as boxes lying evenly about its middle. Others are passed
            // over, and so is a box that starts at 440, the left edge of the band.
            if (std::abs((call.x + call.x2) / 2 - x) > 0.01 || call.x == 440) continue;
            extent = {std::min({extent.x1, call.x, call.x2}), std::min({extent.y1, call.y, call.y2}),
                      std::max({extent.x2, call.x, call.x2}), std::max({extent.y2, call.y, call.y2})};
        }
        return extent;
    }
    // The band's boxes were drawn, and its circle spans `top` to `bottom` around X 445.
    void expectShape(std::initializer_list<BandRect> expected, double top, double bottom) const {
        for (const BandRect& box : expected) EXPECT_TRUE(drew(box)) << box.x1 << "," << box.y1;
        const BandRect round = circle(445);
        EXPECT_NEAR(round.y1, top, 0.01);
        EXPECT_NEAR(round.y2, bottom, 0.01);
        // The left end lies one radius from the middle: a circle from 1000 to 1180 reaches 445 -
        // 90 = 355. The wider tolerance allows for the boxes that make up the curve.
        EXPECT_NEAR(round.x1, 445 - (bottom - top) / 2, 1);
    }
};

TEST_F(ColourBandsTest, TheHeadingBarIsABandWithARoundEndAndThreeSmallBoxes) {
    const double width = printer_->ScaleWidth();
    PrintColourHeadingBar(engine(), 1000, 254, 127, 0, "Gifts");
    // The edges are measured from the Y of 1000 passed in: the band is 185 high, and the circle at
    // its left end spans 180. The right end depends on the printer's width.
    expectShape(
        {{440, 1000, width - 445, 1185}, {390, 1145, 435, 1200}, {390, 1185, 405, 1210}, {345, 1090, 390, 1250}}, 1000,
        1180);
    // The sample edition keeps the colour passed in, for the band as well as for the circle and
    // the small boxes.
    for (const CanvasCall& box : boxes()) EXPECT_EQ(box.colour, Rgb(254, 127, 0));

    const auto printed = printer_->callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, "Gifts");
    EXPECT_EQ(printed[0].colour, ColourWhite);
    EXPECT_TRUE(printed[0].font.bold);
    EXPECT_FALSE(printed[0].font.italic);
    EXPECT_DOUBLE_EQ(printed[0].font.size, 8.25);
    EXPECT_DOUBLE_EQ(printed[0].x, 480);
    // The text stands 50 below the top of the band, in white on the colour.
    EXPECT_DOUBLE_EQ(printed[0].y, 1050);
    // Afterwards: the questionnaire font size, bold off, the pen at the left edge.
    EXPECT_FALSE(printer_->FontBold());
    EXPECT_DOUBLE_EQ(printer_->CurrentX(), 0);
}

TEST_F(ColourBandsTest, TheBandsTakeTheEditionsStripColour) {
    // Edition d7 replaces the colours passed in: the red heading becomes 255, 56, 49 and the green
    // band 234, 177, 0.
    engine().session().CompanyCode = "d7";
    PrintColourHeadingBar(engine(), 0, 254, 0, 0, "Gifts");
    PrintColourBandWithText(engine(), 400, 0, 127, 0, "Continued ...");
    const auto all = boxes();
    ASSERT_FALSE(all.empty());
    // The heading was drawn first and the text band last, so the first and last boxes belong to
    // one each.
    EXPECT_EQ(all.front().colour, Rgb(255, 56, 49));
    EXPECT_EQ(all.back().colour, Rgb(234, 177, 0));
}

TEST_F(ColourBandsTest, TheTextBandIsABulletBandUnlessPrintingPlain) {
    const double width = printer_->ScaleWidth();
    PrintColourBandWithText(engine(), 2000, 0, 0, 254, "End of Questionnaire");
    // From the Y of 2000 the band covers 2045 to 2230, with the corners given from the bottom up.
    // Its circle spans 2040 to 2240 and so stands out 5 above and 10 below.
    expectShape(
        {{440, 2230, width - 345, 2045}, {390, 2085, 435, 2030}, {390, 2030, 405, 2020}, {345, 2140, 390, 2000}}, 2040,
        2240);
    auto printed = printer_->callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].colour, ColourWhite);
    EXPECT_TRUE(printed[0].font.bold);
    EXPECT_DOUBLE_EQ(printed[0].y, 2100);

    printer_->calls.clear();
    engine().printing().pages().PlainPrint = true;
    PrintColourBandWithText(engine(), 2000, 0, 0, 254, "End of Questionnaire");
    // Printing plain leaves just text and font calls, so nothing coloured is drawn. The text then
    // has to be black, since white would not show on bare paper; it keeps its place at 480 but
    // loses the bold.
    ASSERT_EQ(printer_->calls.size(),
              printer_->callsOf(CanvasCall::Kind::Text).size() + printer_->callsOf(CanvasCall::Kind::Font).size());
    printed = printer_->callsOf(CanvasCall::Kind::Text);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].colour, ColourBlack);
    EXPECT_FALSE(printed[0].font.bold);
    EXPECT_DOUBLE_EQ(printed[0].x, 480);
}

}  // namespace
}  // namespace torvaline
