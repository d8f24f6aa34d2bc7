/*
 * Checks how format codes are recognised in a run's text and how fonts are chosen and sized for
 * the printer and the screen. HasFormatCode is tested alone with a table. The printer tests go
 * through the engine's FontHelpers, which carries state from call to call, such as the remembered
 * size and a pending font name, so the order of calls within a test matters. The last tests build
 * an engine on a reduced font table and read the message boxes it recorded while
 * SelectAvailableFont worked down its list.
 */
#include "document/imaging/font_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine_options.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using Kind = CanvasCall::Kind;

TEST(HasFormatCode, FindsTheCodeAtTheStartAfterAChainOrAfterABlank) {
    // The code goes in and comes out: when the searched code ends a chain, it is replaced by the
    // chain's first code. "UDLITLBLDword" searched for BLD returns 1 and leaves UDL.
    struct Case {
        const char* text;
        const char* code;
        int result;
        const char* codeAfter;
    };
    // The replacement happens even when the result is 0, as in "xyzITLBLD". ABDU and UPRIG begin
    // with a code but are not taken as one. The literal with \xA2 is split because A and B are hex
    // digits and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"<<BLD", "BLD", 1, "BLD"},
        {"BLDword", "BLD", 1, "BLD"},
        {"ITLBLD", "BLD", 1, "ITL"},
        {"UDLITLBLDword", "BLD", 1, "UDL"},
        {"\xA2"
         "ABBLD",
         "BLD", 1,
         "\xA2"
         "AB"},
        {"xBLD", "BLD", 0, "BLD"},
        {"x BLD", "BLD", 1, "BLD"},
        {"wordsBLD", "BLD", 0, "BLD"},
        {"xyzITLBLD", "BLD", 0, "ITL"},
        {"ABDU", "ABD", 0, "ABD"},
        {"ABDword", "ABD", 1, "ABD"},
        {"UPRIG", "UPR", 0, "UPR"},
        {"UPRword", "UPR", 1, "UPR"},
        {"", "BLD", 0, "BLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string code = c.code;
        EXPECT_EQ(HasFormatCode(c.text, code), c.result);
        EXPECT_EQ(code, c.codeAfter);
    }
}

class FontHelpersTest : public testing::EngineTest {
protected:
    FontHelpers& helpers() { return engine().fontHelpers(); }
    RecordingCanvas& printer() { return engine().surfaces().recordedOutputDevice(); }
};

TEST_F(FontHelpersTest, TheDocumentFontIsCourierOnlyWithTrueTypeOff) {
    EXPECT_EQ(ResolveDocumentFont(engine(), "Georgia"), "Georgia");
    // With the switch at 0 the requested name no longer matters: each font asked for gives
    // Courier.
    helpers().TrueTypeEnabled = 0;
    EXPECT_EQ(ResolveDocumentFont(engine(), "Georgia"), "Courier");
    EXPECT_EQ(ResolveDocumentFont(engine(), "Times New Roman"), "Courier");
}

TEST_F(FontHelpersTest, TheSameSizeTwiceChangesThePrinterOnce) {
    // Drops earlier font calls, so that only the two sizes set here are counted.
    printer().calls.clear();
    helpers().SetPrinterFontSize(12);
    helpers().SetPrinterFontSize(12);
    EXPECT_EQ(printer().callsOf(Kind::Font).size(), 1u);
    EXPECT_EQ(printer().FontSize(), 12);
    helpers().SetPrinterFontSize(10);
    EXPECT_EQ(printer().callsOf(Kind::Font).size(), 2u);
    EXPECT_EQ(helpers().PrinterFontSize, 10);
}

TEST_F(FontHelpersTest, APendingFontNameIsAppliedOnceAndEmptied) {
    helpers().PendingFontName = "Courier New";
    helpers().SetPrinterFontSize(11);
    EXPECT_EQ(printer().FontName(), "Courier New");
    EXPECT_EQ(helpers().PendingFontName, "");
    helpers().PendingFontName = "Symbol";  // a font the table lacks leaves the font
    // The size is the same as before, yet the pending name is still tried and emptied. The check
    // for an unchanged size must therefore not skip the pending font.
    helpers().SetPrinterFontSize(11);
    EXPECT_EQ(printer().FontName(), "Courier New");
    EXPECT_EQ(helpers().PendingFontName, "");
}

TEST_F(FontHelpersTest, ThePreviewScalesEverySizeAndRemembersNone) {
    helpers().PreviewPainting = true;
    helpers().PreviewFontScale = 0.5;
    helpers().SetPrinterFontSize(12);
    EXPECT_EQ(printer().FontSize(), 6);
    // The scaled size 6 is not remembered. If it were, a later real print could take its size as
    // already set and skip it.
    EXPECT_EQ(helpers().PrinterFontSize, 0);
}

TEST_F(FontHelpersTest, TheLineAdjustmentIsTheHeightOfHTimesTheFactor) {
    ASSERT_TRUE(printer().SetFontName("Times New Roman"));
    printer().SetFontSize(12);
    helpers().PrinterLineAdjustment = 0.16f;
    // The font's height is 1825 + 443 = 2268 units of 2048 to the em, and 12 points are 240 twips,
    // so H measures about 265.78 twips and the adjustment is about 42.5.
    const float expected = static_cast<float>((1825 + 443) * 240.0 / 2048) * 0.16f;
    EXPECT_FLOAT_EQ(helpers().MeasurePrinterLineHeight(), expected);
    EXPECT_FLOAT_EQ(helpers().LineAdjustment, expected);
    helpers().PrinterLineAdjustment = 0;
    EXPECT_EQ(helpers().MeasurePrinterLineHeight(), 0);
}

TEST_F(FontHelpersTest, TrySetFontNameIgnoresAFontThatCannotBeSet) {
    Canvas& picture = engine().surfaces().PseudoForm1();
    TrySetFontName(picture, "Arial Narrow");
    EXPECT_EQ(picture.FontName(), "Arial Narrow");
    TrySetFontName(picture, "No Such Font");
    EXPECT_EQ(picture.FontName(), "Arial Narrow");
}

TEST_F(FontHelpersTest, TheScreenFontOfTheTableIsSetWithoutAWord) {
    SelectAvailableFont(engine());
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(engine().surfaces().PseudoForm1().FontName(), "MS Sans Serif");
    // The helper remembers the name as it was asked for, while the canvas reports the table's
    // spelling; the lookup ignores case.
    EXPECT_EQ(helpers().ScreenFontName, "Ms Sans Serif");
}

// An engine whose font table lacks some fonts.
class MissingFontsTest : public ::testing::Test {
protected:
    // The font table is stored in the fixture first, because the engine options take only a plain
    // pointer to it.
    void makeEngine(std::vector<FontTableRow> table) {
        fonts = std::make_unique<FontMetrics>(std::move(table));
        EngineOptions options;
        options.home = temp.path();
        options.configFolder = temp.path() / "config";
        options.fonts = fonts.get();
        engine = std::make_unique<Engine>(options);
    }
    // Also checks the title and buttons of each box, so the tests need to compare only the
    // wording.
    std::vector<std::string> prompts() const {
        std::vector<std::string> found;
        for (const MessageBoxRequest& box : engine->headlessUi()->shown) {
            EXPECT_EQ(box.title, "Error");
            EXPECT_EQ(box.buttons, 48);
            found.push_back(box.prompt);
        }
        return found;
    }
    testing::TempFolder temp;
    std::unique_ptr<FontMetrics> fonts;
    // Declared last and so destroyed first, while the fonts and the folder it uses still exist.
    std::unique_ptr<Engine> engine;
};

const std::array<std::string, 4> liberation = {"Regular", "Bold", "Italic", "Bold Italic"};

TEST_F(MissingFontsTest, WithoutMsSansSerifAndArialTwoWarningsThenTimesNewRoman) {
    // Courier New is present too, but the search stops at Times New Roman and gives no third
    // warning.
    makeEngine({{"Times New Roman", "Liberation Serif", liberation}, {"Courier New", "Liberation Mono", liberation}});
    SelectAvailableFont(*engine);
    EXPECT_THAT(prompts(), ElementsAre("Font: Ms Sans Serif\r\nNot found, switching to Arial",
                                       "Font: Arial\r\nNot found, switching to Times New Roman"));
    EXPECT_EQ(engine->fontHelpers().ScreenFontName, "Times New Roman");
    EXPECT_EQ(engine->surfaces().PseudoForm1().FontName(), "Times New Roman");
    EXPECT_FALSE(engine->endRequested());
}

TEST_F(MissingFontsTest, WithNoFontOfTheListTheProgramEnds) {
    // Georgia is in the table but not on the fallback list, so all four names fail and the last
    // message comes with the request to end.
    makeEngine({{"Georgia", "DejaVu Serif", {"Book", "Bold", "Book", "Bold"}}});
    SelectAvailableFont(*engine);
    EXPECT_THAT(prompts(), ElementsAre("Font: Ms Sans Serif\r\nNot found, switching to Arial",
                                       "Font: Arial\r\nNot found, switching to Times New Roman",
                                       "Font: Times New Roman\r\nNot found, switching to Courier New",
                                       "Font: Courier New\r\nNot found, System Shutting Down"));
    EXPECT_TRUE(engine->endRequested());
}

}  // namespace
}  // namespace torvaline
