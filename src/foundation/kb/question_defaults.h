// The small per-question tables that steer the interview, addressed by location number:
// the default goto labels and answer marks (member index3, 9 bytes per question), the
// relationship marks (index4, 2 bytes, "Y" in the first) and the relationship-check flags
// (index5, 1 byte); the partner table of paired variables (member merge); and the
// previously referred persons of the edition's QNAMES.dat file.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace torvaline {

class Engine;

class QuestionDefaults {
public:
    explicit QuestionDefaults(Engine& engine) : engine_(engine) {}

    // Question 0 loads index3 (empty when the product has none) and gives "". Part 0: the
    // question's default goto label (8 characters), part 1: its default answer mark.
    std::string GetDefaultGoto(std::int32_t question, int part);
    // Question 0 loads index4 and gives ""; the will product warns when it is missing.
    // Part 0: the question's relationship mark.
    std::string GetDefaultRelationship(std::int32_t question, int part);
    // "INIT" loads index5 (the will product warns when it is missing); a label gives its
    // flag, "N" unless the table gives another, and "N" while the current question is 1 or
    // 2. Only the editions that use relationship checks load or read it; others get "N".
    std::string GetRelationshipCheckFlag(const std::string& label);
    // "INIT" loads the partner table and gives ""; a code gives its partner padded to 8
    // characters, or the code exactly as given when it has none.
    std::string MapMergeVariable(const std::string& name);
    // Whether a person variable was referred to before (QNAMES.dat), or is ANSIN12.
    [[nodiscard]] bool IsReferredPersonName(const std::string& name);

private:
    void warnMissing(const std::string& version);
    // The partner of a code as the partner table gives it.
    std::string partnerIn(const std::string& name) const;

    Engine& engine_;
    std::string gotos_;
    std::string relationships_;
    std::string checks_;
    std::string partners_;
    // Partners already looked up in the table as it stands: the walk asks for every
    // question it enters.
    std::unordered_map<std::string, std::string> partnerOf_;
    std::string referredPersons_;
};

// The merge-variable table; the code "INIT" loads it from the knowledge base.
std::string MapMergeVariable(Engine& engine, const std::string& code);

}  // namespace torvaline
