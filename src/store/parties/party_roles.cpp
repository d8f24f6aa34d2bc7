// The rules that say whether a couple role belongs to the second client, and a date of birth
// read from the identity number.
#include "store/parties/party_roles.h"

#include <array>
#include <initializer_list>
#include <tuple>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/dates.h"
#include "foundation/text/identity_checks.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Who holds a role: the first client's gender ("ANSIN11"), and for the usual rules whether
// the couple is of one gender ("SSEX" "B").
struct RoleRule {
    std::string_view role;
    std::string_view gender;  // "ANSIN11" must read this ...
    bool genderIs;            // ... or must not, when false
    int sameGender;           // 1 "SSEX" must be "B", 0 must not be, -1 not tested
};

// The rules when a status answer reads "H".
constexpr std::array<RoleRule, 4> statusHRules = {{
    {"INW", "A", false, -1},
    {"MALE", "A", false, -1},
    {"INH", "A", true, -1},
    {"FEMALE", "A", true, -1},
}};
constexpr std::array<RoleRule, 4> usualRules = {{
    {"INW", "B", true, 1},
    {"INH", "A", true, 1},
    {"MALE", "A", true, 0},
    {"FEMALE", "B", true, 0},
}};

template <std::size_t N>
bool ruleHolds(const std::array<RoleRule, N>& rules, std::string_view role, const std::string& gender,
               bool sameGender) {
    for (const RoleRule& rule : rules) {
        if (rule.role != role) continue;
        if ((gender == rule.gender) != rule.genderIs) return false;
        return rule.sameGender < 0 || sameGender == (rule.sameGender == 1);
    }
    return false;
}

bool isLaterThan(const DateTime& date, const DateTime& today) {
    return std::tie(date.year, date.month, date.day) > std::tie(today.year, today.month, today.day);
}

}  // namespace

int IsSecondPartyRole(Engine& engine, std::string_view role) {
    AnswerStore& store = engine.store();
    if (store.Look("GNAMES2").empty()) return 0;
    const std::string gender = store.Look("ANSIN11");
    const bool statusH = store.Look("ANSIN24") == "H" || store.Look("ANSIN24A") == "H";
    const bool sameGender = store.Look("SSEX") == "B";
    const bool holds =
        statusH ? ruleHolds(statusHRules, role, gender, sameGender) : ruleHolds(usualRules, role, gender, sameGender);
    return holds ? -1 : 0;
}

std::string DateOfBirthFromIdNumber(Engine& engine, int party) {
    const Session& session = engine.session();
    const bool b1d8 = IsSecondWillProduct(session);
    const std::string code = party == 2 ? (b1d8 ? "IDNUM2" : "AIN302A") : (b1d8 ? "IDNUM" : "AIN302");
    const std::string number = Mid(engine.store().Look(code), 3);
    if (ValidateIdNumber(number) != 0) return "1";

    // The number holds the year within its century: a birth date must not lie in the
    // future, so the 2000s are taken unless that date is still to come.
    const DateTime today = engine.clock().now();
    const DateTime inThisCentury{2000 + static_cast<int>(Val(Mid(number, 1, 2))),
                                 static_cast<int>(Val(Mid(number, 3, 2))), static_cast<int>(Val(Mid(number, 5, 2)))};
    const std::string century = isLaterThan(inThisCentury, today) ? "19" : "20";
    const std::string date = Mid(number, 5, 2) + "/" + Mid(number, 3, 2) + "/" + century + Mid(number, 1, 2);

    Dates& dates = engine.dates();
    for (const std::string_view check : {"BADDATE", "FUTURE", "AGEDATE"})
        if (dates.CheckDateAnswer(date, check) == 0) return "1";
    return date;
}

}  // namespace torvaline
