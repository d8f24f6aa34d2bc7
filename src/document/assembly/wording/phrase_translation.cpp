// The phrase table loaded with the Language menu, phrases looked up by screen or document
// language (missing ones listed once), and language sections and variants picked from texts.
#include "document/assembly/wording/phrase_translation.h"

#include <optional>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/list_editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/devices/clipboard.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions (with the first group) whose documents say "Testator" for either sex.
constexpr CodeList testatorOnlyEditions = "a6 a3 a5";

// The Language menu has ten places: the fixed first item and nine loaded ones.
constexpr int MenuPlaces = 10;
// Once this many phrases are listed, a further missing phrase is still reported but no longer
// stored, so it is reported again at its next use.
constexpr std::size_t MissingListSize = 100;
// Compared with TranslationContext character for character; whoever sets the context must write
// exactly this text for dates to follow the document language.
constexpr std::string_view DateContext = "Date in document";

// The translation state lives in the document assembly, and the helpers below work on that one
// object by reference, so a change made here is seen by the next lookup.
PhraseTranslation& state(Engine& engine) { return engine.document().translation(); }

// Turns a zero-based place into a one-based menu name: index 0 gives "MnuLanguage1", index 9 gives
// "MnuLanguage10".
std::string menuItemName(int index) { return "MnuLanguage" + std::to_string(index + 1); }

// The table's lines, the first (the language names) left out; each without its LF.
std::optional<std::string> findPhraseLine(const std::string& table, const std::string& phrase) {
    std::size_t start = table.find('\r');
    while (start != std::string::npos) {
        ++start;
        // The LF is optional, so tables with CR or CR LF line ends both work.
        if (start < table.size() && table[start] == '\n') ++start;
        if (start >= table.size()) break;
        const std::size_t end = table.find('\r', start);
        const std::string line = table.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The whole text before the first comma must equal the phrase, capitals included. A line
        // without a comma is compared whole, and the first matching line wins over later
        // duplicates.
        if (line.substr(0, line.find(',')) == phrase) return line;
        start = end;
    }
    return std::nullopt;
}

// Field `column` (1-based, comma-separated) of a line; nothing when the line has fewer.
std::optional<std::string> fieldOf(const std::string& line, int column) {
    // For the line "Yes,Oui,Ja" column 1 gives "Yes", column 2 "Oui" and column 4 nothing. An
    // empty field comes back as an empty string, which callers treat as a translation found.
    std::size_t from = 0;
    for (int k = 1; k < column; ++k) {
        const std::size_t comma = line.find(',', from);
        if (comma == std::string::npos) return std::nullopt;
        from = comma + 1;
    }
    const std::size_t comma = line.find(',', from);
    return line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
}

// The three parts joined in order give the phrase back unchanged, so a translation of the core can
// be put between the original blanks.
struct Blanks {
    std::string lead, core, trail;
};

Blanks splitBlanks(const std::string& phrase) {
    const std::size_t first = phrase.find_first_not_of(' ');
    // A phrase of blanks alone goes into the lead, leaving the core empty; without this return the
    // substr calls below would work with npos.
    if (first == std::string::npos) return {phrase, "", ""};
    const std::size_t last = phrase.find_last_not_of(' ');
    // " my wife " splits into " ", "my wife" and " ".
    return {phrase.substr(0, first), phrase.substr(first, last - first + 1), phrase.substr(last + 1)};
}

// Lists a missing phrase; true when it was not listed before (a full list counts every
// phrase as new). Knowledge-base phrases go to the clipboard; a value compared under
// QuietTranslation may be an answer and never does.
bool listMissing(Engine& engine, const std::string& phrase) {
    PhraseTranslation& t = state(engine);
    // The comparison includes outer blanks, so "my wife" and "my wife " are listed as two phrases
    // although the table lookup treats them alike.
    for (const std::string& listed : t.MissingPhraseList)
        if (listed == phrase) return false;
    if (t.MissingPhraseList.size() < MissingListSize) t.MissingPhraseList.push_back(phrase);
    // The clipboard gets the phrase without its outer blanks, the form in which the table is
    // searched.
    if (!t.QuietTranslation) {
        engine.clipboard().Clear();
        engine.clipboard().SetText(Trim(phrase));
    }
    return true;
}

// A forced language other than 0 wins over the number GetLanguageNumber gives.
int documentLanguage(Engine& engine) {
    const int forced = engine.document().ForcedDocumentLanguage;
    return forced != 0 ? forced : GetLanguageNumber(engine);
}

// The screen translation of `phrase` in `language`; nothing when it is missing.
std::optional<std::string> screenColumn(Engine& engine, const std::string& phrase, int language) {
    // The language number is also the column number: language 1 is the phrase itself, language 2
    // the field after the first comma. A line that stops before the column counts as a missing
    // translation.
    const Blanks parts = splitBlanks(phrase);
    const auto line = findPhraseLine(state(engine).TranslationTable, parts.core);
    if (!line) return std::nullopt;
    const auto column = fieldOf(*line, language);
    if (!column) return std::nullopt;
    return parts.lead + *column + parts.trail;
}

// Text before the first of `markers` found, in the order given; the whole text when none.
std::string beforeFirst(const std::string& text, const std::vector<std::string>& markers, int from = 1) {
    // The order of the list decides, not the place in the text: "abcQ3xQ2y" with the markers Q2,
    // Q3 gives "abcQ3x". Positions are 1-based and the result starts at `from`.
    for (const std::string& marker : markers)
        if (const int at = InStr(text, marker, from); at > 0) return Mid(text, from, at - from);
    return Mid(text, from);
}

// The text is trimmed when it is cut; without the marker it comes back exactly as given, blanks
// included.
std::string cutBefore(const std::string& text, const char* marker) {
    const int at = InStr(text, marker);
    return at > 0 ? Trim(Left(text, at - 1)) : text;
}

std::string stripLineEnds(const std::string& text) {
    const std::size_t first = text.find_first_not_of("\r\n ");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of("\r\n ") - first + 1);
}

}  // namespace

// Everything is first set back to English alone, so each early return leaves a usable state and
// nothing of the previous product's table remains.
void LoadTranslationTable(Engine& engine) {
    PhraseTranslation& t = state(engine);
    Session& session = engine.session();
    MainCommands& commands = engine.commands();
    t.MissingPhraseList.clear();
    t.TranslationTable.clear();
    t.LanguageNames = {"English"};
    session.LanguageCount = 1;
    for (int item = 1; item < MenuPlaces; ++item) commands.SetMenuItemVisible(menuItemName(item), false);
    commands.SetMenuTicked(menuItemName(0), true);
    commands.SetCommandChecked("language1", 1);

    const auto member = engine.kbFile().ReadKbMember(engine.kbFile().MakeKbFileName("trans", "q"));
    if (!member) {
        session.CurrentLanguage = 1;
        return;
    }
    t.TranslationTable = *member;
    // In "English,French,Testing" the first name is skipped, since English is the fixed item.
    // Outside testing mode the list becomes French alone and LanguageCount 2; in testing mode
    // Testing joins it and the count is 3.
    const std::string firstLine = t.TranslationTable.substr(0, t.TranslationTable.find('\r'));
    std::vector<std::string> names;
    bool loading = true;
    std::size_t comma = firstLine.find(',');
    // The fixed first item takes one of the ten places, so reading stops after nine names.
    while (comma != std::string::npos && names.size() + 1 < MenuPlaces) {
        const std::size_t next = firstLine.find(',', comma + 1);
        const std::string field =
            firstLine.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        // Ends the list but still counts as a normal load: the names before it stay selectable,
        // and the questionnaire goes back to English.
        if (field == "Testing" && !engine.session().TestingMode) {
            session.CurrentLanguage = 1;
            break;
        }
        // An empty name ends the load early. The names read so far still get their menu captions
        // below, but LanguageCount stays 1, and with that count the translation functions leave
        // phrases untranslated.
        if (field.empty()) {
            loading = false;
            break;
        }
        names.push_back(field);
        comma = next;
    }
    // A first line without a comma names one more language: the whole line.
    if (firstLine.find(',') == std::string::npos) names.push_back(firstLine);
    // names[0] belongs to item 1, the second place, because item 0 is English. LanguageNames grows
    // in step, so the name of language n stands at index n - 1.
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int item = static_cast<int>(k) + 1;
        commands.SetMenuCaption(menuItemName(item), names[k]);
        commands.SetMenuItemVisible(menuItemName(item), true);
        t.LanguageNames.push_back(names[k]);
    }
    if (!loading) {
        session.CurrentLanguage = 1;
        return;
    }
    session.LanguageCount = static_cast<int>(names.size()) + 1;
    // The language may come from a product with more languages: number 4 in a product with three
    // goes back to 1.
    if (session.CurrentLanguage <= 0 || session.CurrentLanguage > session.LanguageCount) session.CurrentLanguage = 1;
    for (int item = 0; item < MenuPlaces; ++item) {
        commands.SetMenuTicked(menuItemName(item), item == session.CurrentLanguage - 1);
        // An item is enabled when its language number occurs in UserLanguages; with "13" the items
        // of languages 1 and 3 can be chosen.
        commands.SetMenuItemEnabled(menuItemName(item), InStr(t.UserLanguages, std::to_string(item + 1)) > 0);
    }
}

// Works on the screen language, except while a date is written in words, when the document
// language is used. A phrase without a translation comes back unchanged and is listed, with no
// message box.
std::string TranslateQuestionPhrase(Engine& engine, const std::string& phrase) {
    const Session& session = engine.session();
    if (session.LanguageCount == 1 || IsSecondWillProduct(session)) return phrase;
    const bool dateContext = state(engine).TranslationContext == DateContext;
    // These two exits concern the screen language, so the date context passes them by: a French
    // document needs French dates even when the questionnaire runs in English.
    if (!dateContext && (session.CurrentLanguage == 1 || CodeIsOneOf(session.CompanyCode, AnswerLanguageEditions)))
        return phrase;
    const int language = dateContext ? documentLanguage(engine) : session.CurrentLanguage;
    if (language <= 1) return phrase;
    if (language > MenuPlaces) return phrase;
    if (const auto translated = screenColumn(engine, phrase, language)) return *translated;
    listMissing(engine, phrase);
    return phrase;
}

std::string TranslateDocumentPhrase(Engine& engine, const std::string& phrase) {
    DocumentAssembly& document = engine.document();
    const Session& session = engine.session();
    // This switch comes first, so it also stops the Testatrix replacement below.
    if (document.DocumentTranslationOff) return phrase;
    if (CodeIsOneOf(session.CompanyCode, testatorOnlyEditions) || IsFirstGroupEdition(session)) {
        std::string text = phrase;
        // 9 is the length of "Testatrix": "The Testatrix signs" keeps "The ", gets "Testator" and
        // goes on with " signs". The first occurrence of each spelling is replaced, and these
        // editions never reach the phrase table.
        if (const int at = InStr(text, "Testatrix"); at > 0) text = Left(text, at - 1) + "Testator" + Mid(text, at + 9);
        if (const int at = InStr(text, "testatrix"); at > 0) text = Left(text, at - 1) + "testator" + Mid(text, at + 9);
        return text;
    }
    if (session.LanguageCount == 1 || phrase.empty()) return phrase;
    const int language = documentLanguage(engine);
    if (language <= 1 || language > MenuPlaces) return phrase;

    const Blanks parts = splitBlanks(phrase);
    std::optional<std::string> translation;
    if (const auto line = findPhraseLine(state(engine).TranslationTable, parts.core)) {
        if (language == 2) {
            // The rest of the line after the phrase's comma, commas and all; an empty
            // second column is passed over.
            const std::size_t comma = line->find(',');
            // A line without a comma has no translation, so the phrase goes on to the missing
            // report.
            if (comma != std::string::npos) {
                std::size_t from = comma + 1;
                if (from < line->size() && (*line)[from] == ',') ++from;
                translation = line->substr(from);
            }
        } else {
            translation = fieldOf(*line, language);
        }
    }
    if (translation) return parts.lead + *translation + parts.trail;

    PhraseTranslation& t = state(engine);
    // listMissing must stay the first test: it records the phrase even when quiet translation or
    // an aborted script then suppresses the box. A phrase already listed returns here without a
    // second box.
    if (!listMissing(engine, phrase) || t.QuietTranslation || engine.scripts().ScriptAbort) return phrase;
    // LanguageNames counts from 0 with English first, so language 2 is item 1.
    const std::size_t item = static_cast<std::size_t>(language - 1);
    const std::string first = IsWillProduct(session)
                                  ? (item < t.LanguageNames.size() ? t.LanguageNames[item] : std::string()) +
                                        " translation required for '" + phrase + "'"
                                  : "Translation required for '" + phrase + "'";
    const std::string text = first + "\r\nThis word/phrase has been entered into your clipboard for your convenience." +
                             "\r\nRemember 'Caps' are very important.";
    // Runs started with a launch mode other than 0 must not wait on a message box, so the text is
    // kept in the log.
    if (session.ServiceLaunchMode != 0)
        t.TranslationLog.push_back(text);
    else
        engine.messages().ShowMessage("Missing Translation", text, 0);
    return phrase;
}

// Sections are lines holding the marker and a digit. From "Hello", "P2", "Bonjour", "P3", "Hallo"
// on separate lines, language 2 gets "Bonjour" and language 1 "Hello". With a single language the
// text is not split at all.
std::string SelectLanguagePart(Engine& engine, const std::string& text, const std::string& marker) {
    if (engine.session().LanguageCount == 1) return stripLineEnds(text);
    const int language = documentLanguage(engine);
    const auto endMark = [&](int digit) { return marker + std::to_string(digit) + "\r"; };
    std::string part;
    const int open = InStr(text, "\n" + endMark(language));
    // The first language, a number beyond 9 and a language without a section of its own all get
    // the text before the first marker.
    if (language < 2 || language > 9 || open == 0) {
        std::vector<std::string> marks;
        for (int digit = 2; digit <= 9; ++digit) marks.push_back(endMark(digit));
        part = beforeFirst(text, marks);
    } else {
        // Steps over the LF, the marker, the digit and the CR: with "P" and open at 7, start is
        // 11. An LF left there is removed by the final trimming.
        const int start = open + static_cast<int>(marker.size()) + 3;
        std::vector<std::string> marks;
        // A section ends at markers with higher digits alone, so sections must stand in ascending
        // order; a lower one placed after it would be taken in as text. For language 9 the list is
        // empty and the section runs to the end.
        for (int digit = language + 1; digit <= 9; ++digit) marks.push_back(endMark(digit));
        part = beforeFirst(text, marks, start);
    }
    return stripLineEnds(part);
}

std::string SelectQuestionTextVariant(Engine& engine, const std::string& text, int keepBraces, int languageFromAnswer,
                                      int ignoreMode) {
    Session& session = engine.session();
    const std::string& mode = engine.presentation().QuestMode;
    // A questionnaire mode settles the variant by itself: both paths return, so the brace,
    // language, style and council steps below do not apply.
    if (ignoreMode == 0 && !mode.empty()) {
        const int m = static_cast<int>(Val(Mid(mode, 2)));
        std::vector<std::string> later;
        // Mode "Q3" gives m = 3, and its section ends at the first of Q4 to Q10 found in that
        // order.
        for (int k = m + 1; k <= 10; ++k) later.push_back("Q" + std::to_string(k));
        if (const int at = InStr(text, mode); at > 0) return Trim(beforeFirst(text, later, at + 2));
        std::vector<std::string> all;
        for (int k = 2; k <= 10; ++k) all.push_back("Q" + std::to_string(k));
        return Trim(beforeFirst(text, all));
    }
    std::string out = text;
    if (languageFromAnswer > 0 &&
        (CodeIsOneOf(session.CompanyCode, AnswerLanguageEditions) || IsSecondWillProduct(session)) &&
        session.ProductCode == GetDefaultProductCode(session)) {
        // This changes the session, not just this call: the language set from the answer stays in
        // force afterwards, and the language step below already relies on it.
        session.CurrentLanguage = engine.store().Look("AIN1H", "ANY") == "B" ? 2 : 1;
    }
    if (keepBraces != 1) {
        // The search starts at the second character, so a group that opens the text is kept. One
        // group is removed; if its closing brace is missing, the rest of the text goes with it.
        if (const int open = InStr(out, "{", 2); open > 0) {
            const int close = InStr(out, "}", open);
            out = Left(out, open - 1) + (close > 0 ? Mid(out, close + 1) : std::string());
        }
    }
    // "Name Q3 Nom" gives "Name" in the first language and "Nom" in another. Q4 is tried when
    // there is no Q3, and text with neither marker stays whole.
    if (session.LanguageCount != 1) {
        if (session.CurrentLanguage == 1) {
            out = cutBefore(cutBefore(out, "Q4"), "Q3");
        } else if (const int at = InStr(out, "Q3"); at > 0) {
            out = Trim(Mid(out, at + 2));
        } else if (const int at4 = InStr(out, "Q4"); at4 > 0) {
            out = Trim(Mid(out, at4 + 2));
        }
    }
    // This runs on what the language step left. "Full nameQ2Name" gives "Name" in style 2 and
    // "Full name" in style 1; other styles leave the text as it is.
    const int style = engine.presentation().QuestionnaireStyle;
    if (style == 2) {
        if (const int at = InStr(out, "Q2"); at > 0) out = Trim(Mid(out, at + 2));
        out = cutBefore(out, "Q4");
    } else if (style == 1) {
        out = cutBefore(cutBefore(out, "Q2"), "Q4");
    }
    // Comes last, so the terms are substituted in the chosen variant alone; the Q5 marks are
    // deleted and the text on both sides of them is kept.
    if (session.CompanyType == "council" || CodeIsOneOf(session.CompanyCode, CouncilWordingEditions)) {
        out = Replace(out, "Q5", "");
        out = engine.listNames().SubstituteLanguageTerms(out);
    }
    return out;
}

}  // namespace torvaline
