// The precedent index: the knowledge base's precedents (conditional paragraphs) in index
// order, with their labels, chain links, numbering attributes and test ranges, and the
// precedent test that tells the paragraph walk to add a precedent, jump or stop.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

class PrecedentIndex {
public:
    explicit PrecedentIndex(Engine& engine) : engine_(engine) {}

    // label "INIT": sets the index up from the members "pidx1" and "pidx2" and loads the
    // condition cache from "pcond". Mode 10: next label of the precedent found last. Entry
    // >= 1: label of the entry-th precedent. Modes 11-15: its condition range, record range
    // and numbering attributes. Mode 1: lookup, its number or "No Question Location".
    // Other modes: lookup and test: "GOTO" label, "ADDIN" label, "" or "No Question Location".
    std::string LocatePrecedent(const std::string& label, int mode, int entry);
    // (0, 0) loads the whole "pcond" member into the cache; else characters start .. end - 1
    // of the cache.
    std::string ReadParagraphCondition(std::int32_t start, std::int32_t end);

    // One 22-character cell per precedent and a closing cell; 4-character attribute cells.
    std::string IndexText;
    std::string AttributeText;
    std::string ConditionCache;
    std::int32_t FoundPosition = 0;  // 1-based position of the found precedent's label, 0 none

    // Set by the precedent test; the walk copies them into its cells.
    std::string StarGroupName;
    std::string HashGroupName;
    std::string FootnoteLabel;
    int JtSwitch = 0;
    int StSwitch = 0;

    int PrecedentCount() const { return static_cast<int>(IndexText.size() / CellSize) - (IndexText.empty() ? 0 : 1); }
    static constexpr int CellSize = 22;

private:
    void SetUp();
    std::string RunTest(int cell);
    std::string ConditionsOfLanguage(const std::string& conditions) const;
    void ReportFault(const std::string& text);
    Engine& engine_;
};

// The instance base of the current paragraph: the value the answer store's group names hold.
int& InstanceBase(Engine& engine);
// The instance digit of the current paragraph: the store's part counter, which "COUNT" clears,
// "STARTPTG" sets to 1 and "PTG50" raises, so a gift's clause can read one of its shares.
int& InstanceDigit(Engine& engine);
// The flag that lets the store's section names advance the base once after each paragraph.
bool& SectionAdvanceFlag(Engine& engine);

}  // namespace torvaline
