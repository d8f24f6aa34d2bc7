/*
 * Sets an edition (company and product code), a printer profile and a few answers or options,
 * calls one layout rule and compares the numbers it returns or leaves behind. The rules read their
 * input from the shared engine: the edition from the session, the numbering style from the system
 * options, the answers from the store. Results land partly in the layout and partly in those same
 * options, so several checks look at both. Within a test the state carries over from one step to
 * the next, and the order of the steps therefore matters; gtest builds a fresh fixture for each
 * test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "document/layout/layout_fixture.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"

namespace torvaline {
namespace {

// A commentary-only document, as the commentary step reports it.
class CommentaryOnly : public LayoutExtensions {
public:
    int GetCommentaryMode(DocumentLayout&) override { return 2; }
};

class PageGeometryTest : public testing::LayoutTest {
protected:
    // The product falls back to "wq" whenever it is left out, so a call with one argument also
    // undoes a product set earlier in the same test.
    void edition(const std::string& company, const std::string& product = "wq") {
        engine().session().CompanyCode = company;
        engine().session().ProductCode = product;
    }
};

TEST_F(PageGeometryTest, TheLeftMarginFollowsEditionProfileAndCommentary) {
    struct Case {
        const char* edition;
        const char* product;
        const char* profile;
        int numbering;
        int footFixed;
        bool commentaryOnly;
        int margin;
    };
    // Neighbouring rows often differ in a single input, which shows what that input does. For "b3"
    // with "te" the margin is 1650 with the fixed foot reserve and 450 without it; for "zz"
    // numbering style 6 moves it from 1480 to 1200.
    const Case cases[] = {
        {"zz", "wq", "WP1     ", 0, 0, false, 1480},
        {"zz", "wq", "WP1     ", 6, 0, false, 1200},
        {"c4", "wq", "WP1     ", 0, 0, false, 1100},
        {"b5", "wq", "WP1     ", 0, 0, false, 1480},  // "b5x" never equals an edition
        {"a9", "wq", "WP500   ", 0, 0, true, 400},
        {"a9", "wq", "WP500   ", 0, 0, false, 1850},
        {"a9", "wq", "WP1     ", 0, 0, false, 1680},
        {"b3", "te", "WP1     ", 0, 1, false, 1650},
        {"b3", "te", "WP1     ", 0, 0, false, 450},
        {"b4", "wq", "WP1     ", 0, 1, false, 1000},
        {"a2", "wq", "WP1     ", 0, 1, false, 1100},
        {"a4", "fp", "WP100   ", 0, 0, false, 850},
        {"e2", "wq", "WP1     ", 0, 0, false, 1350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.product + " " + c.profile);
        // Every input of the rule is written again on each pass, because all cases share one
        // layout and one engine.
        edition(c.edition, c.product);
        layout().PrinterProfile = c.profile;
        layout().FootReserveFixed = c.footFixed;
        engine().systemOptions().NumberingStyle = c.numbering;
        answers({{"ATP1", "A"}});
        if (c.commentaryOnly) layout().SetExtensions(std::make_unique<CommentaryOnly>());
        EXPECT_EQ(layout().LeftMarginRule(), c.margin);
        // The rule both returns the margin and stores it, and layout code reads the stored field,
        // so the two must agree.
        EXPECT_EQ(layout().LeftMargin, c.margin);
        // The extension outlives the pass that installed it. Without this reset the "a9" case
        // after the commentary-only one would still report mode 2.
        layout().SetExtensions(nullptr);
    }
}

TEST_F(PageGeometryTest, TopBlankLinesLimitsAndLinesPerPage) {
    edition("e5");
    layout().PrinterProfile = "WP2200  ";
    // The count may be negative: this edition and profile give -2, so callers can't treat it as
    // unsigned.
    EXPECT_EQ(layout().TopBlankLines(), -2);
    layout().PrinterProfile = "WP1     ";
    EXPECT_EQ(layout().TopBlankLines(), 6);
    edition("a9");
    // The profile is still "WP1" here and in the loop below; only the edition changes.
    EXPECT_EQ(layout().TopBlankLines(), 1);
    for (const auto& [code, blank] : {std::pair{"b9", 5}, std::pair{"a2", 4}, std::pair{"zz", 6}}) {
        edition(code);
        EXPECT_EQ(layout().TopBlankLines(), blank) << code;
    }
    edition("a3", "ep");
    layout().ApplyEditionPageLimits();
    EXPECT_EQ(layout().PageRightLimit, 10250);
    // Applying the limits also moves the current line, so the call belongs before anything is
    // written to the page.
    EXPECT_EQ(layout().CurrentPageLine, 2);

    layout().SetPageLines(61);
    // The argument is not simply added: 0 takes 61 lines to 62, and 3 takes 64 only to 65.
    layout().AddLinesPerPage(0);
    EXPECT_EQ(layout().LinesPerPage(), 62);
    layout().SetPageLines(64);
    layout().AddLinesPerPage(3);
    EXPECT_EQ(layout().LinesPerPage(), 65);
    EXPECT_EQ(engine().layout().LinesPerPage(), 65) << "one value with the view's";

    struct Lines {
        const char* edition;
        const char* product;
        int lines;
        int pitch;
    };
    // Pitch falls as the line count rises, so that the lines fill about the same height: 61 lines
    // of 263 make 16043 and 48 lines of 335 make 16080.
    const Lines lines[] = {
        {"zz", "wq", 61, 263}, {"a8", "wq", 55, 292}, {"a3", "cm", 66, 243}, {"a3", "pa", 60, 268},
        {"b2", "pa", 70, 230}, {"b3", "wq", 66, 243}, {"a2", "wq", 48, 335}, {"c4", "wq", 65, 247},
    };
    for (const Lines& c : lines) {
        edition(c.edition, c.product);
        layout().ResetPrinterPage();
        EXPECT_EQ(layout().LinesPerPage(), c.lines) << c.edition << " " << c.product;
        EXPECT_EQ(layout().LinePitch, c.pitch) << c.edition;
    }
    // The output device's scale is read after the last reset in the loop, and is one fixed size
    // whatever that edition's line count was.
    EXPECT_EQ(engine().surfaces().OutputDevice().ScaleWidth(), 11400);
    EXPECT_EQ(engine().surfaces().OutputDevice().ScaleHeight(), 16550);
}

TEST_F(PageGeometryTest, NumberedParagraphsAndTheListOffset) {
    edition("f4");
    EXPECT_EQ(layout().NumberedParagraphRule(0), 1);
    edition("zz", "zq");
    EXPECT_EQ(layout().NumberedParagraphRule(0), 0);
    // Edition and product stay "zz" and "zq", so the change from 0 to 1 comes from the style
    // alone.
    engine().systemOptions().NumberingStyle = 6;
    EXPECT_EQ(layout().NumberedParagraphRule(0), 1);
    edition("a3");
    layout().SetListIndentOffset();
    EXPECT_EQ(layout().ListIndentOffset, 0);
    edition("zz");
    layout().SetListIndentOffset();
    EXPECT_EQ(layout().ListIndentOffset, 100);
    // Both fields start from values other than zero, otherwise the clearing would not show.
    layout().SigningStartLine = 9;
    layout().SigningBlockMoved = 1;
    layout().ClearSigningSection();
    EXPECT_EQ(layout().SigningStartLine, 0);
    EXPECT_EQ(layout().SigningBlockMoved, 0);
}

TEST_F(PageGeometryTest, TheWillTypeChoosesTheNumberingStyle) {
    // Held by reference, so each later check reads the live flag and not a copy from before the
    // calls.
    bool& flag = engine().layout().WillTypeStyleFlag;
    edition("b5");
    // This is the style the option returns to when the will type does not select 6, as the "e2"
    // and "B" steps below show.
    layout().DefaultNumberingStyle = 1;
    answers({{"WILL4", "A"}});
    layout().SelectWillTypeFont();
    EXPECT_EQ(engine().systemOptions().NumberingStyle, 6);
    EXPECT_TRUE(flag) << "the store's VARNSEL reads this one flag";
    // The answer is still "A": in this edition the style goes back to 1 while the flag stays on,
    // so flag and style are not interchangeable.
    edition("e2");
    layout().SelectWillTypeFont();
    EXPECT_EQ(engine().systemOptions().NumberingStyle, 1);
    EXPECT_TRUE(flag);
    answers({{"WILL4", "B"}});
    edition("b5");
    layout().SelectWillTypeFont();
    EXPECT_FALSE(flag);
    EXPECT_EQ(engine().systemOptions().NumberingStyle, 1);
    edition("b3");
    layout().PrinterProfile = "WP2000  ";
    layout().SelectWillTypeFont();
    EXPECT_EQ(engine().systemOptions().DocumentFontName, "Georgia");
    EXPECT_EQ(engine().systemOptions().EditFontName, "Georgia");
}

TEST_F(PageGeometryTest, TheDocumentFontSizeByStyleLargePrintAndEdition) {
    SystemOptions& options = engine().systemOptions();
    setTexts({"text"});
    // The row's own text and the layout's PrinterProfile are separate inputs. The styled step
    // further down sets both to "WP2200".
    engine().document().tables().Row(1)[1] = "WP1     ";
    answers({{"BIGPRINT", "B"}});
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 14);
    EXPECT_EQ(options.FontSize, 14);
    engine().document().tables().Row(1)[1] = "WP2200  ";
    layout().PrinterProfile = "WP2200  ";
    layout().StyleFontSize = 11;
    options.FontSize = 12;
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 11) << "a styled document takes the profile's size";
    // The returned size and the stored option can differ: the call gives 11 while FontSize keeps
    // its 12.
    EXPECT_EQ(options.FontSize, 12);
    layout().FontOverride = true;
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 14) << "while a font change is justified BIGPRINT decides";
    layout().FontOverride = false;
    layout().PrinterProfile = "WP1     ";
    edition("g7");
    answers({{"BIGPRINT", ""}});
    // An empty BIGPRINT leaves the edition to decide. "g7" lifts 12 to 13 but leaves 14 alone, so
    // 13 acts as a lower bound in these two cases.
    options.FontSize = 12;
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 13);
    options.FontSize = 14;
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 14);
    edition("a3", "pa");
    answers({{"BIGPRINT", "B"}});
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 10);
    // The same BIGPRINT answer gave 10 a moment ago; ORFSIZE raises the result to 12 for this
    // edition and product.
    engine().store().Write("ORFSIZE", "B");
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 12);
    EXPECT_EQ(layout().LargePrintMode, 1);
    edition("zz");
    answers({{"BIGPRINT", ""}});
    // A size of 0 counts as not set and yields 10.
    options.FontSize = 0;
    EXPECT_EQ(layout().ApplyBigPrintFontSize(), 10);
}

}  // namespace
}  // namespace torvaline
