/*
 * Checks where and how large the stored picture is painted on the screen pages and on the form
 * page, and how the drawing area is copied to a page. Each test sets the lines per page, zoom,
 * company code or answers, calls the painter, and reads the single logged picture call back from
 * the target canvas. The canvases belong to the engine and keep their logs within a test, so a log
 * must be cleared before a second paint is judged alone. Scale modes and sizes are checked
 * afterwards because painting must leave them as it found them.
 */
#include "document/imaging/view_pictures.h"

#include <gtest/gtest.h>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "store/cells/answer_store.h"
#include "store/store_fixture.h"

namespace torvaline {
namespace {

using Kind = CanvasCall::Kind;

// The store fixture puts every answer on the route, so EMPLOY reads as written.
class ViewPicturesTest : public testing::StoreTest {
protected:
    // The base set-up runs first because the surfaces are reached through its engine. The expected
    // sizes all derive from the 200 by 100 picture, and the page scales are the values that must
    // be back in place after painting.
    void SetUp() override {
        StoreTest::SetUp();
        surfaces().recordedPrintBMP().setPictureSize(200, 100);
        for (int page = 0; page < 2; ++page) {
            surfaces().recordedPart(page).SetScaleWidth(11900);
            surfaces().recordedPart(page).SetScaleHeight(17050);
        }
    }
    DrawingSurfaces& surfaces() { return engine().surfaces(); }
    ViewPictures& pictures() { return engine().viewPictures(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With no
    // picture logged it records the failure and returns an empty call instead of indexing an empty
    // vector.
    CanvasCall onlyPicture(RecordingCanvas& canvas) {
        const std::vector<CanvasCall> painted = canvas.callsOf(Kind::Picture);
        EXPECT_EQ(painted.size(), 1u);
        return painted.empty() ? CanvasCall{} : painted[0];
    }
};

// The position 100 becomes 74 on both axes at 63 lines per page. Only y scales with the line
// count: 74 * 61 / 63 = 71.6508, while x stays at 74.
TEST_F(ViewPicturesTest, TheScreenPagePlaceFollowsTheLinesPerPage) {
    struct Case {
        int linesPerPage;
        double y;
    };
    for (const Case c : {Case{63, 74}, Case{61, 71.650793650793}}) {
        SCOPED_TRACE(c.linesPerPage);
        surfaces().recordedPart(0).calls.clear();
        engine().layout().SetPageLines(c.linesPerPage);
        pictures().PaintImageOnScreenPage(100, 100, 0);
        const CanvasCall painted = onlyPicture(surfaces().recordedPart(0));
        EXPECT_DOUBLE_EQ(painted.x, 74);
        // The expected value is written to twelve decimals, so it is compared within a tolerance
        // rather than exactly.
        EXPECT_NEAR(painted.y, c.y, 1e-9);
        EXPECT_DOUBLE_EQ(painted.x2, 150);  // 75 % of 200 pixels
        EXPECT_DOUBLE_EQ(painted.y2, 75);
        EXPECT_EQ(painted.text, "PrintBMP");
        EXPECT_DOUBLE_EQ(painted.source.width, 200);
        EXPECT_DOUBLE_EQ(painted.source.height, 100);
        EXPECT_EQ(painted.rasterOperation, RasterSourceCopy);
    }
}

TEST_F(ViewPicturesTest, TheScreenPageMarksItsPositionAndPutsTheScalesBack) {
    RecordingCanvas& page = surfaces().recordedPart(1);
    pictures().PaintImageOnScreenPage(10, 10, 1);
    EXPECT_EQ(page.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(page.ScaleWidth(), 11900);
    EXPECT_DOUBLE_EQ(page.ScaleHeight(), 17050);
    EXPECT_EQ(surfaces().PrintBMP().GetScaleMode(), ScaleMode::Twips);
    // The empty text printed at (300, 350) pixels left the position a line lower.
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0);
    // 350 pixels at 15 twips each are 5250 twips, which userY turns into the page's own scale.
    EXPECT_GT(page.CurrentY(), page.userY(350 * 15));
    pictures().PaintImageOnScreenPage(10, 10, 2);  // no such page picture
    // The count is still the one picture from the first call, so the page number out of range
    // added nothing here.
    EXPECT_EQ(page.callsOf(Kind::Picture).size(), 1u);
}

// With the company code held at "f5", the EMPLOY answer decides: "A" gives 11 % of 200 by 100,
// thus 22 by 11, and "B" gives the usual 75 %, a width of 150. The second paint also shows that
// the answer is read afresh each time.
TEST_F(ViewPicturesTest, InTheSmallPictureEditionEmployeeFormsShowPicturesAtElevenPercent) {
    engine().session().CompanyCode = "f5";
    engine().store().Write("EMPLOY", "A");
    pictures().PaintImageOnScreenPage(0, 0, 0);
    const CanvasCall painted = onlyPicture(surfaces().recordedPart(0));
    EXPECT_DOUBLE_EQ(painted.x2, 22);
    EXPECT_DOUBLE_EQ(painted.y2, 11);
    engine().store().Write("EMPLOY", "B");
    surfaces().recordedPart(0).calls.clear();
    pictures().PaintImageOnScreenPage(0, 0, 0);
    EXPECT_DOUBLE_EQ(onlyPicture(surfaces().recordedPart(0)).x2, 150);
}

// With 63 lines and a zoom of 1, x is 1500 * 0.74 / 15 * 1.01 = 74.74. A divisor of 2 halves the
// size from 148 by 74 to 74 by 37 but leaves x alone, and 0 paints nothing.
TEST_F(ViewPicturesTest, TheFormPageDivisorDividesTheSize) {
    engine().layout().SetPageLines(63);
    engine().documentView().DocumentZoom = 1;
    RecordingCanvas& area = surfaces().recordeddarea();
    pictures().PaintImageOnFormPage(1500, 1500, 1);
    pictures().PaintImageOnFormPage(1500, 1500, 2);
    pictures().PaintImageOnFormPage(1500, 1500, 0);  // paints nothing
    const std::vector<CanvasCall> painted = area.callsOf(Kind::Picture);
    // Stops the test here on a wrong count, since the checks below index both entries.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_DOUBLE_EQ(painted[0].x, 1500 * 0.74 / 15 * 1.01);
    EXPECT_DOUBLE_EQ(painted[0].y, 1500 * 0.74 / 15 * 0.99);
    EXPECT_DOUBLE_EQ(painted[0].x2, 200 * 0.74);
    EXPECT_DOUBLE_EQ(painted[0].y2, 100 * 0.74);
    EXPECT_DOUBLE_EQ(painted[1].x2, painted[0].x2 / 2);
    EXPECT_DOUBLE_EQ(painted[1].y2, painted[0].y2 / 2);
    EXPECT_DOUBLE_EQ(painted[1].x, painted[0].x);
    EXPECT_EQ(area.GetScaleMode(), ScaleMode::Twips);
}

TEST_F(ViewPicturesTest, TheFormPageFollowsTheZoomAndTheRaisedEditions) {
    engine().layout().SetPageLines(63);
    engine().documentView().DocumentZoom = 2;
    engine().session().CompanyCode = "b8";
    pictures().PaintImageOnFormPage(1500, 1500, 1);
    const CanvasCall painted = onlyPicture(surfaces().recordeddarea());
    EXPECT_DOUBLE_EQ(painted.x, 2 * 1500 * 0.74 / 15 * 1.01);
    EXPECT_DOUBLE_EQ(painted.y, 2 * 1500 * 0.74 / 15 * 0.9);
    EXPECT_DOUBLE_EQ(painted.x2, 2 * 200 * 0.74);
}

// 8900 / 15 is 593.33 and is cut to 593, while 430 / 10 gives 43. Source and target sizes match,
// so nothing is stretched, and reading starts at 10, 10 in the area.
TEST_F(ViewPicturesTest, TheDrawingAreaIsCopiedAFifteenthWideAndATenthHigh) {
    RecordingCanvas area(engine().fonts(), {"darea", 8900, 430, 15, 15});
    surfaces().Setdarea(&area);
    pictures().CopyDrawingAreaToPart(5, 7, 1);
    const CanvasCall copied = onlyPicture(surfaces().recordedPart(1));
    EXPECT_EQ(copied.text, "darea");
    EXPECT_DOUBLE_EQ(copied.x, 5);
    EXPECT_DOUBLE_EQ(copied.y, 7);
    EXPECT_DOUBLE_EQ(copied.x2, 593);
    EXPECT_DOUBLE_EQ(copied.y2, 43);
    EXPECT_DOUBLE_EQ(copied.source.x, 10);
    EXPECT_DOUBLE_EQ(copied.source.y, 10);
    EXPECT_DOUBLE_EQ(copied.source.width, 593);
    EXPECT_DOUBLE_EQ(copied.source.height, 43);
    EXPECT_DOUBLE_EQ(surfaces().recordedPart(1).ScaleWidth(), 11900);
    // The surfaces outlive this local canvas, so their pointer to it has to be dropped before it
    // goes out of scope.
    surfaces().Setdarea(nullptr);
}

}  // namespace
}  // namespace torvaline
