// Question groups: which consecutive questions share one web page. Each group lists
// answer-variable codes as "+CODE+CODE+"; a page walk resets every group to active and
// narrows them with each question's code, stopping when no group lists every code met.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class QuestionGroups {
public:
    static constexpr int MaxGroups = 500;

    // Builds the table from the texts of the members "group" and "group2", read as one run.
    // A member past 500 groups keeps its first 500.
    void Load(const std::string& first, const std::string& second);
    void Reset();
    // Narrows the active groups to those listing the code; true when one does (edition
    // a3: also whenever the code is not empty).
    bool Match(const std::string& code, const std::string& edition);

    int Count() const { return static_cast<int>(lists_.size()); }
    // Entry k (1-based).
    const std::string& List(int k) const { return lists_[static_cast<std::size_t>(k - 1)]; }
    [[nodiscard]] bool Active(int k) const { return active_[static_cast<std::size_t>(k - 1)] != 0; }

private:
    std::vector<std::string> lists_;
    std::vector<int> active_;
};

// Loads the groups from the knowledge base's members "group" and "group2".
void LoadQuestionGroups(Engine& engine);
void ResetQuestionGroups(Engine& engine);
bool MatchQuestionGroups(Engine& engine, const std::string& code);

}  // namespace torvaline
