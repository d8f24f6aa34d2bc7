// The sample will on the document view's two page pictures: drafted from the sample
// interview, laid out and painted as images of the view's size, then read pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "app/edition_report.h"
#include "app/sample_will.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "session/files/session_state.h"
#include "support/engine_fixture.h"
#include "ui/platform/page_picture_canvas.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

// Paints the drafted sample will onto two picture canvases lent to the engine and compares their
// pixels with the page line buffer. The fixture registers the canvases as the view's two parts;
// laying out the document paints them, and a page lands on the part given by its number modulo 2.
// One test matches ink against text row by row, the other shortens the document and repaints to
// see the area past its end.
constexpr int widthPixels = 589;   // the view's width less its scroll bar
constexpr int heightPixels = 816;  // 12247 twips at zoom 1

class DocumentViewImageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        // The product code is set before the product tables are initialised for it.
        engine().session().ProductCode = "wq";
        engine().kbTables().InitProductTables();
        for (int index = 0; index < 2; ++index) {
            parts_[index] = std::make_unique<PagePictureCanvas>(engine().fonts(), "Part", widthPixels, heightPixels);
            engine().surfaces().SetPart(index, parts_[index].get());
        }
    }
    void TearDown() override {
        // The surfaces hold plain pointers to the canvases, so these are taken back before the
        // base class tears down.
        for (int index = 0; index < 2; ++index) engine().surfaces().SetPart(index, nullptr);
        EngineTest::TearDown();
    }
    const QImage& image(int index) const { return parts_[index]->image(); }
    // Dark pixels in the band of row r of a page (y 150 + r x pitch, one pitch high).
    int inkInRow(int index, int row) const {
        const DocumentLayout& layout = const_cast<DocumentViewImageTest*>(this)->engine().layout();
        // Turns page units into picture pixels.
        const double scale = heightPixels / ViewPageHeight;
        // One pixel is trimmed at the top and at the bottom, so that rounding does not count a
        // neighbouring row's ink.
        const int top = static_cast<int>((150 + row * layout.LinePitch) * scale) + 1;
        const int bottom = static_cast<int>((150 + (row + 1) * layout.LinePitch) * scale) - 1;
        int ink = 0;
        for (int y = top; y <= bottom && y < heightPixels; ++y)
            for (int x = 0; x < widthPixels; ++x)
                if (qGray(image(index).pixel(x, y)) < 128) ++ink;
        return ink;
    }
    // Tells whether a line has words that must leave ink. Blank runs, paragraph markers and the
    // page number and page break texts do not count.
    static bool holdsWords(const std::string& line) {
        for (const PageRun& run : DecodePageRuns(line))
            if (run.words.find_first_not_of(' ') != std::string::npos && !IsParagraphMarker(run.words) &&
                run.words.find("(Page") == std::string::npos && run.words.find("Page Break") == std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<PagePictureCanvas> parts_[2];
};

TEST_F(DocumentViewImageTest, TheSampleWillsFirstTwoPagesShowTheirRowsAndNothingElse) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    engine().layout().LayoutDocument();  // paints the view at its end
    DocumentLayout& layout = engine().layout();
    const int lines = layout.LinesPerPage();
    ASSERT_GT(layout.LastPageLine(), 0);

    // QImage::save does not create folders, so the folder must exist first.
    std::filesystem::create_directories(home() / "out");
    for (int index = 0; index < 2; ++index)
        image(index).save(
            QString::fromStdString((home() / "out" / ("part" + std::to_string(index) + ".png")).string()));
    // When the variable is set, copies of the pictures also go to the folder it names.
    if (const char* keep = std::getenv("TORVALINE_KEEP_VIEW_IMAGES"))
        for (int index = 0; index < 2; ++index)
            image(index).save(QString::fromStdString(std::string(keep) + "/part" + std::to_string(index) + ".png"));

    const int pages = layout.LastPageLine() / lines;
    int rowsWithWords = 0;
    for (int page = 0; page < std::min(pages, 2); ++page) {
        for (int row = 0; row < lines - 1; ++row) {
            const std::string& text = layout.buffer().Line(page * lines + row + 1);
            // Lines with words must show ink and empty lines must show none. Lines that hold only
            // markers or page texts are not checked either way.
            if (holdsWords(text)) {
                ++rowsWithWords;
                EXPECT_GT(inkInRow(page % 2, row), 0) << "page " << page << " row " << row << ": " << text;
            } else if (text.empty()) {
                EXPECT_EQ(inkInRow(page % 2, row), 0) << "page " << page << " row " << row;
            }
        }
    }
    // Guards against a pass in which hardly any row had words to compare.
    EXPECT_GT(rowsWithWords, 10);

    // Field runs are dark blue.
    bool blue = false;
    // Both loops stop at the first blue pixel found.
    for (int y = 0; y < heightPixels && !blue; ++y)
        for (int x = 0; x < widthPixels && !blue; ++x) {
            const QRgb pixel = image(0).pixel(x, y);
            blue = qBlue(pixel) > 150 && qRed(pixel) < 80 && qGreen(pixel) < 80;
        }
    EXPECT_TRUE(blue);
}

TEST_F(DocumentViewImageTest, TheLastPageShowsAGreyBandBelowItsLastLine) {
    DraftWill(engine(), SampleWillAnswers(engine()));
    DocumentLayout& layout = engine().layout();
    layout.LayoutDocument();
    const int lines = layout.LinesPerPage();
    // Pretend the document ends half-way down its last page.
    const int lastPage = layout.LastPageLine() / lines - 1;
    layout.LastPageLine() = lastPage * lines + lines / 2;
    DocumentView& view = engine().documentView();
    view.ScrollValue = lastPage * lines;
    // Layout painted the pictures with the old end, so they are painted again after the end and
    // the scroll position have changed.
    view.CreateDocImage(0, -1);
    const QImage& picture = image(lastPage % 2);
    const double scale = heightPixels / ViewPageHeight;
    // The sample lies two pitches further down than half the page's lines: with 60 lines, 32
    // pitches from the top.
    const int belowLast = static_cast<int>((lines / 2 + 2) * layout.LinePitch * scale);
    const QRgb band = picture.pixel(widthPixels / 2, belowLast);
    EXPECT_EQ(qRed(band), 128);
    EXPECT_EQ(qGreen(band), 128);
    EXPECT_EQ(qBlue(band), 128);
}

}  // namespace
}  // namespace torvaline
