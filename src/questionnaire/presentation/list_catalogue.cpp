// ListNameCatalogue: a readable list caption turned into its list code, by the catalogue of
// named lists and the defined list and action forms.
#include "questionnaire/presentation/list_catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"

namespace torvaline {

namespace {

// One caption and its code. Both views point at string literals, so they stay valid for the whole
// run.
struct BuiltInList {
    std::string_view caption;
    std::string_view code;  // 14 characters
};

// Captions are matched whole and case by case. Each code is "LIST", two digits and a name filled
// with blanks to eight characters; the grid's list buttons read the digits and the name by
// position.
constexpr std::array<BuiltInList, 15> BuiltInLists{{
    {"List of MONEY", "LIST00MONEY   "},
    {"List of VALUES1", "LIST00VALUE   "},
    {"List of VALUES2", "LIST00VALUE1  "},
    {"List of KIN", "LIST01KIN     "},
    {"List of RELATIONSHIPS", "LIST01RELATE  "},
    {"List of PERSONS1", "LIST02SPECIAL "},
    {"List of PERSONS2", "LIST02SPECIAL2"},
    {"List of NAMES", "LIST02SPECIAL1"},
    {"List of ADDRESSES", "LIST03SPECIAL3"},
    {"List of FRACTIONS", "LIST04FRACT   "},
    {"List of OFFICERS", "LIST05SPECIAL4"},
    {"List of ADVISORS", "LIST05SPECIAL5"},
    {"List of CREDIT CARDS", "LIST06CREDIT  "},
    {"INFORMATION", "LIST09SPECIAL6"},
    {"List of CHARITIES", "LIST10SPECIAL6"},
}};
// A code with a missing or extra blank stops the build here.
static_assert(std::ranges::all_of(BuiltInLists, [](const BuiltInList& row) { return row.code.size() == 14; }));

// Lists the client fills in himself: they leave a will question open.
constexpr std::array<std::string_view, 6> OpenListMarks{"SPECIAL1", "SPECIAL6",     "SPECIAL3",
                                                        "SPELL",    "LIST15DELETE", "LIST01TOW"};
// Editions whose bank and share account lists are of kind 7.
constexpr CodeList AccountListEditions = "b2 a7";

// The name starts at character 17, after "Defined List of" and a blank. "Defined List of MAP12"
// gives "DLIST17MAP12" without a lookup.
std::string definedListCode(Engine& engine, const std::string& text) {
    if (Mid(text, 17, 3) == "MAP") return "DLIST17" + Mid(text, 17, 5);
    const std::string name = RTrim(Mid(text, 17));
    KbLists& lists = engine.kbLists();
    // The result is left in the shared lists object, so its kind, title and items are read before
    // anything else looks up a list.
    lists.GetKbList(name, 1);
    const bool reference = Mid(text, 17, 1) == "/";
    int kind = lists.KbListKind;
    if (!reference && CodeIsOneOf(engine.session().CompanyCode, AccountListEditions) &&
        (name.starts_with("BNKACC") || name.starts_with("SHARAC")))
        kind = 7;
    // The title is cut or filled to exactly 30 characters, so after a one-digit kind the items
    // begin at character 37. A name starting with "/" also gets a closing \xFF.
    std::string code = "DLIST" + std::to_string(kind) + Left(lists.KbListTitle + Space(30), 30) + lists.KbListItems;
    if (reference) code += '\xFF';
    return code;
}

std::string catalogueCode(Engine& engine, const std::string& text) {
    if (text.starts_with("Defined List of")) return definedListCode(engine, text);
    // Tested before the general action prefix, which would match it too. "Defined Action OLADD5"
    // gives "DLIST11OLADD5", other actions get "DLIST16".
    if (text.starts_with("Defined Action OLADD")) return "DLIST11" + Mid(text, 16);
    if (text.starts_with("Defined Action ")) return "DLIST16" + Mid(text, 16);
    if (text.starts_with("Defined Calculation")) return "DLIST14CALC";
    for (const BuiltInList& row : BuiltInLists)
        if (text == row.caption) return std::string(row.code);
    return text;
}

}  // namespace

// Besides returning the code, this may lock the question; it never unlocks one. "List of KIN"
// holds no open mark and locks, while "List of NAMES" gives "LIST02SPECIAL1" and stays open.
std::string ListNameCatalogue(Engine& engine, const std::string& itemText) {
    const std::string code = catalogueCode(engine, LTrim(itemText));
    const bool isList = code.starts_with("LIST") || code.starts_with("DLIST");
    if (isList && engine.company().EditionRulesActive && IsWillProduct(engine.session())) {
        bool open = false;
        for (std::string_view mark : OpenListMarks) open = open || InStr(code, mark) > 0;
        if (!open) engine.presentation().QuestionLocked = 1;
    }
    return code;
}

}  // namespace torvaline
