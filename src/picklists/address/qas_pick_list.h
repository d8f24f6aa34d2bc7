// `wqQASpicklist`, the QuickAddress finder's "Pick List" window, as a model: the matches'
// texts, the first selected; a double click, Enter or line feed takes the selected match,
// "&Undo" gives -1. The choice is left in QasChosenIndex.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class QasPickList final : public ModalWindow {
public:
    QasPickList(Engine& engine, int matchCount);
    std::string Caption = "Pick List";
    std::string PickListLabel = "Choose your option:";
    std::string MatchesLabel;  // "Matches: " and the count with its leading blank
    std::vector<std::string> Items;
    int Selected = 0;
    bool Closed = false;

    void select(int index);
    void choose();  // double click, Enter (13) or line feed (10)
    void keyPress(char key);
    void undo();
    void closeBox() override { undo(); }

private:
    Engine& engine_;
};

}  // namespace torvaline
