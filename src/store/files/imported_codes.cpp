// The table of another product's codes with their conditions and new codes, applied once
// after a load, with the one warning.
#include "store/files/imported_codes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/direct_message_box.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

constexpr CodeList importingEditions = "c3 b8 c6";
constexpr char always = '\0';

// Old code, the answer the old code must hold (or always), the letter written in its place
// when there is a condition, and the new code. Only the first rule of an old code is used.
struct CodeRule {
    std::string_view oldCode;
    char condition;
    char letter;
    std::string_view newCode;
};

constexpr std::array<CodeRule, 38> codeRules = {{
    {"AND11AW", always, 0, "AND11A"},  {"AND11AW1", 'A', 'B', "AND11A1"}, {"AND11AW2", always, 0, "AND11A1"},
    {"AND12AW", always, 0, "AND12A"},  {"AND11W", always, 0, "AND11"},    {"AND11X", always, 0, "AND11"},
    {"AND11Y", always, 0, "AND11"},    {"AND12W", always, 0, "AND12"},    {"AND12X", always, 0, "AND12"},
    {"AND12Y", always, 0, "AND12"},    {"AND13W", always, 0, "AND13"},    {"AND13X", always, 0, "AND13"},
    {"AND1250", 'X', 'A', "S1NNNNN1"}, {"_D92A", 'A', 'A', "S1NNNNN2"},   {"_D15X", 'D', 'B', "_D19"},
    {"AND235W", always, 0, "AND235"},  {"AND235ab", 'B', 'B', "AND235d"}, {"AND235ar", 'A', 'B', "AND236A"},
    {"AND235ap", 'B', 'B', "AND285D"}, {"AND235bi", 'A', 'B', "AND235x"}, {"_D15S", 'A', 'A', "_D64A"},
    {"WIN24", always, 0, "ANSIN24"},   {"WIN24A", always, 0, "ANSIN24A"}, {"ANSIN25W", always, 0, "ANSIN25"},
    {"WIN36", always, 0, "ANSIN36"},   {"ANSE3W", always, 0, "ANSE3"},    {"ANSE4W", always, 0, "ANSE4"},
    {"ANSE6W", always, 0, "ANSE6"},    {"ANSG1B", always, 0, "ANSG1"},    {"AND80W", 'N', 'C', "AND80"},
    {"AND80WA", always, 0, "AND80"},   {"AND81WA", always, 0, "AND81"},   {"AND82WA", always, 0, "AND82"},
    {"ANS83WA", always, 0, "AND83"},   {"AND369aj", 'C', 'B', "AND369"},  {"AND880", 'A', 'B', "AND244"},
    {"AND245W", 'A', 'B', "AND245"},   {"AND245W3", 'A', 'A', "AND285D"},
}};

const CodeRule* ruleFor(std::string_view code) {
    const auto found = std::find_if(codeRules.begin(), codeRules.end(),
                                    [&](const CodeRule& rule) { return PadTo(rule.oldCode, 8) == code; });
    return found == codeRules.end() ? nullptr : &*found;
}

}  // namespace

void ConvertImportedAnswerCodes(Engine& engine) {
    if (!CodeIsOneOf(engine.session().CompanyCode, importingEditions)) return;
    AnswerStore& store = engine.store();
    StoreCells& cells = store.cells();
    bool seen = false;
    for (int slot = 1; slot <= cells.StoreSize(); ++slot) {
        const std::string code = cells.Cell(slot).substr(0, 8);
        if (code == std::string(8, ' ')) continue;
        const CodeRule* rule = ruleFor(code);
        if (!rule) continue;
        seen = true;
        if (rule->condition != always) {
            if (store.Look(std::string(rule->oldCode), "ANY") != std::string(1, rule->condition)) continue;
            store.Write(std::string(rule->oldCode), std::string(1, rule->letter));
        }
        cells.SetCode(slot, rule->newCode);
    }
    if (!seen) return;
    ShowBoxDirectly(engine, "Will File Import Warning",
                    "This file is recognised as one first made with another maker's will-drafting product.\r\n"
                    "Some of its data may not be recognised.\r\n"
                    "Extreme care must be taken that the completed questionnaire matches the will content now "
                    "required.",
                    0);
}

}  // namespace torvaline
