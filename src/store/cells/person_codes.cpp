// The per-person codes and their second-client spellings, and the answers re-expressed in the
// current language after a load.
#include "store/cells/person_codes.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

constexpr std::array<std::string_view, 8> sharedCodeStarts = {"ANSI",  "ANSY", "INW",   "INH",
                                                              "JOINT", "ADD",  "TMPST", "AIN1H"};
constexpr std::array<std::string_view, 3> neverVariedStarts = {"WP", "RIS4", "POW"};

}  // namespace

int IsPerPersonStore(std::string_view code) { return StartsWithAny(code, sharedCodeStarts) ? 0 : 1; }

std::string SecondPersonCode(std::string_view code) {
    std::string varied(code);
    if (varied.size() >= 2) varied[1] = static_cast<char>(static_cast<unsigned char>(varied[1]) | 96);
    return varied;
}

std::string StoreCodeForPerson(Engine& engine, std::string_view code) {
    if (engine.store().PersonView != 2 || StartsWithAny(code, neverVariedStarts) || IsPerPersonStore(code) != 1)
        return std::string(code);
    return SecondPersonCode(code);
}

// The second pass always ends in the other of languages 1 and 2, so a questionnaire shown in
// a third language ends with its answers in language 2.
void RefreshAnswerLanguage(Engine& engine) {
    Session& session = engine.session();
    const int first = session.CurrentLanguage == 1 ? 2 : 1;
    const int second = session.CurrentLanguage == 1 ? 1 : 2;
    for (const int language : {first, second}) {
        session.OtherLanguage = language;
        engine.store().Write("CDICHANGE", "1");
        session.CurrentLanguage = language;
    }
}

}  // namespace torvaline
