// The pick lists' program-wide values: the title of the list last loaded, the definition of
// the list button last pressed, what the browser-hosted shell is told to do with the list,
// the library group kept for the rest of the run and the selection dialog's voice focus.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class SelectDlg;
struct AddressFinders;

class PickLists {
public:
    // `ListTitle`: the title of the list last loaded.
    std::string ListTitle;
    // `CurrentListDefinition`: the list code as two characters and the button's definition.
    std::string CurrentListDefinition;
    // The button's whole definition, kept apart for the date window (its date format).
    std::string FullListDefinition;
    // `HostActionResult`: "ListReady", "SendQs" or "NoAction"; the browser-hosted shell
    // clears it after use.
    std::string HostActionResult;
    // The box number in its strip plus 1 (1 to 10) of the last defined-list button; the
    // store answers it as "EPOWERNO".
    int DefinedListBox = 0;
    // The library group's entries, read once per run.
    std::optional<std::vector<std::string>> LibraryGroup;
    // The custom category key ("Custom" and a letter) while the custom groups are read.
    std::string CustomCategoryKey;
    // Raised by every list button: the selection dialog is the route for lists.
    bool SelectionRoute = false;
    bool TreeMode = false;
    // `VoiceListFocus`: "list" or "replace", the selection dialog's list with the focus.
    std::string VoiceListFocus;
    // The selection dialog while it is open, else null.
    SelectDlg* OpenDialog = nullptr;
    // `ShortlistSortColumn` and `ShortlistSortOrder`: the short list's sort (0 none).
    int ShortlistSortColumn = 0;
    int ShortlistSortOrder = 0;
    void ClearShortlistSort() {
        ShortlistSortColumn = 0;
        ShortlistSortOrder = 0;
    }
    // The strip and box whose help text the help window shows.
    int HelpStrip = 0;
    int HelpBox = 0;
    // Raised when a script filled stores with POP DATA; the list button's script action
    // clears it in the browser-hosted shell and has the questions sent again.
    bool PopDataFilled = false;
    // The charity letter of the file being read, and the charity maintenance window's
    // state that the reader and the writer share: `SelectedSection` (0: all charities),
    // `SelectedSectionKey`, the search text its reader filters by and the list it fills.
    char CharityLetter = 'A';
    int SelectedSection = 0;
    char SelectedSectionKey = 'A';
    std::string CharitySearchText;
    std::vector<std::string> CharityWindowList;
    // The address finders' state and libraries (address_finders.h), made at first use.
    std::shared_ptr<AddressFinders> addressFinders;
    // The program that shows a help PDF, given the PDF's path as its one argument.
    std::string HelpViewer = "xdg-open";
    // The screen fonts a "FONTS" list offers: Qt's font families on the desktop.
    std::vector<std::string> ScreenFonts = {"Arial", "Courier New", "Times New Roman"};
};

}  // namespace torvaline
