// The toolbar and menus by edition: which ribbons and menu items exist, what some of them
// are called and where each visible ribbon stands, in the hybrid, corporate and public
// layouts; and the printer the company settings name.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// What the set-up reads of the launch and the installation.
struct ToolbarOptions {
    bool HybridMode = false;
    int CorporateMode = 0;
    int CaseSystemLink = 0;
    int TestingMode = 0;
    bool CrmLaunchSetup = false;  // the installation launched by the customer-relationship system
    bool RibbonHidden = false;    // the installation's toolbar without document buttons
    bool CommentaryMenuShown = false;
};

// The values the set-up leaves.
struct ToolbarState {
    bool FileExplorerRequired = true;
    bool ThermalPrinterConfigured = false;
    bool Bilingual = false;
    bool EditDocumentPlaced = false;
    std::string ChosenPrinter;  // the company settings' default printer, "" when unchanged
    std::string ActivityLabel = "Activity:";
    bool ActivityVisible = true;
    int ActivityLeft = 720;
    int CurrentLeft = -1;  // -1 while the layout places it
    bool CommentaryButtonsInUse = false;
};

ToolbarState InitialiseToolbar(Engine& engine, const ToolbarOptions& options);

}  // namespace torvaline
