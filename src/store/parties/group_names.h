// Counting and group names: reserved names of AccessStore that count or pick answers along
// the questions asked so far (outstanding questions, children, joint-group members, trust
// ages), walk the instance grid of repeating groups for the document build (sections, items,
// layers, parts) and sum the shares of a group.
//
// The instance grid: instance numbers and question locations are laid out in blocks of
// `BufferLimit` positions, sections of 400 positions inside a block and items of
// `InstanceStep` positions inside a section; the second client of a mirror pair has a
// second layer from 28000 (28800 in editions b2 and a7).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;
struct Session;

class StoreGroups {
public:
    static constexpr int SectionSize = 400;
    static constexpr int ListLimit = 50;  // children and group members listed

    explicit StoreGroups(Engine& engine) : engine_(engine) {}

    struct Child {
        std::string name;          // the answer as read, status prefix included
        std::string relationship;  // "son", "step-daughter" ... in the document language
    };
    // Filled by "CHILDLIST"; other names read the rows by number.
    std::vector<Child> ChildList;
    // The outstanding questions "OSQUEST" found, each as 3 digits.
    std::string OutstandingList;

    // The instance grid of the document build.
    int GroupInstance = 0;  // the instance base the document build reads
    int SectionItemCount = 0;
    int WalkLimit = 0;       // items "COUNT" walks, set by the section names
    bool LayerMark = false;  // set by "LAYER1": the next first-section name moves a block on
    int ItemCounter = 0;     // the item of the section being built, 0 after the last
    int SectionFirst = 0;    // the current section's positions
    int SectionLast = 0;
    int PartCounter = 0;  // set by "STARTPTG", raised by "PTG50", cleared by "COUNT"

    // The request "DELGIFT" carries out, set by its caller beforehand: the instances to
    // delete, the last instance moved down to close the gap, and the mode ("7" moves by 1,
    // anything else by InstanceStep).
    struct Deletion {
        int first = 0;
        int last = 0;
        int lastMoved = 0;
        std::string mode;
    };
    Deletion DeletionRequest;

    // Counting names ("OSQUEST", "OSQUEST2", "OSQUEST3", "AGETEST ", "JONE" ... "JSIX",
    // "JNAME"/"JGROUP"/"JASSET"/"JRELATE" + digit, "TESTG" + digit, "CHILDLIST", "WORKINGX").
    std::string CountOutstandingQuestions();
    std::string CountOutstandingSlots(bool firstQuestionAtLeastOne);
    std::string CountTrustAges();
    std::string GroupPosition(int group, std::string_view groupWord);
    std::string GroupMember(const std::string& name);
    std::string GroupMemberTest(const std::string& name);
    std::string ListChildren();
    std::string WorkingLetter();

    // Group position names.
    std::string MoveToSection(const std::string& name);  // "SECTION" + x, "SECTIOX" + x
    std::string SetSectionSize();                        // "SETSECT"
    std::string MoveToLayer(int layer);                  // "LAYER1", "LAYER2"
    std::string NextItem();                              // "COUNT" while a document is built
    std::string ItemOrdinal(bool subItem);               // "COUNT" otherwise, "SCOUNT"
    std::string BlockPosition();                         // "SECTPOS"
    std::string DocumentPart();                          // "PARTIS"
    // "_SPTO1", "_SPTG1", "_SPTGX", "SPTGCHK", "_PTO1", "_PTG1", "_PTGX", "PTGCHK".
    std::string ShareTotal(const std::string& key);

    // The first position of the block holding `instance`.
    int BlockStart(int instance) const;
    // The step between the items of a group (10 or 20 by edition, set at start-up) and the
    // positions of a block, as the questionnaire's counts lay them out.
    int InstanceStep() const;
    int BufferLimit() const;

private:
    int largestSectionOffset(bool leaveOutAnswerVariables) const;

    Engine& engine_;
};

// 10 or 20: the step between the instances of a group in the open edition.
int InstanceStepForEdition(const Session& session);
// The ordinal of an item number: "1st" ... "20th" from the fixed ordinals text, then the
// number with "st", "nd", "rd" or "th" by its last digit.
std::string ItemOrdinalText(int item);

}  // namespace torvaline
