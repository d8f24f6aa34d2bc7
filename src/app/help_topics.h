// The help topics viewed in the open questionnaire (`ViewedHelpTopics`): 50 entries, of
// which the first ten travel with the interview file as one "|"-separated text.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// Makes the 50 empty entries when the list does not exist yet.
void EnsureHelpTopicList(Engine& engine);
// Adds the topic into the first empty entry unless an entry holds it already.
void AddHelpTopic(Engine& engine, const std::string& topic);
// Recreates the list empty.
void ClearHelpTopicList(Engine& engine);
// "|" + entry 1 + "|" + ... + entry 10 + "|": always ten items, empty ones included.
std::string JoinHelpTopicList(Engine& engine);
// A text beginning with "|": its items fill entries 1, 2, ... in order (text after the last
// "|" is ignored); any other text changes nothing.
void ParseHelpTopicList(Engine& engine, const std::string& text);

}  // namespace torvaline
