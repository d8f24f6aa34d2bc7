// The section table: the knowledge base's list of questionnaire sections (member "sect" of
// kind "s"), one line per section, keyed by a one- or two-character code that the labels of
// the section's questions begin with.
//
// A section line is its code in characters 1-2 ("A*" codes every label beginning "A"),
// three flag digits in characters 4-6 and the heading text from character 8 on. The flag
// digits make the heading's 5-character display code.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class SectionTable {
public:
    static constexpr std::size_t MaxLines = 500;

    explicit SectionTable(Engine& engine) : engine_(engine) {}

    // The display code and heading text of the first section line whose code the label
    // begins with; "" when none matches or the product has no section member. "INIT"
    // (and any label while nothing is loaded) loads the current product's table first.
    std::string LoadSectionTable(const std::string& label);

    // The display code of three flag digits.
    static std::string DisplayCode(const std::string& flags);

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void load();
    std::string sectionOf(const std::string& label) const;

    Engine& engine_;
    std::vector<std::string> lines_;
    // A product without the member is not searched again until the next "INIT": every
    // search would find it missing.
    bool memberMissing_ = false;
    // The last search and its answer: the walk asks for every question it enters, and the
    // questions of one section follow each other. Forgotten whenever the table is loaded.
    mutable std::string lastSought_;
    mutable std::string lastSection_;
    mutable bool lastKept_ = false;
};

}  // namespace torvaline
