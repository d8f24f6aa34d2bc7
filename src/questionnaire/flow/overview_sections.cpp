// The overview entries added as the walk enters a section, their titles taken from the
// section table or the built-in prefixes by edition, and the list trimmed.
#include "questionnaire/flow/overview_sections.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/section_table.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose "sq" product takes its sections from the table.
constexpr CodeList sqSectionEditions = "j9";

constexpr int PositionWidth = 5;
constexpr int CodeWidth = 5;

// Editions and products whose section titles come from the section table alone.
constexpr CodeList SectionTableOnlyEditions = "d2 b1";
constexpr CodeList DefaultProductOnlyEditions = "a2 a1";
constexpr CodeList LanguageTermEditions = "c1";

// A built-in title: labels beginning with `prefix` (and none of `except`) get `title` and
// `code`; a rule that stops ends the search, the others let a later rule replace them.
struct TitleRule {
    std::string_view prefix;
    std::string_view except;  // prefixes, blank-separated, that this rule leaves alone
    std::string_view title;
    std::string_view code;
    bool stops;
};

// The titles every will product falls back on, tried in order.
constexpr TitleRule WillTitles[] = {
    {"QU", "", "Written Questionnaire", "11004", false},
    {"MW", "", "Mirror Will", "11004", false},
    {"IT", "", "Inheritance Tax", "00116", false},
    {"MS", "", "Marital Status", "01114", false},
    {"OC", "", "Occupation", "01021", false},
    {"SW", "", "Standard Will Format", "10112", false},
    {"CA", "", "Capacity", "01114", false},
    {"SD", "", "Status", "01021", false},
    {"AD", "", "Address/Occupation", "00124", false},
    {"WT", "", "Will Type", "10018", false},
    {"LW", "", "Will Operation", "01114", false},
    {"PI", "", "Process Information", "11114", false},
    {"AS", "", "Assets", "01014", false},
    {"T", "TP", "Trusteeship", "01021", false},
    {"CI", "", "Client Identification", "00114", false},
    {"I", "IT", "Introduction", "10109", false},
    {"CD", "", "Preliminary Details", "00116", false},
    {"E", "EM EZ", "Executorship", "10010", false},
    {"F", "", "Funeral", "11004", false},
    {"PF", "", "Group and Pension Funds", "10117", false},
    {"AQ", "", "Assets", "01100", true},
    {"G", "", "Guardianship", "01005", false},
    {"LQ", "", "End of Questionnaire", "00111", false},
    {"TP", "", "Administrative Provisions", "11107", false},
    {"D", "", "Distribution", "01106", false},
    {"J", "", "Distribution", "01106", false},
    {"*", "", "Distribution", "01106", false},
    {"#", "", "Distribution", "01106", false},
    {"DP", "", "Document Preference", "11020", false},
    {"NA", "", "Correspondence Narrative", "11012", false},
    {"BD", "", "Branch/Advisor Details", "00111", false},
    {"FN", "", "Note ", "10018", false},
    {"S", "SW SD SE SY", "Signature", "00111", false},
    {"AC", "", "Additional Information", "10104", false},
    {"CO", "", "Confidentiality", "11104", false},
    {"JA", "", "Joint Will Verification", "01100", true},
    {"JF", "", "Joint Will Verification", "01100", true},
    {"JT", "", "Joint Will Verification", "01100", true},
    {"JO", "", "Joint Will Verification", "01100", true},
    {"OW", "", "Document Ownership", "10117", true},
};

bool beginsWithAny(const std::string& label, std::string_view prefixes) {
    std::size_t at = 0;
    while (at < prefixes.size()) {
        std::size_t end = prefixes.find(' ', at);
        if (end == std::string_view::npos) end = prefixes.size();
        if (label.starts_with(prefixes.substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}

std::string translated(Engine& engine, const std::string& code, const std::string& title) {
    return code + TranslateQuestionPhrase(engine, title);
}

// A section-table entry: its code and its translated title.
std::string fromSectionEntry(Engine& engine, const std::string& entry) {
    return translated(engine, Left(entry, CodeWidth), Mid(entry, CodeWidth + 1));
}

std::optional<std::string> builtInTitle(Engine& engine, const std::string& label) {
    std::optional<std::string> text;
    for (const TitleRule& rule : WillTitles) {
        if (!label.starts_with(rule.prefix) || (!rule.except.empty() && beginsWithAny(label, rule.except))) continue;
        text = translated(engine, std::string(rule.code), std::string(rule.title));
        if (rule.stops) break;
    }
    return text;
}

// Products whose sections only the section table names.
bool sectionTableDecidesFor(const Session& session) {
    if (CodeIsOneOf(session.CompanyCode, SectionTableOnlyEditions)) return true;
    if (CodeIsOneOf(session.ProductCode, SystemParameterProducts) &&
        !CodeIsOneOf(session.CompanyCode, sqSectionEditions))
        return false;
    return !IsWillProduct(session) || (CodeIsOneOf(session.CompanyCode, DefaultProductOnlyEditions) &&
                                       session.ProductCode != GetDefaultProductCode(session));
}

// The same, kept for the edition and product it was worked out for: the walk asks for every
// question it enters, and the answer follows from the two codes alone.
bool sectionTableDecides(const Session& session) {
    struct Kept {
        std::string edition;
        std::string product;
        bool decides = false;
    };
    thread_local std::optional<Kept> kept;
    if (!kept || kept->edition != session.CompanyCode || kept->product != session.ProductCode)
        kept = Kept{session.CompanyCode, session.ProductCode, sectionTableDecidesFor(session)};
    return kept->decides;
}

}  // namespace

std::string SectionTextFor(Engine& engine, const std::string& label, const std::string& kept) {
    const std::string entry = engine.sectionTable().LoadSectionTable(label);
    if (!entry.empty()) return fromSectionEntry(engine, entry);
    if (sectionTableDecides(engine.session())) return kept;
    return builtInTitle(engine, label).value_or(kept);
}

void TrimOverviewList(Engine& engine, int base) {
    QuestionFlow& flow = engine.flow();
    int kept = 0;
    while (kept < QuestionFlow::OverviewSize) {
        const std::string& entry = flow.OverviewList[kept + 1];
        if (entry.empty() || Val(Left(entry, PositionWidth)) > base) break;
        ++kept;
    }
    for (int k = kept + 1; k <= QuestionFlow::OverviewSize; ++k) flow.OverviewList[k].clear();
    flow.OverviewCount = kept + 1;
}

int SectionFirstQuestion(Engine& engine, int question) {
    const QuestionFlow& flow = engine.flow();
    int first = 0;
    for (int k = 1; k < flow.OverviewCount && k <= QuestionFlow::OverviewSize; ++k) {
        const int start = static_cast<int>(Val(Left(flow.OverviewList[k], PositionWidth)));
        if (start >= 1 && start <= question) first = std::max(first, start);
    }
    return first == 0 ? question : first;
}

void AddOverviewEntry(Engine& engine, const std::string& label, std::string& sectionText) {
    const Session& session = engine.session();
    sectionText = SectionTextFor(engine, label, sectionText);
    if (engine.store().PersonView == 2) sectionText += "*";
    if (CodeIsOneOf(session.CompanyCode, LanguageTermEditions) || session.CompanyType == "council")
        sectionText = engine.listNames().SubstituteLanguageTerms(sectionText);

    QuestionFlow& flow = engine.flow();
    // Entry 0 is unused and entries 1 to OverviewCount - 1 are the sections so far.
    assert(flow.OverviewCount >= 0 && flow.OverviewCount <= QuestionFlow::OverviewSize + 1);
    const bool listEmpty = flow.OverviewCount <= 1;
    if (!listEmpty) {
        for (int k = 1; k < flow.OverviewCount; ++k) {
            const std::string_view entry = flow.OverviewList[k];
            const std::string_view text =
                entry.size() > PositionWidth ? entry.substr(PositionWidth) : std::string_view();
            if (text == sectionText) return;
        }
        if (InStr(sectionText, "REMOVE") > 0 || Trim(label) == "PREEND") return;
    }
    // The list holds 50 sections; a questionnaire with more shows the first 50.
    if (flow.OverviewCount > QuestionFlow::OverviewSize) return;
    std::string position = WholeNumberText(session.CurrentQuestion);
    position.resize(PositionWidth, ' ');
    flow.OverviewList[flow.OverviewCount++] = Left(position, PositionWidth) + sectionText;
}

}  // namespace torvaline
