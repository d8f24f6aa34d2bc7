// The item checks, each a small function: Yes/No words in the screen language, no-answer
// texts, a stored answer matched to the choices, blank and system items, masks.
#include "questionnaire/presentation/answers/answer_words.h"

#include <array>
#include <string_view>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/list_names.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/presentation_editions.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose name items are not address items.
constexpr CodeList nameFreeEditions = "a2";

// Editions whose address items are told by the words of `AddressItemWordsA7`.
constexpr CodeList addressWordEditions = "a7 a6";
// Editions whose items naming a suburb, state or country are address items.
constexpr CodeList placeWordEditions = "a9 c2";
// Editions whose items naming a country are address items.
constexpr CodeList countryWordEditions = "b2 a7";

// "N" is not in this list, so a question with a choice lettered N is left unmatched by
// MatchChoiceAnswer.
constexpr std::string_view ChoiceLetters = "ABCDEFGHIJKLMOPQRSTUVWXYZ";
// Kept in lower case, because IsNoAnswerText lowers the text before it compares.
constexpr std::array<std::string_view, 7> NoAnswerWords{"date unknown", "date not known", "location not known",
                                                        "not known",    "to be supplied", "to be produced later",
                                                        "no doctor"};
// Editions whose boxes of name questions take the name mask (a2, b6 and a4 except in
// product "um"; a2 then never counts one).
constexpr CodeList NameEditions = "b1 d2 h4 a7 a6 a5";
// These editions count as name editions unless the product is one of the exempt ones below.
constexpr CodeList NameEditionsOutsideUm = "a2 b6 a4";
constexpr CodeList NameExemptProducts = "um";
constexpr std::array<std::string_view, 7> AddressWordsA7{"Country", "Bldg",   "Street",     "Suburb",
                                                         "PO Box",  "Postal", "Mail Centre"};
// Used for the items, while the shorter list above is used for the question text; "Post Code" and
// "Address" count only in an item.
constexpr std::array<std::string_view, 9> AddressItemWordsA7{"Country",   "Bldg",    "Street", "Suburb",     "PO Box",
                                                             "Post Code", "Address", "Postal", "Mail Centre"};
// Cells of joint and second-client answers that the choice check never writes.
constexpr std::array<std::string_view, 2> UnwrittenCells{"JOINT1  ", "_AQ1    "};

bool isCouncil(const Engine& engine) {
    return CodeIsOneOf(engine.session().CompanyCode, CouncilWordingEditions) ||
           engine.session().CompanyType == "council";
}

// Writes the letter to the current question's cell unless it is a joint cell.
void writeChoice(Engine& engine, const std::string& letter) {
    std::string name = "STOREINFO";
    std::string op;
    // The slot of the current question comes from its table entry, so the session must stand on
    // the question being answered.
    std::string slot = AccessQuestionTable(engine, 2, "");
    const std::string cell = engine.store().AccessStore(name, op, slot);
    for (std::string_view unwritten : UnwrittenCells)
        if (cell.starts_with(unwritten)) return;
    // An empty name or "ERROR" means there is no cell to write to, and the letter is then not
    // stored.
    if (cell.empty() || cell == "ERROR") return;
    engine.store().Write(cell, letter);
}

// One hit is enough, and a word also counts as part of a longer one: "Street" is found in
// "Streets".
bool holdsAny(std::string_view text, auto words) {
    for (std::string_view word : words)
        if (InStr(text, word) > 0) return true;
    return false;
}

}  // namespace

std::string TranslateYesNoWord(Engine& engine, const std::string& word) {
    static constexpr std::array<std::string_view, 6> words{"YES", "NO", "Yes", "No", "N/A", "n/a"};
    bool known = false;
    for (std::string_view w : words) known = known || word == w;
    // A word outside the six forms is returned as it came, so callers may pass any item text.
    if (!known) return word;
    if (isCouncil(engine)) {
        // The phrase is translated first and the language terms are then applied to the result,
        // for councils only.
        return engine.listNames().SubstituteLanguageTerms(TranslateQuestionPhrase(engine, word));
    }
    if (CodeIsOneOf(engine.session().CompanyCode, UntranslatedWordEditions)) return word;
    return TranslateQuestionPhrase(engine, word);
}

void NormaliseYesNoItems(Engine& engine) {
    QuestionPresentation& p = engine.presentation();
    using W = QuestionPresentation::YesNoWord;
    // Items count from 1 here and in the functions below. An item changes only when it equals a
    // screen word as a whole, so a longer choice that contains the word stays as it is.
    for (int k = 1; k <= p.Definition.ItemCount; ++k) {
        std::string& item = p.Definition.AnswerChoices[k];
        if (item == p.YesNoWords[W::WordYES])
            item = p.YesNoWords[W::WordYes];
        else if (item == p.YesNoWords[W::WordNO])
            item = p.YesNoWords[W::WordNo];
        else if (item == p.YesNoWords[W::Wordna])
            item = p.YesNoWords[W::WordNA];
    }
}

int IsNoAnswerText(const std::string& text) {
    const std::string lower = LCase(text);
    // These two count anywhere in the text, while the phrases below must be the whole text. "N/A
    // at present" and "Not known" give 1, "address not known" gives 0.
    if (InStr(lower, "n/a") > 0 || InStr(lower, "nvt") > 0) return 1;
    for (std::string_view word : NoAnswerWords)
        if (lower == word) return 1;
    return 0;
}

std::string MatchChoiceAnswer(Engine& engine, std::string& answer, const std::string& storedText) {
    QuestionDefinition& d = engine.presentation().Definition;
    std::string result = answer;
    // A stored text of one character or none is not matched, and `answer` stays as it was.
    const std::string stored = storedText.size() <= 1 ? std::string() : storedText;
    if (stored.empty()) return result;
    // All items are checked before anything is written. One item without a single listed letter,
    // or with a "*" in its text, stops the matching for the whole question.
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& letter = d.ChoiceList[k];
        if (letter.size() != 1 || ChoiceLetters.find(letter[0]) == std::string_view::npos) return result;
        if (InStr(d.AnswerChoices[k], "*") > 0) return result;
    }
    for (int k = 1; k <= d.ItemCount; ++k) {
        const std::string& text = d.AnswerChoices[k];
        // The stored text may be just a part of the choice text. Items containing LIST or HELP are
        // passed over.
        if (InStr(text, "LIST") > 0 || InStr(text, "HELP") > 0 || InStr(text, stored) == 0) continue;
        // The loop goes on after a hit, so the last matching item decides. With stored "Yes" and
        // the choices A "Yes" and B "Yes, later", both letters are written in turn and B is
        // returned.
        answer = d.ChoiceList[k];
        result = answer;
        writeChoice(engine, answer);
    }
    return result;
}

void RemoveBlankItems(Engine& engine) {
    QuestionDefinition& d = engine.presentation().Definition;
    for (int k = 1; k <= d.ItemCount; ++k) {
        // Only an item that is exactly "BLANK" counts, and only the first one is removed in a
        // call.
        if (d.AnswerChoices[k] != "BLANK") continue;
        // The items after it move up with their letters and masks, so that lowering the
        // count loses none of them.
        for (int j = k; j < d.ItemCount; ++j) {
            // Choice, letter, mask and store name of an item share one index, so all four lists
            // must move together.
            d.AnswerChoices[j] = std::move(d.AnswerChoices[j + 1]);
            d.ChoiceList[j] = std::move(d.ChoiceList[j + 1]);
            d.ItemMasks[j] = std::move(d.ItemMasks[j + 1]);
            d.FieldStoreNames[j] = std::move(d.FieldStoreNames[j + 1]);
        }
        // The last place is emptied because its content has moved up. IsNameAddressQuestion looks
        // at every place up to MaxItems, beyond the count, and would find text left here.
        d.AnswerChoices[d.ItemCount].clear();
        d.ChoiceList[d.ItemCount].clear();
        d.ItemMasks[d.ItemCount].clear();
        d.FieldStoreNames[d.ItemCount].clear();
        --d.ItemCount;
        return;
    }
}

std::string DropSystemItem(Engine& engine, const std::string& recordText, int firstItem) {
    if (!IsFirstGroupEdition(engine.session())) return recordText;
    std::string system = engine.store().Look("ANSYST", "ANY");
    if (system.starts_with(">")) system = Mid(system, 3);
    system = Trim(system);
    // Without a stored system, or with "SA" or "ACT", the item stays in the record.
    if (system.empty() || system == "SA" || system == "ACT") return recordText;
    QuestionDefinition& d = engine.presentation().Definition;
    int at = firstItem;
    for (int k = 1; k <= d.ItemCount; ++k) {
        // Each item is a three-character length m followed by m characters, the first being its
        // letter. With m 5 at position 10 the item fills 10 to 17 and the next starts at 18.
        const int m = DecodeNumber3(Mid(recordText, at, 3));
        // A length below 1 would not lead to a next item, so the record is returned unchanged.
        if (m < 1) return recordText;
        if (Mid(recordText, at + 3, 1) == "S") {
            // The count and the returned text must change together. The item lists of the
            // definition are not touched, so the caller has to go on with the returned text.
            --d.ItemCount;
            return Left(recordText, at - 1) + Mid(recordText, at + m + 3);
        }
        at += m + 3;
    }
    return recordText;
}

int IsNameAddressQuestion(Engine& engine) {
    const Session& session = engine.session();
    const std::string& edition = session.CompanyCode;
    QuestionDefinition& d = engine.presentation().Definition;
    const bool nameEdition =
        CodeIsOneOf(edition, NameEditions) ||
        (CodeIsOneOf(edition, NameEditionsOutsideUm) && !CodeIsOneOf(session.ProductCode, NameExemptProducts));
    // Edition a2 gets 0 from its name words and is in none of the address, place or country lists,
    // so its result is 0 throughout.
    const int nameResult = CodeIsOneOf(edition, nameFreeEditions) ? 0 : 1;
    // The blanks at both ends let " name " match a word that opens or closes the text.
    const std::string text = " " + d.OverlayText + " ";
    const std::string firstItem = " " + d.AnswerChoices[1] + " ";
    const bool nameWords = InStr(text, "Name") > 0 || InStr(text, " name ") > 0 || InStr(text, " names ") > 0 ||
                           InStr(text, " Names ") > 0 || InStr(firstItem, "Given Names") > 0 ||
                           InStr(firstItem, "Surname") > 0;
    const bool a7a6 = CodeIsOneOf(edition, addressWordEditions);
    int result = 0;
    // The exclusion looks at the lowered text, so "Name(s)" standing as a word of its own is no
    // name question in either spelling.
    if (nameEdition && nameWords && InStr(LCase(text), " name(s) ") == 0) {
        result = nameResult;
    } else if (a7a6 && holdsAny(d.OverlayText, AddressWordsA7)) {
        result = 1;
    }
    // The question text decides first; the items are searched only when it gave nothing.
    if (result != 0) return result;
    for (int k = 1; k <= MaxItems; ++k) {
        const std::string item = " " + d.AnswerChoices[k] + " ";
        const std::string lower = LCase(item);
        // A later item cannot undo an earlier hit: nameResult is 0 only for a2, where no other
        // test sets 1.
        if (nameEdition && (InStr(item, "Name") > 0 || InStr(item, " name") > 0) && InStr(lower, " name(s) ") == 0)
            result = nameResult;
        if (a7a6 && holdsAny(item, AddressItemWordsA7)) result = 1;
        if (CodeIsOneOf(edition, placeWordEditions) &&
            (InStr(lower, "suburb") > 0 || InStr(lower, "state") > 0 || InStr(lower, "country") > 0))
            result = 1;
        if (CodeIsOneOf(edition, countryWordEditions) && InStr(lower, "country") > 0) result = 1;
    }
    return result;
}

std::string GetMaskSuffix(Engine& engine, int item) {
    // The `at` call throws for an item number outside the list, so the caller must pass a valid
    // one.
    const std::string& mask = engine.presentation().Definition.ItemMasks.at(static_cast<std::size_t>(item));
    // The first character of the mask is dropped and a blank put before the rest: "!99" gives "
    // 99". A mask without "!" gives an empty suffix.
    return InStr(mask, "!") > 0 ? " " + Mid(mask, 2) : std::string();
}

}  // namespace torvaline
