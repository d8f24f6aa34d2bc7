/*
 * Turns a precedent source into four member strings in two steps. readLine first collects the
 * precedents: a "precedent" line starts one, and the later keyword lines fill the last one through
 * the PrecedentKeywords table. packMembers then walks them in source order, noting in the two
 * index strings the current size of a data string before the precedent's own bytes are appended to
 * it. PackPrecedentSource runs both steps and adds to the caller's list only after both succeed,
 * so a fault leaves that list as it was. Faults are plain text inside and gain the file and line
 * on the way out.
 */
#include "kbc/precedent_source.h"

#include <set>

#include "foundation/text/text.h"
#include "kbc/member_sources.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

// Index and test entries have no separators, so this width fixes where the fields after a label or
// name begin.
constexpr int LabelWidth = 8;

// One precedent as read, before its offsets are known. The class, type and plus mark start out at
// their full widths, so a precedent without a "number" line still fills its columns in pidx2.
struct Precedent {
    int line = 0;
    std::string label;
    std::string next;  // empty: the chain ends here
    std::string numberClass = "0 ";
    std::string type = " ";
    std::string plus = " ";
    std::string tests;  // 18-byte entries
    std::vector<std::string> textLines;
    std::string block;  // the condition block
    // Holds views, not copies: the characters they refer to must outlive the line that was being
    // read, since the precedent is kept until packing.
    std::set<std::string_view> given;
};

using Fault = std::optional<std::string>;

Fault readNext(FieldReader& reader, Precedent& p) { return readText(reader, "the next label", LabelWidth, p.next); }

// number CLASS [TYPE [PLUS]]: the numbering class (two characters), type letter and plus mark.
Fault readNumber(FieldReader& reader, Precedent& p) {
    if (auto fault = readText(reader, "the numbering class", 2, p.numberClass)) return fault;
    // packMembers appends the class as it stands, so a one-character class has to be widened here:
    // "1" becomes "1 ".
    p.numberClass = padded(p.numberClass, 2);
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the type letter", 1, p.type, true)) return fault;
    if (!reader.atEnd()) {
        if (auto fault = readText(reader, "the plus mark", 1, p.plus, true)) return fault;
        // A blank is accepted beside "+" because it is the column's unset value, so a line may
        // spell it out.
        if (p.plus != "+" && p.plus != " ") return "the plus mark " + shownText(p.plus) + " must be \"+\"";
    }
    return std::nullopt;
}

// test KIND NAME [OPERATOR [VALUE]]: one 18-byte test entry (kind 1, name 8, operator 1,
// value 8), each field blank-padded. For the kind "G" the name is the label jumped to.
Fault readTest(FieldReader& reader, Precedent& p) {
    std::string kind, name, op, value;
    if (auto fault = readText(reader, "the test's kind", 1, kind, true)) return fault;
    if (auto fault = readText(reader, "the test's name", LabelWidth, name)) return fault;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the test's operator", 1, op, true)) return fault;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the test's value", 8, value)) return fault;
    // An operator or value left out is still empty here and turns into blanks, which keeps the
    // entry at 1 + 8 + 1 + 8 = 18 bytes. The kind is added unpadded, so it must already be one
    // character.
    p.tests += kind + padded(name, LabelWidth) + padded(op, 1) + padded(value, 8);
    return std::nullopt;
}

// The keyword may be repeated; each use adds one line of the paragraph, in source order. An empty
// string returned by the reader is kept and becomes a blank line.
Fault readParagraphText(FieldReader& reader, Precedent& p) {
    std::string error;
    const std::optional<std::string> text = reader.text(error);
    if (!text) return "text: " + error;
    p.textLines.push_back(*text);
    return std::nullopt;
}

// when KIND NAME OPERATOR [VALUE]: a 16-character condition line of the condition block
// (connective 1, name 8, operator 1, value 6).
Fault readWhen(FieldReader& reader, Precedent& p) {
    std::string kind, name, op, value;
    if (auto fault = readText(reader, "the condition's connective", 1, kind, true)) return fault;
    if (InStr("*#o&", kind) == 0)
        return "the condition's connective " + shownText(kind) + " must be one of *, #, o and &";
    if (auto fault = readText(reader, "the condition's name", LabelWidth, name)) return fault;
    if (auto fault = readText(reader, "the condition's operator", 1, op, true)) return fault;
    if (!reader.atEnd())
        if (auto fault = readText(reader, "the condition's value", 6, value)) return fault;
    // Adds 1 + 8 + 1 + 6 = 16 characters with no line end after them, unlike a substitution line,
    // which ends in CR LF. The operator is required here, while a test may omit it.
    p.block += kind + padded(name, LabelWidth) + op + padded(value, 6);
    return std::nullopt;
}

// swap KEY REPLACEMENT: a substitution line "}[KEY],[REPLACEMENT]" CR LF; the bracketed
// part of the text that begins "[KEY" is replaced.
Fault readSwap(FieldReader& reader, Precedent& p) {
    std::string error;
    const std::optional<std::string> key = reader.text(error);
    if (!key) return "the substitution's key: " + error;
    const std::optional<std::string> replacement = reader.text(error);
    if (!replacement) return "the substitution's replacement: " + error;
    if (key->empty()) return std::string("the substitution's key is empty");
    // The key is closed by "]" and the substitution by CR LF, so these characters inside the key
    // could not be told from the delimiters. An empty replacement passes: the key NAME then gives
    // "}[NAME],[]" and CR LF.
    if (key->find_first_of("]\r\n") != std::string::npos)
        return "the substitution's key " + shownText(*key) + " may hold no \"]\" and no line end";
    if (replacement->find_first_of("\r\n") != std::string::npos)
        return "the substitution's replacement " + shownText(*replacement) + " may hold no line end";
    p.block += "}[" + *key + "],[" + *replacement + "]\r\n";
    return std::nullopt;
}

// The flag marks the keywords that may be given once: they set single values, while the others
// append. "when" and "swap" append to the same block, so their order in the source is their order
// in the record.
constexpr RecordKeyword<Precedent> PrecedentKeywords[] = {
    {"next", readNext, true},           {"number", readNumber, true}, {"test", readTest, false},
    {"text", readParagraphText, false}, {"when", readWhen, false},    {"swap", readSwap, false},
};

Fault readLine(std::string_view line, int number, std::vector<Precedent>& precedents) {
    FieldReader reader(line);
    if (reader.atEnd()) return std::nullopt;
    const std::string_view keyword = reader.word();
    if (EqualsNoCase(keyword, "precedent")) {
        Precedent p;
        p.line = number;
        if (auto fault = readText(reader, "the label", LabelWidth, p.label)) return fault;
        if (Trim(p.label).empty()) return std::string("a precedent needs a label");
        // Labels are compared padded, the form in which pidx1 stores them, so two labels that
        // differ only in trailing blanks count as the same.
        for (const Precedent& earlier : precedents)
            if (padded(earlier.label, LabelWidth) == padded(p.label, LabelWidth))
                return "the label " + shownText(p.label) + " is given twice (first on line " +
                       std::to_string(earlier.line) + "); a lookup finds only the first";
        precedents.push_back(std::move(p));
    } else if (auto fault =
                   ReadRecordKeyword(reader, keyword, PrecedentKeywords, "precedent", "precedent", precedents)) {
        return fault;
    }
    // Whatever the keyword's reader left unread is a fault, so the readers need not check for
    // surplus fields themselves.
    if (!reader.atEnd()) return "unexpected " + ShownWord(reader.word()) + " at the end of the line";
    return std::nullopt;
}

// The strings work in pairs: the offsets in pidx1 point into pcond, those in pidx2 into pdat.
struct Members {
    std::string pidx1, pidx2, pdat, pcond;
};

// The paragraph record: the text's length, the text (its lines joined by CR LF), the
// condition block's length and the block.
Fault appendRecord(const Precedent& p, std::string& pdat) {
    std::string text;
    // CR LF goes between the lines and not after the last: "ab" and "cd" give 6 bytes. Without
    // text lines the length is 0.
    for (std::size_t i = 0; i < p.textLines.size(); ++i) text += (i ? "\r\n" : "") + p.textLines[i];
    const std::optional<std::string> textLength = NumberCode(static_cast<std::int64_t>(text.size()), 3);
    const std::optional<std::string> blockLength = NumberCode(static_cast<std::int64_t>(p.block.size()), 3);
    // Both lengths are checked before pdat is touched, so no partial record is written. The limit
    // is MaxCode3 bytes for each part.
    if (!textLength || !blockLength) return std::string("the paragraph text or its conditions are too long");
    pdat += *textLength + text + *blockLength + p.block;
    return std::nullopt;
}

// Offsets are taken before the data is appended. If the first precedent has two tests (36 bytes),
// its offset is 0 and the second's is 36; a precedent without tests has the same offset as its
// successor. Both indexes get their entries in the same order, so entry n of each describes the
// same precedent.
std::optional<KbcFailure> packMembers(const std::vector<Precedent>& precedents, const std::string& file, Members& m) {
    for (const Precedent& p : precedents) {
        const auto where = [&](const std::string& fault) { return KbcFailure{file, p.line, fault}; };
        if (auto fault = appendOffset(m.pidx1, m.pcond.size(), "the precedent tests")) return where(*fault);
        m.pidx1 += padded(p.label, LabelWidth);
        if (auto fault = appendOffset(m.pidx2, m.pdat.size(), "the paragraph records")) return where(*fault);
        m.pidx2 += padded(p.next, LabelWidth) + p.numberClass + p.type + p.plus;
        if (auto fault = appendRecord(p, m.pdat)) return where(*fault);
        m.pcond += p.tests;
    }
    // The closing offsets: where the last tests and the last record end.
    const int last = precedents.empty() ? 0 : precedents.back().line;
    // With a closing offset, the last entry's extent is found like the others, as the next offset
    // minus its own. A source without precedents still yields one offset, 0, in each index.
    if (auto fault = appendOffset(m.pidx1, m.pcond.size(), "the precedent tests"))
        return KbcFailure{file, last, *fault};
    if (auto fault = appendOffset(m.pidx2, m.pdat.size(), "the paragraph records"))
        return KbcFailure{file, last, *fault};
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> PackPrecedentSource(std::string_view source, const std::string& file,
                                              const std::string& prefix, std::vector<KbMember>& members) {
    if (prefix.size() != 2)
        return KbcFailure{file, 0,
                          "a precedent source is named after the two-character edition code of its "
                          "members (such as zz.prc), not " +
                              shownText(prefix)};
    std::vector<Precedent> precedents;
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        ++number;
        if (auto fault = readLine(line, number, precedents)) return KbcFailure{file, number, *fault};
    }
    Members m;
    if (auto failure = packMembers(precedents, file, m)) return failure;
    const std::pair<const char*, std::string*> named[] = {
        {"pidx1", &m.pidx1}, {"pidx2", &m.pidx2}, {"pdat", &m.pdat}, {"pcond", &m.pcond}};
    // The strings are moved out through the pointers, so m holds nothing usable after this loop.
    for (const auto& [name, bytes] : named) members.push_back({prefix + name, std::move(*bytes), file});
    return std::nullopt;
}

}  // namespace torvaline::kbc
