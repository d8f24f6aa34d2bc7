// A question's record read from member answer, an option's branch code taken from it, and the
// store name an asked question keeps its answer under.
#include "questionnaire/flow/branch_codes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/flow_support.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"

namespace torvaline {

namespace {

constexpr int MaxOptions = 20;
constexpr int CountedOptions = 10;  // only options 1 to 10 can be chosen

struct RecordOption {
    std::string type;
    std::string code;
};

// The question record of location `number`: from its offset in member answer to the next
// question's, both ends included. "" when the member or the record cannot be read.
std::string readQuestionRecord(Engine& engine, std::int32_t number) {
    QuestionIndex& index = engine.questionIndex();
    const std::int32_t start = DecodeNumber3(index.GetAnswerIndexEntry(number, 1, ""));
    const std::int32_t end = DecodeNumber3(index.GetAnswerIndexEntry(number + 1, 1, ""));
    if (end < start) return {};
    KbFile& kb = engine.kbFile();
    std::string member = kb.MakeKbFileName("answer", "q");
    if (kb.OpenKbSection(member) != 1) return {};
    kb.DataFile().seek(static_cast<std::int64_t>(kb.KbRecordOffset) + start);
    std::string record = kb.DataFile().read(static_cast<std::int64_t>(end) - start + 1);
    kb.CloseKbFile();
    return record;
}

// Options 1 to 20 of a record (type letter and code; empty beyond the option count). A
// record: text length (3), text, option count (3), then per option its length L (3), type
// letter, L - 9 characters of text and the 8-character code.
std::array<RecordOption, MaxOptions + 1> readOptions(const std::string& record) {
    std::array<RecordOption, MaxOptions + 1> options{};
    const int textLength = DecodeNumber3(Mid(record, 1, 3));
    const int count = DecodeNumber3(Mid(record, textLength + 4, 3));
    int at = textLength + 7;
    for (int k = 1; k <= count && k <= MaxOptions; ++k) {
        const int length = DecodeNumber3(Mid(record, at, 3));
        options[static_cast<std::size_t>(k)] = {Mid(record, at + 3, 1), Mid(record, at + 4 + length - 9, 8)};
        at += length + 3;
    }
    return options;
}

bool typeFits(const std::string& type, const std::string& status) {
    return type == status || (type == "A" && (status == "*" || status == "#")) ||
           ((type == "*" || type == "#") && status == "A");
}

}  // namespace

std::string GetAnswerBranchCode(Engine& engine, std::int16_t option) {
    const std::string label = AccessQuestionTable(engine, 1, "");
    const std::string number = engine.questionLocations().LocateQuestion(label, 1);
    const std::int32_t location = static_cast<std::int32_t>(Val(number));
    if (location < 1) return {};
    const std::string record = readQuestionRecord(engine, location);
    if (record.size() < 6) return {};
    const auto options = readOptions(record);

    int chosen = option;
    if (option == 0) {
        const std::string status = AccessQuestionTable(engine, 3, "");
        chosen = 0;
        if (status == "?" && options[1].type == "A") chosen = 1;
        for (int k = 1; k <= MaxOptions && chosen == 0; ++k)
            if (typeFits(options[static_cast<std::size_t>(k)].type, status)) chosen = k;
    }
    if (chosen < 1 || chosen > CountedOptions) chosen = 1;
    return options[static_cast<std::size_t>(chosen)].code;
}

std::string DeriveStoreName(Engine& engine, const std::string& variable, const std::string& /*label*/,
                            std::int16_t setNumber) {
    std::string_view trimmed = variable;
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(' '), trimmed.size()));
    trimmed = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
    Session& session = engine.session();
    if ((trimmed == "DADD1" || trimmed == "DADD2" || trimmed == "DADD3") && session.CurrentQuestion > 5) {
        const std::string& entries = engine.flow().QuestionEntries;
        for (int k = session.CurrentQuestion - 1; k >= session.CurrentQuestion - 5; --k) {
            if (EntryLabel(entries, k).starts_with("DADD")) continue;
            return Pad8(Trim(StoreNameOfSlot(engine, EntrySlotCode(entries, k))) + std::string(trimmed.substr(4, 1)));
        }
        return {};
    }
    if (variable.starts_with("NEXTSET")) return Left(variable, 1) + "NNNNNN" + Mid(variable, 8);
    if (variable.starts_with("SECTION"))
        return Left(variable, 1) + Left(std::to_string(setNumber) + "NNNNNN", 6) + Mid(variable, 8);
    return variable;
}

}  // namespace torvaline
