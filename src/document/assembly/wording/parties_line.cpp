// BuildPartiesLine: the clients' titles, forenames and surnames read from the answers, the
// temporaries or the session values by edition, mirror files joined.
#include "document/assembly/wording/parties_line.h"

#include <filesystem>
#include <utility>

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "session/files/client_switch.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Builds the one-line naming of one or two clients, such as "Mr & Mrs Smith". BuildPartiesLine
// first picks the source by edition: two small families take flags, titles and names straight from
// the store and return at once, while the others go through the longer path. That path settles
// whether the parties are joint, reads names and marital letters, splits each name, and lets title
// sources override one another in a fixed order. Only then are titles translated, the line joined,
// full stops blanked for some editions and double blanks collapsed. Session's CurrentQuestion is
// moved during the lookups and put back before the return.
constexpr CodeList JointAnswerEditions = "a2 a1 b6 a4 f1";
// Editions whose parties line comes from the temporary values, and the one whose comes from
// the session values.
constexpr CodeList temporaryValuesEditions = "a8 c4";
constexpr CodeList sessionValuesEditions = "b4";
// Editions whose own product ("e5") is joint when two files pair, and whose parties are
// joined by " and ".
constexpr CodeList pairedFileEditions = "e5";
constexpr CodeList pairedFileProducts = "e5";
// Editions whose parties are always joint, and those (with the second group) whose "mt"
// parties never are.
constexpr CodeList alwaysJointEditions = "b9 c8";
constexpr CodeList singleMtEditions = "c3 b8 c6";
constexpr CodeList singleMtProducts = "mt";
// Editions whose "fm" parties, and whose "fp" parties under ACI320 "B" while printing, are
// read off the route.
constexpr CodeList offRouteFmEditions = "d2 b1";
constexpr CodeList offRouteFmProducts = "fm";
constexpr CodeList offRouteFpEditions = "a2 a1 b6 a4x";
constexpr CodeList offRouteFpProducts = "fp";
// Editions whose finished line has its full stops turned into blanks; the second list serves calls
// for the first person only and differs by lacking "a5".
constexpr CodeList DotEditions = "e5 b1 a2 a1 b6 a4 a5 b5 c5 b7 c9 f6 f3 d8 f1 j5";
constexpr CodeList FirstOnlyDotEditions = "e5 b1 a2 a1 b6 a4 b5 c5 b7 c9 f6 f3 d8 f1 j5";
// Products whose party lines are always read off the route.
constexpr CodeList anyRouteProducts = "e5";

// Drops the two characters that stand before the text in a stored answer; comparisons with a
// letter such as "B" use the stored value itself instead.
std::string valueOf(const std::string& stored) { return Mid(stored, 3); }

// `name` stays as it was read; `surname` and `forenames` are empty until split() fills them. An
// empty `name` in the second person later means a line for one client.
struct Person {
    std::string name, surname, forenames, title;
};

// The last blank parts the surname from the rest: "John Paul Smith" gives "Smith" and "John Paul".
// A single word counts wholly as surname, and a double surname written with a blank keeps only its
// last word.
void split(Person& person) {
    const std::string name = Trim(person.name);
    const int blank = InStrRev(name, " ");
    if (name.size() > 2 && blank > 0) {
        person.surname = Trim(Mid(name, blank + 1));
        person.forenames = Left(name, blank - 1);
    } else {
        person.surname = name;
        person.forenames.clear();
    }
}

// The search resumes at the same place after each erased blank, so a run of three or more also
// shrinks to one.
std::string collapseSpaces(std::string text) {
    for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
    return Trim(text);
}

// The two smaller families: the line from the flags, titles and names their scripts fill.
std::string smallFamilyLine(bool both, const std::string& p1, const std::string& surname1, const std::string& p2,
                            const std::string& surname2) {
    if (!both) return p1 + " " + surname1;
    // With a shared surname it is written once, at the end: "Mr" and "Mrs" with "Smith" give "Mr
    // and Mrs Smith". The comparison is exact, without trimming.
    if (surname1 == surname2) return p1 + " and " + p2 + " " + surname1;
    return p1 + " " + surname1 + " and " + p2 + " " + surname2;
}

std::string temporaryValuesLine(Engine& engine, int fullNames) {
    AnswerStore& store = engine.store();
    const auto v = [&](const char* name) { return valueOf(store.Look(name)); };
    // Each person has two flags, the second read only when the first is not "1". Both persons must
    // be flagged for a joint line; otherwise the first is named alone.
    const std::string w1 = v("TMPSTWL1") == "1" ? "1" : v("TMPSTWL3");
    const std::string w2 = v("TMPSTWL2") == "1" ? "1" : v("TMPSTWL4");
    std::string p1 = v("TMPSTTL1");
    std::string p2 = v("TMPSTTL2");
    if (fullNames != 0) {
        // The two forename values are joined without a blank between them.
        p1 += " " + v("\xACTMPSTNM1") + v("\xACTMPSTNM2");
        p2 += " " + v("\xACTMPSTSP1") + v("\xACTMPSTSP2");
    }
    return smallFamilyLine(w1 == "1" && w2 == "1", p1, v("TMPSTNM3"), p2, v("TMPSTSP3"));
}

std::string sessionValuesLine(Engine& engine, int fullNames) {
    AnswerStore& store = engine.store();
    const auto v = [&](const char* name) { return valueOf(store.Look(name)); };
    // One flag of the three is enough to count a person in.
    const auto flag = [&](const char* a, const char* b, const char* c) {
        return v(a) == "1" || v(b) == "1" || v(c) == "1";
    };
    const bool w1 = flag("-SimWil1", "-PTWil1", "-IHTWil1");
    const bool w2 = flag("-SimWil2", "-PTWil2", "-IHTWil2");
    std::string p1 = v("-Title1");
    std::string p2 = v("-Title2");
    if (fullNames != 0) {
        p1 += " " + v("\xACGNAMES");
        p2 += " " + v("\xACGNAMES2");
    }
    return smallFamilyLine(w1 && w2, p1, v("SURNAME"), p2, v("SURNAME2"));
}

bool mirrorFileExists(Engine& engine) {
    const Session& session = engine.session();
    const std::string& name = session.CurrentFileName;
    if (name.empty()) return false;
    const int dot = InStr(name, ".");
    // The base keeps its dot, so "smith.wq1" and "smith" both lead to "smith.wq2". SourcePath goes
    // in front only when the name has no folder of its own, and no separator is added between
    // them.
    const std::string base = dot > 0 ? Left(name, dot) : name + ".";
    const bool hasFolder = InStr(name, "\\") > 0 || InStr(name, "/") > 0;
    std::error_code error;
    // With the error code passed, a path that cannot be examined counts as no mirror file instead
    // of throwing.
    return std::filesystem::is_regular_file(engine.paths().toHost((hasFolder ? "" : session.SourcePath) + base + "wq2"),
                                            error);
}

// Other letters, and an empty answer, leave the title the caller had.
std::string titleByLetter(const std::string& letter, const std::string& otherwise) {
    if (letter == "A") return "Mrs.";
    if (letter == "B") return "Miss.";
    if (letter == "C") return "Ms.";
    return otherwise;
}

}  // namespace

std::string BuildPartiesLine(Engine& engine, int fullNames, int firstOnly) {
    Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, temporaryValuesEditions)) return temporaryValuesLine(engine, fullNames);
    if (CodeIsOneOf(edition, sessionValuesEditions)) return sessionValuesLine(engine, fullNames);

    AnswerStore& store = engine.store();
    const std::string& product = session.ProductCode;
    // The tests below run from weakest to strongest, each able to overwrite the one before:
    // answers or mirror file, paired file count, always joint, and last the "mt" exception, which
    // can only clear the flag.
    bool joint = false;
    if (!CodeIsOneOf(edition, JointAnswerEditions))
        joint = mirrorFileExists(engine);
    else
        joint = store.Look("JOINT1", "ANY") == "B" || store.Look("JOINT2", "ANY") == "C";
    if (CodeIsOneOf(edition, pairedFileEditions) && CodeIsOneOf(product, pairedFileProducts))
        joint = CountPairedFiles(engine) == "2";
    if (CodeIsOneOf(edition, alwaysJointEditions)) joint = true;
    if (CodeIsOneOf(product, singleMtProducts) &&
        (IsSecondGroupEdition(session) || CodeIsOneOf(edition, singleMtEditions)))
        joint = false;
    const std::string joiner = CodeIsOneOf(edition, pairedFileEditions) ? " and " : " & ";

    // Reading off the route (lookups then read answers of questions not asked): the
    // lookups take "ANY" while it holds.
    const bool offRoute = (CodeIsOneOf(edition, offRouteFmEditions) && CodeIsOneOf(product, offRouteFmProducts)) ||
                          (CodeIsOneOf(edition, offRouteFpEditions) && CodeIsOneOf(product, offRouteFpProducts) &&
                           store.Look("ACI320", "ANY") == "B" && engine.surfaces().ToPrinter());
    const std::string option = CodeIsOneOf(product, anyRouteProducts) || offRoute ? "ANY" : "";
    const int keptQuestion = session.CurrentQuestion;
    // The value is put back just before the final return, so a return added in between must
    // restore it too.
    session.CurrentQuestion = session.QuestionCount;
    const auto look = [&](const char* name) { return store.Look(name, option); };
    const auto text = [&](const char* name) { return valueOf(look(name)); };

    std::string m1 = look("ANSIN24");
    std::string m2 = look("ANSIN24A");
    // MSTATA1 stands in only when both letters are missing. ANSIN11 decides whose letter it
    // becomes, and with it which title branch runs below, since a filled m1 takes precedence over
    // m2.
    if (m1.empty() && m2.empty()) (look("ANSIN11") == "B" ? m1 : m2) = look("MSTATA1");
    // The literal is split because "A" is a hexadecimal digit and would otherwise be read as part
    // of the \xAC escape.
    Person first{text("\xAC"
                      "ANSIN12"),
                 "", "", "Mr."};
    Person second;
    // The first name that is not blank wins, so the order of this list is its precedence.
    for (const char* name : {"\xACINW",
                             "\xAC"
                             "ANSIN28",
                             "\xACINH",
                             "\xAC"
                             "ANSIN51"}) {
        second.name = text(name);
        if (!Trim(second.name).empty()) break;
    }
    // Titles given outright replace the derived ones, the last filled source winning: TITLE1 beats
    // OTITLE1, which beats ANSIN13. Empty answers change nothing, so this has to run after the
    // letters.
    const auto explicitTitles = [&] {
        for (const char* name : {"ANSIN13", "OTITLE1"})
            if (std::string t = text(name); !t.empty()) first.title = t;
        for (const char* name : {"ANSIN36A", "OTITLE2"})
            if (std::string t = text(name); !t.empty()) second.title = t;
        if (std::string t = text("TITLE1"); !t.empty()) first.title = CapitaliseName(session, t);
        for (const char* name : {"TITLE2", "TITLE3"})
            if (std::string t = text(name); !t.empty()) second.title = CapitaliseName(session, t);
    };

    std::string line;
    if (firstOnly != 0) {
        first.title = titleByLetter(look("TITLEF1"), first.title);
        explicitTitles();
        split(first);
        first.title = TranslateDocumentPhrase(engine, first.title);
        line = first.title + " " + (fullNames != 0 ? first.name : first.surname);
    } else {
        split(first);
        split(second);
        // Clearing the second person here makes the surname test and the joining below treat the
        // line as one client's.
        if (!joint) second = Person{};
        if (!m1.empty()) {
            if (m1 == "A")
                first.title = "Miss.", second.title = "Mr.";
            else if (m1 == "B" || m1 == "C")
                first.title = "Mrs.", second.title = "Mr.";
            else if (m1 == "D")
                first.title = "Ms.", second.title = "Mr.";
            // A shared surname turns "Miss." or "Ms." into "Mrs."; the letters and explicit titles
            // that follow may still change it.
            if (!second.name.empty() && Trim(first.surname) == Trim(second.surname))
                first.title = "Mrs.", second.title = "Mr.";
            first.title = titleByLetter(look("TITLEF1"), first.title);
            second.title = titleByLetter(look("TITLEF2"), second.title);
            // Kept before explicit titles come in, so that a "Dr" given for the second person does
            // not prevent the swap.
            const std::string remembered = second.title;
            explicitTitles();
            // Puts the man first, name and title together: Mary and John Smith with m1 "B" become
            // "Mr. & Mrs. Smith". Without `joint` the swap would bring the emptied person to the
            // front.
            if (remembered == "Mr." && joint) std::swap(first, second);
        } else {
            if (m2 == "A")
                first.title = "Mr.", second.title = "Miss.";
            else if (m2 == "B")
                first.title = "Mr.", second.title = "Mrs.";
            else if (m2 == "C" || m2 == "D")
                first.title = "Mr.", second.title = "Ms.";
            first.title = titleByLetter(look("TITLEF1"), first.title);
            second.title = titleByLetter(look("TITLEF2"), second.title);
            if (look("SSEX") == "B") second.title = "Mr.";
            if (look("ANSIN52") == "B") second.title = "Mr.";
            explicitTitles();
        }
        // Translated only now, because the swap test compares with the English "Mr.".
        first.title = TranslateDocumentPhrase(engine, first.title);
        second.title = TranslateDocumentPhrase(engine, second.title);
        if (!second.name.empty()) {
            const bool same = Trim(first.surname) == Trim(second.surname);
            // With a shared surname only the first person's forenames are printed, as in "Mr. &
            // Mrs. John Smith"; differing surnames give both names in full.
            if (fullNames != 0)
                line = same ? first.title + joiner + second.title + " " + first.forenames + " " + first.surname
                            : first.title + " " + first.name + joiner + second.title + " " + second.name;
            else
                line = same ? first.title + joiner + second.title + " " + first.surname
                            : first.title + " " + first.surname + joiner + second.title + " " + second.surname;
        } else {
            line = first.title + " " + (fullNames != 0 ? first.name : first.surname);
        }
    }
    // This reaches the names as well as the titles: "Mr. J. Smith" becomes "Mr  J  Smith", and
    // collapseSpaces then makes it "Mr J Smith".
    if (CodeIsOneOf(edition, firstOnly != 0 ? FirstOnlyDotEditions : DotEditions)) line = Replace(line, ".", " ");
    session.CurrentQuestion = keptQuestion;
    return collapseSpaces(line);
}

}  // namespace torvaline
