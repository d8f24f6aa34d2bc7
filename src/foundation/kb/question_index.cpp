// Index entries found by location or by variable (a hit only at an entry's variable byte),
// the condition texts, the print flags, and the kept answer records.
#include "foundation/kb/question_index.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"

namespace torvaline {

namespace {

constexpr int EntrySize = 14;
constexpr int CodeSize = 8;
constexpr int PrintFlagBytes = 7;
constexpr int PrintFlagCount = PrintFlagBytes * 8;

std::string paddedCode(std::string code) {
    code.resize(CodeSize, ' ');
    return code;
}

}  // namespace

std::string QuestionIndex::GetAnswerIndexEntry(std::int32_t question, int part, const std::string& find) {
    if (part == 5) {
        if (find.size() == CodeSize) {
            if (firstEntryOfVariable_.empty()) return {};
            const std::int32_t entry = firstEntryOfVariable_[placeOfVariable(find)];
            if (entry < 0) return {};
            return Mid(index_, entry * EntrySize + 4 + CodeSize, 1);
        }
        // Only a hit at byte 4 of an entry (the variable) counts; the search goes on past
        // hits inside offsets, fields and across entry boundaries.
        int at = InStr(index_, find, 1);
        while (at > 0 && (at - 4) % EntrySize != 0) at = InStr(index_, find, at + 1);
        return at > 0 ? Mid(index_, at + CodeSize, 1) : std::string();
    }
    if (question == 0) {
        KbFile& kb = engine_.kbFile();
        index_ = kb.ReadKbMember(kb.MakeKbFileName("index2", "q")).value_or(std::string());
        indexVariables();
        keptRecords_.clear();
        return {};
    }
    if (question < 0 || question > static_cast<std::int32_t>(index_.size() / EntrySize)) return {};
    const int entry = EntrySize * question - (EntrySize - 1);  // the entry's first byte
    switch (part) {
        case 1: return Mid(index_, entry, 3);
        case 2: return derivedVariable(Mid(index_, entry + 3, CodeSize));
        case 3: return Mid(index_, entry + 11, 2);
        case 4: return Mid(index_, entry + 13, 1);
        default: return {};
    }
}

// Whole variables only, a last entry cut short included when its variable is whole: the
// first entry of each wins, as the search from the start finds it.
void QuestionIndex::indexVariables() {
    std::size_t places = 16;
    while (places < 2 * (index_.size() / EntrySize + 1)) places *= 2;
    firstEntryOfVariable_.assign(places, -1);
    for (std::size_t at = 3; at + CodeSize <= index_.size(); at += EntrySize) {
        std::int32_t& entry = firstEntryOfVariable_[placeOfVariable(std::string_view(index_).substr(at, CodeSize))];
        if (entry < 0) entry = static_cast<std::int32_t>(at / EntrySize);
    }
}

// The place of a variable of 8 characters: the one holding its first entry, or the free one
// where that goes.
std::size_t QuestionIndex::placeOfVariable(std::string_view variable) const {
    std::uint64_t word = 0;
    std::memcpy(&word, variable.data(), CodeSize);
    const std::size_t mask = firstEntryOfVariable_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> 32) & mask;;
         at = (at + 1) & mask) {
        const std::int32_t entry = firstEntryOfVariable_[at];
        if (entry < 0 ||
            std::string_view(index_).substr(static_cast<std::size_t>(entry) * EntrySize + 3, CodeSize) == variable)
            return at;
    }
}

// A marker "*" or "#" with a suffix stands for a variable derived from the base name of the
// nearest question at or before the current one whose companion entry names one: the suffix
// "a" gives the base name itself, any other suffix replaces its last character.
std::string QuestionIndex::derivedVariable(const std::string& marker) {
    if (!marker.starts_with('*') && !marker.starts_with('#')) return marker;
    const std::string suffix = Replace(Mid(marker, 2, 2), " ", "");
    Session& session = engine_.session();
    const int current = session.CurrentQuestion;
    std::string base;
    bool found = false;
    for (int position = current; position >= 1 && !found; --position) {
        session.CurrentQuestion = position;
        if (Left(AccessQuestionTable(engine_, 12, ""), CodeSize) == std::string(CodeSize, ' ')) continue;
        base = RTrim(AccessQuestionTable(engine_, 13, ""));
        found = true;
    }
    session.CurrentQuestion = current;
    if (!found) return marker;
    if (suffix == "a") return paddedCode(Left(base, CodeSize));
    return paddedCode(Left(Left(base, static_cast<int>(base.size()) - 1) + suffix, CodeSize));
}

std::string QuestionIndex::ReadKbConditionText(std::int32_t start, std::int32_t end) {
    if ((start <= 0 && end <= 0) || start == end) return {};
    KbFile& kb = engine_.kbFile();
    std::string name = kb.MakeKbFileName("cond", "q");
    if (kb.OpenKbSection(name) != 1) return {};
    const std::int32_t from = start < 0 ? 0 : start;
    const std::int32_t to = end < kb.KbRecordLength ? end : kb.KbRecordLength;
    std::string text;
    if (to > from) {
        kb.DataFile().seek(static_cast<std::int64_t>(kb.KbRecordOffset) + from);
        text = kb.DataFile().read(to - from);
    }
    kb.CloseKbFile();
    return text;
}

int QuestionIndex::GetPrintQuestionFlag(const std::string& label, int flag) {
    if (label == "INIT") {
        KbFile& kb = engine_.kbFile();
        printFlags_ = kb.ReadKbMember(kb.MakeKbFileName("PRTQST", "q")).value_or(std::string());
        return 0;
    }
    if (flag < 1 || flag > PrintFlagCount) return 0;
    const long question = engine_.questionLocations().LocationNumber(label);
    // Every flag is set unless the table has the question's bytes; the table is consulted
    // only from question 2 on.
    std::string entry(PrintFlagBytes, '\xFF');
    if (question > 1) {
        const std::string own =
            Mid(printFlags_, static_cast<int>(PrintFlagBytes * question - (PrintFlagBytes - 1)), PrintFlagBytes);
        entry.replace(0, own.size(), own);
    }
    const auto byte = static_cast<unsigned char>(entry[static_cast<std::size_t>((flag - 1) / 8)]);
    return (byte >> ((flag - 1) % 8)) & 1;
}

const std::string* QuestionIndex::KeptRecord(const std::string& member, std::int32_t record) const {
    if (member != keptMember_) return nullptr;
    const auto found = keptRecords_.find(record);
    return found == keptRecords_.end() ? nullptr : &found->second;
}

void QuestionIndex::KeepRecord(const std::string& member, std::int32_t record, std::string bytes) {
    if (member != keptMember_) {
        keptRecords_.clear();
        keptMember_ = member;
    }
    keptRecords_[record] = std::move(bytes);
}

}  // namespace torvaline
