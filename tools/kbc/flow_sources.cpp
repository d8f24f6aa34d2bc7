/*
 * Turns section tables and cross-reference lists into member bytes. Both public packers hand
 * packEachLine a function for one line; it walks the source, passes over blank and comment lines,
 * and appends what that function packed. The line functions only judge and build text, while
 * packEachLine adds the file and line number to a fault. Work stops at the first fault, and the
 * bytes gathered until then are no complete member.
 */
#include "kbc/flow_sources.h"

#include <vector>

#include "foundation/text/codepage.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

// The program reads at most this many section lines.
constexpr std::size_t MaxSectionLines = 500;
constexpr std::size_t MaxTargetLength = 8;

using Fault = std::optional<std::string>;

// "CODE FLAGS HEADING" as a member line: the code in characters 1-2 (a one-character code
// as "X*"), the three flag digits in 4-6 and the heading from character 8.
Fault sectionLine(std::string_view line, std::string& packed) {
    FieldReader reader(line);
    std::string code(reader.word());
    // The filler keeps the columns fixed: with a one-character code, the flags would otherwise
    // start in character 3 instead of 4.
    if (code.size() == 1) code += "*";
    if (code.size() != 2 || code.find('"') != std::string::npos)
        return "the section code " + ShownWord(code) + " must be one or two characters";
    const std::string_view flags = reader.word();
    if (flags.size() != 3 || flags.find_first_not_of("01") != std::string_view::npos)
        return "the flags must be three digits 0 or 1, found " + ShownWord(flags);
    std::string heading;
    if (reader.atQuote()) {
        std::string error;
        const std::optional<std::string> quoted = reader.quoted(error);
        if (!quoted) return "the heading: " + error;
        if (!reader.atEnd()) return "unexpected " + ShownWord(reader.word()) + " after the heading";
        heading = *quoted;
    } else {
        std::string_view rest = reader.rest();
        while (rest.ends_with(' ') || rest.ends_with('\t')) rest.remove_suffix(1);
        heading = Utf8ToCp1252(rest);
    }
    // A line end here would split one section over two member lines.
    if (heading.find_first_of("\r\n") != std::string::npos) return std::string("a line end inside the heading");
    // The line reader takes a double quote off the end of every line it reads.
    if (heading.ends_with('"'))
        return std::string("the heading ends with a double quote, which the line reader removes");
    // For example, `A 101 Income` becomes `A* 101 Income` and a CR LF.
    packed = code + " " + std::string(flags) + " " + heading + "\r\n";
    return std::nullopt;
}

Fault crossReferenceLine(std::string_view line, std::string& packed) {
    // Converted before the checks, so that sizes count Windows-1252 characters: an "é" takes two
    // bytes in UTF-8 but one here.
    std::string text = Utf8ToCp1252(line);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    std::vector<std::string> fields;
    // Splits at every comma and keeps empty fields, so "T,K,A," gives four, the last one empty.
    // Even an empty text gives one field, which makes fields[0] valid.
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        fields.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    const std::string& target = fields[0];
    if (target.empty() || target.size() > MaxTargetLength || target.find(' ') != std::string::npos)
        return "the target \"" + Cp1252ToUtf8(target) + "\" must be a variable code of 1 to 8 characters";
    if (fields.size() < 2 || fields[1].empty())
        return std::string("a cross-reference line needs a setting key after the target");
    if (fields[1].find('=') != std::string::npos) return std::string("a setting key cannot hold \"=\"");
    // Target and key plus at least one pair make four fields, and each further pair adds two:
    // "T,K,A1,B1,A2" has five and is refused.
    if (fields.size() < 4 || fields.size() % 2 != 0)
        return std::string("the answer letters and setting values must come in pairs after the key");
    // The target check above has already refused an empty text, so front() and back() have a
    // character to read.
    if (text.front() == '"' || text.back() == '"')
        return std::string("a line beginning or ending with a double quote loses it in the line reader");
    packed = text + "\r\n";
    return std::nullopt;
}

template <typename PackLine>
std::optional<KbcFailure> packEachLine(std::string_view source, const std::string& file, std::string& bytes,
                                       std::size_t maxLines, PackLine packLine) {
    bytes.clear();
    std::size_t packedLines = 0;
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        // Counts skipped lines too, so that a failure names the line as an editor shows it.
        ++number;
        // Blank lines and comments add nothing: an empty line in the member would end it.
        if (FieldReader(line).atEnd()) continue;
        if (++packedLines > maxLines)
            return KbcFailure{file, number,
                              "more than " + std::to_string(maxLines) + " lines, which the program does not read"};
        std::string packed;
        if (Fault fault = packLine(line, packed)) return KbcFailure{file, number, *fault};
        bytes += packed;
    }
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> PackSectionSource(std::string_view source, const std::string& file, std::string& bytes) {
    return packEachLine(source, file, bytes, MaxSectionLines, sectionLine);
}

std::optional<KbcFailure> PackCrossReferenceSource(std::string_view source, const std::string& file,
                                                   std::string& bytes) {
    // The cast gives the largest size_t, so in effect no line limit applies.
    return packEachLine(source, file, bytes, static_cast<std::size_t>(-1), crossReferenceLine);
}

}  // namespace torvaline::kbc
