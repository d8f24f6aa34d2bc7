// Store routines behind the computed names, the beneficiary lists and a few script commands:
// question counters and increment numbers, resetting the questions ahead, the overlay list,
// the remembered previous-entry selections, the XML node count and the document pictures,
// the searches of the previous-responses store, the walk over a repeating group's cells,
// the scripts' five work lists, and the switch between the two wills of a mirror pair.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torvaline {

class Engine;

// Position (1-based) of the first cell at or after `from` whose characters begin with `key`
// in a names text of 10-character cells, or 0; hits inside a cell are passed over.
int FindAtCellStart(const std::string& names, std::string_view key, int from = 1);

// Whether the purge keeps the script temporaries (codes beginning "TMPST").
[[nodiscard]] bool KeepsTemporariesOnPurge(Engine& engine);

class StoreRoutines {
public:
    static constexpr int IncrementCapacity = 1000;
    static constexpr int WorkListCount = 5;
    static constexpr int WorkListLast = 80;  // entries 0 to 80

    explicit StoreRoutines(Engine& engine);

    // "HOWMANY": while a document is built, the build's counter raised by one; otherwise 1
    // plus the number of questions before the current one whose text holds "$HOWMANY".
    // ">*" and the number.
    std::string CountHowManyQuestions();
    // "NEXTINC": the number of the current question's code and location, numbered in the
    // order first asked (the same question always gets the same number). The number is left
    // in ResolvedValue; "" once the table holds its 1,000 keys and this one is new.
    bool NextIncrementNumber();
    // "ResetForward": empties the unanswered answers from ForwardStartQuestion to RouteEnd.
    void ResetForwardAnswers();
    // "ovlSTART": reads the interview's overlay file (".ovl" beside the interview file) into
    // OverlayList; a missing file gives an empty list.
    void ReadOverlayFile();
    // Writes of "PreNames", "PreAdds", "PreGrps" and "PreGifts".
    void StorePreviousEntrySelection(const std::string& kind, const std::string& text);
    // "XMLNODES": the number of nodes the script's XML node path selects; "" after the
    // "XML Error" message when it cannot be read.
    std::string CountXmlNodes();
    // The date and time as 14 digits, year first.
    std::string FormatTimestamp14() const;
    // "bmpTREE1", "bmpTREE2", "bmpASST": ">*1" when the interview's picture exists in the
    // explorer folder's "documentImages", else ">*0".
    std::string CheckDocumentImage(const std::string& name);
    // The ops "EVER", "NEVER", "NOTEVER", "NOTNEVER" over the first half of the
    // previous-responses store, whatever the route; true when a cell of the name was found,
    // the result ("1" or "0") then in ResolvedValue.
    [[nodiscard]] bool SearchPreviousResponses(const std::string& name, const std::string& op,
                                               const std::string& compare);
    // The value of the next cell of a repeating group in store order: the value itself, or
    // its text after the prefix followed by a blank; exactly " " for a cell off the route or
    // empty; "" when no cell is left. `continueWalk` false starts from the first cell.
    std::string NextGroupInstanceValue(const std::string& groupCode, bool continueWalk);
    // The value of a 10-character name without its prefix, "" when off the route.
    std::string ReadStoreValue(const std::string& name);
    // "CLEAR BEN ARRAY " and "SET BEN ARRAY ": work lists 1 to 5. An index outside 0 to 80
    // gives false (the interpreter reports it).
    void ClearStoreList(const std::string& list);
    [[nodiscard]] bool SetStoreListItem(const std::string& text);
    // "MIRROR WILL SWITCH".
    void ResetTemporaryStores();
    // Whether the unasked-answer purge keeps the scripts' "TMPST" temporaries.
    [[nodiscard]] bool KeepsTemporariesOnPurge() const;
    // Whether the questionnaire is served as pages (a browser questionnaire).
    [[nodiscard]] bool PageServiceMode() const;

    int HowManyCounter = 0;
    std::vector<std::string> OverlayList = std::vector<std::string>(1);  // items 1, 2, ... (entry 0 unused)
    int OverlayCount = 0;
    int OverlayTotal = 0;
    std::array<std::vector<std::string>, WorkListCount + 1> WorkLists;  // lists 1 to 5
    std::array<std::string, 4> PreviousEntrySelections;                 // "QNames", "QAddrs", "QGroup", "QGifts"
    int ForwardStartQuestion = 0;
    int GroupInstanceFound = 0;

    // The selection kept for one kind, "" for any other kind.
    std::string PreviousEntrySelection(const std::string& kind) const;

private:
    Engine& engine_;
    std::vector<std::string> incrementKeys_;
    int groupWalkPosition_ = 0;
};

}  // namespace torvaline
