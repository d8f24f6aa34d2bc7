// The Speller over hunspell with its custom word file, the spelling pop-up's suggestions, and
// the check walked over the free-text answers.
#include "questionnaire/page/answers/spelling.h"

#include <hunspell/hunspell.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <utility>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_access.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/question_records.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/dialogs/view_commands.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions that run the SSPELL script on a will at stage W.
constexpr CodeList willSpellScriptEditions = "b5 c9";

// Serves as a name and as a phrase: dictionaryFileName maps it to the en_GB files, and
// RunGlobalSpellCheck translates it to find another language's dictionary.
constexpr std::string_view DefaultDictionary = "vktbrit";

// The hunspell files a dictionary name stands for.
std::string dictionaryFileName(const std::string& name) { return name == DefaultDictionary ? "en_GB" : name; }

// A word character: letters (with the accented letters of Windows-1252) and an apostrophe
// inside a word.
bool isWordCharacter(unsigned char c) { return std::isalpha(c) || c >= 0xC0 || c == 0x8A || c == 0x9A; }

// A plain search that heeds case and ignores word boundaries, so "name" is also found in
// "Surname".
bool hasAny(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

// Words that mark a text as asking for names, addresses, numbers or dates, where a dictionary
// would stop at correct answers. Case counts, hence the pairs such as "Date" and "date"; "email"
// alone is matched in any case.
bool clearsCheck(const std::string& text) {
    return hasAny(text, {"Charity Number", "Ref:",      "Address",  "address", "Otherwise", "otherwise", "Number",
                         "number",         "Name",      "name",     "Date",    "date",      "Road",      "Town",
                         "City",           "Post Code", "Postcode", "Country", "County",    "Suburb",    "PO Box"}) ||
           LCase(text).find("email") != std::string::npos;
}

// The service is made on first use and kept by the page, so the open dictionary and the ignore and
// replace lists outlast a single SpellCheckText call.
SpellingService& serviceOf(Engine& engine) {
    std::shared_ptr<SpellingService>& service = engine.page().Spelling;
    if (!service) service = std::make_shared<SpellingService>();
    return *service;
}

// Opens the dictionary on the first check that needs it and reports whether words can be checked.
bool openService(Engine& engine, SpellingService& service) {
    if (service.Opened) return service.Words.Ready();
    // Set before the attempt, so a dictionary that fails to open shows its message once. Later
    // calls return false silently until SetSpellDictionary chooses another name and clears the
    // mark.
    service.Opened = true;
    if (!service.Words.Open(service.DictionaryFolder, service.DictionaryName)) {
        engine.messages().ShowMessage("Spell Check", service.Words.Error, 64);
        return false;
    }
    const std::string custom = "Custom" + service.CustomName + ".dic";
    service.Words.UseCustomFile(engine.configFolder() / custom);
    return true;
}

// Shows the page on `question` as the check leaves it.
void showQuestion(Engine& engine, int question) {
    PageModel& page = engine.page();
    engine.SetMousePointer(1);
    // Events stay suppressed while the strips are positioned and the scroll bar follows, and are
    // let through again before the drawing.
    page.SuppressUiEvents = true;
    page.FocusMoveDirection = 1;
    int target = question;
    PositionQuestionStrips(engine, target, 1, 1);
    // The bar counts from 0 and questions from 1, so question 5 is value 4; RunGlobalSpellCheck
    // adds the 1 back when it reads the bar.
    page.VScroll1.Value = std::max(question - 1, 0);
    page.SuppressUiEvents = false;
    DrawQuestionStrips(engine, 1);
}

}  // namespace

// Owns one hunspell handle from creation to destruction. Copying is barred because two owners
// would destroy the same handle twice. Words go in and come out as UTF-8, and Speller converts on
// both sides.
struct Speller::Dictionary {
    Hunhandle* words;  // null when the dictionary could not be opened
    Dictionary(const std::string& aff, const std::string& dic) : words(Hunspell_create(aff.c_str(), dic.c_str())) {}
    ~Dictionary() { Hunspell_destroy(words); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    [[nodiscard]] bool spell(const std::string& word) const { return Hunspell_spell(words, word.c_str()) != 0; }
    std::vector<std::string> suggest(const std::string& word) const {
        char** list = nullptr;
        const int count = Hunspell_suggest(words, &list, word.c_str());
        // The strings are copied before the list is freed, as hunspell owns that memory. With no
        // suggestions the range is empty, and the lower bound of 0 keeps a negative count from
        // making a backward range.
        std::vector<std::string> suggestions(list, list + std::max(count, 0));
        if (list) Hunspell_free_list(words, &list, count);
        return suggestions;
    }
};

Speller::Speller() = default;
// Defined after Dictionary is complete, since destroying the owned dictionary needs its full type.
Speller::~Speller() = default;

// Drops the old dictionary before trying the new one, so after a failure Ready is false, Error
// holds the reason and no words of the former language are used.
bool Speller::Open(const std::filesystem::path& folder, const std::string& name) {
    dictionary_.reset();
    const std::string base = dictionaryFileName(name);
    const std::filesystem::path aff = folder / (base + ".aff"), dic = folder / (base + ".dic");
    std::error_code error;
    // Both files must exist: "vktbrit" needs en_GB.aff and en_GB.dic. A name with a slash or
    // backslash counts as not found, which keeps it a plain file name within the folder. The error
    // argument makes exists return false instead of throwing.
    if (base.empty() || base.find_first_of("/\\") != std::string::npos || !std::filesystem::exists(aff, error) ||
        !std::filesystem::exists(dic, error)) {
        Error = "The spelling dictionary " + name + " could not be found.";
        return false;
    }
    auto opened = std::make_unique<Dictionary>(aff.string(), dic.string());
    // Tested before the handover to dictionary_, because Ready looks at the pointer alone and
    // would accept a dictionary without a handle.
    if (!opened->words) {
        Error = "The spelling dictionary " + name + " could not be opened.";
        return false;
    }
    dictionary_ = std::move(opened);
    Error.clear();
    return true;
}

bool Speller::Ready() const { return dictionary_ != nullptr; }

// Replaces the custom words with those of the file, one to a line, and keeps the path for
// AddCustom. A file that does not exist yet gives an empty list and no error.
void Speller::UseCustomFile(const std::filesystem::path& file) {
    customFile_ = file;
    custom_.clear();
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so the carriage return of a Windows line end is still there
        // and would make the word match nothing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) custom_.insert(line);
    }
}

// Custom words come first and are compared exactly, case included, in the answers' own
// Windows-1252. Without a dictionary every word passes, so callers have to ask Ready if they need
// a real check.
bool Speller::Check(const std::string& word) const {
    if (custom_.contains(word)) return true;
    return !dictionary_ || dictionary_->spell(Cp1252ToUtf8(word));
}

std::vector<std::string> Speller::Suggest(const std::string& word) const {
    std::vector<std::string> out;
    if (!dictionary_) return out;
    for (const std::string& s : dictionary_->suggest(Cp1252ToUtf8(word))) out.push_back(Utf8ToCp1252(s));
    return out;
}

void Speller::AddCustom(const std::string& word) {
    // The insertion comes before the file test, so the word counts for this session even when no
    // file is set. A word already known ends here, which keeps the file free of repeated lines.
    if (word.empty() || !custom_.insert(word).second || customFile_.empty()) return;
    std::error_code error;
    // The folder may not exist before the first added word. A failure here is ignored, and the
    // word then stays in memory.
    std::filesystem::create_directories(customFile_.parent_path(), error);
    std::ofstream(customFile_, std::ios::binary | std::ios::app) << word << "\n";
}

SpellPopup::SpellPopup(Speller& words, std::string checking, std::string word)
    : Checking(std::move(checking)), Misspell(std::move(word)), words_(words) {
    SuggestList = words_.Suggest(Misspell);
    // Offers the first suggestion, or the word itself when there is none, so that choosing Replace
    // at once never puts in an empty text.
    ReplaceWith = SuggestList.empty() ? Misspell : SuggestList.front();
}

// An index outside the list, such as -1 for no selection, leaves the replacement as it is.
void SpellPopup::SuggestClick(int index) {
    if (index >= 0 && index < static_cast<int>(SuggestList.size()))
        ReplaceWith = SuggestList[static_cast<std::size_t>(index)];
}

void SpellPopup::Suggestions() { SuggestList = words_.Suggest(Misspell); }
// Looks up the text now in the replacement box, so the user can try another spelling; Misspell
// stays the word being checked.
void SpellPopup::RepSuggestions() { SuggestList = words_.Suggest(ReplaceWith); }

// Records the name and leaves the opening to the next SpellCheckText. Naming the current
// dictionary again does nothing, so it is not loaded twice.
void SetSpellDictionary(Engine& engine, const std::string& name) {
    SpellingService& service = serviceOf(engine);
    if (service.DictionaryName == name) return;
    service.DictionaryName = name;
    service.Opened = false;
}

void SetCustomDictionary(Engine& engine, const std::string& name) {
    SpellingService& service = serviceOf(engine);
    if (service.CustomName == name) return;
    service.CustomName = name;
    // openService loads the custom file just once per opening, so with a dictionary already open
    // the new file has to be read here; otherwise openService will pick the name up.
    if (service.Opened && service.Words.Ready())
        service.Words.UseCustomFile(engine.configFolder() / ("Custom" + name + ".dic"));
}

// Copies the text word by word with corrections put in, leaving everything between words as it
// was. An empty result means that the dictionary did not open or the user stopped, so callers must
// not pass an empty text and must not store an empty result.
std::string SpellCheckText(Engine& engine, const std::string& text, int /*flag*/) {
    SpellingService& service = serviceOf(engine);
    if (!openService(engine, service)) return {};
    std::string checked;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isWordCharacter(static_cast<unsigned char>(text[at]))) {
            checked += text[at++];
            continue;
        }
        std::size_t end = at;
        // An apostrophe belongs to the word if a word character follows: "don't" is one word,
        // while "dogs'" gives "dogs" and the apostrophe is copied by the next round.
        while (end < text.size() && (isWordCharacter(static_cast<unsigned char>(text[end])) ||
                                     (text[end] == '\'' && end + 1 < text.size() &&
                                      isWordCharacter(static_cast<unsigned char>(text[end + 1])))))
            ++end;
        const std::string word = text.substr(at, end - at);
        at = end;
        // The pop-up comes last, after the dictionary, the custom words and the answers already
        // given for this word in the run.
        if (service.Words.Check(word) || service.IgnoredAll.contains(word)) {
            checked += word;
            continue;
        }
        if (const auto replaced = service.ReplacedAll.find(word); replaced != service.ReplacedAll.end()) {
            checked += replaced->second;
            continue;
        }
        SpellPopup popup(service.Words, text, word);
        // The index at already stands behind the word, so its length is taken off before looking
        // back for a blank. The start counts from 1: in "see teh cat" the blank is at 3, so "teh"
        // starts at 5.
        const std::size_t blank = text.rfind(' ', at - word.size());
        popup.WordStart = static_cast<int>(blank == std::string::npos ? 0 : blank + 1) + 1;
        popup.WordLength = static_cast<int>(word.size());
        engine.ui().showModalWindow("spellpop", popup);
        switch (popup.Chosen) {
            case SpellPopup::Choice::Replace: checked += popup.ReplaceWith; break;
            case SpellPopup::Choice::ReplaceAll:
                // Remembered in the service and not in this call, so the same word in later
                // answers is replaced without asking.
                service.ReplacedAll[word] = popup.ReplaceWith;
                checked += popup.ReplaceWith;
                break;
            case SpellPopup::Choice::IgnoreAll:
                service.IgnoredAll.insert(word);
                checked += word;
                break;
            case SpellPopup::Choice::AddTo:
                service.Words.AddCustom(word);
                checked += word;
                break;
            case SpellPopup::Choice::Ignore: checked += word; break;
            case SpellPopup::Choice::None:
            // Gives up the whole text, including words already corrected in it. Words ignored,
            // replaced throughout or added to the custom file before this point stay recorded.
            case SpellPopup::Choice::Cancel: return {};
        }
    }
    return checked;
}

// Decides by a series of rules in which a later one overrides an earlier one. For a single
// question the star marks alone count; for the whole questionnaire the item texts follow in order,
// then the question text.
bool IsSpellCheckedQuestion(const std::vector<std::string>& itemTexts, const std::string& questionText,
                            bool wholeQuestionnaire) {
    bool flag = std::any_of(itemTexts.begin(), itemTexts.end(), [](const std::string& t) {
        return hasAny(t, {"*x", "*****"});
    });
    if (!wholeQuestionnaire) return flag;
    for (const std::string& item : itemTexts) {
        // Within one item "SPELL" beats the clearing words, and "LIST00MONEY" beats both. The next
        // item can turn the result round again.
        if (clearsCheck(item)) flag = false;
        if (item.find("SPELL") != std::string::npos) flag = true;
        if (item.find("LIST00MONEY") != std::string::npos) flag = false;
    }
    // The question text is judged last and so beats the items: starred items under a text with
    // "Address" are not checked, unless that text also holds "SPELL".
    if (clearsCheck(questionText)) flag = false;
    if (questionText.find("SPELL") != std::string::npos) flag = true;
    if (questionText.find("insert the amount") != std::string::npos) flag = false;
    return flag;
}

// A start of 0 checks the whole questionnaire; any other value checks from that question on and
// ends at the first one that is not to be checked. Corrected answers are stored as the run goes,
// so stopping later does not undo them.
void RunGlobalSpellCheck(Engine& engine, int& start) {
    FinishCommand(engine, 0);
    Session& session = engine.session();
    PageModel& page = engine.page();
    // A pending move is settled first; a move that never settles does not hold the check.
    for (int tries = 0; tries < 20 && (engine.flow().PendingQuestionPosition != 0 || !page.PendingAnswerEdit.empty());
         ++tries) {
        engine.SetMousePointer(11);
        ApplyPendingQuestionPosition(engine);
    }
    engine.SetMousePointer(11);
    if (session.LanguageCount > 1) {
        // The translation of the default name is the dictionary for the current language; an
        // unchanged name means there is none to switch to. Custom words are kept per language, so
        // language 2 uses Custom2.dic.
        const std::string name = TranslateQuestionPhrase(engine, std::string(DefaultDictionary));
        if (name != DefaultDictionary) {
            SetSpellDictionary(engine, name);
            SetCustomDictionary(engine, std::to_string(session.CurrentLanguage));
        }
    }
    const bool whole = start == 0;
    // Taken before the loop moves CurrentQuestion, so that a completed run can return to the
    // question the user was on.
    const int firstShown = page.VScroll1.Value + 1;
    // Ignore-all and replace-all choices hold for one run, while the open dictionary is kept.
    serviceOf(engine).IgnoredAll.clear();
    serviceOf(engine).ReplacedAll.clear();
    for (int q = whole ? 1 : start; q <= session.QuestionCount; ++q) {
        // The record and store calls below are given no question number, so the current question
        // has to be set first.
        session.CurrentQuestion = q;
        const std::optional<RawQuestionRecord> record = ReadRawQuestionRecord(engine);
        std::vector<std::string> items;
        if (record)
            for (const RawQuestionItem& item : record->items) items.push_back(item.text);
        const std::string questionText = record ? record->text : std::string();
        const bool flag = IsSpellCheckedQuestion(items, questionText, whole);
        // Password answers are never shown to the spelling service.
        const bool password = questionText.find("PASSWORD") != std::string::npos;
        if (flag && !password) {
            std::string slot = AccessQuestionTable(engine, 2, "");
            std::string op = "POS", option;
            const std::string value = engine.store().AccessStore(slot, op, option);
            // The first two characters are a prefix, not part of the answer; they are left out of
            // the check and put back in front of the result when it is stored.
            const std::string answer = Mid(value, 3);
            // An empty answer must be skipped, because the empty result it would give reads as a
            // stop below.
            if (!answer.empty() && answer != "?........?") {
                engine.SetMousePointer(1);
                const std::string result = SpellCheckText(engine, answer, 1);
                engine.SetMousePointer(11);
                // A stop ends the run on this question, so the user sees the answer concerned, and
                // the "Complete." message is not shown.
                if (result.empty()) {
                    showQuestion(engine, q);
                    session.CurrentQuestion = q;
                    return;
                }
                // An unchanged answer is not written again, and a page that does not allow writes
                // keeps its answer even after corrections.
                if (result != answer && PageWritesAllowed(engine)) {
                    std::string place = AccessQuestionTable(engine, 2, "");
                    std::string placeOp = "PLACE", value2 = Left(value, 2) + result;
                    engine.store().AccessStore(place, placeOp, value2);
                }
            }
        } else if (!whole) {
            // Starting at 4 with questions 4 and 5 to be checked and 6 not, the run ends here at
            // 6.
            break;
        }
    }
    if (CodeIsOneOf(session.CompanyCode, willSpellScriptEditions) &&
        session.ProductCode == GetDefaultProductCode(session) && session.StatusString.find('W') != std::string::npos)
        engine.scripts().RunScript("SSPELL", "NO MESSAGE");
    showQuestion(engine, firstShown);
    session.CurrentQuestion = firstShown;
    if (whole) engine.messages().ShowMessage("Global Spell Check", "Complete.", 64);
    // Puts the default dictionary back after a run in another language; it is opened when next
    // needed.
    SetSpellDictionary(engine, std::string(DefaultDictionary));
    SetCustomDictionary(engine, "");
}

void GlobalSpellCommand(ScriptContext& context, const std::string& /*argument*/) {
    // Zero asks for the whole questionnaire. The command succeeds even if the user stopped the
    // check, so a script carries on either way.
    int start = 0;
    RunGlobalSpellCheck(context.engine, start);
    context.Succeed();
}

}  // namespace torvaline
