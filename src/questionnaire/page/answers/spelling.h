// The spelling check of answers: a Speller over hunspell's dictionaries ("vktbrit" is the
// British English one) with a custom word list per language in the per-user configuration
// folder, the spelling dialog `spellpop` that offers each word not found, and the walk of
// the questionnaire's free-text answers (RunGlobalSpellCheck).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

// Words (Windows-1252) checked against one dictionary and the custom words.
class Speller {
public:
    Speller();
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // Opens the dictionary of that name from the folder ("vktbrit" is en_GB); false, with
    // the reason in Error, when its files are missing.
    [[nodiscard]] bool Open(const std::filesystem::path& folder, const std::string& name);
    [[nodiscard]] bool Ready() const;
    std::string Error;
    // The custom words: read from the file, and each added word written to it.
    void UseCustomFile(const std::filesystem::path& file);
    [[nodiscard]] bool Check(const std::string& word) const;
    std::vector<std::string> Suggest(const std::string& word) const;
    void AddCustom(const std::string& word);

private:
    struct Dictionary;
    std::unique_ptr<Dictionary> dictionary_;
    std::set<std::string> custom_;
    std::filesystem::path customFile_;
};

// The spelling service's state: the dictionary asked for, the custom list, the words the
// user ignores or replaces throughout one check.
struct SpellingService {
    std::filesystem::path DictionaryFolder = "/usr/share/hunspell";
    std::string DictionaryName = "vktbrit";
    std::string CustomName;
    Speller Words;
    bool Opened = false;
    std::set<std::string> IgnoredAll;
    std::map<std::string, std::string> ReplacedAll;
};

// `spellpop`: one word not found in the text under check.
class SpellPopup final : public ModalWindow {
public:
    enum class Choice { None, Ignore, IgnoreAll, Replace, ReplaceAll, AddTo, Cancel };
    SpellPopup(Speller& words, std::string checking, std::string word);
    std::string Checking;  // ShowWords: the text under check
    // Where the questioned word stands in it: the first character (from 1) of the word
    // between blanks that holds it, and the word's length.
    int WordStart = 0;
    int WordLength = 0;
    std::string Misspell;  // the word not found
    std::string ReplaceWith;
    std::vector<std::string> SuggestList;
    Choice Chosen = Choice::None;
    void SuggestClick(int index);
    // "&Suggestions" offers words for the word not found, "S&uggestions" for ReplaceWith.
    void Suggestions();
    void RepSuggestions();
    void Ignore() { Chosen = Choice::Ignore; }
    void IgnoreAll() { Chosen = Choice::IgnoreAll; }
    void Replace() { Chosen = Choice::Replace; }
    void ReplaceAll() { Chosen = Choice::ReplaceAll; }
    void AddTo() { Chosen = Choice::AddTo; }
    void Cancel() { Chosen = Choice::Cancel; }
    void closeBox() override { Cancel(); }

private:
    Speller& words_;
};

// The dictionary for the next checks, and the custom list ("" the default one, else the
// language number).
void SetSpellDictionary(Engine& engine, const std::string& name);
void SetCustomDictionary(Engine& engine, const std::string& name);

// Checks the text word by word through `spellpop`: the corrected text (the text itself
// when nothing was changed), or "" when the user cancelled or no dictionary could be
// opened (reported once per dictionary).
std::string SpellCheckText(Engine& engine, const std::string& text, int flag);

// Whether the whole-questionnaire check takes a question, from its items' texts and its
// own text; a check from a start question takes those with "*x" or "*****" only.
[[nodiscard]] bool IsSpellCheckedQuestion(const std::vector<std::string>& itemTexts, const std::string& questionText,
                                          bool wholeQuestionnaire);

// The spelling check from question `start` (0: the whole questionnaire).
void RunGlobalSpellCheck(Engine& engine, int& start);

// The script command "GLOBAL SPELL": the whole questionnaire's check.
struct ScriptContext;
void GlobalSpellCommand(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
