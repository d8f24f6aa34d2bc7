// The document chooser `OpenSelect`: a sorted list with OK and Cancel from which the user
// picks one of the product's documents ("Form") or one power-of-attorney document
// ("EPA"). The mode is the PendingAction the window loads with; the answer goes back in
// PendingAction: the chosen entry's text, or "Cancel" however else the window closes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class OpenSelectWindow final : public ModalWindow {
public:
    explicit OpenSelectWindow(Engine& engine);

    std::string mode;                  // "Form" or "EPA"
    std::string caption;               // "Select Form" or "Select EPA"
    std::vector<std::string> entries;  // the sorted list
    int current = -1;                  // the current entry, -1 none
    bool okEnabled = false;
    bool closed = false;

    void click(int index);
    void doubleClick(int index);
    void ok();
    void cancel();
    void closeBox() override { cancel(); }

private:
    void fillForms();
    void fillPowerOfAttorneyDocuments();
    void makeCurrent(int index);
    Engine& engine_;
};

// The power-of-attorney documents the answers offer, in this order (edition a5 lists its
// two whatever the answers are).
std::vector<std::string> PowerOfAttorneyChoices(Engine& engine);

// Before a power-of-attorney document is shown (editions a5 and vktb2, product "pa"):
// which of its documents the answers ask for, with the chooser when more than one applies;
// the result is the layout's PrinterProfile. Other editions and products: nothing.
void ChoosePowerOfAttorneyType(Engine& engine);

// Shows `OpenSelect` modally in the mode PendingAction names; PendingAction holds the answer.
void ShowOpenSelect(Engine& engine);

}  // namespace torvaline
