// The print manager: the print tasks that the knowledge base's scripts keep in the
// database, as a tree of one group a document code and one item a task, chosen, printed
// through the print run one after another, marked printed and deleted. Every database
// operation is a script (GTTASK, TSINFO, TSMARK, DELITM, DELGRP). This is the model; its
// window shows the tree and forwards the user's actions.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

struct TaskNode {
    std::string key;  // a group's document code; an item's "J" + four digits
    std::string text;
    std::string image;  // group "Pu"/"Ps"; item "P" or "X" (printed) + "u" or "s" (chosen)
    bool group = false;
    int parent = -1;           // an item's group node
    bool highlighted = false;  // painted white on dark blue while it prints
};

class PrintManager {
public:
    explicit PrintManager(Engine& engine) : engine_(engine) {}

    // Loads the document names from DOCIDS and refreshes; false when the member is missing
    // (the window stays empty).
    [[nodiscard]] bool Open();
    void PRefresh();
    void FocusItem();
    void PrintTask(const std::string& groupKey, const std::string& itemKey);
    // The last PrintTask found its document in the print list (the SUCCESS flag it set,
    // kept apart from the scripts the print runs afterwards).
    bool TaskListed = false;
    void MarkPrinted(const std::string& itemKey);

    // The user's actions on the focused node.
    void Select();
    void ToggleItem(int node);
    void SelectPrinted(bool printed);
    void PrintItem();
    void PrintSelected();
    void Delete();
    void DeleteSelected();
    void Cancel();
    // Blinks the printing label (the 400 ms timer).
    void Blink();

    std::vector<TaskNode> nodes;
    int focused = -1;
    int Total = 0, Selected = 0, PrintingPlace = 0, PrintingOf = 0;
    std::string Heading = "Documents:";
    std::string SelectCaption = "Select Item", DeleteCaption = "Delete Item", CancelCaption = "&Close";
    bool PrintItemEnabled = false, PrintSelectedEnabled = false, ButtonsEnabled = true;
    bool PrintingShown = false;
    int PrintingColour = 0x0000FF;
    // Lets pending window events run between tasks, so that Cancel can be pressed.
    std::function<void()> serveEvents;
    // The counters as the status panel shows them: four digits and a blank.
    static std::string Counter(int value);

private:
    int groupOf(const std::string& code) const;
    [[nodiscard]] bool chosen(int node) const { return nodes[node].image.size() > 1 && nodes[node].image[1] == 's'; }
    [[nodiscard]] bool printed(int node) const { return !nodes[node].image.empty() && nodes[node].image[0] == 'X'; }
    void setChosen(int node, bool on);
    void printOne(int node);
    // The window's printing state: tree and buttons disabled, Cancel, the blinking label.
    void setPrinting(bool on);
    [[nodiscard]] bool confirm(const std::string& prompt, const std::string& title);
    void deleteItem(int node);
    std::vector<std::pair<std::string, std::string>> names_;  // code, name
    Engine& engine_;
};

}  // namespace torvaline
