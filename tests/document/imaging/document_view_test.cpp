// The document view's pictures painted from hand-written page lines on the recording
// canvases: which pages go into which picture for each step, where the pictures stand, the
// runs' fonts, colours and reserved words, the line commands, the click repaint and the
// spelling picture.
#include "document/imaging/document_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/drawn_forms.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "support/picture_holder.h"

namespace torvaline {
namespace {

using Kind = CanvasCall::Kind;

// The one x fills both position arguments of EncodePageRun. The painter sets the words 250 twips
// further right, so a run at 1000 is expected at 1250 on the picture.
std::string run(int x, const std::string& words, int bold = 0, int italic = 0, int line = 0,
                const std::string& format = "", bool deleted = false) {
    return EncodePageRun(x, x, bold, italic, line, format, words, deleted);
}

class DocumentViewTest : public testing::EngineTest {
protected:
    // Every test starts from a document of four pages: 61 lines to a page and a last line of 244 =
    // 4 × 61. Tests that need a shorter or longer document move LastPageLine themselves. The base
    // SetUp has to run first, because engine() is used right after it.
    void SetUp() override {
        EngineTest::SetUp();
        SystemOptions& options = engine().systemOptions();
        options.DocumentFontName = "Arial";
        options.FontSize = 12;
        engine().session().CompanyCode = "zz";
        engine().session().ProductCode = "zq";
        layout().SetPageLines(61);
        layout().LinePitch = 263;
        layout().LastPageLine() = 244;
        for (int index = 0; index < 2; ++index) part(index).SetScaleWidth(ViewPageWidth);
    }
    DocumentLayout& layout() { return engine().layout(); }
    DocumentView& view() { return engine().documentView(); }
    RecordingCanvas& part(int index) { return engine().surfaces().recordedPart(index); }
    void line(int n, std::string text) { layout().buffer().SetLine(n, std::move(text)); }
    std::vector<std::string> texts(int index) { return part(index).texts(); }
    // Gives the first text call with exactly these words, or nullptr. The pointer goes into the
    // canvas's own call list, so it is valid only until the next paint or clearCalls; tests look
    // the run up again after each repaint.
    const CanvasCall* textOf(int index, const std::string& words) {
        for (const CanvasCall& call : part(index).calls)
            if (call.kind == Kind::Text && call.text == words) return &call;
        return nullptr;
    }
    void clearCalls() {
        for (int index = 0; index < 2; ++index) part(index).calls.clear();
        engine().surfaces().recordeddarea().calls.clear();
    }
    // One marked line on every page: "Page" and the page number (from 1).
    void markPages(int pages) {
        for (int page = 1; page <= pages; ++page) line((page - 1) * 61 + 1, run(1000, "Page" + std::to_string(page)));
    }
    bool has(int index, const std::string& words) {
        const std::vector<std::string> all = texts(index);
        return std::find(all.begin(), all.end(), words) != all.end();
    }
    // How often the drawn forms printed `words` off the printer: on the drawing area or a
    // page picture.
    int formDraws(const std::string& words) {
        // Adds up the exact matches on all three canvases, so a test can count a form's draws
        // without knowing which canvas took them.
        int drawn = 0;
        for (RecordingCanvas* screen : {&engine().surfaces().recordeddarea(), &part(0), &part(1)})
            for (const std::string& text : screen->texts()) drawn += text == words ? 1 : 0;
        return drawn;
    }
};

TEST_F(DocumentViewTest, EachStepPaintsItsPagesIntoTheirPictures) {
    markPages(5);
    // The first case paints page index 4, which lies past the 244 lines of SetUp; without the
    // longer document its row would be beyond the last page line and "Page5" would not print.
    layout().LastPageLine() = 5 * 61;
    // topPage counts from 0 while the words painted count from 1. An even page index belongs to
    // Part(0) and an odd one to Part(1). With top page 0 and step 1, only index 1 is painted, so
    // "Page2" appears in Part(1) and Part(0) gets nothing.
    struct Case {
        int topPage;
        int step;
        std::vector<std::string> part0, part1;
    };
    const Case cases[] = {
        {3, 0, {"Page5"}, {"Page4"}},  // page index 3 is odd: Part(1); index 4 below it in Part(0)
        {0, 1, {}, {"Page2"}},         // only the page below the top one
        {2, -1, {"Page3"}, {}},        // only the top page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        clearCalls();
        // The scroll value is in lines: 3 × 61 = 183 puts page index 3 at the top.
        view().ScrollValue = c.topPage * 61;
        view().CreateDocImage(0, c.step);
        EXPECT_EQ(view().TopPageIndex, c.topPage);
        EXPECT_EQ(texts(0), c.part0);
        EXPECT_EQ(texts(1), c.part1);
        // A picture is cleared exactly when it is painted. One that the step leaves out must keep
        // its earlier content, since both pictures stay visible.
        EXPECT_EQ(part(0).callsOf(Kind::Clear).empty(), c.part0.empty());
        EXPECT_EQ(part(1).callsOf(Kind::Clear).empty(), c.part1.empty());
        EXPECT_TRUE(view().Parts[0].visible && view().Parts[1].visible);
        EXPECT_EQ(view().LastDrawnScrollValue, c.topPage * 61);
    }
}

TEST_F(DocumentViewTest, OnlyDocumentProductsArePainted) {
    markPages(1);
    // Nothing is recorded for either kind, so the second round needs no clearing first.
    for (const int kind : {FormProduct, QuestionnaireProduct}) {
        engine().productSettings().ProductKind = kind;
        view().CreateDocImage(0, 0);
        EXPECT_TRUE(part(0).calls.empty());
    }
}

TEST_F(DocumentViewTest, KeepPaintsOverThePictureWithoutClearingIt) {
    markPages(2);
    // The first argument is the keep flag: 1 leaves out the Clear call, while both pages of step 0
    // are still painted.
    view().CreateDocImage(1, 0);
    EXPECT_TRUE(part(0).callsOf(Kind::Clear).empty());
    EXPECT_TRUE(has(0, "Page1"));
    EXPECT_TRUE(has(1, "Page2"));
}

TEST_F(DocumentViewTest, TheLastSlotOfTheLowerPageIsNotPainted) {
    line(61, run(1000, "Slot61"));
    line(122, run(1000, "Slot122"));
    view().CreateDocImage(0, 0);
    EXPECT_TRUE(has(0, "Slot61"));  // the upper page's last slot
    EXPECT_FALSE(has(1, "Slot122"));
}

TEST_F(DocumentViewTest, PicturesArePlacedInWhole15TwipSteps) {
    view().DocumentZoom = 1;
    view().Parts[0].height = view().Parts[1].height = ViewPictureHeight;
    view().PositionDocumentParts(61 + 10);
    EXPECT_DOUBLE_EQ(view().Parts[1].top, -1950);
    EXPECT_DOUBLE_EQ(view().Parts[0].top, ViewPictureHeight - 1950);
    view().PositionDocumentParts(0);
    EXPECT_DOUBLE_EQ(view().Parts[0].top, 0);
    EXPECT_DOUBLE_EQ(view().Parts[1].top, ViewPictureHeight);
}

TEST_F(DocumentViewTest, TheUpdateMarkerShowsOnlyWhereAViewIsOpen) {
    // With DocumentInView still false the request is ignored, not remembered; the marker appears
    // only after a second call with the view open.
    view().ShowUpdateRequired();
    EXPECT_FALSE(view().UpdateRequired.visible);
    view().DocumentInView = true;
    view().ShowUpdateRequired();
    EXPECT_TRUE(view().UpdateRequired.visible);
    EXPECT_DOUBLE_EQ(view().UpdateRequired.left, 30);
    view().HideUpdateRequired();
    EXPECT_FALSE(view().UpdateRequired.visible);
}

TEST_F(DocumentViewTest, RowsFollowTheViewGeometryAndFieldRunsAreDarkBlue) {
    line(4, run(1000, "plain") + run(3000, "field", 0, 0, 0, "ANSIN12"));
    view().CreateDocImage(0, 0);
    const CanvasCall* plain = textOf(0, "plain");
    const CanvasCall* field = textOf(0, "field");
    ASSERT_TRUE(plain && field);
    // The recorded y is in the picture's own units. It is turned into twips and then scaled from
    // the picture's height to the page's, so that it can be compared with the page geometry.
    EXPECT_DOUBLE_EQ(part(0).twipsY(plain->y) * ViewPageHeight / part(0).Height(), 150 + 3 * 263);
    EXPECT_DOUBLE_EQ(plain->x, 1250);
    EXPECT_EQ(plain->colour, ColourBlack);
    EXPECT_EQ(field->colour, FieldRunColour);
    // The view prints at 0.6875 of the document size: 12 becomes 8.25.
    EXPECT_NEAR(plain->font.size, 0.6875 * 12, 1e-6);
}

TEST_F(DocumentViewTest, LinesBeyondTheLastPageLineAreAGreyBand) {
    layout().LastPageLine() = 61;
    line(62, run(1000, "Beyond"));
    view().CreateDocImage(0, 0);
    EXPECT_FALSE(has(1, "Beyond"));
    const std::vector<CanvasCall> bands = part(1).callsOf(Kind::FilledBox);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().colour, Rgb(128, 128, 128));
    EXPECT_DOUBLE_EQ(bands.front().y, 0);
    EXPECT_DOUBLE_EQ(bands.front().y2, 263);
}

// The command changes the size for the rest of its own line and for the lines after it, here to
// 0.6875 × 14 = 9.625. Once the paint is over, the option is back at 12 and the flag is off;
// otherwise the next paint would start at 14.
TEST_F(DocumentViewTest, NewFontSizeActsWithinTheCallOnly) {
    line(2, run(1000, "NEWFONTSIZE=14") + run(2000, "Bigger"));
    line(3, run(1000, "Later"));
    view().CreateDocImage(0, 0);
    ASSERT_NE(textOf(0, "Bigger"), nullptr);
    EXPECT_NEAR(textOf(0, "Bigger")->font.size, 0.6875 * 14, 1e-6);
    EXPECT_NEAR(textOf(0, "Later")->font.size, 0.6875 * 14, 1e-6);
    EXPECT_DOUBLE_EQ(engine().systemOptions().FontSize, 12);
    EXPECT_FALSE(view().FontSizeFromLine);
}

TEST_F(DocumentViewTest, PagePlaceholdersShowThePageOrABlankOnAOnePageDocument) {
    line(60, run(5000, "(Page/Pages)"));
    layout().LastPageLine() = 61;
    view().CreateDocImage(0, 0);
    // Blanks may still be printed in place of the words, so the texts are trimmed and not expected
    // to be absent.
    for (const std::string& printed : texts(0)) EXPECT_EQ(Trim(printed), "") << printed;

    clearCalls();
    // 122 lines make two pages, and the same placeholder now gives the page number and the page
    // count.
    layout().LastPageLine() = 122;
    view().CreateDocImage(0, 0);
    EXPECT_TRUE(has(0, "Page 1/2"));
}

TEST_F(DocumentViewTest, RulesAndMissingPicturesReplaceTheirLine) {
    engine().session().CompanyCode = "c2";
    line(2, run(1000, " " + std::string(69, '=')));
    line(3, run(1000, "BITMAP(100,200,nothere.bmp)") + run(5000, "after"));
    line(4, run(1000, "--RULE--"));
    view().CreateDocImage(0, 0);
    const std::vector<CanvasCall> lines = part(0).callsOf(Kind::Line);
    // Counts level lines at one exact height. Expecting 1 shows both that the rule is there and
    // that it is drawn once.
    const auto ruleAt = [&](double y) {
        return std::count_if(lines.begin(), lines.end(), [&](const CanvasCall& c) { return c.y == y && c.y2 == y; });
    };
    // The two kinds of rule have different offsets within their row: the row of equals signs
    // starts from 400, giving 663, and --RULE-- from 300, giving 1089.
    EXPECT_EQ(ruleAt(400 + 263), 1);      // the 69-character rule of row 1
    EXPECT_EQ(ruleAt(300 + 3 * 263), 1);  // --RULE-- on row 3
    // The bitmap command takes the whole line even when its file is missing: the run after it does
    // not print, and no picture is drawn.
    EXPECT_FALSE(has(0, "after"));
    EXPECT_TRUE(part(0).callsOf(Kind::Picture).empty());
}

TEST_F(DocumentViewTest, DeletedRunsPrintPlainUnlessChangesAreMarked) {
    line(2, run(1000, "gone", 0, 0, 0, "", true) + run(3000, "asked", 0, 0, 0, "ANS1"));
    view().CreateDocImage(0, 0);
    ASSERT_NE(textOf(0, "gone"), nullptr);
    EXPECT_FALSE(textOf(0, "gone")->strikethru);
    EXPECT_EQ(textOf(0, "gone")->colour, ColourBlack);

    clearCalls();
    // CorporateMode is what turns change marking on. The same buffer then prints the deleted run
    // struck through in dark red and the question run underlined in purple.
    engine().sessions().CorporateMode = true;
    view().CreateDocImage(0, 0);
    EXPECT_TRUE(textOf(0, "gone")->strikethru);
    EXPECT_EQ(textOf(0, "gone")->colour, Rgb(128, 0, 0));
    EXPECT_TRUE(textOf(0, "asked")->underline);
    EXPECT_EQ(textOf(0, "asked")->colour, Rgb(128, 0, 128));
}

TEST_F(DocumentViewTest, RunWordsAreSubstitutedByEdition) {
    struct Case {
        const char* edition;
        const char* printed;
    };
    // Square brackets in the text become round in both editions. In a3 the bytes D9 and DA become
    // square brackets, and these must stay square, so the two substitutions may not feed each
    // other: "[x] (y)", not "(x) (y)".
    for (const Case c : {Case{"b8", "\xD9x\xDA (y)"}, Case{"a3", "[x] (y)"}}) {
        SCOPED_TRACE(c.edition);
        clearCalls();
        engine().session().CompanyCode = c.edition;
        // Words and y are set afresh for each edition, since DrawViewRun takes y by reference and
        // can move it.
        std::string words = "\xD9x\xDA [y]";
        int y = 500;
        view().DrawViewRun(0, ColourBlack, 0, 0, 0, 1000, words, 1, 0, y, 0, 2);
        EXPECT_TRUE(has(0, c.printed));
    }
}

TEST_F(DocumentViewTest, SizesFollowTheTitleFactorAndTheSmallMark) {
    // Paints one run and returns the size of the last text printed. If nothing was printed it
    // gives 0, which fails the comparison instead of reading from an empty list.
    const auto sizeOf = [&](std::string words, double factor, int enlarged) {
        clearCalls();
        int y = 500;
        view().DrawViewRun(0, ColourBlack, 0, enlarged, 0, 1000, words, factor, 0, y, 0, 2);
        const std::vector<CanvasCall> printed = part(0).callsOf(Kind::Text);
        return printed.empty() ? 0.0 : printed.back().font.size;
    };
    // A title factor of 2 and the enlarged flag lead to the same size, 1.5 × 8.25 = 12.375. The
    // small mark ignores the document size and gives a fixed 5.
    EXPECT_NEAR(sizeOf("Title", 2, 0), 1.5 * 0.6875 * 12, 1e-6);
    EXPECT_NEAR(sizeOf("Title", 1, 1), 1.5 * 0.6875 * 12, 1e-6);
    EXPECT_NEAR(sizeOf("\xABnote", 1, 0), 5, 1e-6);
    // Checked after the small run: had the canvas stayed at 5, the runs painted next would be
    // small too.
    EXPECT_NEAR(part(0).FontSize(), 0.6875 * 12, 1e-6);  // the next run is back at its size
}

TEST_F(DocumentViewTest, ParagraphMarkersShowOnlyWithTheEditToolsOpen) {
    line(2, run(1000, "Pn012"));
    view().CreateDocImage(0, 0);
    EXPECT_EQ(engine().printing().forms().FormFileName, "") << "no form drawn";
    EXPECT_TRUE(texts(0).empty());

    // The same line now yields a marker in EditMarkers, whose row, 12, is read from the digits of
    // "Pn012".
    engine().commands().EditToolsOpen = true;
    for (const int border : {0, 1}) {
        clearCalls();
        engine().systemOptions().DocumentBorderStyle = border;
        view().CreateDocImage(0, 0);
        const auto& markers = view().EditMarkers;
        // clearCalls does not touch the markers, so a count of 1 in the second round as well shows
        // that each paint starts the list anew.
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0].row, 12);
        // Twips are divided by 15 in whole numbers: 1250 / 15 gives 83 without a border, and 2010
        // / 15 gives 134 with one.
        EXPECT_EQ(markers[0].x, (border ? 2010 : 1250) / 15);
        EXPECT_EQ(markers[0].y, 20) << "413 twips down the picture, in pixels";
    }
}

TEST_F(DocumentViewTest, AFamilyTreePictureFillsTheTwentyRowsAboveItsLine) {
    engine().session().ExplorerPath = "explorer\\";
    engine().session().CurrentFileName = "Smith";
    // The file name is put together from the current file name, "_familyTree_" and the digits
    // after bmpTREE. Here the file only has to exist; its two bytes are no complete bitmap.
    writeFile("explorer/documentimages/Smith_familyTree_3.bmp", "BM");
    testing::TakingPictureHolder holder(engine().fonts());
    engine().surfaces().SetPrintBMP(&holder);
    std::string words = "bmpTREE3";
    int y = 8040;
    view().DrawViewRun(0, ColourBlack, 0, 0, 0, 1000, words, 1, 0, y, 0, 40);
    // The run moves the caller's y from 8040 to 8172, while the picture lies above that, from 139
    // to 4892.
    EXPECT_EQ(y, 8172);
    EXPECT_EQ(holder.loaded, std::vector<std::string>{"Smith_familyTree_3.bmp"});
    const std::vector<CanvasCall> pictures = part(0).callsOf(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0].y, 139);
    EXPECT_DOUBLE_EQ(pictures[0].x2, 6303);
    EXPECT_DOUBLE_EQ(pictures[0].y2, 4892);
    EXPECT_TRUE(texts(0).empty());

    std::string missing = "bmpTREE4";
    clearCalls();
    view().DrawViewRun(0, ColourBlack, 0, 0, 0, 1000, missing, 1, 0, y, 0, 40);
    EXPECT_TRUE(has(0, "bmpTREE4"));  // no picture: the words print
    // The holder is local to this test and the surfaces keep a pointer to it, so it is taken back
    // before it goes out of scope.
    engine().surfaces().SetPrintBMP(nullptr);
}

TEST_F(DocumentViewTest, AClickPaintsTheRunUnderItRedAndLeavesItsKey) {
    line(5, run(1000, "plain") + run(3000, "field", 0, 0, 0, "ANSIN12") + run(6000, "other", 0, 0, 0, "ANS2"));
    // Measured before any painting, to work out where the field ends.
    const double fieldWidth = part(0).TextWidth("field");
    struct Case {
        int x;
        std::string key;
        Colour field;
    };
    // The field's words start at 3000 + 250 = 3250. A click there hits, and so does one a full
    // text width further right, so both ends count as inside. A click at 0 meets no field: the key
    // is empty and no run turns red.
    for (const Case& c : {Case{0, "", FieldRunColour}, Case{3250, "ANSIN12", ClickedRunColour},
                          Case{3250 + static_cast<int>(fieldWidth), "ANSIN12", ClickedRunColour}}) {
        SCOPED_TRACE(c.x);
        clearCalls();
        view().FindParagraphAtLine(5, c.x);
        EXPECT_EQ(view().ClickedFieldKey, c.key);
        ASSERT_NE(textOf(0, "field"), nullptr);
        EXPECT_EQ(textOf(0, "field")->colour, c.field);
        EXPECT_EQ(textOf(0, "other")->colour, FieldRunColour);
        EXPECT_EQ(textOf(0, "plain")->colour, ColourBlack);
    }
}

TEST_F(DocumentViewTest, DrawnFormsOfBothPagesInViewArePaintedAgain) {
    markPages(4);
    // The path ends in a slash and leads to the folder the form file is written to below.
    engine().session().NewDataPath = (home() / "newdata").string() + "/";
    writeFile("newdata/zzqef001.wqf",
              "<S1\xDC\xDDTextFrame 1,1,10,1,Arial,10,L,,6,0,#000000,#000000,,willform\xDC\xDD");
    // The form items are kept by page number from 1, so 3 and 4 are the two pages in view when
    // page index 2 is on top.
    view().FormPageItems[3][0] = {"zzqef001.wqf", "<S1", "", 1, 0, 0};
    view().FormPageItems[4][0] = {"zzqef001.wqf", "<S1", "", 1, 0, 0};
    view().ScrollValue = 2 * 61;
    // Step -1 paints only the top page into Part(0), yet the forms of both pages are drawn, hence
    // the count of 2. Part(1) gets no text at all, not even from the form of page 4.
    view().CreateDocImage(0, -1);
    EXPECT_EQ(formDraws("willform"), 2);
    EXPECT_TRUE(has(0, "Page3"));
    EXPECT_TRUE(texts(1).empty());
}

// A canvas that fails at its first line, for the painter's error path.
class FailingCanvas final : public Canvas {
public:
    explicit FailingCanvas(FontMetrics& fonts) : Canvas(fonts, {"Part", 11900, 17050, 15, 15}) {}

private:
    void drawText(double, double, std::string_view) override {}
    // Only drawing a line throws; the other operations do nothing, so the painter gets as far as
    // its first line before it fails.
    void drawLine(double, double, double, double, Colour, LineShape) override { throw std::runtime_error("broken"); }
    void setPixel(double, double, Colour) override {}
    void clear() override {}
    void paintPicture(const Canvas&, CanvasRect, CanvasRect, std::int32_t) override {}
    void newPage() override {}
    bool endDoc() override { return true; }
};

TEST_F(DocumentViewTest, AFailurePaintingShowsOneMessageAndPutsTheViewBack) {
    markPages(1);
    FailingCanvas failing(engine().fonts());
    engine().surfaces().SetPart(0, &failing);
    engine().systemOptions().FontSize = 12;
    view().CreateDocImage(0, 0);
    // Passing nullptr brings the recording canvas back. This comes ahead of the ASSERT, which
    // would leave the test early and let the surfaces keep a pointer to a destroyed canvas.
    engine().surfaces().SetPart(0, nullptr);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Error - Create_Doc_Image");
    EXPECT_NE(ui().shown[0].prompt.find("Error rendering document"), std::string::npos);
    // Visibility, redraw and font size must be restored on the error path too, or one failed paint
    // would leave the view hidden or frozen.
    EXPECT_TRUE(view().Parts[0].visible && view().Parts[1].visible);
    EXPECT_TRUE(view().AutoRedraw);
    EXPECT_DOUBLE_EQ(engine().systemOptions().FontSize, 12);
    view().CreateDocImage(0, 0);  // the next call paints normally
    EXPECT_TRUE(has(0, "Page1"));
}

TEST_F(DocumentViewTest, TheSpellingPictureUnderlinesTheQuestionedWord) {
    RecordingCanvas& picture = part(1);
    picture.SetScaleMode(ScaleMode::Twips);
    // The word is given by its start, counted from 1, and its length: 5 and 3 pick out "cat". The
    // context is printed word by word, each with its trailing blank.
    const double top = DrawSpellingContext(picture, "the cat sat", 5, 3, 1000);
    EXPECT_DOUBLE_EQ(top, 0);
    const std::vector<CanvasCall> points = picture.callsOf(Kind::Pixel);
    ASSERT_FALSE(points.empty());
    double lowest = points[0].y, highest = points[0].y;
    for (const CanvasCall& point : points) {
        EXPECT_EQ(point.colour, Rgb(192, 0, 0));
        lowest = std::min(lowest, point.y);
        highest = std::max(highest, point.y);
    }
    // The underline is made of single points spread over 30 twips, two steps of 15, so it is not a
    // straight line.
    EXPECT_NEAR(highest - lowest, 30, 1e-6);
    EXPECT_EQ(picture.texts(), (std::vector<std::string>{"the ", "cat ", "sat"}));

    picture.calls.clear();
    // Start 0 and length 0 mean that no word is questioned; the call must cope with that and still
    // return 0.
    EXPECT_DOUBLE_EQ(DrawSpellingContext(picture, "no question here", 0, 0, 1000), 0);
}

}  // namespace
}  // namespace torvaline
