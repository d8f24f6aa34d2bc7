// The question index (member index2), the condition texts (member cond) and the print
// flags (member PRTQST), all addressed by location number.
//
// A question index entry is 14 bytes: the 3-byte offset of the question's record in member
// answer (the record runs to the next entry's offset), the 8-character answer variable or a
// derived marker ("*" or "#" and a suffix), a two-character field and a status letter. The
// print flags are 7 bytes per question: flag k is bit (k - 1) mod 8 of byte (k - 1) div 8 + 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvaline {

class Engine;

class QuestionIndex {
public:
    explicit QuestionIndex(Engine& engine) : engine_(engine) {}

    // Question 0 (any part but 5) loads the index, empty when the product has no member,
    // and gives "". For question n: part 1 the record offset code, part 2 the answer
    // variable with a derived marker resolved, part 3 the two-character field, part 4 the
    // status letter; "" past the end of the index. Part 5 (any question) gives the first
    // character of the field of the first entry whose variable begins with `find`.
    std::string GetAnswerIndexEntry(std::int32_t question, int part, const std::string& find);

    // The bytes of member cond from `start` up to but not including `end`; "" when both are
    // 0 or less, when they are equal, or when the product has no member. A range reaching
    // outside the member is cut to it.
    std::string ReadKbConditionText(std::int32_t start, std::int32_t end);

    // "INIT" loads the print flags (none when the product has no member). For a label:
    // 1 when flag `flag` (1 to 56) is set for its question, else 0. A question without an
    // entry, and question 1 always, has every flag set.
    int GetPrintQuestionFlag(const std::string& label, int flag);

    const std::string& QuestionIndexText() const { return index_; }

    // The question records already read from member `member`, kept with the index they were
    // found through (loading the index forgets them): a page redraw reads the same records
    // again and again, and the member does not change under a loaded index.
    const std::string* KeptRecord(const std::string& member, std::int32_t record) const;
    void KeepRecord(const std::string& member, std::int32_t record, std::string bytes);

private:
    std::string derivedVariable(const std::string& marker);
    void indexVariables();

    Engine& engine_;
    std::string index_;
    // Each 8-character variable of the index to its first entry (0-based), made when the
    // index is loaded, so that part 5 needs no search of the member.
    // The table holds entry numbers by open addressing on the variable's 8 characters
    // (-1: a free place), at most half full; filling it at every load makes no allocation.
    std::vector<std::int32_t> firstEntryOfVariable_;
    std::size_t placeOfVariable(std::string_view variable) const;
    std::string printFlags_;
    std::string keptMember_;
    std::unordered_map<std::int32_t, std::string> keptRecords_;
};

}  // namespace torvaline
