// The order of the preparation: heading override, option keywords, locks, line joining,
// the password marker, the second person's markers, spouse wording, answer references,
// then the mark-up characters one rule after another, bullets, and last the calculation
// texts and calculations (which see the finished wording).
#include "questionnaire/presentation/question_text.h"

#include <array>
#include <string_view>

#include "document/assembly/paragraphs/calculations.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_locks.h"
#include "questionnaire/presentation/answers/answer_references.h"
#include "questionnaire/presentation/answers/option_keywords.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose "PR" variables leave the document as it is.
constexpr CodeList prVariableNoUpdateEditions = "a3";
// The edition whose "PR" labels need no save, and whose hosted pages keep their locks.
constexpr CodeList prLabelUnsavedEditions = "a9";
// The edition whose locked questionnaire locks every question but XXSUB.
constexpr CodeList lockedQuestionnaireEditions = "e8";

// Editions whose "PR" labels leave the document as it is.
constexpr CodeList prLabelNoUpdateEditions = "a3 a9";

// Editions whose password answers are always hidden.
constexpr CodeList hiddenAnswerEditions = "b3";

// Editions whose second client's questions are written with lower-case store names.
constexpr CodeList SecondPersonEditions = "a2 a4 a1 b2 a7";
// Editions whose spouse phrase becomes "your partner" when the marriage answer is A and is cut out
// for another letter; without an answer it stays.
constexpr CodeList PartnerEditions = "f2 c9 f3 d8 b5 a8 c4 b4 c5 b7 f6 f1 e5 e6 g5 a6 a3 a5";
// More "$MATH" expansions than this is a calculation text that names itself.
constexpr int MaxCalculationExpansions = 20;
// These names only tell whether a text holds a calculation; the first one found sends the whole
// text to EvaluateCalculation, once.
constexpr std::array<std::string_view, 5> CalculationCalls{"CALC(", "CAL0(", "CAL2(", "CAL3(", "CALI("};

// One option keyword and the flag that receives what TakeOptionKeyword returns for it;
// withVariable passes the question's variable along instead of an empty one.
struct TakenKeyword {
    const char* keyword;
    int QuestionOptions::*flag;
    bool withVariable;
};
constexpr std::array<TakenKeyword, 13> TakenKeywords{{
    {"FILLSOLID", &QuestionOptions::FillSolid, false},
    {"LOSE LINE", &QuestionOptions::LoseLine, false},
    {"KILLQUOTES", &QuestionOptions::KillQuotes, false},
    {"NODOCUPDATE", &QuestionOptions::NoDocUpdate, true},
    {"NOSAVERQD", &QuestionOptions::NoSaveRequired, true},
    {"SAVEWHENIDED", &QuestionOptions::SaveWhenIdentified, false},
    {"TOP LINE", &QuestionOptions::TopLine, false},
    {"DROPDOWN=ON", &QuestionOptions::DropDownOn, false},
    {"DROPDOWN=OFF", &QuestionOptions::DropDownOff, false},
    {"VALIGN", &QuestionOptions::VAlign, false},
    {"ALIGN1", &QuestionOptions::Align1, false},
    {"NO END GAP", &QuestionOptions::NoEndGap, false},
    {"NO START GAP", &QuestionOptions::NoStartGap, false},
}};

// A named string, so that choosing between it and the question's variable gives a reference to a
// living object and copies nothing.
const std::string noVariable;

// The text with every `find` made `with`, left as it is (not copied) when it holds none.
void replaceIn(std::string& text, std::string_view find, std::string_view with) {
    if (text.find(find) != std::string::npos) text = Replace(text, find, with);
}

bool engineMode(const Engine& engine) { return engine.session().ServiceLaunchMode == EngineHostLaunchMode; }

// One pass only halves a run (four blanks become two), so the replacement repeats until no pair is
// left.
void collapseBlanks(std::string& text) {
    while (InStr(text, "  ") > 0) text = Replace(text, "  ", " ");
}

// Positions count from 1 and 0 means not found. In OH="Pets" Do you, at is 1 and the closing quote
// 9, so Mid(text, 5, 4) gives Pets and the text goes on as "Do you". Without a closing quote the
// text and HeadingOverride stay as they are.
void takeHeadingOverride(QuestionOptions& options, std::string& text) {
    const int at = InStr(text, "OH=\"");
    if (at == 0) return;
    const int close = InStr(text, "\"", at + 4);
    if (close == 0) return;
    options.HeadingOverride = Mid(text, at + 4, close - at - 4);
    text = Left(text, at - 1) + Mid(text, close + 1);
    TidyTextStart(text);
}

// Each strip has two answer boxes, strip * 10 and strip * 10 + 1 (30 and 31 for strip 3). The box
// not needed is hidden: the second for plain answers, the first when the answer shows as "*". In
// engine mode a marked question leaves both boxes alone.
void takePassword(Engine& engine, std::string& text, int strip) {
    QuestionPresentation& p = engine.presentation();
    PageModel& page = engine.page();
    const int at = InStr(text, "PASSWORD");
    if (at == 0) {
        page.Qtxt(strip * 10 + 1).Visible = false;
        p.Options.PasswordChar.clear();
        return;
    }
    p.Options.PasswordMode = -1;
    const std::string written = Mid(text, at + 8, 1);
    std::string& shown = p.Options.PasswordChar;
    // Engine mode and the hidden-answer editions force "*"; elsewhere the character written right
    // after PASSWORD decides.
    shown = engineMode(engine) || CodeIsOneOf(engine.session().CompanyCode, hiddenAnswerEditions) ? "*" : written;
    if (!engineMode(engine)) {
        if (shown == "*") {
            page.Qtxt(strip * 10).Visible = false;
            ++p.TextBoxCounter;
        } else {
            page.Qtxt(strip * 10 + 1).Visible = false;
        }
    }
    // Nine characters go: the eight of PASSWORD and the mask character after it.
    text = Left(text, at - 1) + LTrim(Mid(text, at + 9));
}

// X and Y change places through A, since a direct second replacement would also turn back the
// markers just changed: -PSNX becomes -PSNA, then -PSNY becomes -PSNX, then -PSNA becomes -PSNY.
void swapPersonMarkers(std::string& text) {
    for (const char* stem : {"-PSN", "-PSO", "-PSG", "-PSX"}) {
        const std::string s(stem);
        text = Replace(text, s + "X", s + "A");
        text = Replace(text, s + "Y", s + "X");
        text = Replace(text, s + "A", s + "Y");
    }
}

// A lower-case second letter in the question's store name marks the second person: the store's
// PersonView becomes 2 and the X and Y markers swap. All other cases, defined questions above 9999
// among them, set PersonView back to 1, so no view is left over from an earlier question.
void chooseStorePerson(Engine& engine, int question, std::string& text) {
    AnswerStore& store = engine.store();
    if (question >= 1 && question <= 9999 && CodeIsOneOf(engine.session().CompanyCode, SecondPersonEditions)) {
        std::string slot = AccessQuestionTable(engine, 2, "");
        std::string op = "STORENAME";
        std::string option;
        const std::string name = store.AccessStore(slot, op, option);
        if (name.size() >= 2 && name[1] >= 'a' && name[1] <= 'z') {
            store.PersonView = 2;
            swapPersonMarkers(text);
            return;
        }
    }
    store.PersonView = 1;
}

// The first run of grave accents not followed by "s" becomes a line break and "_ ".
std::string graveAccentBreak(const std::string& text) {
    // An accent directly before "s" is passed over and the search goes on. "Pets`Cats" becomes
    // "Pets &&_ Cats"; the caller must replace "&&" afterwards to get the real line break.
    for (std::size_t at = text.find('`'); at != std::string::npos; at = text.find('`', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == 's') continue;
        std::size_t end = at;
        while (end < text.size() && text[end] == '`') ++end;
        return text.substr(0, at) + " &&_ " + text.substr(end);
    }
    return text;
}

// Removes the first bar with the line marks shortly before it, so that no comma is later made of
// them. "Tea\xBF |" has its bar at 6: the mark and the blank go, the bar moves to 4, and "Tea"
// remains. A bar that begins the text stays, as does any bar in a text with a link.
std::string removeFirstBar(const std::string& input) {
    std::string text = input;
    int bar = InStr(text, "|");
    if (bar <= 1 || InStr(text, "href=") > 0) return text;
    for (;;) {
        // Below 4 the index bar - 4 would be negative.
        if (bar < 4) break;
        // bar counts from 1 and the index from 0, so bar - 3 is the character two places before
        // the bar and bar - 4 the one three places before it.
        if (text[static_cast<std::size_t>(bar - 3)] == '\xBF') {
            text.erase(static_cast<std::size_t>(bar - 3), 2);
            bar -= 2;
        } else if (text[static_cast<std::size_t>(bar - 4)] == '\xBF') {
            text.erase(static_cast<std::size_t>(bar - 4), 3);
            bar -= 3;
        } else {
            break;
        }
    }
    text.erase(static_cast<std::size_t>(bar - 1), 1);
    return text;
}

// The marker is eight characters, "$MATH" and a three-digit number: $MATH007 is replaced by table
// text 7. Each pass searches from the start again, so markers inside an inserted text are expanded
// too; the limit counts all replacements in the text together.
std::string expandCalculationTexts(Engine& engine, std::string text) {
    for (int pass = 0; pass < MaxCalculationExpansions; ++pass) {
        const int at = InStr(text, "$MATH");
        if (at == 0) break;
        const int number = static_cast<int>(Val(Mid(text, at + 5, 3)));
        text = Left(text, at - 1) + CalculationTableText(engine, number) + Mid(text, at + 8);
    }
    return text;
}

// ">A" and "A" both give "A"; an empty answer gives "".
std::string answerLetter(Engine& engine, const std::string& name) {
    std::string value = engine.store().Look(name);
    if (value.starts_with(">")) value.erase(0, 1);
    return Left(value, 1);
}

// Looks for the phrase in its translated form and replaces its first occurrence. Outside the
// partner group, A keeps the phrase, B gives the intended spouse, and C, or A in the second
// answer, gives "your partner"; with none of these the text stays.
std::string spousePhrase(Engine& engine, const std::string& text, const std::string& words, const char* yName,
                         const char* y2Name, const std::string& intended, bool inPartnerGroup) {
    const std::string found = TranslatedPhrase(engine, words);
    const int at = found.empty() ? 0 : InStr(text, found);
    if (at == 0) return text;
    const std::string y = answerLetter(engine, yName);
    std::string replacement;
    if (inPartnerGroup) {
        if (y.empty()) return text;
        replacement = y == "A" ? TranslatedPhrase(engine, "your partner") : std::string();
    } else {
        if (y == "A") return text;
        if (y == "B") replacement = TranslatedPhrase(engine, intended);
        // Comes after the test for B because an A in the second answer overrides the intended
        // spouse.
        if (y == "C" || answerLetter(engine, y2Name) == "A") replacement = TranslatedPhrase(engine, "your partner");
        if (replacement.empty()) return text;
    }
    return Left(text, at - 1) + replacement + Mid(text, at + static_cast<int>(found.size()));
}

}  // namespace

std::string ApplySpouseWording(Engine& engine, const std::string& text) {
    const Session& session = engine.session();
    const bool partnerGroup = CodeIsOneOf(session.CompanyCode, PartnerEditions);
    std::string out =
        spousePhrase(engine, text, "your wife", "ANSIN24G", "ANSIN24Y", "your intended wife", partnerGroup);
    // Works on the result of the first pass. First-group editions follow the partner rules for
    // this phrase, but not for "your wife".
    return spousePhrase(engine, out, "your husband", "ANSIN24F", "ANSIN24X", "your intended husband",
                        partnerGroup || IsFirstGroupEdition(session));
}

// text and o are references into the presentation, so each step changes OverlayText and the
// options in place and the next step sees the result.
void PrepareQuestionText(Engine& engine, int strip) {
    QuestionPresentation& p = engine.presentation();
    QuestionOptions& o = p.Options;
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    const std::string& label = p.Definition.CurrentQuestionLabel;
    const std::string& variable = p.Definition.QuestionVariable;
    std::string& text = p.Definition.OverlayText;

    // Has to precede the removal of quotes under KillQuotes, since the heading is found by its
    // quotes.
    takeHeadingOverride(o, text);
    p.AnswerFormatCode = ParseQuestionOptions(engine, text, strip);
    // Assigns each flag afresh, so the edition rules below, which only raise flags, must follow
    // it.
    for (const TakenKeyword& row : TakenKeywords)
        o.*row.flag = TakeOptionKeyword(engine, text, row.keyword, row.withVariable ? variable : noVariable);
    if (CodeIsOneOf(edition, prVariableNoUpdateEditions) && variable.starts_with("PR")) o.NoDocUpdate = 1;
    if (CodeIsOneOf(edition, prLabelNoUpdateEditions) && label.starts_with("PR")) o.NoDocUpdate = 1;
    if (CodeIsOneOf(edition, prLabelUnsavedEditions) && label.starts_with("PR")) o.NoSaveRequired = 1;
    if (o.NoStartGap != 0 && p.Build.noDraw == 0) {
        Canvas& canvas = engine.page().Quest(strip).canvas();
        canvas.SetBackColor(engine.page().BackColour());
        canvas.Cls();
    }
    const bool locksOff =
        p.DisabledLockMarker && engine.session().BrowserMode != 0 && !CodeIsOneOf(edition, prLabelUnsavedEditions);
    if (!locksOff) ApplyAnswerLocks(engine, text, variable);
    if (CodeIsOneOf(edition, lockedQuestionnaireEditions) && p.QuestionnaireLocked && Trim(label) != "XXSUB")
        p.QuestionLocked = 1;
    // Written line breaks go before "&&" is turned into breaks; the other way round the wanted
    // breaks would be lost. Style texts keep theirs.
    if (InStr(text, "Style =") == 0) {
        replaceIn(text, "\r", "");
        replaceIn(text, "\n", "");
        text = LTrim(text);
    }
    text = Trim(text);
    takePassword(engine, text, strip);
    // The markers are swapped before FormatAnswerForDisplay gets the text.
    chooseStorePerson(engine, p.Build.question, text);
    if (IsWillProduct(session)) text = ApplySpouseWording(engine, text);
    FormatAnswerForDisplay(engine, text);
    replaceIn(text, " '", "'");
    text = graveAccentBreak(text);
    replaceIn(text, "&&", "\r\n");
    replaceIn(text, "\x9C", "\xA3");
    if (InStr(text, "Style = ") == 0 && engine.session().BrowserMode == 0) replaceIn(text, ">", ",");
    replaceIn(text, "\xF6", "\xB1");
    replaceIn(text, "\xFC", "\xBA");
    // Blanks are collapsed first because removeFirstBar looks only two and three characters back
    // from the bar.
    collapseBlanks(text);
    text = removeFirstBar(text);
    text = RenderBullets(engine, text);
    // A drawn bullet in browser mode brings its own leading blank, which can double one already
    // there.
    collapseBlanks(text);
    // \xBF is the line mark that removeFirstBar and RenderBullets search for, so it turns into a
    // comma only after them. \xB5 becomes \xBF after that, or it would end as a comma as well.
    replaceIn(text, "\xBF", ",");
    replaceIn(text, "\xB5", "\xBF");
    if (o.KillQuotes != 0) replaceIn(text, "\"", "");
    // Runs after \x9C has become \xA3, so both end as "$".
    if (CodeIsOneOf(edition, DollarEditions) || IsFirstGroupEdition(session)) {
        replaceIn(text, "\xA3", "$");
        replaceIn(text, "\xA7", "$");
    }
    text = RemoveKmMy(text, false);
    // Blanks and breaks can alternate at the end, so each break removed is followed by another
    // trim.
    text = RTrim(text);
    while (text.ends_with("\r\n")) text = RTrim(text.substr(0, text.size() - 2));
    replaceIn(text, " ?", "?");
    // A table text may itself hold a calculation call, so it is inserted before the calls are
    // looked for.
    text = expandCalculationTexts(engine, text);
    for (std::string_view call : CalculationCalls) {
        if (InStr(text, call) == 0) continue;
        text = EvaluateCalculation(engine, text, 0);
        break;
    }
}

}  // namespace torvaline
