// The small keyed caches beside the answer store:
//   the answer-code cache: per variable code, the store names and type letters of its
//     question's items, rebuilt at every knowledge-base load;
//   the location cache: per location label, the condition text and position the locator
//     found;
//   the name/value memo of list item texts;
//   the list array: up to 1,200 display lines for pick lists and pop-up pages;
//   the question cache: 8-character keys with two tables, a text list and a number list.
// Keys are kept in one text each and found with one substring search; the hit position
// gives the entry number.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

// Keys of a fixed width, each beginning with a marker character, kept in one text and found
// as a substring search of that text finds them: the position of the first occurrence. A
// whole key is found through a hash table of first positions while no key holds the marker
// after its first character, which gives the same first position without the scan.
class KeyText {
public:
    KeyText(int width, char marker) : width_(width), marker_(marker) {}

    const std::string& text() const { return text_; }
    void assign(std::string text);
    // Writes `key` (width characters) at 1-based `position`, over what stood there.
    void put(int position, std::string_view key);
    void append(std::string_view key) { put(static_cast<int>(text_.size()) + 1, key); }
    // 1-based position of the first occurrence of `needle`, or 0.
    int find(std::string_view needle) const;

private:
    // The first positions of the whole keys, by open addressing on the key's hash (0: a free
    // slot); the text at a position held here is always its key.
    std::size_t slotOf(std::string_view key) const;
    [[nodiscard]] bool keyAt(int position, std::string_view key) const;
    void track(std::string_view key, int position);
    void growSlots();

    int width_;
    char marker_;
    std::string text_;
    std::vector<int> firstPositions_;
    std::size_t tracked_ = 0;
    bool markerInside_ = false;  // some key holds the marker inside it
};

class AnswerCaches {
public:
    static constexpr int MaxItems = 20;
    static constexpr int MaxLocationEntries = 2000;
    static constexpr int MaxListLines = 1200;

    explicit AnswerCaches(Engine& engine);

    // Answer-code cache: rebuilt from the knowledge base's location index, question index
    // and question records.
    void BuildAnswerCodeCache();
    // The store name of item `item` (1 to 20) of the question with variable `code`; item 0
    // chooses the item whose type fits the current question's status letter. "" when the
    // code is not cached.
    std::string GetCachedItemName(const std::string& code, int item);
    // The type letter of item `item` (1 to 20) of the question with variable `code`; "" when
    // the code is not cached.
    std::string GetCachedItemType(const std::string& code, int item) const;
    // Whether the text of the question with variable `code` holds "NO-SHOW".
    [[nodiscard]] bool GetCachedNoShow(const std::string& code) const;
    // The choice list of the current question, made 21 empty entries by the rebuild.
    std::vector<std::string> ChoiceList;

    // Location cache: the first text and number added for a label are kept; at most 2,000
    // labels. "NF" and 0 for a label not cached.
    void AddLocationCacheEntry(const std::string& label, const std::string& text, std::int32_t number);
    std::string FindLocationCacheText(const std::string& label) const;
    std::int32_t FindLocationCacheNumber(const std::string& label) const;
    // The label searched once, for a caller that wants both its text and its number.
    struct LocationCacheHit {
        int entry = 0;  // 0: the label is not cached
    };
    LocationCacheHit FindLocationCacheLabel(const std::string& label) const;
    std::string FindLocationCacheText(LocationCacheHit hit) const;
    // The text of a label found in the cache (hit.entry above 0), in place: it stays until the
    // cache is cleared.
    const std::string& LocationCacheText(LocationCacheHit hit) const {
        return locationTexts_[static_cast<std::size_t>(hit.entry)];
    }
    std::int32_t FindLocationCacheNumber(LocationCacheHit hit) const;
    void ClearLocationCache();

    // Name/value memo: at most 300 pairs and 31,999 characters of values; the first pair of
    // a name answers, "" when none.
    void AddNameValueItem(const std::string& name, const std::string& value);
    std::string GetNameValueItem(const std::string& name) const;
    // Empties the memo: at every product load and reload, so that no list text of another
    // product is served.
    void ClearNameValueItems();

    // List array: lines 1 to 1,200 with double blanks made single and trimmed; once full,
    // a further line replaces line 1,200.
    void ClearListArray();
    void AddListArrayLine(const std::string& text);
    std::string GetListArrayLine(int n) const;
    int GetListArrayCount() const { return listCount_; }

    // Question cache: cells "<" key ">" of 10 characters.
    int QCacheAddKey(const std::string& key);
    // The key's entry, 0 when absent, -99 when absent and more than 1,000 keys are held.
    int QCacheFindKey(const std::string& key);
    void QCacheSetCellA(int entry, int column, const std::string& text) { cellsA_[{entry, column}] = text; }
    void QCacheSetCellB(int entry, int column, const std::string& text) { cellsB_[{entry, column}] = text; }
    std::string QCacheGetCellA(int entry, int column) const;
    std::string QCacheGetCellB(int entry, int column) const;
    void QCacheSetText(int entry, const std::string& text) { texts_[entry] = text; }
    std::string QCacheGetText(int entry) const;
    void QCacheSetNumber(int entry, std::int16_t number) { numbers_[entry] = number; }
    std::int16_t QCacheGetNumber(int entry) const;

private:
    // An item's store name (up to 8 characters) and type letter (one or none), kept in
    // place: a load fills an entry for each of thousands of questions.
    struct CachedItem {
        std::array<char, 8> name{};
        std::uint8_t nameLength = 0;
        char type = 0;
        bool typed = false;
        std::string_view storeName() const { return {name.data(), nameLength}; }
        std::string_view typeLetter() const { return typed ? std::string_view(&type, 1) : std::string_view(); }
    };
    struct CodeEntry {
        bool noShow = false;
        std::array<CachedItem, MaxItems + 1> items{};  // items 1 to 20
        void clear() { *this = CodeEntry{}; }
    };
    int codeEntry(const std::string& code) const;

    Engine& engine_;

    KeyText codeKeys_;
    std::vector<CodeEntry> codeEntries_;  // entries 0 to the number of locations
    int codeCount_ = 0;

    KeyText locationKeys_;
    std::vector<std::string> locationTexts_;
    std::vector<std::int32_t> locationNumbers_;

    std::vector<std::pair<std::string, std::string>> nameValues_;
    std::size_t nameValueLength_ = 0;

    std::vector<std::string> listLines_;
    int listCount_ = 0;

    std::string qKeys_;
    int qHitPosition_ = 0;
    std::map<std::pair<int, int>, std::string> cellsA_;
    std::map<std::pair<int, int>, std::string> cellsB_;
    std::map<int, std::string> texts_;
    std::map<int, std::int16_t> numbers_;
};

}  // namespace torvaline
