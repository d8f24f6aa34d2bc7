// The main window's Activity list: the products the logged-on user of this edition may
// choose, under their captions, with the catalogue row of each entry kept beside the list.
// This is the list's model; the window shows `entries` and forwards the user's choice.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;

class ActivityList {
public:
    static constexpr int MaxEntries = 30;
    // Ends the caption of an entry that is one of the client's documents, not a product.
    static constexpr char DocumentEntryMark = '\xA0';

    explicit ActivityList(Engine& engine) : engine_(engine) {}

    // Rebuilds the list from the product table, selects the entry of the current product
    // (the last one when there are several; else the first entry), sets ActivityText and
    // the person commands. Selecting here never makes a product current.
    void LoadActivityList();
    // Shows the loaded list's product on the main window's commands, as the load's last
    // step: the engine sets it to ShowActivityCommands (app/). Skipped while unset.
    std::function<void()> ShowOnMainWindow;

    // The catalogue row of list entry `index`, "" for an entry that is no product.
    std::string RowOfEntry(int index) const;

    // The list as the window shows it.
    std::vector<std::string> entries;
    int ListIndex = -1;                // the selected entry, -1 for none
    std::string ListFontName;          // "" for the main window's font
    int ListWidth = 0;                 // twips; 0 for the width the window gives it
    std::string CurrentPanelFontName;  // font of the current-activity panel
    void SelectEntry(int index) { ListIndex = index; }

    // Entry k + 1 holds the row of list entry k; rebuilt empty on every load.
    std::array<std::string, MaxEntries + 1> ActivityRows;
    // [Product Access] "Access1" to "Access9" (entries 1 to 9): the product codes a user of
    // that level may use.
    std::array<std::string, 10> ProductAccessLists;
    std::string ActivityText;  // the selected entry's caption after a load
    bool ActivityListLoading = false;
    bool EventsSuppressed = false;      // the main window's list and menu events do nothing
    std::string SwitchActivityProduct;  // last named by the SWITCH ACTIVITY script command
    bool ShowAllActivities = false;
    // The interview part chosen by its entry under the separator (edition a3), 1-based, for
    // the script "GOINT" that opens it; 0 before any.
    int InterviewPartChosen = 0;
    std::string OkToFile;  // the current file record's OK2File value
    // The client's documents of editions b6 and a4 (entries 1 to 5), which the script
    // "GDLIST" fills; appended to the list under a line of dashes.
    std::array<std::string, 6> ActivityDocumentLines;

private:
    void offerRow(int n);
    void offerByEdition(const std::string& row, int level);
    void offerA2(const std::string& row, int level);
    void offerByCommonRule(const std::string& row, int level);
    void add(const std::string& caption, const std::string& row);
    void listInterviewDocuments();
    void selectCurrentProduct();

    Engine& engine_;
};

// A line of 30 "-", "No Documents Listed" when the first slot is empty, then each named
// document of the client (editions b6 and a4) followed by a non-breaking space, which marks
// the entry as a document.
void FillActivityDocumentList(Engine& engine);

// Whether the main window's activity is a power of attorney.
[[nodiscard]] bool IsPowerOfAttorneyActivity(Engine& engine);

}  // namespace torvaline
