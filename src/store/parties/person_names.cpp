// The reserved person names: the clients' full names and their words, the second client's
// name, client details, the parties line and composed names, each with its may-take test.
#include "store/parties/person_names.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "document/assembly/wording/parties_line.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "session/users/client_references.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/parties/address_blocks.h"
#include "store/parties/group_walk.h"
#include "store/parties/party_roles.h"

namespace torvaline {

namespace {

// The edition whose "pa" product names the third person from GNAMES3 and SURNAME3.
constexpr CodeList attorneyThirdNameEditions = "a5";
// The edition whose POW name is not given as "D" (as the first group's is not).
constexpr CodeList namedAttorneyEditions = "a3";

// Editions whose person names carry no prefix.
constexpr CodeList noPrefixEditions = "e6";

// Upper bound of the walk in MentionPartners; a store with fewer cells ends the walk sooner.
constexpr int mentionCells = 1000;
// MentionPartners skips these cells because they hold the names themselves: rewriting "INW", for
// instance, would give the partner the client's own name.
constexpr std::array<std::string_view, 7> nameCodes = {"ANSIN12", "INW", "INH", "ANSIN28", "IN26A", "IN27A", "IN28A"};
// In these editions ComposedName leaves "INW" and "INH" to the rest of the lookup.
constexpr CodeList noCoupleRoleEditions = "a6 a5";
// These editions take "ANSIN28" and "ANSIN51" from the third pair of name answers whatever the
// product, unlike the edition above that needs an attorney product.
constexpr CodeList thirdNameEditions = "a3 b5 a8 c4 b4 c5 b7";
constexpr CodeList altNameEditions = "a6 a7";
// Editions in which a cell "ANSIN14" is left as it stands even when its text equals a partner
// name.
constexpr CodeList keptAltNameEditions = "a6 a3";
constexpr CodeList detailEditions = "b9 d1 c1 c7 c3 b8 c6";
constexpr std::array<std::string_view, 5> plainDetailNames = {"ADD", "ANSIN12", "TITLEF1", "TITLEF2", "ANSIN13"};
// One byte, so the code behind the mark starts at character 2 of the name.
constexpr std::string_view initialsMark = "\xAC";  // ¬
// The names SecondClientName and ComposedName answer (by key 8, in any case for the first).
constexpr std::array<std::string_view, 6> secondClientCodes = {"AIN1H", "TRUST", "ANSIN12", "INW", "INH", "ANSIN51"};
constexpr std::array<std::string_view, 7> composedCodes = {"ANSIN12", "INW", "INH",    "ANSIN28",
                                                           "ANSIN51", "POW", "ANSIN14"};

// A stored name is an eight-character code padded with blanks, possibly followed by more, so the
// cut comes before the trim.
std::string key8(const std::string& name) { return RTrim(Left(name, 8)); }

// Name and option are taken by value and the operation is a local, so nothing AccessStore does to
// its arguments reaches the caller.
std::string read(Engine& engine, std::string name, std::string option = {}) {
    std::string op = "LOOK";
    return engine.store().AccessStore(name, op, option);
}

// The reads of the first client's answers while the store serves the second.
template <typename Read>
std::string asFirstClient(Engine& engine, Read reading) {
    AnswerStore& store = engine.store();
    // The view is kept and put back rather than reset to a fixed value, so the store goes on
    // serving whichever client it served before.
    const int kept = store.PersonView;
    store.PersonView = 1;
    std::string value = reading();
    store.PersonView = kept;
    return value;
}

// Reads made with the current question at the end of the route, so that every answer on the
// route counts as asked; the current question is put back afterwards.
class AtRouteEnd : public QuestionWalk {
public:
    // Must be held in a named local for as long as the reads last; a temporary would put the
    // question back before the first of them.
    explicit AtRouteEnd(Engine& engine) : QuestionWalk(engine) { moveTo(engine.session().RouteEnd); }
};

// Drops the two-character prefix of the stored value: "*>Anna Smit" gives "Anna Smit".
std::string clientFullName(Engine& engine) { return Mid(read(engine, "ANSIN12", "ANY"), 3); }

std::string upperWhenAsked(const ReservedCall& call, std::string text) {
    return call.flags.upperCase ? UCase(text) : text;
}

}  // namespace

// The sixth character of the name picks the word, 1 to 4. For "Anna Maria Smit" and word 2, the
// first blank is at 5, so the word starts at 6, ends before the blank at 11 and gives "*>Maria". A
// word beyond the last gives an empty answer, not a carry-on.
PrefixOutcome FullNameWord(ReservedCall& call) {
    const std::string word = Mid(call.name, 6, 1);
    if (word.empty() || word < "1" || word > "4") return PrefixOutcome::carryOn();
    // The added blank closes the last word; without it the search for that word's end would find
    // nothing and the surname would come back empty.
    const std::string name = clientFullName(call.engine) + " ";
    int start = 1;
    for (int blank = 1; blank < static_cast<int>(Val(word)); ++blank) {
        const int at = InStr(name, " ", start);
        if (at == 0) return PrefixOutcome::returning({});
        start = at + 1;
    }
    const int end = InStr(name, " ", start);
    // Reached when the start lies past the closing blank, as with word 4 of a three-word name.
    if (end == 0) return PrefixOutcome::returning({});
    return PrefixOutcome::returning("*>" + Mid(name, start, end - start));
}

PrefixOutcome CurrentUserName(ReservedCall& call) {
    const std::string user = GetCurrentUserName(call.engine);
    if (!call.flags.firstWord) return PrefixOutcome::returning(user);
    // A user name of a single word has no blank and is returned whole.
    const int blank = InStr(user, " ");
    return PrefixOutcome::returning(blank == 0 ? user : Left(user, blank - 1));
}

// Answers from the first client's side with the roles turned round: the second client's own name
// is the partner the first client gave, and the second client's partner is the first client.
PrefixOutcome SecondClientName(ReservedCall& call) {
    Engine& engine = call.engine;
    const std::string code = key8(call.name);
    // Passes the request for the first word only on to the inner reads, which carry it in the
    // name.
    const std::string caret = call.flags.firstWord ? "^" : "";
    if (UCase(code) == "AIN1H" || UCase(code) == "TRUST")
        return PrefixOutcome::returning(asFirstClient(engine, [&] { return read(engine, call.name, call.option); }));
    if (code == "ANSIN12") {
        return PrefixOutcome::returning(asFirstClient(engine, [&] {
            const std::string partner = read(engine, caret + "ANSIN51", call.option);
            if (!partner.empty()) return partner;
            // At most one of the two is normally filled; the trim removes the joining blank left
            // by an empty one.
            return Trim(read(engine, caret + "INW", call.option) + " " + read(engine, caret + "INH", call.option));
        }));
    }
    if (code == "INW" || code == "INH" || code == "ANSIN51")
        return PrefixOutcome::returning(
            asFirstClient(engine, [&] { return Trim(read(engine, caret + "ANSIN12", call.option)); }));
    // The tests for the other codes are exact, so a code in another case passes the may-take test
    // and still ends here.
    return PrefixOutcome::carryOn();
}

bool SecondClientNameMayTake(std::string_view name) {
    const std::string_view code = Key8View(name);
    return std::ranges::any_of(secondClientCodes, [&](std::string_view known) { return EqualsNoCase(code, known); });
}

// Only the last word counts as the surname. A one-word name is all surname: it has no forenames
// and no initials.
PrefixOutcome ClientNamePart(ReservedCall& call) {
    const std::string name = clientFullName(call.engine);
    const int lastBlank = InStrRev(name, " ");
    if (call.name.starts_with("CLNTSN"))
        return PrefixOutcome::returning(lastBlank == 0 ? name : Mid(name, lastBlank + 1));
    if (call.name.starts_with("CLNTFNMS"))
        return PrefixOutcome::returning(lastBlank == 0 ? std::string{} : Trim(Left(name, lastBlank - 1)));
    // "CLNTINTS": every word's initial with a dot, the surname's left out.
    std::string initials;
    // A letter counts when it opens the name or follows a blank, so repeated blanks add nothing.
    // "Anna Maria Smit" builds "A.M.S." and loses its last two characters, which leaves "A.M.".
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] == ' ' || (at > 0 && name[at - 1] != ' ')) continue;
        initials += name[at];
        initials += '.';
    }
    // An empty name or a single word yields at most two characters, which are the surname's
    // initial and its dot.
    if (initials.size() < 3) return PrefixOutcome::returning({});
    return PrefixOutcome::returning(Left(initials, static_cast<int>(initials.size()) - 2));
}

// Product "bl" qualifies in every edition, "co" only in the listed ones or the second group.
// Operations other than a look go past this rule.
bool ClientDetailActive(Engine& engine, const std::string& op) {
    const Session& session = engine.session();
    const bool detailProduct = SameText(session.ProductCode, "bl") ||
                               (SameText(session.ProductCode, "co") &&
                                (CodeIsOneOf(session.CompanyCode, detailEditions) || IsSecondGroupEdition(session)));
    return detailProduct && SameText(op, "LOOK");
}

PrefixOutcome ClientDetail(ReservedCall& call) {
    if (!ClientDetailActive(call.engine, call.op)) return PrefixOutcome::carryOn();
    const std::string& name = call.name;
    // This code is cut at nine characters, where the others are cut at eight.
    if (name.starts_with("ANSIN24"))
        return PrefixOutcome::returning(GetClientFileDetail(call.engine, RTrim(Left(name, 9))));
    for (const std::string_view code : {"ANSIN12", "INW", "ANSIN28", "INH"}) {
        if (!name.starts_with(std::string(initialsMark) + std::string(code))) continue;
        // The flag is set on the call itself so that the final stage, which receives the full
        // name, knows that initials were asked for.
        call.flags.initialsForm = true;
        return PrefixOutcome::toFinalStage(GetClientFileDetail(call.engine, RTrim(Mid(name, 2, 8))));
    }
    if (StartsWithAny(name, plainDetailNames) || name.starts_with("ANSIN36A"))
        return PrefixOutcome::returning(GetClientFileDetail(call.engine, RTrim(Left(name, 8))));
    return PrefixOutcome::carryOn();
}

// Wider than the rule: any name that opens with the mark passes, though ClientDetail then carries
// on for codes it does not know.
bool ClientDetailMayTake(std::string_view name) {
    return name.starts_with("ANSIN24") || name.starts_with(initialsMark) || StartsWithAny(name, plainDetailNames) ||
           name.starts_with("ANSIN36A");
}

PrefixOutcome PartiesLine(ReservedCall& call) {
    struct Form {
        std::string_view name;
        int mode;
        int person;
    };
    static constexpr std::array<Form, 9> forms = {{
        {"CLNTIVW", 1, 1},
        {"CLNTIVN", 0, 1},
        {"CLNTW1", 1, 0},
        {"CLNTN1", 0, 0},
        {"CLNTW3", 1, 1},
        {"CLNTA1", 0, 1},
        {"CLNTS1", 0, 0},
        {"CLNTW2", 1, 0},
        {"CLNTN2", 0, 0},
    }};
    // No listed name is the beginning of another, so the order of the table does not affect the
    // match.
    const auto form =
        std::find_if(forms.begin(), forms.end(), [&](const Form& f) { return call.name.starts_with(f.name); });
    if (form == forms.end()) return PrefixOutcome::carryOn();
    // The line is also left in temporary stores, which is why the two unused forms build it.
    std::string line = BuildPartiesLine(call.engine, form->mode, form->person);
    const std::string_view which = form->name;
    if (which == "CLNTW3" || which == "CLNTA1") return PrefixOutcome::returning({});
    if (which == "CLNTW1") return PrefixOutcome::toFinalStage(upperWhenAsked(call, line));
    if (which == "CLNTN1") {
        // Set on the call because the final stage is handed the same call.
        call.option = "ANY";
        return PrefixOutcome::toFinalStage(upperWhenAsked(call, line));
    }
    // "Anna Smit" becomes "Anna Smit's" and "Anna Jacobs" becomes "Anna Jacobs'"; an empty line
    // gets no ending. This comes before the upper-casing, since the test looks for a small "s".
    if (which == "CLNTS1" && !line.empty()) line += line.ends_with("s") ? "'" : "'s";
    return PrefixOutcome::returning(upperWhenAsked(call, line));
}

PrefixOutcome ClientAddressLine(ReservedCall& call) {
    std::string text = ">A";
    for (char line = 'A'; line <= 'F'; ++line) {
        // The codes run from "ANSYADA" to "ANSYADF".
        std::string code = std::string("ANSYAD") + line;
        // Fresh copies for each line, so a change AccessStore makes to them cannot reach the next
        // line or the call.
        std::string op = call.op;
        std::string option = call.option;
        if (line != 'A') text += ' ';
        text += BlankUnansweredMarker(RTrim(Mid(call.engine.store().AccessStore(code, op, option), 3)));
    }
    // Removes the blanks left by empty lines at the end; with six empty lines only ">A" remains.
    return PrefixOutcome::returning(RTrim(text));
}

PrefixOutcome AddressName(ReservedCall& call) {
    const std::string value = BuildAddressValue(call.engine, call.name, call.op, call.option);
    return PrefixOutcome::returning(Replace(value, "  ", " "));
}

// Answers that repeat the partner's name (as a question asked it) are given the client's:
// the name of the partner or of the partner's other form becomes the client's or the
// client's other name.
PrefixOutcome MentionPartners(ReservedCall& call) {
    Engine& engine = call.engine;
    // The comparisons below start at the third character, which would cut into a name that has no
    // prefix.
    if (CodeIsOneOf(engine.session().CompanyCode, noPrefixEditions)) return PrefixOutcome::carryOn();
    const AtRouteEnd routeEnd(engine);
    auto firstOf = [&](std::initializer_list<std::string_view> codes, const std::string& fallback) {
        for (const std::string_view code : codes) {
            std::string value = read(engine, std::string(code));
            if (!value.empty()) return value;
        }
        return fallback;
    };
    const std::string own = read(engine, "ANSIN12");
    // A client without another name is given the own name in its place, so a mention of the
    // partner's other form is still replaced.
    const std::string alt = firstOf({"ANSIN14"}, own);
    const std::string partner = firstOf({"INW", "INH", "ANSIN28"}, {});
    // When this falls back to the partner's name, the second comparison below can match nothing
    // that the first has not already taken.
    const std::string partnerAlt = firstOf({"IN26A", "IN27A", "IN28A"}, partner);
    const Session& session = engine.session();
    const bool keepsAlt = CodeIsOneOf(session.CompanyCode, keptAltNameEditions) || IsFirstGroupEdition(session);

    StoreCells& cells = engine.store().cells();
    for (int slot = 1; slot <= std::min(mentionCells, cells.StoreSize()); ++slot) {
        const std::string code = RTrim(Left(cells.Cell(slot), 8));
        if (TextIsOneOf(code, nameCodes) || (keepsAlt && code == "ANSIN14")) continue;
        const std::string& value = cells.Value(slot);
        const std::string text = RTrim(Mid(value, 3));
        // Needed when there is no partner: the partner's text is then empty and would match every
        // empty cell.
        if (text.empty() || text == UnansweredMarker) continue;
        // The whole text must match; a partner's name inside a longer answer stays.
        if (text == RTrim(Mid(partner, 3))) {
            // The cell keeps its own two-character prefix and takes only the text of the client's
            // name.
            cells.SetValue(slot, Left(value, 2) + Mid(own, 3));
        } else if (text == RTrim(Mid(partnerAlt, 3))) {
            cells.SetValue(slot, Left(value, 2) + Mid(alt, 3));
        }
    }
    // The result is in the rewritten cells; the name itself reads as empty.
    return PrefixOutcome::returning({});
}

// The mirror switch writes this name so that the second client's sex answer is the other
// partner's in a same-sex couple; reading it turns the answer too.
PrefixOutcome TurnSameSexAnswer(ReservedCall& call) {
    Engine& engine = call.engine;
    const AtRouteEnd routeEnd(engine);
    AnswerStore& store = engine.store();
    const std::string sex = read(engine, "ANSIN11");
    // The status is kept in two variants, and the sex answer decides which one applies.
    const std::string status = read(engine, sex == "B" ? "ANSIN24A" : "ANSIN24");
    // A sex other than "B", an empty one included, becomes "B". The write builds on the current
    // answer, so a further call that still meets the tests turns it again.
    if (status == "D" && read(engine, "SSEX", "ANY") == "B") store.Write("ANSIN11", sex == "B" ? "A" : "B");
    return PrefixOutcome::returning({});
}

bool ComposedNameActive(Engine& engine, const std::string& /*op*/) { return ComposesClientNames(engine.session()); }

// First chooses a pair of codes for forenames and surname, then joins their answers. An empty
// `forenames` means that no pair fits, which leaves only the fixed "POW" answer and the other name
// of "ANSIN14".
PrefixOutcome ComposedName(ReservedCall& call) {
    Engine& engine = call.engine;
    const Session& session = engine.session();
    if (!ComposedNameActive(engine, call.op)) return PrefixOutcome::carryOn();
    const std::string& edition = session.CompanyCode;
    const std::string code = Trim(Left(call.name, 8));

    std::string forenames;
    std::string surname;
    if (code == "ANSIN12") {
        forenames = "GNAMES";
        surname = "SURNAME";
    } else if ((code == "INW" || code == "INH") && !CodeIsOneOf(edition, noCoupleRoleEditions)) {
        // Both questions are needed, as the usual rules answer "INW" only for a couple of one
        // gender and "MALE" only for a mixed one. With "ANSIN11" at "A" and "SSEX" not "B", "INW"
        // fails but "MALE" holds, so the second client's names are used.
        const bool second =
            IsSecondPartyRole(engine, code) != 0 || IsSecondPartyRole(engine, code == "INW" ? "MALE" : "FEMALE") != 0;
        if (second) {
            forenames = "GNAMES2";
            surname = "SURNAME2";
        }
    } else if (code == "ANSIN28" || code == "ANSIN51") {
        const bool thirdNames =
            CodeIsOneOf(edition, thirdNameEditions) || IsFirstGroupEdition(session) ||
            (CodeIsOneOf(edition, attorneyThirdNameEditions) && CodeIsOneOf(session.ProductCode, AttorneyProducts));
        // An unanswered third name leaves the pair empty, so the call carries on.
        if (thirdNames && !read(engine, "GNAMES3", call.option).empty()) {
            forenames = "GNAMES3";
            surname = "SURNAME3";
        }
    }

    if (forenames.empty()) {
        // In the excluded editions "POW" falls through to the next test and carries on.
        if (code == "POW" && !CodeIsOneOf(edition, namedAttorneyEditions) && !IsFirstGroupEdition(session))
            return PrefixOutcome::returning("D");
        if (code != "ANSIN14" || !CodeIsOneOf(edition, altNameEditions)) return PrefixOutcome::carryOn();
        forenames = "ALGNAM";
        surname = "ALSUR";
        // Only the surname loses its prefix; the forenames keep theirs, so the joined name has
        // exactly one.
        const std::string name =
            Trim(read(engine, forenames, call.option)) + " " + Trim(Mid(read(engine, surname, call.option), 3));
        return call.flags.initialsForm ? PrefixOutcome::toFinalStage(name) : PrefixOutcome::returning(name);
    }

    // "*>Jan" and "*>Botha" give "*>Jan Botha": the prefix of the forenames serves the whole name.
    const std::string given = Trim(read(engine, forenames, call.option));
    const std::string family = Trim(Mid(read(engine, surname, call.option), 3));
    // The initials form keeps a surname of several words whole.
    if (call.flags.initialsForm) return PrefixOutcome::toFinalStage(given + " " + Replace(family, " ", "_"));
    // Changed only after the reads above, which use the caller's option.
    call.option = "ANY";
    return PrefixOutcome::toFinalStage(given + " " + family);
}

// Looks at the code alone, in exact case; edition, product and couple role are tested in
// ComposedName, which may still carry on.
bool ComposedNameMayTake(std::string_view name) {
    const std::string code = Trim(Left(name, 8));
    return std::ranges::find(composedCodes, code) != composedCodes.end();
}

}  // namespace torvaline
