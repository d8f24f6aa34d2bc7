/*
 * Turns a readable list source into pairs of member lines, a header and its items. PackListSource
 * tells the two kinds of source line apart by indentation alone. A header is written at once,
 * while items gather in a buffer that is written when the next header or the end of the source
 * closes the list. The helpers return a fault as plain text, and PackListSource adds the file and
 * line number.
 */
#include "kbc/list_source.h"

#include <set>
#include <vector>

#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

constexpr int NameWidth = 7;  // the kind digit stands in character 8

std::string shownText(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

bool holdsLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A quoted text (nothing but a comment after it), or the text as it stands without the
// blanks and tabs around it.
std::optional<std::string> plainOrQuoted(std::string_view text, std::string& error) {
    FieldReader reader(text);
    if (!reader.atQuote()) {
        std::string_view rest = reader.rest();
        while (rest.ends_with(' ') || rest.ends_with('\t')) rest.remove_suffix(1);
        return Utf8ToCp1252(rest);
    }
    std::optional<std::string> quoted = reader.quoted(error);
    // Whatever follows the closing quote would otherwise be lost without a message.
    if (quoted && !reader.atEnd()) {
        error = "unexpected " + ShownWord(reader.word()) + " after the quoted text";
        return std::nullopt;
    }
    return quoted;
}

using Fault = std::optional<std::string>;

// "list NAME KIND TITLE" as the member's header line: the name padded to 7 characters, the
// kind digit, a blank and the title.
Fault readHeader(std::string_view line, std::set<std::string>& names, std::string& header) {
    FieldReader reader(line);
    // The caller has already matched this word on a reader of its own; reading it again moves this
    // one on to the name.
    reader.word();  // "list"
    std::string error;
    const std::optional<std::string> name = reader.text(error);
    if (!name) return "the list's name: " + error;
    if (name->empty() || name->size() > static_cast<std::size_t>(NameWidth) || name->find(' ') != std::string::npos)
        return "the list name " + shownText(*name) + " must be 1 to 7 characters without blanks";
    // The set lasts for the whole source, and names are compared with case: "Abc" and "ABC" are
    // two lists.
    if (!names.insert(*name).second) return "a second list named " + shownText(*name);
    const std::string_view kind = reader.word();
    if (kind.size() != 1 || kind[0] < '0' || kind[0] > '9')
        return "the list's kind must be one digit, found " + ShownWord(kind);
    std::optional<std::string> title = plainOrQuoted(reader.rest(), error);
    if (!title) return "the list's title: " + error;
    if (holdsLineEnd(*title)) return std::string("a line end inside the title");
    // The line reader takes a double quote off the end of every line it reads.
    if (title->ends_with('"'))
        return std::string(
            "the title ends with a double quote, which the program's line reader "
            "removes");
    // For example, `list AB 3 Income` gives "AB", five blanks, "3", a blank and "Income". The size
    // check above keeps the unsigned subtraction from wrapping round.
    header = *name + std::string(NameWidth - name->size(), ' ') + std::string(kind) + " " + *title;
    return std::nullopt;
}

// Only the first item can lose an opening quote, because all items of a list share one member
// line. A closing quote needs no check, as "><" follows it.
Fault readItem(std::string_view line, bool first, std::string& items) {
    std::string error;
    std::optional<std::string> item = plainOrQuoted(line, error);
    if (!item) return error;
    if (holdsLineEnd(*item)) return std::string("a line end inside an item");
    if (item->find("><") != std::string::npos)
        return "the item " + shownText(*item) + " holds \"><\", which separates items";
    // The line reader takes a double quote off the start of every line it reads.
    if (first && item->starts_with('"'))
        return std::string(
            "the first item of a list begins with a double quote, which the "
            "program's line reader removes");
    // Items "a" and "b" become "a><b><"; the last one is closed by the separator too.
    items += *item + "><";
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> PackListSource(std::string_view source, const std::string& file, std::string& bytes) {
    bytes.clear();
    std::set<std::string> names;
    bool inList = false;
    bool firstItem = false;
    std::string items;
    const auto closeList = [&] {
        // Before the first header there is nothing to write. A list without items still gets its
        // second line, a bare CR LF, which keeps the lines in pairs.
        if (inList) bytes += items + "\r\n";
        items.clear();
    };
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        ++number;
        FieldReader reader(line);
        if (reader.atEnd()) continue;
        Fault fault;
        // Tested on the line as it stands, so an indented line beginning with "list" is an item,
        // not a header.
        if (line.starts_with(' ') || line.starts_with('\t')) {
            if (!inList)
                fault = "an item before the first list";
            else
                fault = readItem(line, firstItem, items);
            firstItem = false;
        } else if (EqualsNoCase(reader.word(), "list")) {
            // Must come before the new header is appended, or the previous list's items would land
            // behind the wrong header.
            closeList();
            std::string header;
            fault = readHeader(line, names, header);
            bytes += header + "\r\n";
            inList = true;
            firstItem = true;
        } else {
            fault =
                "expected \"list NAME KIND TITLE\" or an indented item, found " + ShownWord(FieldReader(line).word());
        }
        // Checked after the branches, so a refused header may already have added a line to
        // `bytes`; after a failure its content is not a usable member.
        if (fault) return KbcFailure{file, number, *fault};
    }
    // No header follows the last list, so its items are written here.
    closeList();
    return std::nullopt;
}

}  // namespace torvaline::kbc
