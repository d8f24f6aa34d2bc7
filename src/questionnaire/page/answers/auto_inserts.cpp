// updateAutoInserts: every auto-insert field of the rich answers given its named field's
// value, with the first-names, is/are and possessive modifiers applied.
#include "questionnaire/page/answers/auto_inserts.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/rich_answers.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_model.h"
#include "store/cells/answer_store.h"
#include "store/parties/beneficiary_lists.h"

namespace torvaline {

namespace {

// The edition whose "ep" product inserts its estate answers.
constexpr CodeList estateInsertEditions = "a3";
constexpr CodeList estateInsertProducts = "ep";

constexpr int TableSize = 101;  // entries 0 to 100
constexpr int LowerCaseOffset = 50;
constexpr int BeneficiaryNames = 20;

// Drops the first two characters of the stored value, so "xxA" gives "A"; a value of two
// characters or fewer gives an empty string.
std::string answerOf(Engine& engine, const char* code) {
    const std::string value = engine.store().Look(code);
    return value.size() > 2 ? value.substr(2) : std::string();
}

// The field number of a part ("F3" gives 3), plus 50 for a lower-case variable; -1 past
// the table.
int entryOf(const std::string& part, bool lowerCaseVariable) {
    // "F3" gives 3 for an upper-case variable and 53 for a lower-case one, while "F60" in a
    // lower-case variable gives 110 and so -1. Callers must test for -1 before indexing the table.
    const int n = static_cast<int>(Val(Mid(part, 2))) + (lowerCaseVariable ? LowerCaseOffset : 0);
    return n >= 0 && n < TableSize ? n : -1;
}

// Every field of `word` in the text with a "]" after it: the offsets of its "[" and "]".
std::vector<std::pair<std::size_t, std::size_t>> fieldsOf(const std::string& text, std::string_view word) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    // The offsets hold only while the text is unchanged. An opening with no "]" after it ends the
    // search, since no later one could be closed either.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t close = text.find(']', at);
        if (close == std::string::npos) break;
        found.emplace_back(at, close);
    }
    return found;
}

// Turns a name into "his", "her" or "their" by comparing it with stored answers first and the
// beneficiary lists second. The tests run in sequence on the same variable, so their order
// matters; a value that matches nothing comes back as it was.
std::string possessiveOf(Engine& engine, std::string value) {
    const bool firstIsMale = answerOf(engine, "ANSIN11") == "A";
    if (value == answerOf(engine, "ANSIN12")) value = firstIsMale ? "his" : "her";
    if (value == answerOf(engine, "INW")) value = "her";
    if (value == answerOf(engine, "INH")) value = "his";
    // The word here depends on two answers: with ANSIN11 "A" it is "his" when SSEX is "A" and
    // "her" otherwise; with any other ANSIN11 the two swap.
    if (value == answerOf(engine, "ANSIN28")) {
        const bool sameSex = answerOf(engine, "SSEX") == "A";
        value = sameSex ? (firstIsMale ? "his" : "her") : (firstIsMale ? "her" : "his");
    }
    const BeneficiaryLists& lists = engine.store().beneficiaries();
    const auto genderWord = [](const BeneficiaryLists::Row& row) {
        const std::string& gender = row[7];
        return gender == "A" ? std::string("his") : gender == "B" ? std::string("her") : std::string("their");
    };
    // Rows are read from 1, never 0, and both lists are tried at each position, so row 2 of the
    // second list wins over row 3 of the first. The size test lets the lists differ in length.
    for (std::size_t k = 1; k <= BeneficiaryNames; ++k) {
        for (const std::vector<BeneficiaryLists::Row>* list : {&lists.BeneficiaryList1, &lists.BeneficiaryList2}) {
            if (k >= list->size()) continue;
            const BeneficiaryLists::Row& row = (*list)[k];
            if (!row[0].empty() && row[0] == value) return genderWord(row);
        }
    }
    return value;
}

}  // namespace

// Reduces a list of full names to first names: "Ann Smith, Bob Jones and Carl Roy" is brought to
// plain commas, cut at each first blank and joined again as "Ann, Bob and Carl".
std::string FirstNamesOf(const std::string& value) {
    std::string text = Replace(value, " and ", ", ");
    text = Replace(text, ", ", ",");
    std::vector<std::string> names;
    int from = 1;
    // Positions count from 1 and InStr gives 0 when no comma is left. The bound of size + 1 admits
    // the empty piece after a final comma, which is then dropped like other empty pieces.
    while (from <= static_cast<int>(text.size()) + 1) {
        const int comma = InStr(text, ",", from);
        std::string piece = Trim(Mid(text, from, comma == 0 ? -1 : comma - from));
        // Descriptions are not names and stay whole: "your children" would otherwise shrink to
        // "your".
        if (!piece.starts_with("your ") && !piece.starts_with("specified ")) {
            const int blank = InStr(piece, " ");
            if (blank > 0) piece = Left(piece, blank - 1);
        }
        if (!piece.empty()) names.push_back(piece);
        if (comma == 0) break;
        from = comma + 1;
    }
    std::string joined;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) joined += k + 1 == names.size() ? " and " : ", ";
        joined += names[k];
    }
    return joined;
}

// "/IA" judges number by the punctuation of the value: "Ann Smith" gives "is", "Ann Smith and Bob
// Jones" gives "are". "/MF" reads the beneficiary lists, so they must be built before the call.
std::string ApplyAutoInsertModifier(Engine& engine, const std::string& modifier, const std::string& value) {
    if (modifier == "/FN") return FirstNamesOf(value);
    if (modifier == "/IA")
        return value.find(" and ") != std::string::npos || value.find(',') != std::string::npos ? "are" : "is";
    if (modifier == "/MF") return possessiveOf(engine, value);
    return value;
}

void updateAutoInserts(Engine& engine) {
    PageModel& page = engine.page();
    // Counted ahead of the edition and product test, so runs that change nothing are included.
    ++page.Entry.AutoInsertRuns;
    Session& session = engine.session();
    if (!CodeIsOneOf(session.CompanyCode, estateInsertEditions) ||
        !CodeIsOneOf(session.ProductCode, estateInsertProducts))
        return;
    engine.store().beneficiaries().BuildBeneficiaryList();
    // The table calls take no question number, so the loop moves the session's current question
    // and the last line puts it back. A return added inside the loop would leave the session on
    // the wrong question.
    const int kept = session.CurrentQuestion;
    // Shared by all questions of the run and filled as the loop goes: a field draws on lists in
    // its own answer and in earlier questions. An entry not filled yet inserts an empty value.
    std::array<std::string, TableSize> values{};
    const bool writes = PageWritesAllowed(engine);
    for (int q = 1; q <= session.QuestionCount; ++q) {
        session.CurrentQuestion = q;
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "STORENAME";
        std::string option;
        const std::string name = engine.store().AccessStore(slot, op, option) + AccessQuestionTable(engine, 7, "");
        std::string text = engine.store().Look(name, "ANY");
        const bool lower = name.size() > 1 && name[1] >= 'a' && name[1] <= 'z';
        // This pass finishes before any auto-insert field is rewritten, so a field can use a list
        // that stands later in the same answer, and the collected offsets stay valid. When two
        // fields share a number, the later one wins.
        for (std::string_view word : {std::string_view("[INSERT"), std::string_view("[FREETYPE")}) {
            for (const auto& [open, close] : fieldsOf(text, word)) {
                const std::string inside = text.substr(open + 1, close - open - 1);
                const std::string number = GetTildeField(inside, 3);
                if (number.empty()) continue;
                const int n = entryOf(number, lower);
                if (n >= 0) values[static_cast<std::size_t>(n)] = GetTildeField(inside, 5);
            }
        }
        // Each auto-insert field in turn: the text is rewritten after each.
        for (std::size_t at = text.find("[AUTO-INSERT"); at != std::string::npos;
             at = text.find("[AUTO-INSERT", at + 1)) {
            const std::size_t close = text.find(']', at);
            if (close == std::string::npos) break;
            const std::string inside = text.substr(at + 1, close - at - 1);
            const int n = entryOf(GetTildeField(inside, 2), lower);
            if (n < 0) continue;
            // "[AUTO-INSERT" is 12 characters long, so the modifier is the three that follow.
            // Without one, this picks up other text such as "~F3", which leaves the value
            // unchanged.
            const std::string modifier = text.substr(at + 12, 3);
            const std::string value = ApplyAutoInsertModifier(engine, modifier, values[static_cast<std::size_t>(n)]);
            std::size_t fourth = std::string::npos;
            // Finds the fourth "~" of the field; what follows it up to "]" is the old value. A
            // field with fewer than four is left alone.
            for (int k = 0, from = 0; k < 4; ++k) {
                fourth = inside.find('~', static_cast<std::size_t>(from));
                if (fourth == std::string::npos) break;
                from = static_cast<int>(fourth) + 1;
            }
            if (fourth == std::string::npos) continue;
            const std::string field = "[" + inside.substr(0, fourth + 1) + value + "]";
            // Keeps the field through its fourth "~" and swaps the rest: "…~old]" becomes
            // "…~new]". The field still opens at the same offset, so the search from at + 1 moves
            // past it even when the length changes.
            text = text.substr(0, at) + field + text.substr(close + 1);
            if (writes) engine.store().Write(name, text);
        }
    }
    session.CurrentQuestion = kept;
}

}  // namespace torvaline
