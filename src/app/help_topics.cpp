// The help topic list made on first use, topics added and cleared, and joined and parsed for
// the interview file.
#include "app/help_topics.h"

#include <algorithm>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"

namespace torvaline {

namespace {

constexpr std::size_t TopicCount = 50;
constexpr std::size_t KeptTopics = 10;

std::vector<std::string>& topics(Engine& engine) { return engine.commands().startup.HelpTopicList; }

}  // namespace

void EnsureHelpTopicList(Engine& engine) {
    std::vector<std::string>& list = topics(engine);
    if (list.size() != TopicCount) list.resize(TopicCount);
}

void AddHelpTopic(Engine& engine, const std::string& topic) {
    EnsureHelpTopicList(engine);
    std::vector<std::string>& list = topics(engine);
    if (topic.empty() || std::find(list.begin(), list.end(), topic) != list.end()) return;
    const auto empty = std::find(list.begin(), list.end(), std::string{});
    if (empty != list.end()) *empty = topic;
}

void ClearHelpTopicList(Engine& engine) { topics(engine).assign(TopicCount, std::string{}); }

std::string JoinHelpTopicList(Engine& engine) {
    EnsureHelpTopicList(engine);
    const std::vector<std::string>& list = topics(engine);
    std::string joined = "|";
    for (std::size_t entry = 0; entry < KeptTopics; ++entry) joined += list[entry] + "|";
    return joined;
}

void ParseHelpTopicList(Engine& engine, const std::string& text) {
    if (text.empty() || text[0] != '|') return;
    EnsureHelpTopicList(engine);
    std::vector<std::string>& list = topics(engine);
    std::size_t entry = 0;
    std::size_t start = 1;
    for (std::size_t bar = text.find('|', start); bar != std::string::npos && entry < TopicCount;
         bar = text.find('|', start)) {
        list[entry++] = text.substr(start, bar - start);
        start = bar + 1;
    }
}

}  // namespace torvaline
