#include "kbc/member_sources.h"

#include <vector>

#include "foundation/text/codepage.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "kbc/flow_sources.h"
#include "kbc/list_source.h"
#include "kbc/script_sources.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

std::int64_t codeLimit(int width) { return width == 2 ? 0xFFFF : MaxCode3; }

// The packer of one field kind: reads the field's arguments after its keyword and appends
// its bytes to `out`; gives back what is wrong with the field, or nothing.
using PackField = std::optional<std::string> (*)(FieldReader& reader, std::string& out);

std::optional<std::string> readNumber(FieldReader& reader, std::int64_t limit, std::int64_t& value) {
    std::string error;
    const std::optional<std::int64_t> number = reader.number(limit, error);
    if (!number) return error;
    value = *number;
    return std::nullopt;
}

template <int Width>
std::optional<std::string> packNumber(FieldReader& reader, std::string& out) {
    std::int64_t value = 0;
    if (auto fault = readNumber(reader, codeLimit(Width), value)) return fault;
    out += *NumberCode(value, Width);
    return std::nullopt;
}

std::optional<std::string> packPadded(FieldReader& reader, std::string& out) {
    std::int64_t width = 0;
    if (auto fault = readNumber(reader, MaxCode3, width)) return fault;
    std::string error;
    const std::optional<std::string> text = reader.quoted(error);
    if (!text) return error;
    const auto size = static_cast<std::int64_t>(text->size());
    if (size > width)
        return "the text \"" + Cp1252ToUtf8(*text) + "\" has " + std::to_string(size) +
               " characters, more than its width " + std::to_string(width);
    out += *text;
    out.append(static_cast<std::size_t>(width - size), ' ');
    return std::nullopt;
}

std::optional<std::string> packHex(FieldReader& reader, std::string& out) {
    const std::string_view digits = reader.word();
    const std::string fault = "expected pairs of hexadecimal digits, found " + ShownWord(digits);
    if (digits.empty() || digits.size() % 2 != 0) return fault;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigitValue(digits[i]);
        const int low = HexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return fault;
        bytes += static_cast<char>(high * 16 + low);
    }
    out += bytes;
    return std::nullopt;
}

// The field kinds of a structured source, by keyword. A quoted text without a keyword is a
// field too: its bytes as they stand. A new kind is one packer and one row here (and a
// line in README.md).
struct FieldKind {
    std::string_view keyword;
    PackField pack;
};
constexpr FieldKind FieldKinds[] = {
    {"n2", packNumber<2>},  // n2 NUMBER        2-byte code of 0 to 65,535
    {"n3", packNumber<3>},  // n3 NUMBER        3-byte code of 0 to 16,777,215
    {"pad", packPadded},    // pad WIDTH "TEXT" the text with blanks after it up to WIDTH
    {"hex", packHex},       // hex DIGITS       raw bytes, two hexadecimal digits each
};

std::optional<std::string> packLine(std::string_view line, std::string& out) {
    FieldReader reader(line);
    while (!reader.atEnd()) {
        if (reader.atQuote()) {
            std::string error;
            const std::optional<std::string> text = reader.quoted(error);
            if (!text) return error;
            out += *text;
            continue;
        }
        const std::string_view keyword = reader.word();
        const FieldKind* kind = nullptr;
        std::string known;
        for (const FieldKind& k : FieldKinds) {
            if (EqualsNoCase(k.keyword, keyword)) kind = &k;
            known += std::string(k.keyword) + ", ";
        }
        if (!kind) return "unknown field " + ShownWord(keyword) + "; the fields are " + known + "and quoted texts";
        if (auto fault = kind->pack(reader, out)) return std::string(kind->keyword) + ": " + *fault;
    }
    return std::nullopt;
}

std::optional<std::string> packTextLine(std::string_view line, std::string& out) {
    // A reader of the member ends a line at any CR and skips the byte after it.
    if (line.find('\r') != std::string_view::npos) return "a CR inside a line would be read as a line end";
    out += Utf8ToCp1252(line);
    out += "\r\n";
    return std::nullopt;
}

// Packs a source line by line; a fault is reported with the number of its line.
using PackLine = std::optional<std::string> (*)(std::string_view line, std::string& out);
std::optional<KbcFailure> packLines(std::string_view source, const std::string& file, std::string& bytes,
                                    PackLine pack) {
    bytes.clear();
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        ++number;
        if (auto fault = pack(line, bytes)) return KbcFailure{file, number, *fault};
    }
    return std::nullopt;
}

std::optional<KbcFailure> packRawSource(std::string_view source, const std::string&, std::string& bytes) {
    bytes.assign(source);
    return std::nullopt;
}

// The member kinds, by the extension of their source files.
using PackSource = std::optional<KbcFailure> (*)(std::string_view source, const std::string& file, std::string& bytes);
struct SourceKind {
    std::string_view extension;
    PackSource pack;
};
constexpr SourceKind SourceKinds[] = {
    {".txt", PackTextSource},           {".rec", PackRecordSource}, {".bin", packRawSource},
    {".lst", PackListSource},           {".scr", PackScriptSource}, {".sec", PackSectionSource},
    {".xrf", PackCrossReferenceSource},
};

const SourceKind* findSourceKind(std::string_view extension) {
    for (const SourceKind& kind : SourceKinds)
        if (EqualsNoCase(kind.extension, extension)) return &kind;
    return nullptr;
}

}  // namespace

std::optional<std::string> NumberCode(std::int64_t value, int width) {
    if (value < 0 || value > codeLimit(width)) return std::nullopt;
    if (width == 2) return EncodeNumber2(static_cast<std::int32_t>(value));
    return EncodeNumber3(static_cast<std::int32_t>(value));
}

bool IsMemberExtension(std::string_view extension) { return findSourceKind(extension) != nullptr; }

std::optional<KbcFailure> PackMemberSource(std::string_view extension, std::string_view source, const std::string& file,
                                           std::string& bytes) {
    const SourceKind* kind = findSourceKind(extension);
    if (!kind)
        return KbcFailure{file, 0,
                          "unknown member kind \"" + std::string(extension) +
                              "\"; a member's source ends in .txt (text lines), .rec "
                              "(structured fields), .bin (raw bytes), .lst (lists), .scr "
                              "(scripts), .sec (sections), .xrf (cross-references) or .qst "
                              "(a question set)"};
    return kind->pack(source, file, bytes);
}

std::optional<KbcFailure> PackTextSource(std::string_view source, const std::string& file, std::string& bytes) {
    return packLines(source, file, bytes, packTextLine);
}

std::optional<KbcFailure> PackRecordSource(std::string_view source, const std::string& file, std::string& bytes) {
    return packLines(source, file, bytes, packLine);
}

}  // namespace torvaline::kbc
