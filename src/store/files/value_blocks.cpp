// The values block written and read in its plain and scrambled forms, commas and line ends
// escaped, length-prefixed fields, and the signature picture drawn.
#include "store/files/value_blocks.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text_codec.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr std::string_view lineEnd = "\r\n";
// Files no longer than this hold no values block.
constexpr std::size_t smallestValuesFile = 10'000;
// 422 pixels of 15 twips make 6330, the picture's width, so this value, the twips per pixel and
// that width must change together.
constexpr int signatureRowPixels = 422;
constexpr int twipsPerPixel = 15;

// The plain reader's lines from `position`: the values (when `values` is given) and the
// position after the last line end taken.
std::size_t readPlainLines(std::string_view file, std::size_t position, int limit, std::vector<std::string>* values) {
    // The position test also protects the subtraction below, which would wrap round if the
    // position were at or past the end.
    if (file.size() <= smallestValuesFile || position >= file.size()) return position;
    // The buffer stops one character short of the file's end, so a CR LF whose LF is the very last
    // character is not found and its line is not taken.
    const std::string_view buffer = file.substr(position, file.size() - position - 1);
    std::size_t from = 0;
    for (int count = 0; count < limit; ++count) {
        const std::size_t end = buffer.find(lineEnd, from);
        // Text without a line end after it is not a value: the loop stops and the position stays
        // before that text.
        if (end == std::string_view::npos) break;
        if (values) values->push_back(RestoreStoredCommas(buffer.substr(from, end - from)));
        from = end + lineEnd.size();
    }
    // `from` counts from the start of the buffer, so it is added to the position; with no line
    // taken it is 0 and nothing moves.
    return position + from;
}

// One entry of the scrambled block, unscrambled; nothing when the file ends inside it.
std::optional<std::string> readScrambledEntry(std::string_view file, std::size_t& position) {
    const auto text = ReadLengthPrefixed(file, position);
    if (!text) return std::nullopt;
    // The second argument 1 undoes what the writer did with 0; the two must stay paired or stored
    // values come back unreadable.
    return ScrambleStoredAnswer(*text, 1);
}

}  // namespace

std::optional<std::string> LengthPrefixed(std::string_view text) {
    // Three base-256 digits reach 256 x 256 x 256 - 1 = 16,777,215. The test comes before the
    // cast, so the size also fits the 32-bit number.
    if (text.size() > 16'777'215u) return std::nullopt;
    const auto length = EncodeNumber3(static_cast<std::int32_t>(text.size()));
    if (!length) return std::nullopt;
    return *length + std::string(text);
}

std::optional<std::string> ReadLengthPrefixed(std::string_view file, std::size_t& position) {
    // The first test keeps the subtraction from wrapping when the position lies beyond the file.
    if (position > file.size() || file.size() - position < 3) return std::nullopt;
    const auto length = static_cast<std::size_t>(DecodeNumber3(file.substr(position, 3)));
    // The length comes from the file, so it is compared with what is left before any text is
    // taken; the position has not moved yet.
    if (file.size() - position - 3 < length) return std::nullopt;
    std::string text(file.substr(position + 3, length));
    // A field of 5 characters at position 10 has its text at 13 and leaves the position at 18.
    position += 3 + length;
    return text;
}

std::string HideStoredCommas(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == ',') c = StoredComma;
    return out;
}

std::string EscapeStoredValue(std::string_view value) {
    std::string out = HideStoredCommas(value);
    // CR and LF are replaced one by one, so a CR LF becomes "&&" and the length is kept. No line
    // end can then remain inside a value to split it in the plain block. RestoreStoredCommas
    // leaves each "&" as it is.
    for (char& c : out)
        if (c == '\r' || c == '\n') c = '&';
    return out;
}

std::string RestoreStoredCommas(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == StoredComma) c = ',';
    return out;
}

std::string WritePlainStoreValues(const std::vector<std::string>& values) {
    std::string block;
    for (const std::string& value : values) {
        block += EscapeStoredValue(value);
        block += lineEnd;
    }
    return block;
}

std::vector<std::string> ReadPlainStoreValues(std::string_view file, std::size_t& position, int limit) {
    std::vector<std::string> values;
    position = readPlainLines(file, position, limit, &values);
    return values;
}

void SkipStoreValues(std::string_view file, std::size_t& position) {
    position = readPlainLines(file, position, PlainValueLimit, nullptr);
}

std::optional<std::string> WriteScrambledStoreValues(const std::vector<std::string>& values,
                                                     std::string_view signature) {
    std::string block;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(ScrambledValueCount); ++slot) {
        // Index 0 is slot 1. A short list is filled up with empty entries because the reader
        // counts 1,000 of them before it takes the signature; values past the 1,000th are not
        // written.
        const std::string value = slot < values.size() ? values[slot] : std::string{};
        // The length is taken after scrambling, since it must describe the text as stored.
        const auto entry = LengthPrefixed(ScrambleStoredAnswer(EscapeStoredValue(value), 0));
        if (!entry) return std::nullopt;
        block += *entry;
    }
    // The signature is not escaped, because its characters are picture bits: changing a comma or a
    // line break would change pixels. The reader likewise restores no commas in it.
    const auto entry = LengthPrefixed(ScrambleStoredAnswer(signature, 0));
    if (!entry) return std::nullopt;
    return block + *entry;
}

bool ReadScrambledStoreValues(std::string_view file, std::size_t& position, std::vector<std::string>& values,
                              std::string& signature) {
    // Reading goes on in local copies, and the caller's values, signature and position are set
    // together at the end, so a block cut short changes none of them.
    std::size_t at = position;
    std::vector<std::string> read;
    read.reserve(ScrambledValueCount);
    for (int slot = 0; slot < ScrambledValueCount; ++slot) {
        const auto value = readScrambledEntry(file, at);
        if (!value) return false;
        read.push_back(RestoreStoredCommas(*value));
    }
    const auto written = readScrambledEntry(file, at);
    if (!written) return false;
    values = std::move(read);
    signature = *written;
    position = at;
    return true;
}

SignaturePicture DrawSignatureImage(std::string_view signature) {
    SignaturePicture picture;
    picture.widthTwips = 6330;
    picture.heightTwips = 3360 + 1000;
    picture.points.reserve(signature.size() * 4);
    int x = 0;
    int y = 0;
    for (const char c : signature) {
        // The unsigned form keeps characters above 127 from becoming negative before their bits
        // are shifted.
        const auto bits = static_cast<unsigned char>(c);
        for (int k = 0; k < 4; ++k) {
            // The lowest pair of bits is drawn first. "A" is 01000001 in binary, which gives the
            // greys 170, 0, 0 and 170; a pair with both bits set gives 255.
            const int grey = ((bits >> (2 * k + 1)) & 1) * 85 + ((bits >> (2 * k)) & 1) * 170;
            picture.points.push_back({twipsPerPixel * x, twipsPerPixel * y, grey});
            // A row of 422 pixels holds 105 and a half characters, so the 106th puts two pixels at
            // the end of the first row and two at the start of the next. The wrap is therefore
            // tested for each pixel, not for each character.
            if (x + 1 == signatureRowPixels) {
                x = 0;
                ++y;
            } else {
                ++x;
            }
        }
    }
    return picture;
}

// Reads the file back from disk, so it must run after the save has finished and while the session
// still names that file.
void CopySavedInterviewFile(Engine& engine) {
    const Session& session = engine.session();
    const std::string& destination = engine.company().DuplicateDestinationPath;
    std::string content;
    if (!ReadWholeFile(engine.paths().toHost(session.SourcePath + session.CurrentFileName), content)) return;
    // The duplicate is a second copy: the saved interview stands whether it is written or not.
    (void)ReplaceFileAtomically(engine.paths().toHostForWriting(destination + session.CurrentFileName), content);
}

}  // namespace torvaline
