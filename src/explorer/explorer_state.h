// What the file explorer leaves for the knowledge-base scripts: the search criteria
// (SEARGEN1 to SEARGEN6, SEARSTAT), the host marker (EXMODE), the selected row's name
// (CURCOL1), the tracker's details, the archive and history keys. The computed store names
// read them here.
#pragma once

#include <array>
#include <string>

namespace torvaline {

struct ExplorerState {
    std::string ExplorerKeyColumn;
    std::string ExplorerMode;  // the host marker: "HOST" in the hub host's local view
    std::string ArchiveName, ArchiveExtension, ArchiveFolder;
    std::string HistoryKey1, HistoryKey2;
    std::array<std::string, 6> SearchFields;  // criteria 1 to 6
    std::string GeneralSearch;
    std::string StatusFilter;  // the status search text
    std::array<std::string, 2> TrackerDetails;
    std::string TrackerAction, TrackerReferredTo, TrackerComments;
    std::string BackOfficeInstance;
    bool SearchPagingOn = false;  // the explorer is open
    bool HubButtonDown = false;
    std::string SelectedFirstColumn;  // the selected row's first column
};

}  // namespace torvaline
