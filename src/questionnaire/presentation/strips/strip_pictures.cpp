// The pictures are drawn pixel by pixel: a raised grey button face with its icon (a small
// picture, or the word of a row that shows one), the pressed look sunken and shifted
// by one pixel; a Yes/No cell is an 11 x 11 box with its label, the red rows for the active
// strip and the framed rows for the focused box; the bubble a white rounded body with a
// tail, dark outlined.
#include "questionnaire/presentation/strips/strip_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/printing/recording_canvas.h"

namespace torvaline {

namespace {

// Draws the button, Yes/No and bubble pictures once, when StripPictures is constructed, and
// afterwards hands them out by accessor or by name. The small drawing functions work in whole
// pixels and end in PixelPicture::set, which drops pixels off the picture, while the Canvas
// overrides turn twips into pixels first. Later pixels replace earlier ones without blending, so
// each figure is built from back to front. The off-screen area is kept apart: a pointer that names
// either the owned recording canvas or one supplied from outside.
constexpr std::uint32_t Transparent = 0x00000000;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Face = 0xFFC0C0C0;
constexpr std::uint32_t Shadow = 0xFF808080;
constexpr std::uint32_t DarkFace = 0xFF404060;
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Ink = 0xFF102060;

// A Colour has red in its low byte and blue in its third, the reverse of the pixel format, so
// those two change places and green stays: 0x0000FF (red) becomes 0xFFFF0000. The alpha is set to
// opaque whatever the colour.
std::uint32_t argbOf(Colour colour) {
    return 0xFF000000u | (static_cast<std::uint32_t>(colour & 0xFF) << 16) |
           (static_cast<std::uint32_t>(colour) & 0xFF00) | ((static_cast<std::uint32_t>(colour) >> 16) & 0xFF);
}

// The way back from argbOf; the alpha is dropped, so a transparent pixel reads as black.
Colour colourOf(std::uint32_t argb) {
    return Rgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
               static_cast<int>(argb & 0xFF));
}

// A 3 x 5 pixel alphabet: five rows of three bits, the high bit on the left.
struct Glyph {
    char character;
    // Top row first. 'A' is {2, 5, 7, 5, 5}: .#. then #.# then ### then #.# twice.
    std::array<std::uint8_t, 5> rows;
};
// Only these characters can be drawn, and upper and lower case are distinct; a new label or button
// word must keep to them or have its glyphs added, along with the array size.
constexpr std::array<Glyph, 30> Alphabet{{
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'G', {3, 4, 5, 5, 3}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}},
    {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'$', {3, 6, 2, 3, 6}}, {'%', {5, 1, 2, 4, 5}}, {'/', {1, 1, 2, 4, 4}},
    {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}}, {'2', {6, 1, 2, 4, 7}}, {'i', {2, 0, 2, 2, 2}},
    {'@', {2, 5, 7, 4, 3}}, {'+', {0, 2, 7, 2, 0}},
}};

// Each character takes 4 pixels, three for the glyph and one blank, so n characters cover 4n - 1
// pixels. Only set bits are painted; the background shows through the rest.
void drawLetters(PixelPicture& picture, int x, int y, std::string_view text, std::uint32_t colour) {
    for (const char c : text) {
        const auto glyph =
            std::find_if(Alphabet.begin(), Alphabet.end(), [c](const Glyph& g) { return g.character == c; });
        // A character without a glyph draws nothing but still takes its 4 pixels.
        if (glyph != Alphabet.end())
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if (glyph->rows[static_cast<std::size_t>(row)] & (4 >> column))
                        picture.set(x + column, y + row, colour);
        x += 4;
    }
}

// The border lies inside the given rectangle, which is why the far edges are at width - 1 and
// height - 1; the inside is left untouched.
void frame(PixelPicture& picture, int x, int y, int width, int height, std::uint32_t colour) {
    picture.fill(x, y, width, 1, colour);
    picture.fill(x, y + height - 1, width, 1, colour);
    picture.fill(x, y, 1, height, colour);
    picture.fill(x + width - 1, y, 1, height, colour);
}

// The words of the button rows that show words (spelling "ABC", "SUBMIT", "LOAD"); the
// other rows are drawn as pictures.
constexpr std::array<const char*, 20> ButtonIcons{"", "", "", "",    "", "", "",       "",     "", "",
                                                  "", "", "", "ABC", "", "", "SUBMIT", "LOAD", "", ""};
// These numbers are rows of the PowerButs picture and also indexes into ButtonIcons. Moving one
// moves the cell that strips copy, and a row that shows a word must keep its place in both. Rows 3
// and 11, the envelopes, are tested by number in drawButton.
constexpr int CoinsRow = 0;
constexpr int PeopleRow = 1;
constexpr int GroupRow = 2;
constexpr int WriterRow = 5;
constexpr int CardRow = 6;
constexpr int CarRow = 7;
constexpr int TwoPeopleRow = 10;
constexpr int TransferRow = 12;
constexpr int ScissorsRow = 15;
constexpr int CalendarRow = 19;
constexpr int PercentRow = 4;
constexpr int DocumentRow = 8;
constexpr int InformationRow = 9;
constexpr int SpellRow = 13;
constexpr std::uint32_t Gold = 0xFFE0B020;
constexpr std::uint32_t Skin = 0xFFF0C8A0;
constexpr int EmptyRow = 14;
constexpr int DarkRow = 18;

// A ring of 5 x 5 pixels.
void drawRing(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    // The four corner pixels are left out to round the ring, and the middle is not filled.
    picture.fill(x + 1, y, 3, 1, colour);
    picture.fill(x + 1, y + 4, 3, 1, colour);
    picture.fill(x, y + 1, 1, 3, colour);
    picture.fill(x + 4, y + 1, 1, 3, colour);
}

// The percent sign, 12 x 11 pixels: two rings and the stroke between them.
void drawPercent(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    drawRing(picture, x, y, colour);
    drawRing(picture, x + 7, y + 6, colour);
    // The stroke runs from top right to bottom left, 11 columns over 10 rows, with the 5 rounding
    // the division: k = 0 gives x + 11, k = 5 gives x + 5 and k = 10 gives x.
    for (int k = 0; k <= 10; ++k) picture.set(x + 11 - (k * 11 + 5) / 10, y + k, colour);
}

// A stack of `count` gold coins seen from the side, 9 pixels wide, its foot at `foot`.
void drawCoinStack(PixelPicture& picture, int x, int foot, int count, std::uint32_t colour) {
    for (int coin = 0; coin < count; ++coin) {
        // Coins are 3 rows apart but 4 rows high, so each shares its lower rim with the upper rim
        // of the coin below. Three coins with the foot at 16 have their tops at 13, 10 and 7.
        const int top = foot - 3 - 3 * coin;
        picture.fill(x + 1, top + 1, 7, 2, Gold);
        picture.fill(x + 1, top, 7, 1, colour);
        picture.fill(x + 1, top + 3, 7, 1, colour);
        picture.fill(x, top + 1, 1, 2, colour);
        picture.fill(x + 8, top + 1, 1, 2, colour);
    }
}

// A written page with its corner folded, 10 x 13 pixels, and the hand that holds it.
void drawDocumentAndHand(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    picture.fill(x, y, 10, 13, White);
    frame(picture, x, y, 10, 13, colour);
    // The corner is painted over in the button's face colour, border included, so that the page
    // looks cut there; the two fold lines must come after it.
    picture.fill(x + 7, y, 3, 3, Face);
    picture.fill(x + 7, y, 1, 3, colour);
    picture.fill(x + 7, y + 2, 3, 1, colour);
    for (int line = 0; line < 4; ++line) picture.fill(x + 2, y + 4 + 2 * line, line == 3 ? 4 : 6, 1, colour);
    // The hand overlaps the page's right border by two pixels and is drawn last, so it lies in
    // front.
    const int hand = x + 8, wrist = y + 9;
    picture.fill(hand, wrist, 6, 4, Skin);
    frame(picture, hand, wrist, 6, 4, colour);
    picture.fill(hand + 6, wrist + 1, 3, 1, colour);
}

// The information sign, 4 x 11 pixels: the dot, the stem and its foot.
void drawInformation(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    picture.fill(x + 1, y, 2, 2, colour);
    picture.fill(x, y + 3, 3, 1, colour);
    picture.fill(x + 1, y + 4, 2, 6, colour);
    picture.fill(x, y + 10, 4, 1, colour);
}

// A straight line of single pixels from (x0, y0) to (x1, y1).
void drawLine(PixelPicture& picture, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    // One pixel for each step along the longer axis leaves no gaps in the line; equal ends give 0
    // steps and a single pixel, and the tests below avoid dividing by that 0.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= steps; ++k) {
        // Integer rounding: doubling both sides lets half a step be added before the division.
        // Going 2 across in 3 steps gives offsets 0, 7/6 = 1, 11/6 = 1 and 15/6 = 2.
        const int x = x0 + (steps == 0 ? 0 : ((x1 - x0) * k * 2 + steps) / (steps * 2));
        const int y = y0 + (steps == 0 ? 0 : ((y1 - y0) * k * 2 + steps) / (steps * 2));
        picture.set(x, y, colour);
    }
}

// A person, 7 x 12 pixels from (x, y): the head a ring, the shoulders and body filled.
void drawPerson(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    drawRing(picture, x + 1, y, colour);
    // Row y + 5 stays empty, as a neck between the head and the shoulders.
    picture.fill(x + 1, y + 6, 5, 1, colour);
    picture.fill(x, y + 7, 7, 5, colour);
}

// An identity card, 18 x 12: its photograph at the left, the lines of writing at the right.
void drawCard(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    picture.fill(x, y, 18, 12, White);
    frame(picture, x, y, 18, 12, colour);
    picture.fill(x + 2, y + 2, 5, 7, colour);
    for (int line = 0; line < 3; ++line) picture.fill(x + 9, y + 3 + 3 * line, 7, 1, colour);
}

// A car seen from the side, 22 x 12: the cabin, the body and two wheels.
void drawCar(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    frame(picture, x + 6, y, 10, 5, colour);
    // The body starts on the cabin's last row and the wheels on the body's last row, so the parts
    // join and the whole is 12 rows high.
    picture.fill(x, y + 4, 22, 4, colour);
    drawRing(picture, x + 2, y + 7, colour);
    drawRing(picture, x + 15, y + 7, colour);
}

// Two pages with the arrow from the first to the second, 26 x 11.
void drawTransfer(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    for (const int page : {x, x + 18}) {
        picture.fill(page, y, 8, 11, White);
        frame(picture, page, y, 8, 11, colour);
        for (int line = 0; line < 3; ++line) picture.fill(page + 2, y + 3 + 2 * line, 4, 1, colour);
    }
    // The pages leave a gap of 10 pixels; the 8-pixel shaft keeps one blank pixel clear of each.
    picture.fill(x + 9, y + 5, 8, 1, colour);
    drawLine(picture, x + 14, y + 2, x + 16, y + 5, colour);
    drawLine(picture, x + 14, y + 8, x + 16, y + 5, colour);
}

// Open scissors, 16 x 12: the two finger rings at the left, the blades crossing to the right.
void drawScissors(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    drawRing(picture, x, y, colour);
    drawRing(picture, x, y + 7, colour);
    drawLine(picture, x + 4, y + 3, x + 15, y + 9, colour);
    drawLine(picture, x + 4, y + 8, x + 15, y + 2, colour);
}

// A calendar page, 13 x 12, its heading filled and its days dotted, and the hand that holds it.
void drawHandAndCalendar(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    picture.fill(x, y, 13, 12, White);
    frame(picture, x, y, 13, 12, colour);
    // The heading covers the top of the frame, and the dots start two rows below it.
    picture.fill(x, y, 13, 3, colour);
    for (int row = 0; row < 3; ++row)
        for (int day = 0; day < 4; ++day) picture.set(x + 2 + 3 * day, y + 5 + 2 * row, colour);
    // Drawn after the days because it covers the last dot, at (x + 11, y + 9).
    const int hand = x + 11, wrist = y + 8;
    picture.fill(hand, wrist, 6, 4, Skin);
    frame(picture, hand, wrist, 6, 4, colour);
    picture.fill(hand + 6, wrist + 1, 3, 1, colour);
}

void drawTick(PixelPicture& picture, int x, int y, std::uint32_t colour) {
    // Three pixels down, then five up; both strokes include the lowest one at (x + 2, y + 4), so
    // the tick is 7 x 5.
    for (int k = 0; k < 3; ++k) picture.set(x + k, y + 2 + k, colour);
    for (int k = 0; k < 5; ++k) picture.set(x + 2 + k, y + 4 - k, colour);
}

// Paints one whole cell: face, raised or sunken edges, then the icon. The row must be 0 to 19,
// because it indexes ButtonIcons without a check. Rows with a figure return as soon as it is
// drawn; what reaches the end is a row with a word.
void drawButton(PixelPicture& picture, int row, bool pressed) {
    const int left = pressed ? ButtonCellWidth : 0;
    const int top = row * ButtonCellHeight;
    const std::uint32_t face = row == DarkRow ? DarkFace : Face;
    picture.fill(left, top, ButtonCellWidth, ButtonCellHeight, face);
    // Swapping the two edge colours makes the button look pressed: the light falls from the top
    // left on a raised face and the shadow lies there on a sunken one.
    const std::uint32_t light = pressed ? Shadow : White;
    const std::uint32_t dark = pressed ? White : Shadow;
    picture.fill(left, top, ButtonCellWidth, 1, light);
    picture.fill(left, top, 1, ButtonCellHeight, light);
    // The black edges come after the light ones and take the two corners they share; the dark line
    // then runs just inside them.
    picture.fill(left, top + ButtonCellHeight - 1, ButtonCellWidth, 1, Black);
    picture.fill(left + ButtonCellWidth - 1, top, 1, ButtonCellHeight, Black);
    picture.fill(left + 1, top + ButtonCellHeight - 2, ButtonCellWidth - 2, 1, dark);
    picture.fill(left + ButtonCellWidth - 2, top + 1, 1, ButtonCellHeight - 2, dark);
    // The bare face is kept for a caption written over it later.
    if (row == EmptyRow) return;
    // One pixel right and down for the pressed look; every icon position below must include it.
    const int shift = pressed ? 1 : 0;
    const std::uint32_t ink = row == DarkRow ? White : Ink;
    const std::string_view icon = ButtonIcons[static_cast<std::size_t>(row)];
    if (row == CoinsRow) {
        drawCoinStack(picture, left + 11 + shift, top + 16 + shift, 3, ink);
        drawCoinStack(picture, left + 22 + shift, top + 16 + shift, 2, ink);
        return;
    }
    if (row == PercentRow) return drawPercent(picture, left + 15 + shift, top + 4 + shift, ink);
    if (row == InformationRow || row == DarkRow)
        return drawInformation(picture, left + 19 + shift, top + 4 + shift, ink);
    if (row == DocumentRow) return drawDocumentAndHand(picture, left + 13 + shift, top + 3 + shift, ink);
    const int x0 = left + shift, y0 = top + 3 + shift;
    switch (row) {
        case PeopleRow:  // a couple, side by side
            drawPerson(picture, x0 + 13, y0, ink);
            return drawPerson(picture, x0 + 21, y0 + 1, ink);
        case GroupRow:
            // The three figures are 7 pixels wide and 8 apart, and the middle one stands a pixel
            // higher.
            for (const int at : {9, 17, 25}) drawPerson(picture, x0 + at, y0 + (at == 17 ? 0 : 1), ink);
            return;
        case TwoPeopleRow:  // two people apart
            drawPerson(picture, x0 + 10, y0, ink);
            return drawPerson(picture, x0 + 25, y0, ink);
        case WriterRow:  // the person, the pen and the line written
            drawPerson(picture, x0 + 11, y0, ink);
            drawLine(picture, x0 + 20, y0 + 11, x0 + 26, y0 + 3, ink);
            return picture.fill(x0 + 19, y0 + 12, 11, 1, ink);
        case CardRow: return drawCard(picture, x0 + 12, y0, ink);
        case CarRow: return drawCar(picture, x0 + 10, y0, ink);
        case TransferRow: return drawTransfer(picture, x0 + 8, y0 + 1, ink);
        case ScissorsRow: return drawScissors(picture, x0 + 13, y0, ink);
        case CalendarRow: return drawHandAndCalendar(picture, x0 + 12, y0, ink);
        // Rows 3 and 11 (envelopes) and 13, 16 and 17 (words) go on below.
        default: break;
    }
    if (row == 3 || row == 11) {  // an envelope; the hand's letter with its flap open
        const int x = left + 13 + shift, y = top + 5 + shift;
        frame(picture, x, y, 16, 9, ink);
        for (int k = 0; k < 8; ++k) {
            // The two sides of the flap mirror each other. In row 3 they go down from the top
            // corners, 0 to 3; in row 11 they rise from the middle of the sides, 4 to 1.
            picture.set(x + k, y + (row == 3 ? k / 2 : 4 - k / 2), ink);
            picture.set(x + 15 - k, y + (row == 3 ? k / 2 : 4 - k / 2), ink);
        }
        return;
    }
    // The width of the word without its last blank column, plus 8 for the tick on the spelling
    // row, so that word and tick are centred together: "ABC" gives 11 + 8 = 19 and starts at
    // column (42 - 19) / 2 = 11.
    const int width = static_cast<int>(icon.size()) * 4 - 1 + (row == SpellRow ? 8 : 0);
    const int x = left + (ButtonCellWidth - width) / 2 + shift;
    drawLetters(picture, x, top + 7 + shift, icon, ink);
    if (row == SpellRow) drawTick(picture, x + static_cast<int>(icon.size()) * 4 + 1, top + 6 + shift, 0xFF008000);
}

// A Yes/No cell: rows 0-1 black label, 2-3 red label, 4-5 red label in a red frame; odd
// rows crossed.
void drawYesNoCell(PixelPicture& picture, int column, int row, std::string_view label) {
    const int left = column * YesNoCellWidth;
    const int top = row * YesNoCellHeight;
    picture.fill(left, top, YesNoCellWidth, YesNoCellHeight, White);
    const int box = 2;
    picture.fill(left + box, top + 2, 11, 11, White);
    frame(picture, left + box, top + 2, 11, 11, Shadow);
    // The black frame sits one pixel inside the grey one and leaves a 7 x 7 inside, which the
    // cross fills exactly.
    frame(picture, left + box + 1, top + 3, 9, 9, Black);
    if (row % 2 == 1)
        for (int k = 0; k < 7; ++k) {
            picture.set(left + box + 2 + k, top + 4 + k, Black);
            picture.set(left + box + 8 - k, top + 4 + k, Black);
        }
    const std::uint32_t labelColour = row >= 2 ? Red : Black;
    drawLetters(picture, left + 16, top + 5, label, labelColour);
    // Leaves one blank pixel around the letters: "YES" covers columns 16 to 26, and its frame, 3 *
    // 4 + 3 = 15 wide, columns 14 to 28.
    if (row >= 4) frame(picture, left + 14, top + 3, static_cast<int>(label.size()) * 4 + 3, 9, Red);
}

// The order of the labels is the order of the columns, which is what strips copy by.
void drawYesNoPicture(PixelPicture& picture, const std::array<const char*, 3>& labels) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 6; ++row) drawYesNoCell(picture, column, row, labels[static_cast<std::size_t>(column)]);
}

// The speech bubble: a rounded body of 21 x 13 and a tail down to the left.
void drawBubble(PixelPicture& picture) {
    // True on the 21 x 13 body. Of the 2 x 2 pixels in each corner only the innermost is kept,
    // which rounds it.
    const auto inside = [](int x, int y) {
        if (y < 0 || y > 12 || x < 0 || x > 20) return false;
        const bool corner = (x < 2 || x > 18) && (y < 2 || y > 10);
        return !corner || ((x == 1 || x == 19) && (y == 1 || y == 11));
    };
    for (int y = 0; y < BubbleHeight; ++y)
        for (int x = 0; x < BubbleWidth; ++x) {
            // The tail narrows to the left edge: columns 3 to 6 in row 13, only column 3 in row
            // 16.
            const bool tail = y >= 13 && x >= 3 && x <= 3 + (16 - y);
            if (inside(x, y) || tail) picture.set(x, y, White);
        }
    // The outline needs a second pass, because a pixel can be judged only once its right and lower
    // neighbours are there. Blackened pixels do not disturb it, since only Transparent counts as
    // outside. Off the picture at() also gives Transparent, so the body is outlined at the
    // picture's border too.
    for (int y = 0; y < BubbleHeight; ++y)
        for (int x = 0; x < BubbleWidth; ++x) {
            if (picture.at(x, y) != White) continue;
            const bool edge = picture.at(x - 1, y) == Transparent || picture.at(x + 1, y) == Transparent ||
                              picture.at(x, y - 1) == Transparent || picture.at(x, y + 1) == Transparent;
            if (edge) picture.set(x, y, Black);
        }
}

}  // namespace

// The canvas is told its size in twips and the image keeps it in pixels: 84 pixels make 1260
// twips. The picture starts fully transparent, and the bubble relies on that for its surroundings
// and its outline.
PixelPicture::PixelPicture(FontMetrics& fonts, std::string name, int widthPixels, int heightPixels)
    : Canvas(fonts, CanvasDevice{std::move(name), widthPixels * TwipsPerPicturePixel,
                                 heightPixels * TwipsPerPicturePixel, TwipsPerPicturePixel, TwipsPerPicturePixel}) {
    image_.width = widthPixels;
    image_.height = heightPixels;
    image_.argb.assign(static_cast<std::size_t>(widthPixels) * static_cast<std::size_t>(heightPixels), Transparent);
}

std::uint32_t PixelPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return Transparent;
    return image_
        .argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)];
}

// Replaces the pixel, alpha included. Pixels off the picture are dropped, so callers may draw
// partly outside.
void PixelPicture::set(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)] =
        argb;
}

// A width or height of 0 or less paints nothing.
void PixelPicture::fill(int x, int y, int width, int height, std::uint32_t argb) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) set(column, row, argb);
}

void PixelPicture::drawLine(double x1, double y1, double x2, double y2, Colour colour, LineShape shape) {
    // Rounding down puts twips 0 to just under 15 in pixel 0 and keeps a small negative position
    // in pixel -1, off the picture, where a plain cast would bring it into pixel 0.
    const auto px = [this](double x) { return static_cast<int>(std::floor(twipsX(x) / TwipsPerPicturePixel)); };
    const auto py = [this](double y) { return static_cast<int>(std::floor(twipsY(y) / TwipsPerPicturePixel)); };
    const int left = std::min(px(x1), px(x2)), right = std::max(px(x1), px(x2));
    const int top = std::min(py(y1), py(y2)), bottom = std::max(py(y1), py(y2));
    const std::uint32_t argb = argbOf(colour);
    // Both end pixels belong to the shape, hence the + 1: from pixel 0 to pixel 10 is 11 pixels
    // wide.
    if (shape == LineShape::FilledBox) return fill(left, top, right - left + 1, bottom - top + 1, argb);
    if (shape == LineShape::Box) return frame(*this, left, top, right - left + 1, bottom - top + 1, argb);
    const int steps = std::max(right - left, bottom - top);
    for (int k = 0; k <= steps; ++k) {
        // Steps from the first point to the second in their given order, not from the sorted
        // corners, which would lose the direction of a rising line. A line within one pixel has 0
        // steps and sets that pixel once.
        const double t = steps == 0 ? 0 : static_cast<double>(k) / steps;
        set(static_cast<int>(std::lround(px(x1) + (px(x2) - px(x1)) * t)),
            static_cast<int>(std::lround(py(y1) + (py(y2) - py(y1)) * t)), argb);
    }
}

void PixelPicture::setPixel(double x, double y, Colour colour) {
    set(static_cast<int>(std::floor(twipsX(x) / TwipsPerPicturePixel)),
        static_cast<int>(std::floor(twipsY(y) / TwipsPerPicturePixel)), argbOf(colour));
}

Colour PixelPicture::pixel(double x, double y) const {
    const int column = static_cast<int>(std::floor(twipsX(x) / TwipsPerPicturePixel));
    const int row = static_cast<int>(std::floor(twipsY(y) / TwipsPerPicturePixel));
    // -1 means off the picture and cannot be confused with a pixel, as colourOf yields black for a
    // transparent one.
    if (column < 0 || row < 0 || column >= image_.width || row >= image_.height) return -1;
    return colourOf(at(column, row));
}

// Leaves every pixel opaque in the back colour, so a cleared picture has no transparent part left.
void PixelPicture::clear() { std::fill(image_.argb.begin(), image_.argb.end(), argbOf(BackColor())); }

StripPictures::StripPictures(FontMetrics& fonts)
    : powerButs_(std::make_unique<PixelPicture>(fonts, "PowerButs", 2 * ButtonCellWidth, 20 * ButtonCellHeight)),
      yesNoNa_(std::make_unique<PixelPicture>(fonts, "YesNoNa", 3 * YesNoCellWidth, 6 * YesNoCellHeight)),
      jaNeeNvt_(std::make_unique<PixelPicture>(fonts, "JaNeeNVT", 3 * YesNoCellWidth, 6 * YesNoCellHeight)),
      bubble_(std::make_unique<PixelPicture>(fonts, "Bubble", BubbleWidth, BubbleHeight)),
      recordedDummydraw_(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"Dummydraw", 9000, 3000, 15, 15})) {
    // Both looks of all 20 rows are drawn here, so strips only ever copy finished cells.
    for (int row = 0; row < 20; ++row) {
        drawButton(*powerButs_, row, false);
        drawButton(*powerButs_, row, true);
    }
    drawYesNoPicture(*yesNoNa_, {"YES", "NO", "N/A"});
    drawYesNoPicture(*jaNeeNvt_, {"JA", "NEE", "NVT"});
    drawBubble(*bubble_);
    // Selects the recording canvas and gives it its colour and font. Dummydraw() and Named()
    // follow the pointer without a check, so it must be set before either is used.
    SetDummydraw(nullptr);
}

// Defined here because the header only declares RecordingCanvas, and destroying the pointer to it
// needs the complete type.
StripPictures::~StripPictures() = default;

// The supplied canvas is not owned: it must stay alive until another call replaces it. Each call
// sets white, the font and its size again, so a canvas put in place starts with the same settings
// as the recording one.
void StripPictures::SetDummydraw(Canvas* canvas) {
    dummydraw_ = canvas != nullptr ? canvas : recordedDummydraw_.get();
    dummydraw_->SetBackColor(ColourWhite);
    (void)dummydraw_->SetFontName("MS Sans Serif");
    dummydraw_->SetFontSize(8.25);
}

// The names must match exactly. The drawing area is found under the device name of the canvas now
// in use, so a replacement with another name is not found as "Dummydraw".
const Canvas* StripPictures::Named(std::string_view name) const {
    for (const PixelPicture* picture : {powerButs_.get(), yesNoNa_.get(), jaNeeNvt_.get(), bubble_.get()})
        if (picture->DeviceName() == name) return picture;
    if (dummydraw_->DeviceName() == name) return dummydraw_;
    return nullptr;
}

}  // namespace torvaline
