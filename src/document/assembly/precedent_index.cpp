// The precedent index set up from the knowledge base, a precedent located by label, its
// conditions read by language, and the precedent test run over its ranges.
#include "document/assembly/precedent_index.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "foundation/kb/kb_file.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "store/parties/group_names.h"

namespace torvaline {

namespace {

constexpr int Index1Record = 11;
constexpr int Index2Record = 15;
constexpr int EntrySize = 18;
constexpr int MajorStep = 400;

constexpr std::array<std::string_view, 15> StarGroupCodes = {"NRBST", "AND235", "AND369", "AND535", "AND635",
                                                             "_D287", "_D387",  "_D787",  "_D19",   "_D96",
                                                             "D635Z", "DA635Z", "DB635Z", "_D950",  "_D141B"};
constexpr std::array<std::string_view, 20> HashGroupCodes = {
    "_D136",  "_D69",  "AND239X", "AND539X", "AND639X", "_D319X", "_D330X", "_D287",  "_D787",  "_D19",
    "_D287C", "_D327", "_D20A",   "_D794",   "_CHRIS",  "_CHRIT", "CHRIT1", "CHRIT2", "CHRIT3", "CHRIT4"};

std::string Padded(const std::string& text, int width) { return Left(text + Space(width), width); }

bool InTable(const auto& table, const std::string& variable) {
    for (std::string_view code : table)
        if (Padded(std::string(code), 8) == variable) return true;
    return false;
}

bool IsHashGroupCode(const std::string& variable) {
    if (InTable(HashGroupCodes, variable)) return true;
    if (variable == "CHRIT5  " || variable == "CHRIT6  ") return true;
    return variable[0] >= '1' && variable[0] <= '9' && Mid(variable, 2) == "CF     ";
}

bool StartsWithAny(const std::string& text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes)
        if (text.starts_with(prefix)) return true;
    return false;
}

std::string WithoutStatus(std::string value) {
    if (value.starts_with(">")) value = Mid(value, 3);
    return value;
}

}  // namespace

int& InstanceBase(Engine& engine) { return engine.store().groups().GroupInstance; }
int& InstanceDigit(Engine& engine) { return engine.store().groups().PartCounter; }
bool& SectionAdvanceFlag(Engine& engine) { return engine.store().groups().LayerMark; }

void PrecedentIndex::ReportFault(const std::string& text) {
    engine_.messages().ShowMessage("Precedent Error", text, 48);
}

void PrecedentIndex::SetUp() {
    KbFile& kb = engine_.kbFile();
    const std::string name1 = kb.MakeKbFileName("pidx1", "p");
    const std::string name2 = kb.MakeKbFileName("pidx2", "p");
    const std::optional<std::string> index1 = kb.ReadKbMember(name1);
    const std::optional<std::string> index2 = kb.ReadKbMember(name2);
    if (!index1 || !index2) {
        // A product without precedents has none: nothing of the last product stays.
        IndexText.clear();
        AttributeText.clear();
        ConditionCache.clear();
        FoundPosition = 0;
        return;
    }
    const int count = static_cast<int>(index1->size() / Index1Record);
    const int count2 = static_cast<int>(index2->size() / Index2Record);
    if (index1->size() % Index1Record != 3 && !index1->empty())
        ReportFault("The precedent index " + name1 + " is not a whole number of " + std::to_string(Index1Record) +
                    "-character records and its closing offset; the document may NOT be correct or complete");
    if (count2 < count)
        ReportFault("The precedent index " + name2 + " describes " + std::to_string(count2) + " precedents and " +
                    name1 + " " + std::to_string(count) + "; the document may NOT be correct or complete");
    std::string cells;
    std::string attributes;
    cells.reserve(static_cast<std::size_t>(count + 1) * CellSize);
    for (int i = 0; i < count; ++i) {
        const std::string record2 = Mid(*index2, i * Index2Record + 1, Index2Record);
        cells += Mid(*index1, i * Index1Record + 1, Index1Record) + Padded(Left(record2, 11), 11);
        attributes += Padded(Mid(record2, 12, 4), 4);
    }
    cells += Padded(Mid(*index1, count * Index1Record + 1, 3), 3) + String(8, '-') +
             Padded(Mid(*index2, count * Index2Record + 1, 3), 3) + String(8, '-');
    IndexText = std::move(cells);
    AttributeText = std::move(attributes);
    FoundPosition = 0;
    ReadParagraphCondition(0, 0);
}

std::string PrecedentIndex::ReadParagraphCondition(std::int32_t start, std::int32_t end) {
    if (start == 0 && end == 0) {
        KbFile& kb = engine_.kbFile();
        if (std::optional<std::string> member = kb.ReadKbMember(kb.MakeKbFileName("pcond", "p")))
            ConditionCache = std::move(*member);
        else
            ConditionCache.clear();
        return {};
    }
    if (start < 0 || end < start || static_cast<std::size_t>(end) > ConditionCache.size()) {
        engine_.messages().ShowMessage(
            "Read Error",
            "Error: the conditions run past the end of the member\r\n\r\nAn error has occured when reading "
            "precedent condition file: " +
                engine_.kbFile().MakeKbFileName("pcond", "p") + "\r\n\r\nYour document may NOT be correct or complete",
            0);
        return {};
    }
    return ConditionCache.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string PrecedentIndex::LocatePrecedent(const std::string& label, int mode, int entry) {
    if (label == "INIT") {
        SetUp();
        return {};
    }
    if (mode == 10) return FoundPosition > 0 ? Mid(IndexText, FoundPosition + 11, 8) : std::string();
    if (entry >= 1) return Mid(IndexText, (entry - 1) * CellSize + 4, 8);
    if (mode >= 11 && mode <= 15) {
        if (FoundPosition < 1) return {};
        const int cell = FoundPosition - 3;  // 1-based start of the found cell
        switch (mode) {
            case 11: return Mid(IndexText, cell, 3);
            case 12: return Mid(IndexText, cell + CellSize, 3);
            case 13: return Mid(IndexText, cell + 11, 3);
            case 14: return Mid(IndexText, cell + CellSize + 11, 3);
            default: return Mid(AttributeText, (cell - 1) / CellSize * 4 + 1, 4);
        }
    }
    // Lookup: a label counts only at character 4 of a cell.
    const std::string wanted = Padded(label, 8);
    const int cells = PrecedentCount();
    int found = 0;
    for (int k = 0; k < cells; ++k) {
        if (IndexText.compare(static_cast<std::size_t>(k) * CellSize + 3, 8, wanted) == 0) {
            found = k + 1;
            break;
        }
    }
    if (found == 0) return "No Question Location";
    FoundPosition = (found - 1) * CellSize + 4;
    if (mode == 1) return std::to_string(found);
    return RunTest(found);
}

// Language markers: an entry whose first character is a digit 1-9 followed by "----".
std::string PrecedentIndex::ConditionsOfLanguage(const std::string& conditions) const {
    const int language = GetLanguageNumber(engine_);
    const auto markerAt = [&](std::size_t at) {
        return conditions[at] >= '1' && conditions[at] <= '9' && conditions.compare(at + 1, 4, "----") == 0;
    };
    std::size_t begin = 0;
    bool ownFound = false;
    for (std::size_t at = 0; at + 5 <= conditions.size(); at += EntrySize)
        if (markerAt(at) && conditions[at] - '0' == language) {
            begin = at + 2 * EntrySize;
            ownFound = true;
            break;
        }
    std::size_t end = conditions.size();
    for (std::size_t at = ownFound ? begin : 0; at + 5 <= conditions.size(); at += EntrySize)
        if (markerAt(at) && conditions[at] - '0' > language) {
            end = at;
            break;
        }
    if (begin >= end) return {};
    return conditions.substr(begin, end - begin);
}

std::string PrecedentIndex::RunTest(int found) {
    const std::string cell = Mid(IndexText, (found - 1) * CellSize + 1, CellSize);
    const std::string label = Mid(cell, 4, 8);
    const std::int32_t start = DecodeNumber3(Left(cell, 3));
    const std::int32_t closing = DecodeNumber3(Mid(IndexText, found * CellSize + 1, 3));
    std::string conditions;
    if (start != 0 || closing != 0) conditions = ReadParagraphCondition(start, closing);
    conditions = ConditionsOfLanguage(conditions);

    SectionAdvanceFlag(engine_) = true;
    bool running = false;
    bool entryResult = false;
    std::string combinator;
    AnswerStore& store = engine_.store();
    const int base = InstanceBase(engine_);
    for (std::size_t at = 0; at + 1 <= conditions.size(); at += EntrySize) {
        const std::string entry = Padded(conditions.substr(at, EntrySize), EntrySize);
        const char type = entry[0];
        std::string variable = Mid(entry, 2, 8);
        const std::string op = Mid(entry, 10, 1);
        const std::string field = Mid(entry, 11, 8);
        if (type == '*' || type == '#') {
            entryResult = false;
            running = false;
            combinator.clear();
        }
        if (type == 'G') {
            if (running) return "GOTO" + variable;
            continue;
        }
        if (type == '&') combinator = "and";
        if (type == 'o') combinator = "or";
        if (InTable(StarGroupCodes, variable)) StarGroupName = variable;
        if (IsHashGroupCode(variable)) HashGroupName = variable;
        if (variable.starts_with("FTNOTE")) FootnoteLabel = variable;
        if (variable == "JTON    ") JtSwitch = 1;
        if (variable == "JTOFF   ") JtSwitch = 0;
        if (variable == "STON    ") StSwitch = 2;
        if (variable == "STOFF   ") StSwitch = 0;
        if (variable.starts_with("*"))
            variable = Padded(Trim(StarGroupName) + Mid(variable, 2, 7), 8);
        else if (variable.starts_with("#"))
            variable = Padded(Trim(HashGroupName) + Mid(variable, 2, 7), 8);

        const auto instanceOf = [&](const std::string& code, bool exception) {
            const int digit = code.starts_with("_D777") ? 11 : InstanceDigit(engine_);
            int instance = StartsWithAny(code, {"_D7", "_D8", "_D9"}) ? base + digit : base;
            const int span = engine_.page().BufferLimit;
            if (exception && code == "_D860   " && span > 0 && (base % span) / MajorStep == 2) instance = base;
            return instance;
        };
        const std::string stored = WithoutStatus(store.Look(variable + EncodeNumber2(instanceOf(variable, true))));

        // The comparison value: cut at its first blank; a quoted literal, a variable or the value.
        const int blank = InStr(field, " ");
        const std::string cut = blank > 0 ? Left(field, blank - 1) : field;
        std::string value;
        bool fromStore = false;
        const bool said = cut == "said" || cut == "rsaid";
        if (cut.starts_with("\"")) {
            const int quote = InStr(cut, "\"", 2);
            value = quote > 0 ? Mid(cut, 2, quote - 2) : Mid(cut, 2);
        } else if (cut.size() > 1 && static_cast<unsigned char>(cut[0]) >= 'A' && !said && cut != "gsaid") {
            const std::string code = Padded(cut, 8);
            value = store.Look(code + EncodeNumber2(instanceOf(code, false)));
            fromStore = true;
        } else {
            value = cut;
        }
        if (cut == "gsaid" && stored.empty()) continue;
        std::string compared = stored;
        if (said) {
            // The store's said-search on the entry's cell, compared as "1" under the operator.
            std::string name = variable + EncodeNumber2(instanceOf(variable, true));
            std::string searchOp = cut == "said" ? "SAID" : "RSAID";
            std::string option;
            value = store.AccessStore(name, searchOp, option);
            compared = "1";
        }
        if (value.starts_with(">")) value = Mid(value, 3);
        if (op != "=") {
            compared = Replace(compared, "_", " ");
            value = Replace(value, "_", " ");
        }
        const auto search = [&](const char* word) {
            std::string name = variable;
            std::string searchOp = word;
            std::string option = value;
            return Val(store.AccessStore(name, searchOp, option)) != 0;
        };
        bool known = true;
        if (op == "=")
            entryResult = value == compared && !(fromStore && value.empty() && compared.empty());
        else if (op == ">")
            entryResult = Val(compared) > Val(value);
        else if (op == "<")
            entryResult = Val(compared) < Val(value);
        else if (op == "N")
            entryResult = value != compared;
        else if (op == "!") {
            if (!value.empty()) entryResult = InStr(compared, value) == 0;
        } else if (op == "?")
            entryResult = InStr(compared, value) != 0;
        else if (op == "E")
            entryResult = search("EVER");
        else if (op == "I")
            entryResult = search("ECONT");
        else if (op == "D")
            entryResult = search("NEVER");
        else if (op == "F")
            entryResult = search("NOTEVER");
        else if (op == "C")
            entryResult = search("NOTNEVER");
        else
            known = false;
        (void)known;
        if (combinator == "or")
            running = running || entryResult;
        else if (combinator == "and")
            running = running && entryResult;
        else
            running = entryResult;
        combinator.clear();
    }
    if (!running) return "ADDIN" + label;
    return {};
}

}  // namespace torvaline
