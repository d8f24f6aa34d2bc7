// The question record of the current question as the knowledge base holds it, text and
// items unabridged, for the walks of the overview and the spelling check.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

struct RawQuestionItem {
    std::string type;       // the type letter
    std::string text;       // adapted to the interview, "OVL" and markers kept
    std::string storeName;  // 8 characters
};
struct RawQuestionRecord {
    std::string text;
    std::vector<RawQuestionItem> items;  // at most 20
};

// The record of the current question (CurrentQuestion set to it); nothing for a question
// without a record or a record that cannot be read whole.
[[nodiscard]] std::optional<RawQuestionRecord> ReadRawQuestionRecord(Engine& engine);

}  // namespace torvaline
