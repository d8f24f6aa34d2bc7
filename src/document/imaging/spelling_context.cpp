// The spelling pop-up's text picture: the text around a questioned word, word-wrapped to
// the picture's width, with the word underlined by a red zig-zag and its line scrolled to
// the middle of the frame.
#include <string>

#include "document/imaging/document_view.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr Colour zigZagColour = Rgb(192, 0, 0);
constexpr double zigZagStep = 60;

// Points every 60 twips from x + start to x + width on one row of the zig-zag.
void zigZagRow(Canvas& picture, double x, double width, double y, double start) {
    for (double at = x + start; at <= x + width; at += zigZagStep) picture.PSet(at, y, zigZagColour);
}

}  // namespace

double DrawSpellingContext(Canvas& picture, const std::string& text, int wordStart, int wordLength,
                           double frameHeight) {
    picture.Cls();
    const double lineHeight = picture.TextHeight("TEXT");
    const double wrapWidth = picture.ScaleWidth();
    double x = 0;
    int line = 0;
    double questionedTop = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        const std::string word = text.substr(at, end - at);
        const int start = static_cast<int>(at) + 1;
        const double width = picture.TextWidth(word);
        if (x + width > wrapWidth) {
            x = 0;
            ++line;
        }
        if (wordStart <= start && start <= wordStart + wordLength) {
            const double y = 0.85 * lineHeight + line * lineHeight;
            zigZagRow(picture, x, width, y, 0);
            zigZagRow(picture, x, width, y + 15, 15);
            zigZagRow(picture, x, width, y + 30, 30);
            zigZagRow(picture, x, width, y + 15, 45);
            questionedTop = line * lineHeight;
        }
        const std::string printed = Left(text.substr(at, end - at + (blank == std::string::npos ? 0 : 1)), 75);
        picture.SetCurrentX(x);
        picture.SetCurrentY(line * lineHeight);
        picture.Print(printed, true);
        x += picture.TextWidth(printed);
        at = blank == std::string::npos ? text.size() : blank + 1;
    }
    return questionedTop > frameHeight / 2 ? frameHeight / 2 - questionedTop : 0;
}

}  // namespace torvaline
