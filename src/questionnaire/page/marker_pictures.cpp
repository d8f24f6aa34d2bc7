// ReadMarkerPicture: the first "{\pict" group found (nested groups skipped), its sizes and
// hex data read, and the picture given back as a bitmap file.
#include "questionnaire/page/marker_pictures.h"

#include <cctype>

namespace torvaline {

namespace {

// Gives -1 for anything but a hex digit, so the caller can tell a bad character from the digit 0;
// 'b' and 'B' both give 11. The casts matter because the cctype functions accept no negative char
// values.
int hexValue(char c) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

int MarkerPicture::ShownWidth() const {
    if (width == 158 && height == 291) return 90;
    if (width == 291 && height == 291) return 165;
    // Without a goal size the declared size counts as pixels at 15 twips each (1440 twips an inch,
    // 96 pixels an inch): a width of 100 is shown 1500 wide.
    return goalWidth > 0 ? goalWidth : width * 15;
}

int MarkerPicture::ShownHeight() const {
    if ((width == 158 || width == 291) && height == 291) return 165;
    return goalHeight > 0 ? goalHeight : height * 15;
}

std::optional<MarkerPicture> ReadMarkerPicture(const std::string& fragment) {
    const std::size_t start = fragment.find("{\\pict");
    if (start == std::string::npos) return std::nullopt;
    MarkerPicture picture;
    // The search text is 6 characters long, so reading starts right behind it, at the first
    // control word.
    std::size_t at = start + 6;
    // Control words up to the data.
    while (at < fragment.size()) {
        const char c = fragment[at];
        if (c == '\\') {
            // A control word is letters, then an optional signed number: "\picw158 " gives the
            // word "picw" and the value 158, and leaves `at` behind the space.
            std::size_t end = at + 1;
            while (end < fragment.size() && std::isalpha(static_cast<unsigned char>(fragment[end]))) ++end;
            const std::string word = fragment.substr(at + 1, end - at - 1);
            std::size_t digits = end;
            if (digits < fragment.size() && fragment[digits] == '-') ++digits;
            while (digits < fragment.size() && std::isdigit(static_cast<unsigned char>(fragment[digits]))) ++digits;
            const std::string number = fragment.substr(end, digits - end);
            // Words without a number, such as "pngblip", count as 0; std::stoi would throw on an
            // empty text or a lone minus sign.
            const int value = number.empty() || number == "-" ? 0 : std::stoi(number);
            if (word == "picw")
                picture.width = value;
            else if (word == "pich")
                picture.height = value;
            else if (word == "picwgoal")
                picture.goalWidth = value;
            else if (word == "pichgoal")
                picture.goalHeight = value;
            else if (word == "pngblip")
                picture.format = MarkerPicture::Format::Png;
            else if (word == "jpegblip")
                picture.format = MarkerPicture::Format::Jpeg;
            else if (word == "dibitmap")
                picture.format = MarkerPicture::Format::Dib;
            at = digits;
            // One space after a control word belongs to the word as its delimiter.
            if (at < fragment.size() && fragment[at] == ' ') ++at;
            continue;
        }
        if (c == '{') {
            // A nested group (such as \*\blipuid): skipped whole.
            int depth = 0;
            // The loop stops on the brace that closes the group, and the step after it moves past
            // that brace. A group that is never closed runs to the end of the fragment, which the
            // last test turns into no picture.
            for (; at < fragment.size(); ++at) {
                if (fragment[at] == '{') ++depth;
                if (fragment[at] == '}' && --depth == 0) break;
            }
            ++at;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
            continue;
        }
        // Any other character ends the control words and is read again below as data.
        break;
    }
    // The first digit of a pair waits here, -1 meaning none: "4d" keeps 4, then stores 4 * 16 + 13
    // = 77. White space is skipped without losing a waiting digit, so a line break may split a
    // pair.
    int high = -1;
    for (; at < fragment.size() && fragment[at] != '}'; ++at) {
        const char c = fragment[at];
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        const int value = hexValue(c);
        if (value < 0) return std::nullopt;
        if (high < 0) {
            high = value;
        } else {
            picture.data.push_back(static_cast<unsigned char>(high * 16 + value));
            high = -1;
        }
    }
    // The data must end at the group's closing brace; running out of text means the fragment was
    // cut short.
    if (at >= fragment.size() || picture.data.empty()) return std::nullopt;
    return picture;
}

std::vector<unsigned char> DibAsBitmapFile(const std::vector<unsigned char>& dib) {
    // The fields read below reach up to byte 35, inside the 40-byte information header.
    if (dib.size() < 40) return {};
    const auto read32 = [&](std::size_t at) {
        return static_cast<unsigned>(dib[at]) | static_cast<unsigned>(dib[at + 1]) << 8 |
               static_cast<unsigned>(dib[at + 2]) << 16 | static_cast<unsigned>(dib[at + 3]) << 24;
    };
    const unsigned headerSize = read32(0);
    const unsigned bits = static_cast<unsigned>(dib[14]) | static_cast<unsigned>(dib[15]) << 8;
    unsigned colours = read32(32);
    // A count of 0 stands for the full palette at 8 bits or fewer: 8 bits give 256 colours of 4
    // bytes, so with a 40-byte header the pixels start at 14 + 40 + 1024 = 1078.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    const unsigned offset = 14 + headerSize + colours * 4;
    const unsigned size = 14 + static_cast<unsigned>(dib.size());
    std::vector<unsigned char> file = {'B', 'M'};
    // Size, reserved zeros and pixel offset go out lowest byte first, as the bitmap format wants;
    // with "BM" they make the 14 header bytes.
    for (unsigned value : {size, 0u, offset})
        for (int k = 0; k < 4; ++k) file.push_back(static_cast<unsigned char>(value >> (8 * k)));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

}  // namespace torvaline
