// Person names, parties and client details: reserved names of AccessStore that build the
// client's and the partner's names from their parts (in the editions that keep names as
// given names and surname), swap the two clients of a mirror pair, cut the client's name
// into words, give the document's parties line, correct partner names and a same-sex
// couple's answers, and read a few client details from the interview file's header.
#pragma once

#include <optional>
#include <string>

#include "store/cells/value_shaping.h"

namespace torvaline {

class Engine;

// What one AccessStore call hands these names: the name, op and option as they stand at
// the step (all three may be rewritten) and the shaping the name's prefixes asked for.
struct ReservedCall {
    Engine& engine;
    std::string& name;
    std::string& op;
    std::string& option;
    ShapingFlags& flags;
};

// "GNAME" and a word number 1 to 4: "*>" and that word of the client's full name; any other
// character after "GNAME" carries on.
PrefixOutcome FullNameWord(ReservedCall& call);
// "USERNAME": the current user's name ("^": its first word).
PrefixOutcome CurrentUserName(ReservedCall& call);
// While the second client is served: the document language and trust answers as the
// first client's, and the client's and partner's names exchanged.
PrefixOutcome SecondClientName(ReservedCall& call);
// Whether SecondClientName, ClientDetail and ComposedName can do anything for the name, in
// any edition and state: every name reaches them, and these tell the few they take.
[[nodiscard]] bool SecondClientNameMayTake(std::string_view name);
bool ClientDetailMayTake(std::string_view name);
[[nodiscard]] bool ComposedNameMayTake(std::string_view name);
// Whether ClientDetail and ComposedName can take any name at all in the present state.
[[nodiscard]] bool ClientDetailActive(Engine& engine, const std::string& op);
bool ComposedNameActive(Engine& engine, const std::string& op);
// "CLNTINTS", "CLNTSN", "CLNTFNMS": the forenames' initials, the surname, the forenames.
PrefixOutcome ClientNamePart(ReservedCall& call);
// Products "bl" and "co" of some editions: names read from the client file's details.
PrefixOutcome ClientDetail(ReservedCall& call);
// "CLNTW1" ... "CLNTIVN": the parties line in its forms.
PrefixOutcome PartiesLine(ReservedCall& call);
// "ANSYADR": the six lines of the client's address on one line.
PrefixOutcome ClientAddressLine(ReservedCall& call);
// The address names ("ADDR", "WADDR", "ADDN", "ADDX", "WADDX"), double blanks made single.
PrefixOutcome AddressName(ReservedCall& call);
// "DO_MENTION": answers that name the partner are given the client's name instead.
PrefixOutcome MentionPartners(ReservedCall& call);
// "SAME_SEX": for a same-sex couple the client's sex answer is turned.
PrefixOutcome TurnSameSexAnswer(ReservedCall& call);
// The composed names of the editions that keep names in two parts ("ANSIN12", "INW",
// "INH", "ANSIN28", "ANSIN51", "ANSIN14", "POW").
PrefixOutcome ComposedName(ReservedCall& call);

}  // namespace torvaline
