/*
 * Draws on page pictures held in memory and reads single pixels back, to pin down how scale units
 * map to pixels, where text leaves ink, and how pictures are loaded, scaled and copied. The
 * fixture's picture starts in its own units, and several tests switch it to pixels so that
 * coordinates can be compared directly. The last test runs the engine's painter between two such
 * pictures.
 */
#include "ui/platform/page_picture_canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/view_pictures.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

const Colour red = Rgb(255, 0, 0);

class PagePictureTest : public ::testing::Test {
protected:
    // 570 by 816 pixels carry 11900 by 17050 units, about 20.9 units to a pixel in both
    // directions.
    PagePictureTest() : picture(fonts, "Part(0)", 570, 816) {
        picture.SetScaleWidth(11900);
        picture.SetScaleHeight(17050);
    }
    // Takes device pixels whatever the scale mode, so it checks a drawing independently of the
    // mapping under test.
    QRgb at(int column, int row) const { return picture.image().pixel(column, row); }
    // Must stay above the picture: members are built in this order, and the picture's constructor
    // is given the fonts.
    FontMetrics fonts;
    PagePictureCanvas picture;
};

TEST_F(PagePictureTest, ALineAcrossThePictureReachesItsEdgePixels) {
    // 8525 is half of 17050 and lands on row 408 of 816. The end at 11900 maps to column 570, one
    // past the last, yet column 569 must still be inked.
    picture.Line(0, 8525, 11900, 8525, red);  // across, at the middle row
    picture.Line(5950, 0, 5950, 17050, red);  // down, at the middle column
    EXPECT_EQ(at(0, 408), qRgb(255, 0, 0));
    EXPECT_EQ(at(569, 408), qRgb(255, 0, 0));
    EXPECT_EQ(at(285, 0), qRgb(255, 0, 0));
    EXPECT_EQ(at(285, 815), qRgb(255, 0, 0));
    EXPECT_EQ(at(0, 407), qRgb(255, 255, 255));
    EXPECT_EQ(at(0, 409), qRgb(255, 255, 255));
    EXPECT_EQ(at(284, 0), qRgb(255, 255, 255));
}

TEST_F(PagePictureTest, PSetThenPointGivesTheColourBack) {
    const Colour colour = Rgb(12, 34, 56);
    picture.PSet(1000, 2000, colour);
    EXPECT_EQ(picture.Point(1000, 2000), colour);
    EXPECT_EQ(picture.Point(3000, 2000), ColourWhite);
    // 11900 units is column 570, just outside, and reading there gives -1 and not a colour.
    EXPECT_EQ(picture.Point(11900, 0), -1);
    EXPECT_EQ(picture.Point(-1, 0), -1);
    picture.SetScaleMode(ScaleMode::Pixels);
    picture.PSet(3, 4, red);
    EXPECT_EQ(at(3, 4), qRgb(255, 0, 0));
    picture.Cls();
    EXPECT_EQ(picture.Point(3, 4), ColourWhite);
}

TEST_F(PagePictureTest, ADrawnWordInksWithinItsMeasuredBox) {
    picture.SetScaleMode(ScaleMode::Pixels);
    ASSERT_TRUE(picture.SetFontName("Arial"));
    picture.SetFontSize(12);
    picture.SetCurrentX(100);
    picture.SetCurrentY(100);
    picture.Print("HHHH", true);
    const double right = picture.CurrentX();  // 100 + the measured width, in pixels
    // Both start beyond any real column, so the first inked pixel replaces them, and inkRight
    // stays -1 if nothing was drawn.
    int inkLeft = 570;
    int inkRight = -1;
    // Every column is searched, not just the measured box, so ink to the left or right of it is
    // found too.
    for (int row = 100; row < 100 + picture.TextHeight("H"); ++row)
        for (int column = 0; column < 570; ++column)
            if (qGray(at(column, row)) < 128) {
                inkLeft = std::min(inkLeft, column);
                inkRight = std::max(inkRight, column);
            }
    ASSERT_GE(inkRight, 0) << "the word was drawn";
    EXPECT_GE(inkLeft, 100);
    EXPECT_LE(inkRight, right);
    EXPECT_GE(inkRight, right - 3);  // the last H's stem lies just inside its advance
}

TEST_F(PagePictureTest, AnOpaqueTextFillsItsBoxWithTheBackColour) {
    picture.SetScaleMode(ScaleMode::Pixels);
    picture.Line(0, 0, 570, 816, Rgb(0, 0, 255), LineShape::FilledBox);
    ASSERT_TRUE(picture.SetFontName("Arial"));
    picture.SetFontTransparent(false);
    picture.SetCurrentX(10);
    picture.SetCurrentY(10);
    // A space has no ink of its own, so a white pixel at (11, 11) can only come from the filled
    // background.
    picture.Print(" ");
    EXPECT_EQ(at(11, 11), qRgb(255, 255, 255));
    EXPECT_EQ(at(200, 200), qRgb(0, 0, 255));
}

TEST_F(PagePictureTest, ALoadedPictureGivesItsSizeAndAnUnreadableOneNothing) {
    TempFolder temp;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    const std::filesystem::path file = temp.path() / "logo.png";
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    PagePictureCanvas holder(fonts, "PrintBMP", 1, 1);
    ASSERT_TRUE(holder.LoadPicture(file));
    holder.SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(holder.ScaleWidth(), 40);
    EXPECT_DOUBLE_EQ(holder.ScaleHeight(), 30);
    // Width stays in twips whatever the scale mode: 40 pixels times 15.
    EXPECT_DOUBLE_EQ(holder.Width(), 600);

    // The inner block closes the stream, so the bytes are on disk before the load. A load that
    // fails must leave the earlier 40 by 30 picture in place.
    const std::filesystem::path broken = temp.path() / "broken.bmp";
    { std::ofstream(broken) << "BM not a picture"; }
    EXPECT_FALSE(holder.LoadPicture(broken));
    EXPECT_FALSE(holder.LoadPicture(temp.path() / "missing.bmp"));
    EXPECT_DOUBLE_EQ(holder.ScaleWidth(), 40);

    picture.SetScaleMode(ScaleMode::Pixels);
    // Shrinks 40 by 30 to 20 by 15, covering columns 100 to 119 and rows 100 to 114; column 121 is
    // just past it.
    picture.PaintPicture(holder, {100, 100, 20, 15}, {0, 0, 40, 30});
    EXPECT_EQ(at(110, 107), qRgb(0, 128, 0));
    EXPECT_EQ(at(121, 107), qRgb(255, 255, 255));
}

// The view's painters on Qt page pictures: the drawing area copied as a block of pixels.
TEST(PagePictureSurfaces, TheDrawingAreaIsCopiedPixelForPixel) {
    TempFolder temp;
    EngineOptions options;
    options.home = temp.path();
    options.configFolder = temp.path() / "config";
    Engine engine(options);
    // Whole number division gives 593 by 28 pixels, so the points at rows 14 and 9 are inside.
    PagePictureCanvas area(engine.fonts(), "darea", 8900 / 15, 430 / 15);
    PagePictureCanvas page(engine.fonts(), "Part(0)", 570, 816);
    engine.surfaces().Setdarea(&area);
    engine.surfaces().SetPart(0, &page);
    area.SetScaleMode(ScaleMode::Pixels);
    area.PSet(13, 14, red);
    area.PSet(9, 9, red);  // outside the block, which starts at (10, 10)
    engine.viewPictures().CopyDrawingAreaToPart(50, 60, 0);
    // The point lies (3, 4) into the block, and the block goes to (50, 60). The point at (9, 9)
    // would have landed on (49, 59).
    EXPECT_EQ(page.image().pixel(53, 64), qRgb(255, 0, 0));
    EXPECT_EQ(page.image().pixel(49, 59), qRgb(255, 255, 255));
    // The pictures are destroyed before the engine, so its pointers to them are cleared first.
    engine.surfaces().Setdarea(nullptr);
    engine.surfaces().SetPart(0, nullptr);
}

}  // namespace
}  // namespace torvaline
