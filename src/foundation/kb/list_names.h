// Bilingual list texts and language terms. A stored list answer picked in the interview
// language is put into the document language through the list-name table: the lines of
// member list1 and the list items that hold a second-language section (" Q3 "). Term
// references (a key between two "^") in question and list texts are replaced from the
// term line of the chosen extra language (lists "LANG1", "LANG2", "LANG3").
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class ListNames {
public:
    static constexpr int MaxEntries = 1200;

    explicit ListNames(Engine& engine);

    // Fills the list-name table and the language terms; a 1,201st entry ends the load with
    // the "ERROR" message, the entries so far kept and ListNameCount unchanged.
    void LoadListNames();
    // Empties the table's entries; ListNameCount stays, so translations before the next
    // load find nothing.
    void ClearListNames();
    // A stored list answer (with its status prefix unless `wholeText`) in OtherLanguage;
    // any other text with "¼" turned into ",".
    std::string ExpandListNames(const std::string& text, int wholeText);
    // The text with its first store reference ("$" and a code up to a blank) replaced by
    // the stored answer.
    std::string SubstituteFirstStoreValue(const std::string& text);
    // The text with its term references replaced by the terms of LanguageTerms, up to the
    // first reference it lacks, and "½" turned into ",".
    std::string SubstituteLanguageTerms(const std::string& text);

    // "$", "~", "_", "%" and the double quote to and from the characters 220 to 224; the
    // caller's text is changed too.
    static std::string EscapeSymbols(std::string& text);
    static std::string RestoreEscapedSymbols(std::string& text);

    int TermLanguage = 0;  // 3, 4 or 5 when an extra term language is chosen
    std::string LanguageTerms;
    std::vector<std::string> ListNameTable;  // entries 1 to 1,200
    int ListNameCount = 0;

private:
    Engine& engine_;
};

}  // namespace torvaline
