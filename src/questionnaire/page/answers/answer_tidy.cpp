// TidyAnswerText: trailing blanks off, inner runs collapsed unless the edition keeps them.
#include "questionnaire/page/answers/answer_tidy.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"

namespace torvaline {

namespace {

constexpr std::array<std::string_view, 5> AddressFields = {"ADDA", "ADDB", "ADDC", "ADDD", "ADDE"};

// A second-will product keeps inner blanks whatever the name; otherwise the edition must be in the
// list and the name must contain an address code. The match is on a substring, so "XADDB1" counts
// as ADDB.
bool keepsInnerBlanks(const Session& session, const std::string& name) {
    if (IsSecondWillProduct(session)) return true;
    if (!CodeIsOneOf(session.CompanyCode, FirstGroupOwnEditions)) return false;
    for (std::string_view field : AddressFields)
        if (name.find(field) != std::string::npos) return true;
    return false;
}

}  // namespace

void TidyAnswerTextInPlace(const Session& session, std::string& text, const std::string& name) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Searching from the first non-blank is what leaves a leading run alone. Text of blanks alone
    // is already empty by now and returns on the next line.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return;
    std::size_t at = text.find("  ", start);
    if (at == std::string::npos || keepsInnerBlanks(session, name)) return;
    // One blank goes at a time and the search resumes at the same place, so "a   b" becomes "a
    // b", then "a b".
    for (; at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
}

std::string TidyAnswerText(const Session& session, const std::string& text, const std::string& name) {
    std::string tidy = text;
    TidyAnswerTextInPlace(session, tidy, name);
    return tidy;
}

std::string TidyAnswerText(Engine& engine, const std::string& text, const std::string& name) {
    return TidyAnswerText(engine.session(), text, name);
}

}  // namespace torvaline
