// Phrases the program itself writes, put into the screen or the document language through
// the knowledge base's phrase table, and the language sections of knowledge-base texts.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The phrase table of the open product and the languages it offers. The questionnaire
// language is Session::CurrentLanguage and the number of languages Session::LanguageCount.
struct PhraseTranslation {
    // The member as stored: CR-ended lines, line 1 the language names.
    std::string TranslationTable;
    // The captions of the Language menu's items, item 0 first (the fixed "English").
    std::vector<std::string> LanguageNames;
    // Phrases already reported missing since the last load (at most 100).
    std::vector<std::string> MissingPhraseList;
    // The digits of the languages the logged-on user may choose.
    std::string UserLanguages = "123456789";
    // Set while a condition compares a value with its translation: no box, and the value
    // (an answer) never goes to the clipboard.
    bool QuietTranslation = false;
    // "Date in document" while a date is written in words: screen phrases then come in the
    // document language.
    std::string TranslationContext;
    // Missing-phrase boxes of runs that show none (the web service, the engine control).
    std::vector<std::string> TranslationLog;
};

// Reads the product's phrase table and builds the Language menu from its first line.
void LoadTranslationTable(Engine& engine);
// The phrase in the questionnaire (screen) language, its own blanks kept round it.
std::string TranslateQuestionPhrase(Engine& engine, const std::string& phrase);
// The phrase in the language of the document being built.
std::string TranslateDocumentPhrase(Engine& engine, const std::string& phrase);
// The document language's section of a multi-language text ("P" sections of paragraph
// texts, bare digits of condition blocks), trimmed of CR, LF and blanks.
std::string SelectLanguagePart(Engine& engine, const std::string& text, const std::string& marker);
// The variant of a question or list text for the questionnaire mode, language and style.
std::string SelectQuestionTextVariant(Engine& engine, const std::string& text, int keepBraces, int languageFromAnswer,
                                      int ignoreMode);

}  // namespace torvaline
