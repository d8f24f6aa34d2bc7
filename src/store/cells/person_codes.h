// One answer store serves both clients of a mirror pair: the codes kept per person are used
// under a variant spelling while the second client is served. And stored answers are
// re-expressed in the current language after a load.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// 1 when a store code is kept separately for each client, 0 when both share it.
int IsPerPersonStore(std::string_view code);
// The second client's spelling of a code: the character code of its second character
// OR-ed with 96 ("_D786" becomes "_d786", a digit becomes "p" to "y").
std::string SecondPersonCode(std::string_view code);
// The second client's spelling when the store serves the second client and the code is
// per person; codes beginning "WP", "RIS4" or "POW" are never changed.
std::string StoreCodeForPerson(Engine& engine, std::string_view code);

// Runs the list-name re-expansion twice so that the stored answers end in the language the
// questionnaire is shown in.
void RefreshAnswerLanguage(Engine& engine);

}  // namespace torvaline
