// The CSV line of the record kind, the export definition read into the record array, and an
// export line formatted by its padding and cutting functions and appended.
#include "script/commands/records/csv_export.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/company_editions.h"
#include "foundation/config/editions.h"
#include "foundation/config/ini_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/files/pdf_files.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/dollar_substitution.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/computed/program_names.h"

namespace torvaline {

namespace {

// Editions whose reports export their own columns.
constexpr CodeList reportColumnsEditions = "c4";

constexpr int exclamationOk = 48;
// The tag check in GetExportRules spells out '1' to '6' by itself, so a change here must be made
// there too. Arrays sized by this count have one slot more, so that qualifier n sits at index n
// and index 0 stays unused.
constexpr int qualifierCount = 6;
// A definition names at most this many store values: a definition is one line.
constexpr int storeReferenceLimit = 1000;

// Mid counts from 1, so starting at 3 drops the two-character status prefix in front of the store
// value.
std::string tempValue(Engine& engine, const std::string& name) { return Mid(LookStore(engine, name, "ANY"), 3); }

// Pads by cutting from the right: 7 gives "07" and 12 goes through "012" to "12". It holds for 0
// to 99, because only the last two digits are kept.
std::string twoDigits(int n) { return Right("0" + CStr(n), 2); }

// The CSV line of the record kind in TMPST000, without its line end.
std::string csvLine(Engine& engine) {
    // The kind picks a run of consecutive TMPST stores by first number and count. An unknown kind
    // leaves the count at 0 and gives an empty line, and for the editions listed above every kind
    // but "Report" counts as unknown.
    const std::string kind = tempValue(engine, "TMPST000");
    int first = 0, count = 0;
    if (CodeIsOneOf(engine.session().CompanyCode, reportColumnsEditions)) {
        if (kind == "Report") first = 1, count = 9;
    } else if (kind == "Document" || kind == "Report") {
        first = 1, count = 12;
    } else if (kind == "Client") {
        // Clients use TMPST101 to TMPST137, apart from the numbers the other kinds use.
        first = 101, count = 37;
    }
    std::string line;
    for (int k = 0; k < count; ++k) {
        if (k > 0) line += ",";
        // An empty store still gets its comma, so a column keeps its position whatever the values
        // are. The store number is padded to three digits: 1 becomes "001", while 137 goes through
        // "00137" to "137".
        line += CsvField(tempValue(engine, "TMPST" + Right("00" + CStr(first + k), 3)));
    }
    return line;
}

// A line of the definition being formatted: pieces of the definition, still to be read,
// and pieces already made (function results and store values), which are data.
struct Piece {
    std::string text;
    // Set for text that must go into the line exactly as it is: findFunction skips such a piece
    // and the final assembly does not expand "$" in it. A store value that happens to contain
    // "RJ(" or "$" is therefore never run as part of the definition.
    bool data = false;
};

// The store value a "$" name gives, its status prefix dropped, read as the statement loop
// reads references.
std::string referenceValue(Engine& engine, const std::string& name) {
    return ReferenceValue(engine, engine.scripts(), name);
}

// "$" names in `text` (each ending at the next blank) replaced by their values; the values
// are not read again.
std::optional<std::string> expandReferences(Engine& engine, const std::string& text) {
    // The search moves only through the original text and never through the result, which is what
    // keeps a value containing "$" from being expanded again. With "ID $AB X" the name is "AB",
    // and the blank after it stays in the output. Since only a blank or the end of the text closes
    // a name, "$AB-1" asks for "AB-1". More than 1000 names give nothing, and the caller drops the
    // whole line.
    std::string result;
    int rounds = 0;
    std::size_t at = 0;
    for (std::size_t dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$', at)) {
        if (++rounds > storeReferenceLimit) return std::nullopt;
        result += text.substr(at, dollar - at);
        std::size_t end = text.find(' ', dollar + 1);
        if (end == std::string::npos) end = text.size();
        result += referenceValue(engine, text.substr(dollar + 1, end - dollar - 1));
        at = end;
    }
    return result + text.substr(at);
}

// The first `name` in a definition piece: (piece, position), or nothing.
std::optional<std::pair<std::size_t, std::size_t>> findFunction(const std::vector<Piece>& pieces,
                                                                const std::string& name) {
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (pieces[p].data) continue;
        if (const std::size_t at = pieces[p].text.find(name); at != std::string::npos) return std::pair{p, at};
    }
    return std::nullopt;
}

// Replaces text [from, to) of piece `p` by a data piece.
void replaceInPiece(std::vector<Piece>& pieces, std::size_t p, std::size_t from, std::size_t to, std::string result) {
    // The text is copied first because the erase destroys the piece it came from. In "A RJ(5,3) B"
    // the range 2 to 9 leaves "A ", the data piece "  5" and " B". The outer pieces may be empty.
    // Any reference a caller holds into the vector is invalid afterwards, so this has to be the
    // last use of it.
    const std::string text = pieces[p].text;
    std::vector<Piece> replacement = {
        {text.substr(0, from), false}, {std::move(result), true}, {text.substr(to), false}};
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(p));
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(p), replacement.begin(), replacement.end());
}

void showRuleError(Engine& engine, int line) {
    engine.messages().ShowMessage("Export Script Error", "Error in definition @ line " + CStr(line), exclamationOk);
}

// "start end increment" or "field store conversion" after a two-character tag: cut at the
// first and second blank after the fourth character, the middle item keeping its blank.
std::optional<std::array<std::string, 3>> threeItems(const std::string& line) {
    // Positions count from 1, and the first item starts at character 4, so one blank must follow
    // the tag. "C: 1 10 1" has its blanks at 5 and 8 and gives "1", "10 " and "1". "C:1 10 1"
    // finds only one blank from character 5 onward and is refused. The third item takes the rest
    // of the line, further blanks included.
    const int first = InStr(line, " ", 5);
    const int second = first > 0 ? InStr(line, " ", first + 1) : 0;
    if (second == 0 || second == static_cast<int>(line.size())) return std::nullopt;
    return std::array<std::string, 3>{Mid(line, 4, first - 4), Mid(line, first + 1, second - first),
                                      Mid(line, second + 1)};
}

std::string exportFilePath(Engine& engine) {
    const Session& session = engine.session();
    const std::string ini = CodeIsOneOf(session.CompanyCode, BranchIniEditions)
                                ? engine.company().GetCompanyIniPath()
                                : UnderCurrentFolder(engine, session.CompanyCode + "comp.ini");
    const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, ini);
    // A refused ini path gives an empty string, which AddToExport reports in the same way as a
    // missing setting.
    return host ? IniFile(*host).read("System Parameters", "<0,0>Export File Path") : std::string();
}

}  // namespace

// A value is quoted only when it holds a comma, a quote or a line break, and inner quotes are
// doubled: a"b becomes "a""b". Anything else is returned unchanged, leading and trailing blanks
// included.
std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    return "\"" + Replace(value, "\"", "\"\"") + "\"";
}

// Appends one line per call, so a script builds the file record by record after filling the TMPST
// stores. A path outside the working folders fails the script before anything is opened.
void WriteCsvFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::optional<std::filesystem::path> host =
        ConfinedHostPath(engine, UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument))));
    if (!host) {
        context.ScriptError("The CSV file '" + Trim(argument) + "' lies outside the working folders");
        return context.Fail();
    }
    // Binary mode keeps "\r\n" as written, as text mode on Windows would turn it into "\r\r\n".
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    out << csvLine(engine) << "\r\n";
}

// Reads the definition line by line into running values and copies them into the next record at
// each "GO:" line. SetActionDataFieldByName ignores names that have no field row, so the rows must
// already be named in the record array when this runs.
void GetExportRules(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string name =
        engine.session().NewDataPath + "A9" + Trim(CleanSubstitutedParts(context, argument)) + "Export.txt";
    const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, UnderCurrentFolder(engine, name));
    const std::optional<std::string> content = host ? ReadWholeFile(*host) : std::nullopt;
    // A refused path and an unreadable file end in the same message. The script is not failed, and
    // the record array and its row count stay as they were.
    if (!content) {
        engine.messages().ShowMessage(
            "Definition File Read Error",
            "Unable to read the distribution script file " + name + "\r\nErr:53 - File not found", exclamationOk);
        return;
    }
    // threeItems cuts at single blanks, so tabs become blanks and runs of blanks shrink to one.
    // The loop is needed because one pass only halves a run: four blanks become two, then one.
    std::string text = Replace(Replace(*content, "\t", " "), "\r\n", "\n");
    while (text.find("  ") != std::string::npos) text = Replace(text, "  ", " ");

    // These values and the qualifiers outlive a "GO:" line, so a later rule only has to state what
    // differs from the one before. The posts belong to a single rule.
    std::string level, start, end, increment;
    std::array<std::string, qualifierCount + 1> qualifierStores{}, qualifierValues{};
    std::vector<std::array<std::string, 3>> posts;  // field, store, conversion
    int rules = 0;
    int lineNumber = 0;
    std::size_t at = 0;
    // The bound includes the text's size so that a last line without a line end is read as well.
    // Once that line is taken, the position is one past the size and the loop ends.
    while (at <= text.size()) {
        std::size_t stop = text.find('\n', at);
        if (stop == std::string::npos) stop = text.size();
        const std::string line = Trim(text.substr(at, stop - at));
        at = stop + 1;
        // Counted before the skip below, so blank and colon-free lines are included and an error
        // message gives the line's true place in the file.
        ++lineNumber;
        if (InStr(line, ":") == 0) continue;
        if (line.starts_with("L:")) {
            level = Trim(Mid(line, 3));
        } else if (line.starts_with("C:")) {
            const auto items = threeItems(line);
            // A malformed line clears all three values instead of keeping those of the previous
            // rule, and reading goes on after the message.
            start = items ? (*items)[0] : std::string();
            end = items ? (*items)[1] : std::string();
            increment = items ? (*items)[2] : std::string();
            if (!items) showRuleError(engine, lineNumber);
        } else if (line.starts_with("S:")) {
            // A malformed line still adds a post of three empty strings, so the posts after it
            // keep their numbers.
            const auto items = threeItems(line);
            // The store item keeps its blank; a post's store is named without it.
            posts.push_back(items ? std::array<std::string, 3>{(*items)[0], (*items)[1], (*items)[2]}
                                  : std::array<std::string, 3>{});
            if (!items) showRuleError(engine, lineNumber);
        } else if (line.size() >= 3 && line[0] == 'Q' && line[1] >= '1' && line[1] <= '6' && line[2] == ':') {
            const int n = line[1] - '0';
            const std::string rest = Trim(Mid(line, 4));
            // Only the first comma separates: "Q2: AB,C,D" gives the store "AB" and the value
            // "C,D". Without a comma both are emptied and the error is shown.
            const int comma = InStr(rest, ",");
            qualifierStores[static_cast<std::size_t>(n)] = comma > 0 ? Left(rest, comma - 1) : std::string();
            qualifierValues[static_cast<std::size_t>(n)] = comma > 0 ? Mid(rest, comma + 1) : std::string();
            if (comma == 0) showRuleError(engine, lineNumber);
            // Setting a qualifier drops those with higher numbers. After Q1, Q2, Q3 and "GO:", a
            // new Q2 leaves Q1 in force and Q3 empty. Within one rule the lines must therefore
            // come in rising order, since a Q1 placed after a Q3 would wipe it.
            for (int later = n + 1; later <= qualifierCount; ++later) {
                qualifierStores[static_cast<std::size_t>(later)].clear();
                qualifierValues[static_cast<std::size_t>(later)].clear();
            }
        } else if (line.starts_with("GO:")) {
            // Raised before the writes, so the first rule goes into record 1.
            ++rules;
            SetActionDataFieldByName(engine, rules, "gift_level", level);
            SetActionDataFieldByName(engine, rules, "count_start", start);
            SetActionDataFieldByName(engine, rules, "count_end", end);
            SetActionDataFieldByName(engine, rules, "count_increment", increment);
            // All six are written, empty ones too, so an unused qualifier overwrites whatever the
            // record held before.
            for (int n = 1; n <= qualifierCount; ++n) {
                SetActionDataFieldByName(engine, rules, "qualifier_store_" + twoDigits(n),
                                         qualifierStores[static_cast<std::size_t>(n)]);
                SetActionDataFieldByName(engine, rules, "qualifier_value_" + twoDigits(n),
                                         qualifierValues[static_cast<std::size_t>(n)]);
            }
            for (std::size_t n = 1; n <= posts.size(); ++n) {
                const std::array<std::string, 3>& post = posts[n - 1];
                SetActionDataFieldByName(engine, rules, "post_field_" + twoDigits(static_cast<int>(n)), post[0]);
                SetActionDataFieldByName(engine, rules, "post_store_" + twoDigits(static_cast<int>(n)), post[1]);
                SetActionDataFieldByName(engine, rules, "post_convert_string_" + twoDigits(static_cast<int>(n)),
                                         post[2]);
            }
            posts.clear();
        }
    }
    // Values read after the last "GO:" reach no record, and a definition without any "GO:" sets
    // the count to 0.
    engine.database().records.ListRowCount = rules;
}

// Runs the padding functions, then SPLIT, then expands what is left, turning each result into a
// data piece on the way. Functions do not nest: a SPLIT inside RJ is padded as plain text, and an
// RJ inside SPLIT breaks the piece apart so that SPLIT finds no colon and the line is refused.
// Nothing is returned as soon as one part is malformed.
std::optional<std::string> FormatExportLine(Engine& engine, const std::string& definition) {
    std::vector<Piece> pieces = {{Trim(definition), false}};
    // Alignment functions: "RJ(" and "RZ(" right-align, "LJ(" and "LZ(" left-align; "J"
    // pads with blanks, "Z" with "0", always to the full width.
    for (const std::string name : {"RJ(", "LJ(", "RZ(", "LZ("}) {
        // Each round removes one occurrence from the definition text and adds only a data piece,
        // which the search skips, so the loop ends.
        while (const auto found = findFunction(pieces, name)) {
            const auto [p, at] = *found;
            // Refers into the vector, so everything needed from it has to be read before
            // replaceInPiece erases the piece.
            const std::string& text = pieces[p].text;
            const std::size_t open = at + name.size();
            const std::size_t comma = text.find(',', open);
            const std::size_t close = comma == std::string::npos ? std::string::npos : text.find(')', comma);
            if (close == std::string::npos) return std::nullopt;
            // The argument is cut out before its names are expanded. That lets "RJ($AB,5)" end the
            // name at the comma, and commas or brackets inside the store's value cannot shift the
            // function's bounds.
            const std::optional<std::string> content = expandReferences(engine, Trim(text.substr(open, comma - open)));
            const std::string widthText = Trim(text.substr(comma + 1, close - comma - 1));
            // A blank value refuses the whole line here, so a padded field needs a filled store.
            if (!content || Trim(*content).empty() || widthText.empty()) return std::nullopt;
            // The clamp bounds the padding string built next; a negative width becomes 0 and gives
            // an empty field.
            const int width = std::clamp(static_cast<int>(Val(widthText)), 0, 10000);
            const std::string padding(static_cast<std::size_t>(width), name[1] == 'Z' ? '0' : ' ');
            const std::string value = Trim(*content);
            // Width 5 turns "12" into "00012" with RZ and "12000" with LZ. Longer values are cut
            // to the width: "1234567" keeps "34567" when right-aligned and "12345" when
            // left-aligned.
            replaceInPiece(pieces, p, at, close + 1,
                           name[0] == 'R' ? Right(padding + value, width) : Left(value + padding, width));
        }
    }
    // Cutting functions "SPLIT(text:start:length)".
    while (const auto found = findFunction(pieces, "SPLIT(")) {
        const auto [p, at] = *found;
        const std::string& text = pieces[p].text;
        const std::size_t open = at + 6;
        const std::size_t first = text.find(':', open);
        const std::size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
        const std::size_t close = second == std::string::npos ? std::string::npos : text.find(')', second);
        if (close == std::string::npos) return std::nullopt;
        // Unlike in the padding functions, the text is not trimmed and may be empty, so blanks
        // before the first colon count as characters.
        const std::optional<std::string> content = expandReferences(engine, text.substr(open, first - open));
        if (!content) return std::nullopt;
        const int from = static_cast<int>(Val(text.substr(first + 1, second - first - 1)));
        const int length = static_cast<int>(Val(text.substr(second + 1, close - second - 1)));
        // The start counts from 1: "SPLIT(ABCDEF:2:3)" gives "BCD". A start below 1 or a negative
        // length gives an empty field and does not refuse the line.
        replaceInPiece(pieces, p, at, close + 1,
                       from >= 1 && length >= 0 ? Mid(*content, from, length) : std::string());
    }
    std::string line;
    for (const Piece& piece : pieces) {
        if (piece.data) {
            line += piece.text;
            continue;
        }
        // Names outside the functions are expanded last and piece by piece, so a name also ends
        // where a function's result begins.
        const std::optional<std::string> expanded = expandReferences(engine, piece.text);
        if (!expanded) return std::nullopt;
        line += *expanded;
    }
    return line;
}

void AddToExport(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    // The definition as the script wrote it, before the statement's "$" values were put in:
    // the functions are expanded on it and the values go in as data.
    const std::string& raw = context.run.rawStatement;
    const std::string definition = raw.empty() ? argument : CommandArgument(context.row, Trim(raw));
    // The line is formatted before the path is looked up, so a malformed definition writes
    // nothing. This case and a missing path only show a message and let the script go on; a path
    // outside the working folders fails it.
    const std::optional<std::string> line = FormatExportLine(engine, definition);
    if (!line) {
        engine.messages().ShowMessage("Error", "Error in Export\rdefinition: " + argument, exclamationOk);
        return;
    }
    const std::string path = exportFilePath(engine);
    if (path.empty()) {
        engine.messages().ShowMessage(
            "Export Error", "No Export File Defined\r\nPlease contact the System Administrator", exclamationOk);
        return;
    }
    const std::optional<std::filesystem::path> host = ConfinedHostPath(engine, UnderCurrentFolder(engine, path));
    if (!host) {
        context.ScriptError("The export file '" + path + "' lies outside the working folders");
        return context.Fail();
    }
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    out << *line << "\r\n";
}

}  // namespace torvaline
