// Two designs live side by side: edition a1's (signature lines further right, a heading over
// the witnesses, a commissioner's certificate naming the testator) and every other
// edition's. Both read the same answers and both have an English and an Afrikaans wording.
#include "store/parties/attestation_clause.h"

#include <array>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions with an attestation clause of their own.
constexpr CodeList ownAttestationEditions = "a1";
// The codicil, attested as the will is.
constexpr CodeList codicilProducts = "cq";

// Counted in characters. Both designs draw their signature lines at this one width, so a change
// moves the general clause and a1's together.
constexpr int signatureLineLength = 58;
// Used by the general certificates only; a1's leave their blanks with ellipses(). It is a
// string_view, so each use wraps it in std::string before joining it with +.
constexpr std::string_view nameLine = "____________________________________________________________";
// The certificate's blanks for a name are runs of the ellipsis character (133).
std::string ellipses(int count) { return String(count, '\x85'); }
std::string signatureLine() { return String(signatureLineLength, '.'); }

// The right part carries its own TAB code, so a row whose right part is empty writes no tab
// either.
struct Row {
    std::string left;
    std::string right;
};

// Each row is its left part, a blank, its right part and a line break; one blank follows.
std::string joinRows(const std::array<Row, 6>& rows) {
    std::string text;
    for (const Row& row : rows) text += row.left + " " + row.right + " && ";
    return text + " ";
}

// The forms are placed inside fixed sentences, so they are lower case and carry no blanks of their
// own.
struct Pronouns {
    std::string object;
    std::string possessive;
};

// The Afrikaans feminine is "haar" in both places, while the masculine has two forms, so the
// object and the possessive must stay separate fields even where they look alike.
Pronouns pronounsFor(bool male, bool afrikaans) {
    if (afrikaans) return male ? Pronouns{"hom", "sy"} : Pronouns{"haar", "haar"};
    return male ? Pronouns{"him", "his"} : Pronouns{"her", "her"};
}

// The answers the clause is built from.
class SigningAnswers {
public:
    // GENDER1 is asked only when ANSIN11 gives nothing. The reads stand in the body on purpose:
    // engine_ is declared last and so is initialised after gender, joint and afrikaans, which
    // means an initialiser of those fields that called any() would use the reference before it is
    // bound.
    explicit SigningAnswers(Engine& engine) : engine_(engine) {
        gender = any("ANSIN11");
        if (gender.empty()) gender = any("GENDER1");
        joint = any("JOINT1") == "B" || any("JOINT2") == "C" || any("WILLTYPE") == "B";
        afrikaans = any("AIN1H") == "B";
    }

    // The option "ANY" sets this read apart from routed(). Gender, joint, language, the title
    // rules and the testator's name are read this way; the answers that decide on a certificate
    // (CERT2, ANSIN7A, CA11A, CA15) go through routed(). Swapping one for the other can change
    // which clause is built.
    std::string any(const std::string& code) { return engine_.store().Look(code, "ANY"); }
    std::string routed(const std::string& code) { return engine_.store().Look(code); }
    std::string phrase(const std::string& key) { return TranslateDocumentPhrase(engine_, key); }
    const Session& session() const { return engine_.session(); }

    std::string gender;  // the first testator's: "A" male, "B" female
    // True when at least one of three answers says so; it decides whether a second signer's line
    // and title are written.
    bool joint = false;
    bool afrikaans = false;

private:
    Engine& engine_;
};

// ---- Editions other than a1 ----

// Joint titles: each later rule that applies overwrites the earlier result.
struct TitleRule {
    // A rule applies when the answer under code equals value and the first testator's gender
    // equals gender; first and second are phrase keys, translated only after the last rule has
    // been tried.
    std::string_view code;
    std::string_view value;
    std::string_view gender;
    std::string_view first;
    std::string_view second;
};
// The order of the rows is part of the logic. With gender "B", ANSIN24 "B" and ANSIN52 "B", the
// second row gives Testatrix and Testator, then the sixth replaces them with 1st_Testatrix and
// 2nd_Testatrix. Moving the ANSIN24 rows to the end would reverse that result.
constexpr std::array<TitleRule, 8> jointTitleRules = {{
    {"ANSIN24A", "B", "B", "Testatrix", "Testator"},
    {"ANSIN24", "B", "B", "Testatrix", "Testator"},
    {"SSEX", "A", "B", "Testatrix", "Testator"},
    {"ANSIN52", "A", "B", "Testatrix", "Testator"},
    {"SSEX", "B", "B", "1st_Testator", "2nd_Testator"},
    {"ANSIN52", "B", "B", "1st_Testatrix", "2nd_Testatrix"},
    {"ANSIN52", "A", "A", "1st_Testator", "2nd_Testator"},
    {"SSEX", "B", "A", "1st_Testator", "2nd_Testator"},
}};

struct Titles {
    std::string first;
    std::string second;
};

// A single signer gets an empty second title, which signatureRows leaves out by testing joint. For
// that signer anything but "B", an empty gender included, gives Testator.
Titles signerTitles(SigningAnswers& answers) {
    if (!answers.joint) return {answers.phrase(answers.gender == "B" ? "Testatrix" : "Testator"), {}};
    // The result when no rule applies, so a male first testator with a female second needs no row
    // in the table.
    std::string_view first = "Testator";
    std::string_view second = "Testatrix";
    for (const TitleRule& rule : jointTitleRules) {
        if (answers.gender != rule.gender || answers.any(std::string(rule.code)) != rule.value) continue;
        first = rule.first;
        second = rule.second;
    }
    return {answers.phrase(std::string(first)), answers.phrase(std::string(second))};
}

// Witnesses stand on the left and signers on the right. The second witness signs even when there
// is one testator, so only the right parts of rows four and five depend on joint.
std::string signatureRows(SigningAnswers& answers, const Titles& titles) {
    const std::string tab = "TAB(4600) ";
    const std::string witness = answers.phrase("Witness");
    const std::string line = signatureLine();
    return joinRows({{
        {line, tab + line},
        {witness, tab + titles.first},
        {{}, {}},
        {line, answers.joint ? tab + line : std::string{}},
        {witness, answers.joint ? tab + titles.second : std::string{}},
        {{}, {}},
    }});
}

// Certificate for one testator, the first unless CERT2 is "B". The title and the pronouns are both
// taken from the same male flag, so they agree. For a male testator and a will the English ends
// "read over to him and signed by him, by the making of his mark, is his Will."
std::string personCertificate(SigningAnswers& answers) {
    bool male = answers.gender == "A";
    const bool secondTestator = answers.routed("CERT2") == "B";
    const std::string partnerForm = answers.any("ANSIN52");
    const bool married = answers.any("ANSIN24A") == "B" || answers.any("ANSIN24") == "B";
    if (secondTestator && (partnerForm == "A" || partnerForm == "B" || (male && married))) male = false;

    const std::string& product = answers.session().ProductCode;
    const bool will = product == GetDefaultProductCode(answers.session());
    // Any product but the will and the codicil gets an empty certificate; generalClause still
    // writes the commissioner's signature line after it.
    if (!will && !CodeIsOneOf(product, codicilProducts)) return {};

    const Pronouns p = pronounsFor(male, answers.afrikaans);
    const std::string title = answers.phrase(male ? "Testator" : "Testatrix");
    if (answers.afrikaans) {
        return "Ek " + std::string(nameLine) +
               " sertifiseer hiermee dat ek myself vergewis het van die identiteit van die " + title +
               (will ? " en dat hierdie Testament wat " : " en dat hierdie Kodisil wat ") + "aan " + p.object +
               " voorgelees is" + " en deur " + p.object + " onderteken is by wyse van die maak van " + p.possessive +
               " merk, " + p.possessive + (will ? " Testament is." : " Kodisil is.");
    }
    return "I " + std::string(nameLine) + " certify that I have satisfied myself as to the identity of the " + title +
           (will ? " and that this Will which has been " : " and that this Codicil which has been ") + "read over to " +
           p.object + " and signed by " + p.object + ", by the making of " + p.possessive + " mark, is " +
           p.possessive + (will ? " Will." : " Codicil.");
}

// Takes the titles already worked out for the signature rows, so the certificate calls the signers
// what their lines call them. Unlike personCertificate it turns no product away: whatever is not
// the default product gets the codicil wording.
std::string jointCertificate(SigningAnswers& answers, const Titles& titles) {
    const bool will = answers.session().ProductCode == GetDefaultProductCode(answers.session());
    if (answers.afrikaans) {
        return "Ek " + std::string(nameLine) +
               " sertifiseer hiermee dat ek myself vergewis het van die identiteit van die " + titles.first +
               " en die " + titles.second + (will ? " en dat hierdie Testament wat " : " en dat hierdie Kodisil wat ") +
               "aan hulle voorgelees is " +
               " en deur hulle onderteken is by wyse van die maak van hulle onderskeie merke, hulle gesamentlike " +
               (will ? "Testament is." : "Kodisil is.");
    }
    return "I " + std::string(nameLine) + " certify that I have satisfied myself as to the identity of the " +
           titles.first + " and the " + titles.second +
           (will ? " and that this Will which has been " : " and that this Codicil which has been ") + "read over to " +
           "them and signed by them, by the making of their mark, is their joint " + (will ? "Will." : "Codicil.");
}

std::string generalClause(SigningAnswers& answers) {
    const Titles titles = signerTitles(answers);
    const std::string rows = signatureRows(answers, titles);
    const std::string holder = answers.routed("CERT2");
    // Either answer is enough for a certificate: any CERT2, or ANSIN7A "A" when CERT2 is empty.
    // Otherwise only the signature rows are returned.
    if (holder.empty() && answers.routed("ANSIN7A") != "A") return " && && " + rows;

    // The joint wording needs two testators and a CERT2 that singles out neither. With joint set,
    // CERT2 "B" gives the one-person certificate, while an empty CERT2 with ANSIN7A "A" gives the
    // joint one.
    const bool perPerson = holder == "A" || holder == "B" || !answers.joint;
    const std::string certificate = perPerson ? personCertificate(answers) : jointCertificate(answers, titles);
    const std::string tab = "TAB(4600) ";
    return " && " + rows + "TAB(00) " + certificate + "&& " + "&&" + tab + signatureLine() + " && " + tab +
           answers.phrase("Commissioner_of_Oaths_");
}

// ---- Edition a1 ----

// Signing cases: each later condition that holds overwrites the case; 0 is none.
struct SigningCase {
    // Both codes are compared as routed answers. The case number only selects a wording in the two
    // a1 certificate functions, so a new number needs a branch in each.
    std::string_view code;
    std::string_view value;
    std::string_view mannerValue;  // "CA15", empty when not tested
    int signingCase;
};
// CA11A rows follow the ANSIN7A rows and so win when both are answered: ANSIN7A "B", CA15 "A" and
// CA11A "B" first give 2, then 7. Cases 2 and 5 can each be reached from either question.
constexpr std::array<SigningCase, 9> signingCases = {{
    {"ANSIN7A", "A", "", 1},
    {"ANSIN7A", "B", "A", 2},
    {"ANSIN7A", "B", "B", 3},
    {"ANSIN7A", "C", "A", 4},
    {"ANSIN7A", "C", "B", 5},
    {"CA11A", "A", "A", 2},
    {"CA11A", "A", "B", 6},
    {"CA11A", "B", "A", 7},
    {"CA11A", "B", "B", 5},
}};

// Runs through the whole table without stopping at a match, since a later row must be able to
// replace an earlier one. ANSIN7A "B" with CA15 unanswered matches no row of its own and, without
// CA11A, leaves 0.
int signingCaseOf(SigningAnswers& answers) {
    const std::string manner = answers.routed("CA15");
    int found = 0;
    for (const SigningCase& row : signingCases) {
        if (answers.routed(std::string(row.code)) != row.value) continue;
        if (!row.mannerValue.empty() && manner != row.mannerValue) continue;
        found = row.signingCase;
    }
    return found;
}

// Does not use jointTitleRules: with two testators the second title is simply the opposite of the
// first.
std::string a1Rows(SigningAnswers& answers) {
    Titles titles;
    if (!answers.joint) {
        titles.first = Replace(answers.phrase(answers.gender == "B" ? "Testatrix" : "Testator"), " ", "_");
    } else {
        const bool female = answers.gender == "B";
        titles = {answers.phrase(female ? "Testatrix" : "Testator"), answers.phrase(female ? "Testator" : "Testatrix")};
    }
    const std::string tab = "TAB(6000) ";
    const std::string line = signatureLine();
    const bool joint = answers.joint;
    const std::string heading = "UDL" + answers.phrase("AS_WITNESSES:") + " && ";
    // Six rows are written either way, so the block keeps its height. One signer has the line in
    // row three and the title in row four; two signers have lines in rows two and five, each with
    // its title in the row below.
    return heading + joinRows({{
                         {{}, {}},
                         {"1. " + line, joint ? tab + line : std::string{}},
                         {{}, joint ? tab + titles.first : tab + line},
                         {{}, joint ? std::string{} : tab + titles.first},
                         {"2. " + line, joint ? tab + line : std::string{}},
                         {{}, joint ? tab + titles.second : std::string{}},
                     }});
}

// Assembles the sentence from shared fragments, so a change to one fragment reaches several cases.
// Each case must end with saidWill, which closes the sentence with its full stop.
std::string englishA1Certificate(int signingCase, const std::string& name, const Pronouns& p) {
    const std::string opening = "I (full names) " + ellipses(17) +
                                " in my capacity as Commissioner of Oaths certify that the aforegoing Will was duly "
                                "executed by " +
                                name;
    // Ends in "read to ", so it has to be followed by confirmed or byMark, which begin with the
    // object pronoun.
    const std::string blind =
        ", (a blind person/an illiterate person) of whose identity I have satisfied myself, in "
        "the presence of the abovesigned witnesses after the said Will had been read to ";
    const std::string confirmed =
        p.object + " and confirmed by " + p.object + " as being " + p.possessive + " Last Will and Testament";
    const std::string saidWill = " is the Will of the said " + name + ".";
    // Already contains saidWill; a case that uses it must not add saidWill again.
    const std::string byMark =
        confirmed + " and that the Will so signed by the making of " + p.possessive + " mark" + saidWill;
    // Shared by case 5 and the default. Case 3 spells out its own text because its bracket closes
    // before the words on identity.
    const std::string unable =
        ", (a person physically unable to sign this Will and of whose identity I have "
        "satisfied myself), ";
    std::string text;
    switch (signingCase) {
        case 1: text = opening + blind + confirmed + " and that the Will so signed" + saidWill; break;
        case 2: text = opening + blind + byMark; break;
        case 3:
            text = opening +
                   ", (a person physically unable to sign this Will) of whose identity I have satisfied myself, in the "
                   "presence of the abovesigned witnesses after the said Will had been read to " +
                   byMark;
            break;
        case 4:
        case 7:
            text = opening +
                   ", (a blind person/an illiterate person) of whose identity I have satisfied myself,  that this "
                   "document, after being read to " +
                   confirmed + ", was signed by " + ellipses(12) + " on behalf of " + name + " and on " + p.possessive +
                   " direction in the presence of the abovesigned witnesses and that the Will so signed" + saidWill;
            break;
        case 5:
            text = opening + unable + "that this document was signed by " + ellipses(14) + " on behalf of " + name +
                   " and on " + p.possessive +
                   " direction in the presence of the abovesigned witnesses and that the Will so signed" + saidWill;
            break;
        // Case 6 comes here, as a1Clause returns before this call when the case is 0. A new case
        // number without a branch would silently get this wording.
        default:
            text = opening + unable +
                   "in the presence of the abovesigned witnesses and that the Will so signed by "
                   "the making of " +
                   p.possessive + " mark" + saidWill;
            break;
    }
    return text + "&& && SIGNED AT " + String(57, '_') + " THIS " + String(14, '_') + " DAY OF " + String(22, '_') +
           " 20 " + "&& && RGT" + signatureLine() + "&& RGTCOMMISSIONER_OF_OATHS";
}

// Uses the same case numbers as the English function, but the word order differs, so the fragments
// are cut at other places and cannot be matched one to one.
std::string afrikaansA1Certificate(int signingCase, const std::string& name, const Pronouns& p) {
    const std::string opening = "Ek (volle name) " + ellipses(17) +
                                " in my hoedanigheid as Kommissaris van Ede sertifiseer dat die voormelde Testament "
                                "behoorlik verly is deur " +
                                name;
    const std::string blind = ", ('n blinde persoon/ongeletterde persoon) van wie se identiteit ek my oortuig het, ";
    // Kept apart from blind and unable because its place varies: straight after them in cases 1,
    // 2, 3 and the default, but after the instruction, inside onBehalf, in cases 4, 5 and 7.
    const std::string present = "in die teenwoordigheid van die getuies wat hierbo geteken het, ";
    const std::string unable =
        ", ('n persoon fisies nie in staat om die testament te teken nie) van wie se "
        "identiteit ek my oortuig het, ";
    const std::string confirmed =
        p.object + " voorgelees is en deur " + p.object + " bevestig is as " + p.possessive + " Testament";
    const std::string signedSo = "die testament wat so onderteken is";
    const std::string saidWill = " die testament is van die gemelde " + name + ".";
    const std::string byMark =
        confirmed + " en dat " + signedSo + " deur die maak van " + p.possessive + " merk," + saidWill;
    // Case 7 differs from case 4 by one extra blank here and in nothing else; it is why the
    // fragment looks at signingCase.
    const std::string onBehalf = " onderteken is namens" + std::string(signingCase == 7 ? "  " : " ") +
                                 "en op instruksie van " + name + " " + present + "en dat " + signedSo + "," + saidWill;
    std::string text;
    switch (signingCase) {
        case 1:
            text = opening + blind + present + "nadat die gemelde testament aan " + confirmed + " en dat " + signedSo +
                   "," + saidWill;
            break;
        case 2: text = opening + blind + present + "nadat die gemelde testament aan " + byMark; break;
        case 3: text = opening + unable + present + "nadat die testament aan " + byMark; break;
        case 4:
        case 7:
            text = opening + blind + "en dat die gemelde testament, nadat dit aan " + confirmed + ", deur " +
                   ellipses(9) + onBehalf;
            break;
        case 5: text = opening + unable + "en dat gemelde testament deur " + ellipses(9) + onBehalf; break;
        // As in the English function, this is the wording of case 6.
        default:
            text = opening + unable + present + "en dat " + signedSo + " deur die maak van " + p.possessive + " merk," +
                   saidWill;
            break;
    }
    return text + "&& && GETEKEN TE " + String(57, '_') + " HIERDIE " + String(14, '_') + " DAG VAN " +
           String(22, '_') + " 20 " + "&& && RGT" + signatureLine() + "&& RGTKOMMISSARIS_VAN_EDE";
}

// Even with two testators the certificate speaks of one: a single name and the pronouns of the
// first testator's gender.
std::string a1Clause(SigningAnswers& answers) {
    const std::string rows = a1Rows(answers);
    const int signingCase = signingCaseOf(answers);
    if (signingCase == 0) return " && && " + rows;
    // Mid from 3 drops the two characters in front of the stored text, so ">AJan Smit" becomes
    // "JAN SMIT".
    const std::string name = UCase(Trim(Mid(answers.any("ANSIN12"), 3)));
    const Pronouns p = pronounsFor(answers.gender == "A", answers.afrikaans);
    const std::string certificate =
        answers.afrikaans ? afrikaansA1Certificate(signingCase, name, p) : englishA1Certificate(signingCase, name, p);
    return " && " + rows + "TAB(00) " + certificate + "&& ";
}

}  // namespace

// The answers are read afresh on each call. The edition alone picks the design; the language is
// chosen inside it.
std::string BuildAttestationClause(Engine& engine) {
    SigningAnswers answers(engine);
    return CodeIsOneOf(engine.session().CompanyCode, ownAttestationEditions) ? a1Clause(answers)
                                                                             : generalClause(answers);
}

}  // namespace torvaline
