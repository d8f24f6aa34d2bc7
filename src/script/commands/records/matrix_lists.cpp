// The matrix list's name and value pairs read forward and backward, its rows evaluated, and
// the cells of a grid answer found, read and written.
#include "script/commands/records/matrix_lists.h"

#include <algorithm>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// Editions whose matrix lists write only the first name.
constexpr CodeList firstNameOnlyEditions = "a6";

// Entries are numbered by a 16-bit count; a script that collects past it loses the rest.
constexpr std::size_t maxEntries = 32767;

struct Pair {
    std::string name;
    std::string value;
};

// The pairs after the token: a name up to the next comma, then a value up to the next
// comma or the end.
std::vector<Pair> pairsOf(const std::string& text) {
    std::vector<Pair> pairs;
    int from = 1;
    while (from <= static_cast<int>(text.size())) {
        Pair pair;
        const int nameEnd = InStr(text, ",", from);
        if (nameEnd == 0) {
            pair.name = Mid(text, from);
            pairs.push_back(pair);
            break;
        }
        pair.name = Mid(text, from, nameEnd - from);
        const int valueEnd = InStr(text, ",", nameEnd + 1);
        pair.value = valueEnd == 0 ? Mid(text, nameEnd + 1) : Mid(text, nameEnd + 1, valueEnd - nameEnd - 1);
        pairs.push_back(pair);
        if (valueEnd == 0) break;
        from = valueEnd + 1;
    }
    return pairs;
}

std::string matrixCode(std::int16_t matrix) { return Format(matrix, "00"); }

}  // namespace

std::string AccessMatrixList(Engine& engine, const std::string& text, std::int16_t mode) {
    MatrixListData& list = engine.scripts().MatrixList;
    switch (mode) {
        case 9: list.entries.clear(); return {};
        case 0: list.prefix = text; return {};
        case 1:
            if (list.entries.size() < maxEntries) list.entries.push_back(list.prefix + text);
            return {};
        case 2: {
            const double number = Val(text);
            if (number < 1 || number > static_cast<double>(list.entries.size())) return {};
            return list.entries[static_cast<std::size_t>(number) - 1];
        }
        case 3: return std::to_string(list.entries.size());
        default: return {};
    }
}

std::string EvaluateMatrixRow(Engine& engine, std::int16_t matrix) {
    Session& session = engine.session();
    KeptCurrentQuestion kept(session);
    session.CurrentQuestion = session.FirstQuestion;

    const std::string code = matrixCode(matrix);
    const std::int32_t instance = CurrentInstance(engine);
    std::string result;
    // Copied: a store read may run a script that collects matrix lines.
    const std::vector<std::string> entries = engine.scripts().MatrixList.entries;
    for (const std::string& entry : entries) {
        if (Left(entry, 2) != code) continue;
        const int comma = InStr(entry, ",", 3);
        if (comma == 0) return result;
        const std::string token = Mid(entry, 3, comma - 3);
        const std::vector<Pair> pairs = pairsOf(Mid(entry, comma + 1));
        bool pending = true;
        for (const Pair& pair : pairs) {
            const std::string cell = StoreCellName(pair.name, instance);
            if (token == "*") {
                const std::string text = WithoutStatusPrefix(LookStore(engine, cell));
                if (!text.empty()) {
                    result = ">*" + text;
                    pending = false;
                }
            } else if (token == ">") {
                const std::string text = Mid(LookStore(engine, cell), 3);
                if (!text.empty()) {
                    result = text;
                    pending = false;
                }
            } else if (token == "SYSDATE") {
                result = LookStore(engine, "SYSDATE", "ANY");
                pending = false;
            } else if (token.starts_with("$")) {
                result = LookStore(engine, Mid(token, 2), "ANY");
                pending = false;
            } else if (pair.value.starts_with("=>")) {
                if (Mid(LookStore(engine, cell), 3) == token) {
                    result = Mid(pair.value, 3);
                    pending = false;
                }
            } else if (pair.value != "-") {
                if (WithoutStatusPrefix(LookStore(engine, cell)) != WithoutStatusPrefix(pair.value)) pending = false;
            }
        }
        const bool lastAssigns = !pairs.empty() && pairs.back().value.starts_with("=>");
        if (pending && token != "*" && token != ">" && !lastAssigns) result = token;
    }
    return result;
}

std::string FindMatrixEntry(Engine& engine, std::int16_t matrix, std::string& value) {
    const std::string code = matrixCode(matrix);
    const std::vector<std::string> entries = engine.scripts().MatrixList.entries;
    for (const std::string& entry : entries) {
        if (Left(entry, 2) != code) continue;
        const int comma = InStr(entry, ",", 3);
        if (comma == 0) break;
        const std::string token = Mid(entry, 3, comma - 3);
        const int second = InStr(entry, ",", comma + 1);
        // An entry without a second comma has a first name that runs to its end.
        const std::string firstName = second == 0 ? Mid(entry, comma + 1) : Mid(entry, comma + 1, second - comma - 1);
        const std::vector<Pair> pairs = pairsOf(Mid(entry, comma + 1));

        if (!pairs.empty() && pairs.front().value.starts_with("=>") && token == value) {
            value = Mid(pairs.front().value, 3);
            WriteStore(engine, firstName, ">A" + value);
            if (CodeIsOneOf(engine.session().CompanyCode, firstNameOnlyEditions)) continue;
        }
        if (!value.empty() && (token == "*" || token == ">")) WriteStore(engine, firstName, ">A" + value);
        if (token != value) continue;
        for (const Pair& pair : pairs) WriteStore(engine, pair.name, pair.value);
    }
    return {};
}

int FindCellInList(const std::string& list, int column, int row) {
    const std::string key = "[" + std::to_string(column) + "," + std::to_string(row) + "=";
    // The cells begin at the first "[" (the status prefix, a text such as the unanswered mark
    // or the single blank of an unanswered grid may stand before it); every later cell
    // follows a "]".
    const std::size_t first = list.find('[');
    for (std::size_t at = list.find(key); at != std::string::npos; at = list.find(key, at + 1))
        if (at == first || list[at - 1] == ']') return static_cast<int>(at) + 1;
    return 0;
}

std::string GetCellInList(const std::string& list, int column, int row) {
    const int at = FindCellInList(list, column, row);
    if (at == 0) return {};
    const int equals = InStr(list, "=", at);
    const int close = InStr(list, "]", equals);
    return close > 0 ? Mid(list, equals + 1, close - equals - 1) : std::string();
}

void SetCellInList(std::string& list, int column, int row, const std::string& value) {
    // Brackets inside a value would cut it or pose as a cell of their own.
    std::string kept = value;
    std::ranges::replace(kept, ']', ')');
    std::ranges::replace(kept, '[', '(');
    if (const int at = FindCellInList(list, column, row); at > 0) {
        const int equals = InStr(list, "=", at);
        if (const int close = InStr(list, "]", equals); close > 0) {
            list = Left(list, equals) + kept + Mid(list, close);
            return;
        }
    }
    if (list.empty()) list = "*>";
    list += "[" + std::to_string(column) + "," + std::to_string(row) + "=" + kept + "]";
}

void WriteMatrixCell(Engine& engine, const std::string& name, const std::string& value) {
    const int column = static_cast<int>(Val(Mid(name, 6, 1)));
    const int row = static_cast<int>(Val(Mid(name, 7, 2)));
    const std::string cell = StoreCellName(Left(name, 4), engine.database().NextNumber);
    // The command's own scratch list: a grid the page shows keeps its working copy.
    std::string& list = engine.page().StripCellList[MatrixCellList];
    list = LookStore(engine, cell, "ANY");
    SetCellInList(list, column, row, value);
    WriteStore(engine, cell, list);
}

}  // namespace torvaline
