// Address values and blocks built from the ADD and WADD line cells: lines joined by each
// edition's form, the recipient checked, and placeholders and the postcode's state filled in.
#include "store/parties/address_blocks.h"

#include <array>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/activity_list.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_searches.h"
#include "store/cells/store_support.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

// The edition whose address lines are joined by " && ".
constexpr CodeList joinedLineEditions = "a3";
// The edition whose address placeholders are expanded.
constexpr CodeList placeholderAddressEditions = "e6";

// Editions whose postcode joins the address when given.
constexpr CodeList postcodeGivenEditions = "c8";
// Editions whose addresses end with the state of the postcode.
constexpr CodeList stateAddressEditions = "a6";

constexpr int lineCount = 9;  // lines A to I
// Editions whose postcodes are kept whole, blanks made "_" (d11 is an edition of three
// characters, never d1).
constexpr CodeList postcodeUnderscoreEditions = "c3 b8 d4 c6 d11 d3 b7 c1 c7 b9";
constexpr CodeList lineFormRebuiltEditions = FirstGroupOwnEditions;
// Products whose address blocks follow the ADD scheme rather than WADD.
constexpr CodeList addSchemeProducts = "lp";

struct PostcodeState {
    int first;
    int last;
    std::string_view state;
};
constexpr std::array<PostcodeState, 11> postcodeStates = {{
    {2000, 2599, "NEW SOUTH WALES"},
    {2600, 2617, "AUSTRALIAN CAPITAL TERRITORY"},
    {2618, 2899, "NEW SOUTH WALES"},
    {2900, 2914, "AUSTRALIAN CAPITAL TERRITORY"},
    {2915, 2999, "NOT IN USE"},
    {3000, 3998, "VICTORIA"},
    {4000, 4998, "QUEENSLAND"},
    {5000, 5998, "SOUTH AUSTRALIA"},
    {6000, 6998, "WESTERN AUSTRALIA"},
    {7000, 7998, "TASMANIA"},
    {8000, 8998, "NORTHERN TERRITORY"},
}};

// The two naming schemes: the codes of a set's lines, recipient and question share the
// set identifier after their scheme word.
struct Scheme {
    std::string word;  // "ADD" or "WADD"
    int identifierStart;
    int identifierLength;

    std::string code(char part, const std::string& identifier) const { return word + part + identifier; }
    std::string identifierOf(const std::string& cell) const { return Mid(cell, identifierStart, identifierLength); }
};
const Scheme addScheme{"ADD", 5, 4};
const Scheme waddScheme{"WADD", 6, 3};

std::string collapseDoubleBlanks(std::string text) { return Replace(text, "  ", " "); }

// A recipient's name as stored matches a name when its "_" read as blanks and its double
// blanks made single, it is the same text, status prefix included.
bool sameRecipient(const std::string& stored, const std::string& name) {
    return collapseDoubleBlanks(Replace(stored, "_", " ")) == name;
}

// The value of a stored code read from its cell (the recipient codes begin "ADDR", which
// AccessStore answers with the whole address), or "" when the code is not stored or, for a
// routed read, its question is off the route.
std::string storedValue(Engine& engine, const std::string& code, bool routed) {
    const StoreCells& cells = engine.store().cells();
    const int at = cells.Find(PadTo(code, 8));
    if (at == 0) return {};
    if (routed && !CellOnRoute(engine, at)) return {};
    return cells.Value(StoreCells::SlotOfPosition(at));
}

// Calls `visit(position)` for each cell beginning with `prefix`, in store order.
template <typename Visit>
void eachCellStarting(const StoreCells& cells, const std::string& prefix, Visit visit) {
    for (int at = cells.Find(prefix); at > 0; at = cells.Find(prefix, at + StoreCells::CellWidth)) visit(at);
}

std::string joinedWithBlanks(const std::array<std::string, lineCount>& lines, int count) {
    std::string text;
    for (int line = 0; line < count; ++line) text += (line == 0 ? "" : " ") + lines[static_cast<std::size_t>(line)];
    return text;
}

void appendIfAny(std::string& text, std::string_view separator, const std::string& line) {
    if (!line.empty()) text += std::string(separator) + line;
}

std::string lineForm(const Session& session, const std::array<std::string, lineCount>& l) {
    const std::string& edition = session.CompanyCode;
    std::string text = ">A" + l[0];
    if (l[0].empty()) {
        text += l[1];
    } else {
        appendIfAny(text, " && ", l[1]);
    }
    if (CodeIsOneOf(edition, lineFormRebuiltEditions)) {
        std::string rebuilt = l[0];
        if (!l[1].empty()) {
            if (!rebuilt.empty()) rebuilt += " && ";
            rebuilt += l[1] + " ";
            rebuilt += l[2];
        } else if (!l[2].empty()) {
            if (!rebuilt.empty()) rebuilt += " && ";
            rebuilt += l[2];
        }
        if (!rebuilt.empty()) rebuilt += " &&";
        for (int line = 3; line <= 5; ++line) appendIfAny(rebuilt, " ", l[static_cast<std::size_t>(line)]);
        text = ">A" + rebuilt;
    } else if (CodeIsOneOf(edition, joinedLineEditions)) {
        text += " && ";
        for (int line = 2; line <= 5; ++line) appendIfAny(text, " ", l[static_cast<std::size_t>(line)]);
    } else {
        for (int line = 2; line <= 5; ++line) appendIfAny(text, " && ", l[static_cast<std::size_t>(line)]);
    }
    appendIfAny(text, " && ", l[6]);
    appendIfAny(text, " && ", l[7]);
    return text;
}

}  // namespace

std::string StateFromPostcode(std::string_view postcode) {
    const std::string text = Trim(postcode);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    const double number = Val(text);
    for (const PostcodeState& row : postcodeStates)
        if (number >= row.first && number <= row.last) return std::string(row.state);
    return {};
}

std::string BuildAddressValue(Engine& engine, const std::string& name, const std::string& op,
                              const std::string& option) {
    const Session& session = engine.session();
    const bool wadd = name.starts_with("WADD");
    const std::string identifier = wadd ? Mid(name, 6, 5) : Mid(name, 5, 4);
    const std::string word = wadd ? "WADD" : "ADD";

    std::array<std::string, lineCount> lines;
    for (int line = 0; line < lineCount; ++line) {
        std::string code = word + static_cast<char>('A' + line) + identifier;
        std::string lineOp = op;
        std::string lineOption = option;
        const std::string value = engine.store().AccessStore(code, lineOp, lineOption);
        lines[static_cast<std::size_t>(line)] = BlankUnansweredMarker(RTrim(Mid(value, 3)));
    }
    std::string& postcode = lines[5];
    if (CodeIsOneOf(session.CompanyCode, postcodeUnderscoreEditions) ||
        (CodeIsOneOf(session.CompanyCode, postcodeGivenEditions) && !postcode.empty()) || IsSecondGroupEdition(session))
        postcode = Replace(postcode, " ", "_");

    const bool lineShaped = name.starts_with("ADDX") || name.starts_with("WADDX");
    if (lineShaped && IsPowerOfAttorneyActivity(engine)) {
        std::string text = ">A";
        for (int line = 0; line <= 2; ++line)
            if (!lines[static_cast<std::size_t>(line)].empty()) text += lines[static_cast<std::size_t>(line)] + "\r\n";
        if (!lines[3].empty()) text += lines[3] + " ";
        return RTrim(text + lines[4]);
    }
    if (CodeIsOneOf(session.CompanyCode, stateAddressEditions))
        return RTrim(">A" + joinedWithBlanks(lines, 5) + " " + StateFromPostcode(lines[5]));

    std::string text;
    if (lineShaped) {
        text = lineForm(session, lines);
    } else {
        text = collapseDoubleBlanks(collapseDoubleBlanks(RTrim(">A" + joinedWithBlanks(lines, lineCount))));
    }
    if (name.starts_with("ADDR") && text == ">A") return ">A" + std::string(UnansweredMarker);
    return text;
}

void BuildAddressBlock(Engine& engine) {
    const Scheme& scheme = CodeIsOneOf(engine.session().ProductCode, addSchemeProducts) ? addScheme : waddScheme;
    AnswerStore& store = engine.store();
    const StoreCells& cells = store.cells();

    eachCellStarting(cells, scheme.word + "Q", [&](int questionAt) {
        const std::string questionCell = cells.Cell(StoreCells::SlotOfPosition(questionAt));
        const std::string person = store.Look(questionCell);
        const std::string target = scheme.identifierOf(questionCell);

        std::string source;
        bool found = false;
        eachCellStarting(cells, scheme.word + "A", [&](int lineAt) {
            if (found) return;
            const std::string identifier = scheme.identifierOf(cells.Cell(StoreCells::SlotOfPosition(lineAt)));
            if (!sameRecipient(storedValue(engine, scheme.code('R', identifier), true), person)) return;
            if (!CellOnRoute(engine, lineAt)) return;
            source = identifier;
            found = true;
        });
        if (!found) return;

        const int targetAt = cells.Find(PadTo(scheme.code('A', target), 8));
        if (targetAt == 0 || CellOnRoute(engine, targetAt)) return;
        for (char line = 'A'; line <= 'F'; ++line)
            store.Write(scheme.code(line, target), store.Look(scheme.code(line, source)));
    });
}

std::string IsAddressRecipientGiven(Engine& engine, const std::string& name, const std::string& value) {
    const StoreCells& cells = engine.store().cells();
    std::string prefix = "ADDA";
    for (int at = cells.Find(prefix); at > 0; at = cells.Find(prefix, at + StoreCells::CellWidth)) {
        const std::string cell = cells.Cell(StoreCells::SlotOfPosition(at));
        const bool wadd = cell.starts_with("WADDA");
        const std::string recipient = wadd ? "WADDR" + cell.substr(5, 3) : "ADDR" + cell.substr(4, 4);
        if (sameRecipient(storedValue(engine, recipient, false), value) && CellOnRoute(engine, at)) return "1";
        if (!name.starts_with("ADDQ")) prefix = "WADDA";
    }
    return "0";
}

void ExpandAddressPlaceholders(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, placeholderAddressEditions)) return;
    QuestionWalk walk(engine);
    walk.moveTo(engine.session().QuestionCount);
    AnswerStore& store = engine.store();
    const std::string wife = Trim(Mid(store.Look("INW"), 3));
    const std::string husband = Trim(Mid(store.Look("INH"), 3));
    const std::string address = Mid(store.Look("ADDR1"), 3);

    std::string name = !husband.empty() ? husband : wife;
    const std::string tag = !husband.empty() ? "{INH}" : "{INW}";
    if (name.empty() || address.empty() || InStr(address, "?.") > 0) return;

    // The tag goes before every word.
    auto tagged = [](const std::string& text, const std::string& wordTag) {
        std::string out = wordTag;
        for (std::size_t at = 0; at < text.size(); ++at) {
            out += text[at];
            if (text[at] == ' ' && at + 1 < text.size()) out += wordTag;
        }
        return out;
    };
    const std::string taggedName = tagged(name, tag);
    const std::string taggedAddress = tagged(collapseDoubleBlanks(address), "{ADDA1}");

    // The address follows the name; the text after the name goes on after the address.
    // Column 2 of the build table: the built texts.
    auto& rows = engine.document().tables().Build;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        std::string& text = rows[row][2];
        const int at = InStr(text, taggedName);
        if (at == 0) continue;
        const int end = at + static_cast<int>(taggedName.size());
        text = Left(text, end - 1) + " of " + taggedAddress + Mid(text, end);
        return;
    }
}

}  // namespace torvaline
