// The toolbar's pictures: every command's three cells drawn from its own SVG picture, a
// real picture (many colours, not one flat fill), one picture per command, the pressed and
// greyed cells told apart from the normal one.
#include "ui/toolbar_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <map>
#include <set>

#include "foundation/system/main_commands.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

// The distinct opaque colours of a picture, and how many of its pixels are not transparent.
struct Ink {
    // Holds colours with their alpha set to 255, so the set's size counts shades and not
    // opacities.
    std::set<QRgb> colours;
    int painted = 0;
};
// Reads the picture pixel by pixel; a null picture has no rows, so it gives no colours and zero
// painted pixels.
Ink inkOf(const QPixmap& picture) {
    Ink ink;
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pixels less than half opaque are skipped, so faint smoothed edges neither count as
            // painted nor add colours.
            if (qAlpha(pixel) < 128) continue;
            ++ink.painted;
            // Setting alpha to 255 makes one colour drawn at two opacities count once.
            ink.colours.insert(pixel | 0xFF000000u);
        }
    return ink;
}

class ToolbarPicturesTest : public testing::EngineTest {};

TEST_F(ToolbarPicturesTest, EveryCommandHasItsOwnDrawnPicture) {
    // Maps a picture file to the first command found using it. emplace leaves an existing entry
    // alone, so on a repeat first is false and owner names the earlier command.
    std::map<QString, std::string> fileOwner;
    int commands = 0;
    for (const Ribbon& ribbon : engine().commands().ribbons()) {
        SCOPED_TRACE(ribbon.name);
        const QString file = StripPictureFile(ribbon.strip, ribbon.cells[0]);
        ASSERT_FALSE(file.isEmpty()) << "no picture for the command";
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        const auto [owner, first] = fileOwner.emplace(file, ribbon.name);
        EXPECT_TRUE(first) << "the picture of " << owner->second << " again";

        const QPixmap normal = StripPicture(ribbon.strip, ribbon.cells[0]);
        ASSERT_EQ(normal.size(), QSize(StripPicturePixels, StripPicturePixels));
        const Ink ink = inkOf(normal);
        EXPECT_GT(ink.painted, StripPicturePixels * StripPicturePixels / 8) << "an empty picture";
        EXPECT_GE(ink.colours.size(), 8u) << "a flat colour, not a picture";
        ++commands;
    }
    // Guards the loop above, whose checks would all hold for an empty list of commands.
    EXPECT_GE(commands, 31);
}

TEST_F(ToolbarPicturesTest, PressedAndGreyedCellsDifferFromTheNormalPicture) {
    for (const Ribbon& ribbon : engine().commands().ribbons()) {
        SCOPED_TRACE(ribbon.name);
        const QImage normal = StripPicture(ribbon.strip, ribbon.cells[0]).toImage();
        // A command's cells follow each other: cells[0] is the normal one, the next the pressed
        // and the one after it the greyed.
        const QImage pressed = StripPicture(ribbon.strip, ribbon.cells[0] + 1).toImage();
        const QImage greyed =
            StripPicture(ribbon.strip, ribbon.cells[0] + 2).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(normal, pressed);
        EXPECT_NE(normal, greyed);
        bool grey = true;
        for (int y = 0; y < greyed.height() && grey; ++y)
            for (int x = 0; x < greyed.width() && grey; ++x) {
                const QRgb pixel = greyed.pixel(x, y);
                // A fully transparent pixel passes whatever colour it holds; another must have
                // equal red, green and blue. The first coloured pixel ends both loops.
                grey = qAlpha(pixel) == 0 || (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            }
        EXPECT_TRUE(grey) << "the disabled picture is grey";
    }
}

TEST(ToolbarPictures, ACellNoCommandUsesIsTransparent) {
    EXPECT_TRUE(StripPictureFile(1, 27).isEmpty());
    EXPECT_EQ(inkOf(StripPicture(1, 27)).painted, 0);
    EXPECT_EQ(StripPictureFile(2, 31), StripPictureFile(2, 30)) << "the three cells of one command";
}

}  // namespace
}  // namespace torvaline
