// The party names read other answers through AccessStore: "text of X" is the value from its
// third character on (the status characters dropped whatever they are), "raw X" the value
// as read. Salutation reads are made whatever the route unless a name says otherwise; the
// others read through the route filter.
#include "store/parties/party_names.h"

#include <algorithm>
#include <array>

#include "database/database_access.h"
#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/client_switch.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"
#include "store/computed/name_table.h"
#include "store/parties/attestation_clause.h"
#include "store/parties/group_walk.h"

namespace torvaline {

namespace {

constexpr std::string_view anyRoute = "ANY";
constexpr std::string_view initialsMark = "\xAC";  // ¬: the name's initials form
constexpr CodeList titleInitialEditions = "b4 a8 c4 c5 b7";
// Editions where two paired files make a couple.
constexpr CodeList pairedFileCoupleEditions = "c9";
// Editions whose CLNTSALI gives the initials salutation of their own.
constexpr CodeList salutationInitialsEditions = "e9";
// Editions whose couple of one surname is greeted "title & title forenames surname".
constexpr CodeList sharedSurnameEditions = "a1";
// Editions whose "fp" product greets and cuts names from the title, forenames and surname
// answers.
constexpr CodeList titledFormEditions = "a4";
constexpr CodeList titledFormProducts = "fp";
// Editions that cut names and initials from the forenames answers.
constexpr CodeList forenameAnswerEditions = "a4";
// Editions whose group lists are upper case.
constexpr CodeList upperCaseGroupListEditions = "a1";
constexpr int firstGroupInstance = 6800;
constexpr int groupStep = 10;

// Parts joined by single blanks; empty parts leave no blank behind.
std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        const std::string trimmed = Trim(part);
        if (trimmed.empty()) continue;
        if (!text.empty()) text += ' ';
        text += trimmed;
    }
    return text;
}

std::string firstWord(const std::string& text) {
    const int blank = InStr(text, " ");
    // A text without a blank is its own first word, and lastWord treats it the same way, so a
    // one-word name comes back whole from both.
    return blank == 0 ? text : Left(text, blank - 1);
}

std::string lastWord(const std::string& text) {
    const int blank = InStrRev(text, " ");
    return blank == 0 ? text : Mid(text, blank + 1);
}

// This counts blanks, not words: two blanks in a row count as two.
int blankCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ' ')); }

// The part of a name strictly between its first and its last blank ("" for fewer than two).
std::string middleNames(const std::string& text) {
    if (blankCount(text) < 2) return {};
    const int first = InStr(text, " ");
    const int last = InStrRev(text, " ");
    // For "Ann Mary Jo Smith" the first blank is at 4 and the last at 12, so 7 characters from
    // position 5 are taken: "Mary Jo".
    return Mid(text, first + 1, last - first - 1);
}

// The first character of a text and each character after one of its blanks.
std::string wordInitials(const std::string& text, std::string_view after) {
    std::string initials;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A character counts as an initial only at the start of the text or right after a blank,
        // so runs of blanks add nothing.
        if (text[at] == ' ' || (at > 0 && text[at - 1] != ' ')) continue;
        initials += text[at];
        // The text `after` also follows the last initial: "John Paul" with " " gives "J P " with
        // its trailing blank. medicalName uses that blank as the separator before the surname, and
        // nameInitials counts it when it cuts.
        initials += after;
    }
    return initials;
}

// Answers one call of a party name. value() sets key_ and underscored_ and then runs one builder.
// Builders take no arguments, so those that serve several names look at key_ again to see which
// one was asked.
class PartyCall {
public:
    explicit PartyCall(NameCall& call) : call_(call), engine_(call.engine), store_(call.engine.store()) {}

    std::string value();

private:
    using Builder = std::string (PartyCall::*)();
    struct Entry {
        std::string_view key;
        Builder build;
    };
    // The size must equal the number of rows in the definition. Too small does not compile, but
    // too large leaves entries with an empty key and a null builder, which a key of "@" alone
    // would find.
    static const std::array<Entry, 47> entries;

    const Session& session() const { return engine_.session(); }
    bool titledForm() const {
        return CodeIsOneOf(session().CompanyCode, titledFormEditions) &&
               CodeIsOneOf(session().ProductCode, titledFormProducts);
    }

    std::string raw(const std::string& code, std::string_view option = {}) {
        return store_.Look(code, std::string(option));
    }
    std::string text(const std::string& code, std::string_view option = {}) { return Mid(raw(code, option), 3); }
    // The answer: the value without its status prefix (letter answers have none).
    std::string answer(const std::string& code, std::string_view option = {}) {
        return TextAfterPrefix(raw(code, option));
    }
    // The mark becomes part of the name asked for, so the store itself produces the initials form;
    // text() then drops the two status characters.
    std::string initials(const std::string& code) { return text(std::string(initialsMark) + code, anyRoute); }
    std::string tr(const std::string& phrase) { return TranslateDocumentPhrase(engine_, phrase); }
    std::string cap(const std::string& text) { return CapitaliseName(session(), text); }

    template <typename Read>
    auto atRouteEnd(Read read) {
        // The read's result is complete before the walk's destructor restores the current
        // question. The route filter keeps answers of questions before the current one, so
        // standing at the end of the route brings later answers into reach.
        QuestionWalk walk(engine_);
        walk.moveTo(engine_.session().RouteEnd);
        return read();
    }
    // Reads made as for the first client while the store serves the second.
    template <typename Read>
    auto asFirstClient(Read read) {
        // The view is shared state of the store and decides whose answers a read gets, so it is
        // put back as soon as the result is held.
        const int kept = store_.PersonView;
        store_.PersonView = 1;
        auto result = read();
        store_.PersonView = kept;
        return result;
    }

    bool couple() {
        // Paired files are counted only when the answer is not "J" and the edition is listed;
        // elsewhere the answer alone decides.
        return answer("TMPSTJNT", anyRoute) == "J" ||
               (CodeIsOneOf(session().CompanyCode, pairedFileCoupleEditions) && CountPairedFiles(engine_) == "2");
    }

    // Council, e9 and the party-name editions.
    std::string medicalOfficer();
    std::string childCarer();
    std::string e9Salutation(const std::string& title, const std::string& first, const std::string& middle,
                             const std::string& surname, bool initialsToo);
    std::string e9Initials() { return e9Salutation("CLNTSA", "CLIENTF", "CLIENTM", "CLIENTS", true); }
    std::string e9Surname() { return e9Salutation("CLNTSA", "CLIENTF", "CLIENTM", "CLIENTS", false); }
    std::string e9Letter() { return e9Salutation("TMPSTCSA", "TMPSTCF", "TMPSTCM", "TMPSTCS", true); }
    std::string partnerName();

    // Salutation editions.
    std::string interviewerInitials();
    std::string interviewerSurname();
    std::string willType();
    std::string pronoun();
    // `translated` does two things: it translates the titles, and it makes paired files count as a
    // couple through couple(). `fallbacks` fills missing parts of the second person from other
    // answers, and `sharedSurnameA1` allows the listed editions their own form for one surname.
    std::string coupleSalutation(bool translated, bool fallbacks, bool sharedSurnameA1);
    std::string salutationInitials() { return coupleSalutation(true, true, true); }
    std::string salutationUntranslated() { return coupleSalutation(false, false, false); }
    std::string oneClientInitials();
    std::string clientForenamesAndSurname();
    std::string salutationSurnames();
    std::string oneClientSurname();
    // The forenames are read raw and the surname as text, so the status prefix appears once, at
    // the front: ">*John" and ">*Smith" give ">*John Smith".
    std::string fullName1() { return Trim(raw("GNAMES") + " " + text("SURNAME")); }
    std::string fullName2() { return Trim(raw("GNAMES3") + " " + text("SURNAME3")); }
    std::string clientNames2() { return Trim(text("INW") + " " + text("INH")); }
    std::string clientNames3() { return Trim(text("ANSIN51")); }
    std::string clients2() { return clientNames2() + " " + text("ANSIN51"); }
    std::string signingText() { return BuildAttestationClause(engine_); }

    // Every edition.
    std::string medicalName();
    std::string medicalAddress();
    std::string joinedAddress();
    std::string secondClientName();
    std::string surnameUpper() { return UCase(raw("SURNAME")); }
    std::string nameCut();
    std::string nameInitials();
    std::string jointAccount();
    std::string groupList();
    std::string surnameAndForenames();

    std::string partnerFullName();
    std::string partnerNameText();
    std::string secondForenames();

    NameCall& call_;
    Engine& engine_;
    AnswerStore& store_;
    std::string key_;  // the key 9 without its "@"
    // Set by value() before the builder runs; partnerFullName reads it to choose the form of its
    // parts.
    bool underscored_ = false;
};

const std::array<PartyCall::Entry, 47> PartyCall::entries = {{
    {"AA1", &PartyCall::medicalOfficer},
    {"_CH22", &PartyCall::childCarer},
    {"INW", &PartyCall::partnerName},
    {"INH", &PartyCall::partnerName},
    {"ANSIN51", &PartyCall::partnerName},
    {"ANSIN28", &PartyCall::partnerName},
    {"^INW", &PartyCall::partnerName},
    {"^INH", &PartyCall::partnerName},
    {"^ANSIN51", &PartyCall::partnerName},
    {"^ANSIN28", &PartyCall::partnerName},
    {"INTSALI", &PartyCall::interviewerInitials},
    {"INTSALU", &PartyCall::interviewerSurname},
    {"WILLTYPE", &PartyCall::willType},
    {"AHISHER", &PartyCall::pronoun},
    {"AHIMHER", &PartyCall::pronoun},
    {"AHESHE", &PartyCall::pronoun},
    {"ACLIENTS", &PartyCall::pronoun},
    {"CLNTSALI", &PartyCall::salutationInitials},
    {"CLNTSALN", &PartyCall::e9Surname},
    {"CLNTSALT", &PartyCall::e9Letter},
    {"CLNTSA1I", &PartyCall::oneClientInitials},
    {"CLNTSA2I", &PartyCall::oneClientInitials},
    {"CLNTSAEI", &PartyCall::salutationUntranslated},
    {"CLNTFN1", &PartyCall::clientForenamesAndSurname},
    {"CLNTFN2", &PartyCall::clientForenamesAndSurname},
    {"CLNTSALS", &PartyCall::salutationSurnames},
    {"CLNTSA1S", &PartyCall::oneClientSurname},
    {"CLNTSA2S", &PartyCall::oneClientSurname},
    {"FULLNAM1", &PartyCall::fullName1},
    {"FULLNAM2", &PartyCall::fullName2},
    {"CLNTNAM2", &PartyCall::clientNames2},
    {"CLNTNAM3", &PartyCall::clientNames3},
    {"CLNT2", &PartyCall::clients2},
    {"SIGNTEXT", &PartyCall::signingText},
    {"MED_NAME", &PartyCall::medicalName},
    {"MED_ADDR", &PartyCall::medicalAddress},
    {"CLNT2NM", &PartyCall::secondClientName},
    {"SURNAME1", &PartyCall::surnameUpper},
    {"FNTESTR1", &PartyCall::nameCut},
    {"ONTESTR1", &PartyCall::nameCut},
    {"SNTESTR1", &PartyCall::nameCut},
    {"FNTESTR2", &PartyCall::nameCut},
    {"ONTESTR2", &PartyCall::nameCut},
    {"SNTESTR2", &PartyCall::nameCut},
    {"TESTAT2", &PartyCall::nameCut},
    {"JOINTAC", &PartyCall::jointAccount},
    {"ALLG103", &PartyCall::groupList},
}};

std::string PartyCall::value() {
    key_ = call_.key9();
    // The fifth character is left free by this test and names the address: "ANSYBDDR" has "DDR"
    // from position 6 and "B" at position 5.
    if (key_.starts_with("ANSY") && key_.size() == 8 && Mid(key_, 6, 3) == "DDR") return joinedAddress();
    // The names tested before the "@" is removed match only in their plain form.
    if (key_ == "INIT1" || key_ == "INIT2") return nameInitials();
    if (key_ == "VANNAMES") return surnameAndForenames();
    // This has to come before the table search, because the table holds the same key with the
    // builder of the other editions.
    if (CodeIsOneOf(session().CompanyCode, salutationInitialsEditions) && key_ == "CLNTSALI") return e9Initials();

    // "@" forms give the same text with "_" for its blanks; the partner names read their
    // parts in "@" form instead.
    underscored_ = key_.starts_with("@");
    if (underscored_) key_.erase(0, 1);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key_; });
    // A name without an entry gives an empty answer, not an error.
    if (found == entries.end()) return {};
    std::string result = (this->*(found->build))();
    // The exception compares the builder, not the key, so it covers the eight partner names
    // together.
    if (underscored_ && found->build != &PartyCall::partnerName) result = Replace(result, " ", "_");
    return result;
}

// ---- Company type "council" ----

std::string PartyCall::medicalOfficer() {
    // The test compares the whole value as read, so "A" must stand there without a status prefix.
    // Any other value, an empty one too, leads to AB1B.
    return atRouteEnd([&] { return raw("AA1B") == "A" ? raw("AHB1A") : raw("AB1B"); });
}

std::string PartyCall::childCarer() {
    static constexpr std::array<std::string_view, 4> tests = {"_CH22A", "_CH22B", "_CH23A", "_CH23B"};
    // Characters 9 and 10 of the name asked for hold the instance. They are put behind each padded
    // test name, so the tests look at the same instance as the caller.
    const std::string instance = Mid(call_.name, 9, 2);
    std::string result;
    bool decided = false;
    atRouteEnd([&] {
        for (const std::string_view test : tests) {
            // The order of the tests matters, as the first one answered "A" ends the search. If
            // _CH22A is not "A" but _CH22B is, the result is AA1, whatever the two _CH23 answers
            // hold.
            if (raw(PadTo(test, 8) + instance) != "A") continue;
            result = test.ends_with("A") ? raw("AHB1A") : raw("AA1");
            decided = true;
            break;
        }
        return 0;
    });
    // The outcome follows the tests and not the text found: a test that matched counts as handled
    // even when the answer it leads to is empty.
    call_.decided = decided ? Outcome::Handles : Outcome::Declines;
    return result;
}

// ---- Edition e9 ----

std::string PartyCall::e9Salutation(const std::string& title, const std::string& first, const std::string& middle,
                                    const std::string& surname, bool initialsToo) {
    const std::string surnameText = answer(surname, anyRoute);
    // Only the first letter is raised and the rest stays as typed, so "mcKay" becomes "McKay".
    // This does not go through cap().
    const std::string surnamePart = Left(UCase(surnameText), 1) + Mid(surnameText, 2);
    std::string text = answer(title, anyRoute) + " ";
    if (initialsToo) {
        const std::string middleText = UCase(answer(middle, anyRoute));
        std::string middleInitials = Left(middleText, 1);
        const int blank = InStr(middleText, " ");
        // At most two middle initials are taken, the first character and the one after the first
        // blank: "Ann Mary Jo" gives "A M".
        if (blank > 0) middleInitials += " " + Mid(middleText, blank + 1, 1);
        text += Left(UCase(answer(first, anyRoute)), 1) + " " + middleInitials + " ";
    }
    // An empty middle name leaves two blanks in a row, as in "Mr J  Smith", and the replacement
    // closes them up. Unlike coupleSalutation, this puts no ">*" in front.
    return Replace(text + surnamePart, "  ", " ");
}

// ---- Party-name editions ----

std::string PartyCall::partnerFullName() {
    const std::string mark = underscored_ ? "@" : "";
    const std::string separator = underscored_ ? "_" : " ";
    auto full = [&](const std::string& forenames, const std::string& surname) {
        // The forenames bring the status prefix of the result, while the surname has its own
        // removed. In the "@" form the separator is "_", so value() need not replace blanks
        // afterwards.
        return Trim(raw(mark + forenames) + separator + text(mark + surname));
    };
    const std::string base = key_.starts_with("^") ? key_.substr(1) : key_;
    // For the second client the partner is the first client, so the plain GNAMES and SURNAME are
    // read with the view switched. This comes before the ANSIN11 test, which therefore plays no
    // part for that client.
    if (store_.PersonView == 2) return asFirstClient([&] { return full("GNAMES", "SURNAME"); });
    if (base == "INW" || base == "INH") {
        const std::string letter = base == "INW" ? "A" : "B";
        // For the first client ANSIN11 decides which of the two names is filled: "A" gives INW a
        // name and "B" gives INH one, so both are never filled together.
        return answer("ANSIN11") == letter ? full("GNAMES2", "SURNAME2") : std::string{};
    }
    return full("GNAMES3", "SURNAME3");
}

// The "^" forms stop before the first blank: the status prefix and the first forename.
std::string PartyCall::partnerName() {
    const std::string name = partnerFullName();
    return key_.starts_with("^") ? firstWord(name) : name;
}

// ---- Salutation editions ----

std::string PartyCall::interviewerInitials() {
    // The blanks are replaced after joining, so those inside a part change as well: "Mr", "J A"
    // and "Smith" give "Mr_J_A_Smith". An empty part leaves no doubled "_".
    return Replace(joined({tr(text("TMPSTTTL", anyRoute)), initials("TMPSTFNM"), cap(text("TMPSTSNM", anyRoute))}), " ",
                   "_");
}

std::string PartyCall::interviewerSurname() {
    return Replace(joined({tr(text("TMPSTTTL", anyRoute)), cap(text("TMPSTSNM", anyRoute))}), " ", "_");
}

std::string PartyCall::willType() {
    return atRouteEnd(
        [&] { return raw("JOINT1") == "B" || raw("JOINT2") == "C" ? std::string("B") : std::string("A"); });
}

std::string PartyCall::pronoun() {
    struct Forms {
        std::string_view key, couple, male, female;
    };
    static constexpr std::array<Forms, 4> forms = {{
        {"AHISHER", "their", "his", "her"},
        {"AHIMHER", "them", "him", "her"},
        {"AHESHE", "they", "he", "she"},
        {"ACLIENTS", "clients", "client", "client"},
    }};
    // The result is used without a test for the end of the table. That holds because the entries
    // send just these four keys here; a new key on this builder needs a row in `forms` too.
    const auto found = std::find_if(forms.begin(), forms.end(), [&](const Forms& f) { return f.key == key_; });
    // This looks at the answer alone and not at couple(), so two paired files do not bring the
    // plural forms.
    if (answer("TMPSTJNT", anyRoute) == "J") return tr(std::string(found->couple));
    if (key_ == "ACLIENTS") return tr("client");
    // Only "A" selects the male form. This read has no "ANY" option, so unlike the one for the
    // couple it passes through the route filter.
    return tr(std::string(answer("TMPSTCG1") == "A" ? found->male : found->female));
}

std::string PartyCall::coupleSalutation(bool translated, bool fallbacks, bool sharedSurnameA1) {
    auto title = [&](const std::string& code) { return translated ? tr(text(code, anyRoute)) : text(code, anyRoute); };
    const bool together = translated ? couple() : answer("TMPSTJNT", anyRoute) == "J";
    // For one person the result is, for example, ">*Mr J Smith"; an empty part simply drops out in
    // joined().
    if (!together) return ">*" + joined({title("TMPSTCT1"), initials("TMPSTCN1"), cap(text("TMPSTCS1", anyRoute))});

    const std::string t1 = title("TMPSTCT1");
    std::string t2 = title("TMPSTCT2");
    // Title, initials and surname fall back separately, so the second person can be put together
    // from both sets of answers. TMPST7 and TMPST9 are also names that FillTrustWorkingValues
    // writes.
    if (fallbacks && text("TMPSTCT2", anyRoute).empty()) t2 = title("TMPST9");
    const std::string f1 = initials("TMPSTCN1");
    std::string f2 = initials("TMPSTCN2");
    if (fallbacks && f2.empty()) f2 = initials("TMPST7");
    const std::string s1 = cap(text("TMPSTCS1", anyRoute));
    std::string s2 = cap(text("TMPSTCS2", anyRoute));
    // The surname must be filled in before the comparison below, since that comparison decides the
    // layout of the whole greeting.
    if (fallbacks && s2.empty()) s2 = cap(text("TMPST6", anyRoute));

    // The surnames are compared in the form cap() gives them. Two different ones give ">*Mr J
    // Smith & Mrs A Jones".
    if (s1 != s2) return ">*" + joined({t1, f1, s1}) + " & " + joined({t2, f2, s2});
    // In this form the second title is followed by the initials of the first person: ">*Mr & Mrs J
    // Smith".
    if (sharedSurnameA1 && CodeIsOneOf(session().CompanyCode, sharedSurnameEditions))
        return ">*" + joined({t1}) + " & " + joined({t2, f1, s2});
    // With one surname it is written once, at the end: ">*Mr J & Mrs A Smith".
    return ">*" + joined({t1, f1}) + " & " + joined({t2, f2, s2});
}

std::string PartyCall::oneClientInitials() {
    const bool second = key_ == "CLNTSA2I";
    const bool byTitle = CodeIsOneOf(session().CompanyCode, titleInitialEditions) || titledForm();
    if (byTitle) {
        // This form takes a single letter from the forenames, so "John Paul" gives "J", where the
        // other branch uses the initials form of the store. The title is translated first and
        // capitalised afterwards.
        return ">*" + joined({cap(tr(text(second ? "TITLE2" : "TITLE1", anyRoute))),
                              Left(text(second ? "GNAMES2" : "GNAMES", anyRoute), 1),
                              cap(text(second ? "SURNAME2" : "SURNAME", anyRoute))});
    }
    return ">*" +
           joined({tr(text(second ? "TMPSTCT2" : "TMPSTCT1", anyRoute)), initials(second ? "TMPSTCN2" : "TMPSTCN1"),
                   cap(text(second ? "TMPSTCS2" : "TMPSTCS1", anyRoute))});
}

std::string PartyCall::clientForenamesAndSurname() {
    const bool second = key_ == "CLNTFN2";
    return UCase(text(second ? "TMPSTCN2" : "TMPSTCN1", anyRoute)) + " " +
           UCase(text(second ? "TMPSTCS2" : "TMPSTCS1", anyRoute));
}

std::string PartyCall::salutationSurnames() {
    // The second person's answers are not read at all unless there is a couple.
    if (!couple()) return ">*" + joined({tr(text("TMPSTCT1", anyRoute)), cap(text("TMPSTCS1", anyRoute))});
    const std::string t1 = tr(text("TMPSTCT1", anyRoute));
    // Emptiness is tested on the untranslated text, and the code to read is chosen before the
    // translation is made.
    const std::string t2 = tr(text(text("TMPSTCT2", anyRoute).empty() ? "TMPST9" : "TMPSTCT2", anyRoute));
    const std::string s1 = cap(text("TMPSTCS1", anyRoute));
    std::string s2 = cap(text("TMPSTCS2", anyRoute));
    if (s2.empty()) s2 = cap(text("TMPST6", anyRoute));
    if (s1 != s2) return ">*" + joined({t1, s1}) + " & " + joined({t2, s2});
    // A shared surname gives ">*Mr & Mrs Smith"; different ones, in the line above, give ">*Mr
    // Smith & Mrs Jones".
    return ">*" + joined({t1}) + " & " + joined({t2, s2});
}

std::string PartyCall::oneClientSurname() {
    const bool second = key_ == "CLNTSA2S";
    // Here titledForm() alone selects the TITLE and SURNAME answers. The titleInitialEditions,
    // which oneClientInitials also tests, take the other branch unless titledForm() holds.
    if (titledForm())
        return ">*" + joined({cap(tr(text(second ? "TITLE2" : "TITLE1", anyRoute))),
                              cap(text(second ? "SURNAME2" : "SURNAME", anyRoute))});
    return ">*" + joined({tr(text(second ? "TMPSTCT2" : "TMPSTCT1", anyRoute)),
                          cap(text(second ? "TMPSTCS2" : "TMPSTCS1", anyRoute))});
}

// ---- Every edition ----

std::string PartyCall::medicalName() {
    const std::string forenames = Trim(text("AHB1B"));
    // The status prefix of AHB1A is cut off with its text and put back in front of the whole name.
    // With ">*Smith" and forenames "John Alan" the result is ">*J A Smith"; without forenames the
    // initials are empty and the surname stands alone.
    return Left(raw("AHB1A"), 2) + Trim(wordInitials(forenames, " ") + Trim(text("AHB1A")));
}

std::string PartyCall::medicalAddress() {
    std::string lines;
    for (char line = 'A'; line <= 'G'; ++line) {
        const std::string part = Trim(text(std::string("ADD") + line));
        // Empty lines are skipped before the comma is added, so gaps in the address never leave
        // two commas together.
        if (part.empty()) continue;
        if (!lines.empty()) lines += ',';
        lines += part;
    }
    // The prefix comes from the first address line, whichever lines hold text.
    return Left(raw("ADDA"), 2) + lines;
}

// "ANSYADDR" ... "ANSYDDDR": the six lines of that address answer on one line.
std::string PartyCall::joinedAddress() {
    // The letter picks the address and the loop letter the line: for "ANSYBDDR" the lines read are
    // "ANSYBDDA" to "ANSYBDDF".
    const std::string set = Mid(key_, 5, 1);
    std::string text = ">A";
    for (char line = 'A'; line <= 'F'; ++line) {
        // The blank is added for empty lines too, so an empty line in the middle leaves a wider
        // gap; the final RTrim removes just those at the end.
        if (line != 'A') text += ' ';
        text += BlankUnansweredMarker(RTrim(this->text("ANSY" + set + "DD" + line, anyRoute)));
    }
    return RTrim(text);
}

std::string PartyCall::secondClientName() {
    // The four values are joined as read, prefixes included and with nothing between them, so the
    // result is a single name only while one of them is filled.
    return atRouteEnd(
        [&] { return Trim(raw("INH")) + Trim(raw("INW")) + Trim(raw("ANSIN28")) + Trim(raw("ANSIN51")); });
}

// The partner's name as the cuts and initials take it: "ANSIN51", or the other partner
// answers run together (normally only one of them holds a name).
std::string PartyCall::partnerNameText() {
    const std::string partner = Trim(text("ANSIN51"));
    if (!partner.empty()) return partner;
    return Trim(text("INH")) + Trim(text("INW")) + Trim(text("ANSIN28"));
}

std::string PartyCall::secondForenames() {
    // GNAMES3 takes precedence, and GNAMES2 is read only when it is empty.
    const std::string third = Trim(text("GNAMES3"));
    return third.empty() ? Trim(text("GNAMES2")) : third;
}

// "FNTESTR", "ONTESTR", "SNTESTR" 1 and 2 and "TESTAT2": the first word, middle names or last
// word of the client's or the partner's name. Edition a4 takes them from the forenames
// answers (the partner's surname from its own answer), its middle names being everything
// after the first forename.
std::string PartyCall::nameCut() {
    const bool partner = key_.ends_with("2");
    const bool a4 =
        CodeIsOneOf(session().CompanyCode, forenameAnswerEditions) && key_ != "SNTESTR1" && key_ != "TESTAT2";
    std::string name;
    if (a4 && !partner) {
        name = Trim(text("GNAMES"));
    } else if (a4 && key_ == "SNTESTR2") {
        const std::string third = Trim(text("SURNAME3"));
        name = third.empty() ? Trim(text("SURNAME2")) : third;
    } else if (a4) {
        name = secondForenames();
    } else {
        name = partner ? partnerNameText() : Trim(text("ANSIN12"));
    }
    // From "John Paul Smith" the FN names take "John", the ON names "Paul" and the SN names
    // "Smith". TESTAT2 takes the first word, like FNTESTR2.
    if (key_.starts_with("FN") || key_ == "TESTAT2") return firstWord(name);
    if (key_.starts_with("SN")) return lastWord(name);
    if (!a4) return middleNames(name);
    return blankCount(name) < 2 ? std::string{} : Mid(name, InStr(name, " ") + 1);
}

std::string PartyCall::nameInitials() {
    const bool b1d8 = IsSecondWillProduct(session());
    const bool first = key_ == "INIT1";
    std::string name;
    if (first) {
        name = Trim(text(b1d8 ? "GNAMES" : "ANSIN12"));
    } else {
        name =
            b1d8 || CodeIsOneOf(session().CompanyCode, forenameAnswerEditions) ? secondForenames() : partnerNameText();
    }
    const bool close = b1d8 || (first && CodeIsOneOf(session().CompanyCode, forenameAnswerEditions));
    std::string initials = wordInitials(name, close ? "" : " ");
    // These initials come from forenames alone, so there is no surname initial to remove; they are
    // run together and limited to three.
    if (b1d8) return Left(initials, 3);
    // The last initial is the surname's.
    if (initials.size() > 2) initials = Left(initials, static_cast<int>(initials.size()) - 2);
    return initials;
}

std::string PartyCall::jointAccount() {
    // Without an answer to JOINT there is no joint account text, and neither holder is read.
    if (raw("JOINT", anyRoute).empty()) return {};
    struct Holder {
        std::string surname, title, initials;
    };
    auto holder = [&](const std::string& number) {
        Holder h;
        // The first holder is asked for with an empty number and so reads SURNAME, TITLE and
        // GNAMES; the second reads the same names with "2" behind them.
        h.surname = text("SURNAME" + number, anyRoute);
        h.title = SelectQuestionTextVariant(engine_, text("TITLE" + number, anyRoute), 0, 1, 0);
        // The initials stand together without blanks, three at most: "John Alan" gives "JA".
        h.initials = Left(wordInitials(text("GNAMES" + number, anyRoute), ""), 3);
        return h;
    };
    const Holder one = holder("");
    const Holder two = holder("2");
    // The surnames are compared exactly as typed. Equal ones give "Smith Mr JA & Mrs M", different
    // ones "Smith Mr JA & Jones Mrs M".
    if (one.surname == two.surname)
        return joined({one.surname, one.title, one.initials}) + " & " + joined({two.title, two.initials});
    return joined({one.surname, one.title, one.initials}) + " & " + joined({two.surname, two.title, two.initials});
}

// The items of group "_G103" from instance 6800 on, joined by ", " and the translated " and"
// before the last.
std::string PartyCall::groupList() {
    auto item = [&](int instance) {
        // The instance follows the name padded to 8 characters, the same layout childCarer and the
        // writes in surnameAndForenames use.
        const std::string value = text(PadTo("_G103", 8) + EncodeNumber2(instance));
        return CodeIsOneOf(session().CompanyCode, upperCaseGroupListEditions) ? UCase(value) : value;
    };
    std::string list = item(firstGroupInstance);
    for (int instance = firstGroupInstance + groupStep;; instance += groupStep) {
        const std::string next = item(instance);
        // The first empty item ends the list, so items beyond a gap are not reached. This is also
        // the only way out of the loop.
        if (next.empty()) break;
        list += ", " + next;
    }
    const int lastComma = InStrRev(list, ",");
    if (lastComma == 0) return list;
    // In "A, B, C" the last comma is at 5: the 4 characters before it, " and", and the rest from
    // its blank on give "A, B and C". A single item without a comma has already been returned
    // unchanged.
    return Left(list, lastComma - 1) + TranslateQuestionPhrase(engine_, " and") + Mid(list, lastComma + 1);
}

// Read: the surname, "/" and the forenames in upper case. Written: "surname/forenames" (after
// a status prefix) goes into SURNAME and GNAMES under the scripts' current instance.
std::string PartyCall::surnameAndForenames() {
    // When it is not "LOOK", the operation itself carries the value to store, and its first two
    // characters are the status prefix.
    if (call_.op != "LOOK") {
        const std::string names = Mid(call_.op, 3);
        const int slash = InStr(names, "/");
        // Without a slash the whole text is the surname, and GNAMES is then written with the
        // prefix alone, which replaces any earlier forenames.
        const std::string surname = slash == 0 ? names : Left(names, slash - 1);
        const std::string forenames = slash == 0 ? std::string{} : Trim(Mid(names, slash + 1));
        const std::string instance = EncodeNumber2(engine_.database().NextNumber);
        // ">*Smith/John" is stored as ">*SMITH" and ">*JOHN". The prefix is a fixed ">*", whatever
        // prefix the written value had.
        store_.Write(PadTo("SURNAME", 8) + instance, ">*" + UCase(surname));
        store_.Write(PadTo("GNAMES", 8) + instance, ">*" + UCase(forenames));
        return {};
    }
    std::string result;
    // The surname is read raw, so the result begins with its status prefix, and the forenames as
    // text: ">*Smith" and ">*John" give ">*SMITH/JOHN".
    const std::string surname = Trim(raw("SURNAME"));
    if (!surname.empty() && InStr(surname, "?..") == 0) result = UCase(surname);
    const std::string forenames = Trim(text("GNAMES"));
    if (!forenames.empty() && InStr(forenames, "?..") == 0) result = UCase(result + "/" + forenames);
    return result;
}

}  // namespace

// The object keeps a reference to the call, through which childCarer also reports its outcome, and
// lives for this one expression.
std::string PartyName(NameCall& call) { return PartyCall(call).value(); }

void FillTrustWorkingValues(Engine& engine) {
    struct Institution {
        std::string_view answer;
        std::array<std::string_view, 5> values;  // TMPST7, TMPST7A, TMPST8, TMPST9, TMPST9A
    };
    static constexpr std::array<Institution, 3> institutions = {{
        {"C", {"FENDRAL_TRUST_LIMITED", "VALDREM_TRUST_BEPERK", "Fendral Trust", "FENDRAL_TRUST", "VALDREM_TRUST"}},
        {"B", {"NEMBRA_GROUP_LIMITED", "NEMBRA_GROEP_BEPERK", "Nembra", "NEMBRA", "NEMBRA"}},
        {"A", {"Quisby_TRUST_LIMITED", "Quisby_TRUST_BEPERK", "Quisby Trust", "Quisby TRUST", "Quisby TRUST"}},
    }};
    // The order must match that of `values` above, because the loop pairs the two arrays by index.
    static constexpr std::array<std::string_view, 5> stores = {"TMPST7", "TMPST7A", "TMPST8", "TMPST9", "TMPST9A"};
    std::string chosen;
    {
        // The inner block ends the walk before anything is stored, so the writes below run with
        // the original current question.
        QuestionWalk walk(engine);
        walk.moveTo(engine.session().RouteEnd);
        chosen = engine.store().Look("ANSE500", "ANY");
    }
    const auto found = std::find_if(institutions.begin(), institutions.end(),
                                    [&](const Institution& i) { return i.answer == chosen; });
    // An answer matching no row leaves the five working values as they were; they are not cleared.
    if (found == institutions.end()) return;
    for (std::size_t store = 0; store < stores.size(); ++store)
        engine.store().Write(std::string(stores[store]), std::string(found->values[store]));
}

}  // namespace torvaline
