// Reading the lines and fields of kbc's readable sources: words separated by blanks or
// tabs, quoted texts with escapes, decimal numbers, and "#" comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/text.h"

namespace torvaline::kbc {

// The lines of a source file: split at LF, with a CR before the LF dropped, so that sources
// saved with either line end give the same member. A leading UTF-8 byte-order mark is not
// content. A final line without LF is a line like the others; nothing follows a final LF.
std::vector<std::string_view> SourceLines(std::string_view source);

// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// A source word as a message shows it: quoted, or "the end of the line" when empty.
std::string ShownWord(std::string_view word);

// Reads the fields of one line of a source, left to right.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest_(line) {}

    // True when nothing but blanks and a comment remains.
    bool atEnd();
    bool atQuote();
    // The next run of characters up to a blank or tab; "" at the end or at a comment.
    std::string_view word();
    // The next field as a quoted text, its escapes decoded and the rest turned from UTF-8
    // into Windows-1252; nothing, with `error` said, when it is not one.
    std::optional<std::string> quoted(std::string& error);
    // The next field as a quoted text or, when it does not start with a double quote, as a
    // word turned into Windows-1252; nothing, with `error` said, at the end of the line.
    std::optional<std::string> text(std::string& error);
    // What is left of the line, from its next character that is not a blank or tab.
    std::string_view rest() {
        skipBlanks();
        return rest_;
    }
    // The next field as a decimal number from 0 to `limit`; nothing, with `error` said, when
    // it is not one.
    std::optional<std::int64_t> number(std::int64_t limit, std::string& error);

private:
    // Decodes the escape after a backslash (at least one character follows) into `text`.
    bool escapeInto(std::string& text, std::string& error);
    void skipBlanks();
    std::string_view rest_;
};

// A source text as a message shows it: quoted, in UTF-8.
std::string shownText(const std::string& text);

// A text of at most `width` characters (exactly `width` when `exact`), or what is wrong.
std::optional<std::string> checkWidth(const std::string& what, const std::string& text, int width, bool exact = false);

// The text padded with blanks (or cut) to `width` characters.
std::string padded(const std::string& text, int width);

// Reads the next field of `reader` as a text of at most `width` characters into `out`.
std::optional<std::string> readText(FieldReader& reader, const std::string& what, int width, std::string& out,
                                    bool exact = false);

// Appends the 3-byte code of `offset` into `what`, or says why it passes the 3-byte limit.
std::optional<std::string> appendOffset(std::string& out, std::size_t offset, const std::string& what);

// One keyword line of a source whose records (questions, precedents) are started by a
// keyword of their own: the keyword, the reader of its values into the last record, and
// whether a record takes it at most once.
template <class Record>
struct RecordKeyword {
    std::string_view keyword;
    std::optional<std::string> (*read)(FieldReader& reader, Record& record);
    bool once;
};

// Reads the values of a line whose first word is `keyword` into the last of `records`;
// `startWord` is the keyword that starts a record, and `what` names a record in messages.
template <class Record, std::size_t N>
std::optional<std::string> ReadRecordKeyword(FieldReader& reader, std::string_view keyword,
                                             const RecordKeyword<Record> (&keywords)[N], std::string_view startWord,
                                             const std::string& what, std::vector<Record>& records) {
    const RecordKeyword<Record>* found = nullptr;
    std::string known(startWord);
    for (const RecordKeyword<Record>& k : keywords) {
        if (EqualsNoCase(k.keyword, keyword)) found = &k;
        known += ", " + std::string(k.keyword);
    }
    if (!found) return "unknown line " + ShownWord(keyword) + "; the lines are " + known;
    if (records.empty()) return std::string(found->keyword) + " before the first " + what;
    Record& record = records.back();
    if (found->once && !record.given.insert(found->keyword).second)
        return std::string(found->keyword) + " is given twice for the " + what + " " + shownText(record.label);
    return found->read(reader, record);
}

}  // namespace torvaline::kbc
