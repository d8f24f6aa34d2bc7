// The knowledge base's question locations: the location index (member index1) maps each
// 8-character label to its location number, the number that also indexes the question
// index, the print flags and the per-question tables, and to its condition text in member
// cond.
//
// The location index is n entries of 11 characters, a 3-byte offset of the location's
// condition text in cond and the blank-padded label, followed by one closing offset; the
// condition text of entry k runs from its offset to the next one.
#pragma once

#include <string>
#include <unordered_map>

namespace torvaline {

class Engine;

class QuestionLocations {
public:
    explicit QuestionLocations(Engine& engine) : engine_(engine) {}

    // ("INIT", any mode): loads the location index (empty when the product has no member)
    // and sets the store's capacity; gives "".
    // ("GETSIZE", any mode): the number of locations as text with a leading blank.
    // ("GETCODE", n): the label of location n, "" past the end.
    // (label, 1): the location number as digits, also left in CurrentLocationNumber, or
    // "No Question Location". A label given twice resolves to its later entry.
    // (label, 0): the verdict of the location's condition line: "ASK" and the label (the
    // location number left in CurrentLocationNumber), "GOTO" and the label of the "G" entry
    // taken, "" to pass the location by, "No Question Location", or "STOP RETHINK" when a
    // condition script switched the product. Condition texts are read once per label and
    // then served from the location cache; other modes read the text again.
    std::string LocateQuestion(const std::string& label, long mode);

    // The number of a label as LocateQuestion mode 1 gives it, or 0 when the label is not in
    // the index.
    long LocationNumber(const std::string& label) const;
    // The number of locations, as "GETSIZE" gives it.
    [[nodiscard]] int LocationCount() const { return static_cast<int>(index_.size() / EntrySize); }

    long CurrentLocationNumber = 0;
    std::string PresetListAnswer;
    std::string PresetParagraphAnswer;
    // The "G" entries met by the last location test.
    int GotoCount = 0;
    const std::string& LocationIndex() const { return index_; }

private:
    static constexpr std::size_t EntrySize = 11;  // 3-byte condition offset and 8-character label
    std::string testLocation(const std::string& label, long mode);

    Engine& engine_;
    std::string index_;
    // Label -> 0-based character position of its last entry's label.
    std::unordered_map<std::string, long> positions_;
};

// The document language number used for phrase translation and for the language parts of
// texts: the letter of the interview-wide answer AIN1H ("A" 1, "B" 2 ...), 1 when it is
// empty or its first character lies below "@".
int GetLanguageNumber(Engine& engine);

}  // namespace torvaline
