// The paragraph list: the precedents that make up the current document, in order, with
// their record ranges, numbering, instance, group names and person, rebuilt by walking the
// precedent chain from the document's start label; and the readers of paragraph texts.
#pragma once

#include <cstdint>
#include <string>

namespace torvaline {

class Engine;

class ParagraphList {
public:
    explicit ParagraphList(Engine& engine) : engine_(engine) {}

    // Modes 1-14 read a field of entry CurrentParagraph (6 and 8 search SearchPrecedentLabel);
    // mode 0 and any other rebuilds the list: "OK", or "" when the walk was cut or failed.
    std::string AccessParagraphList(int mode);
    // Characters start .. end - 1 of the "pdat" member; "" when it is missing.
    std::string ReadParagraphData(std::int32_t start, std::int32_t end);
    // ">*" and the document-language text of the precedent `label`; ">*" when unknown.
    std::string GetLocationParagraphText(const std::string& label);

    // The seven cell strings (widths 14, 7, 1, 2, 8, 8, 1).
    std::string NameCells, NumberingCells, SectionCells, InstanceCells, StarCells, HashCells, PersonCells;

    int CurrentParagraph = 1;
    int ParagraphsReached = 0;
    int ListParagraphCount = 0;
    std::string SearchPrecedentLabel;
    std::string DocumentStartLabel;  // empty means "WP1"
    int PrecedentReviewActive = 0;
    int ReviewCountOffset = 0;
    int BuildCountOffset = 0;
    int AnswerPerson = 1;
    // What the last rebuild had to say (a cycle, a cut document); empty when it ended normally.
    std::string WalkProblem;

    int EntryCount() const { return static_cast<int>(NameCells.size() / 14); }

private:
    std::string Field(int mode);
    std::string Rebuild();
    void Walk(bool& cut);
    void NumberEntries();
    void Trace(const std::string& line);
    std::string Cell(const std::string& cells, int width, int entry) const;
    Engine& engine_;
};

}  // namespace torvaline
