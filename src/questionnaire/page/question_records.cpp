// ReadRawQuestionRecord: the current question's record read whole from member answer.
#include "questionnaire/page/question_records.h"

#include <algorithm>

#include "engine/engine.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_record.h"
#include "questionnaire/presentation/question_wording.h"

namespace torvaline {

namespace {
constexpr int MaxItems = 20;
constexpr int ItemFrame = 9;  // length code's letter and store name around an item's text
}  // namespace

// The record is read by position. A three-digit text length comes first, then the text, a
// three-digit item count and the items. The question is found in two steps: its label from the
// question table, then the number of that label's location.
std::optional<RawQuestionRecord> ReadRawQuestionRecord(Engine& engine) {
    const std::string label = AccessQuestionTable(engine, 1, "");
    const int number = static_cast<int>(Val(engine.questionLocations().LocateQuestion(label, 1)));
    const std::optional<std::string> bytes = ReadQuestionRecordBytes(engine, number);
    if (!bytes || bytes->size() < 6) return std::nullopt;
    const std::string& record = *bytes;
    const int size = static_cast<int>(record.size());
    const int textLength = DecodeNumber3(Mid(record, 1, 3));
    if (textLength < 0 || 3 + textLength + 3 > size) return std::nullopt;
    RawQuestionRecord raw;
    raw.text = Mid(record, 4, textLength);
    // With a text of 10 characters the text fills positions 4 to 13, the count 14 to 16, and the
    // first item starts at 17. A count above 20 is cut to 20.
    const int count = std::min(DecodeNumber3(Mid(record, 4 + textLength, 3)), MaxItems);
    int at = 7 + textLength;
    for (int k = 1; k <= count; ++k) {
        const int m = DecodeNumber3(Mid(record, at, 3));
        // The length m covers the type letter, the text and the 8-character store name, so it is
        // never below 9. With m = 14 the text has 5 characters, the item ends at at + 16 and the
        // next one starts at at + 17. An item that is too short or runs past the record ends the
        // walk, and the items before it are kept.
        if (m < ItemFrame || at + 2 + m > size) break;
        std::string text = Mid(record, at + 4, m - ItemFrame);
        raw.items.push_back(
            {Mid(record, at + 3, 1), AdaptQuestionText(engine, text), Mid(record, at + 4 + m - ItemFrame, 8)});
        at += m + 3;
    }
    return raw;
}

}  // namespace torvaline
