// The window `ImportFromService` ("Import from Online Service"): the will writer searches
// the wills held by the online will service, picks one and loads it into the new interview
// the menu command started. A search runs the online importer with "GetWillList"; the load
// runs the online will-data import for the chosen entry, closes the window and rebuilds the
// question list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct WillListRow {
    std::string key;  // "Key" + the entry's ID
    std::string name;
    std::string email;
    std::string reference;
    std::string dateOfBirth;
};

class ImportFromService final : public ModalWindow {
public:
    explicit ImportFromService(Engine& engine);

    // The window's load: captions, the columns, Load disabled, the notice hidden.
    void Load();
    void SearchClicked();
    void Get_Online_Will_List();
    // Fills the list from what the importer wrote for "GetWillList": its error, or the list
    // document whose entries become the rows (at most 50, each ID once).
    void ReadWillList(const std::string& importerOutput);
    // A click on row `row` (from 0) of the list.
    void WillListClicked(int row);
    // Loads the selected will; the window closes.
    void LoadClicked();
    void closeBox() override { CloseRequested = true; }

    std::string Caption = "Import from Online Service";
    std::string FormIntro1;
    std::string FormIntro2 = "Enter any known information and click on Search. ";
    std::string NameLabel = "Search criteria:";
    std::string LoadLabel = "Select the required Will from the list then click on 'Load Selected Will' button ";
    std::string FiftyMessage =
        "Now showing the top 50 results for the critrea provided. If this list does not contain the Will you are "
        "looking for you may wish to refine your search.";
    std::string ImportNote;
    // Captions and widths (twips) of the list's columns.
    std::vector<std::pair<std::string, int>> Columns;
    int Width = 10800;
    int Height = 5700;

    std::string SearchName;
    std::vector<WillListRow> Rows;
    int SelectedRow = -1;
    bool LoadEnabled = false;
    bool FiftyMessageVisible = false;
    bool Busy = false;  // the window's hourglass
    bool CloseRequested = false;
    // Every edition but a3 makes the window owned by the main window.
    bool OwnedByParent = true;

private:
    void searchFailed(const std::string& description);

    Engine& engine_;
};

// The menu command's window: made, loaded and shown modally until it closes.
void ShowImportFromService(Engine& engine);

}  // namespace torvaline
