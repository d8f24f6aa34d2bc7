// What the flat-file, export and HTML report commands keep between statements.
#pragma once

#include <string>

namespace torvaline {

struct DataFileState {
    // The flat file SET FLATDATA reads (SET FLATFILE), as the script wrote it.
    std::string FlatFile;
    // The HTML report between HTML REPORT LOAD and HTML REPORT END.
    std::string ReportText;
    std::string ReportGroup;
    double ReportRunningTotal = 0;
    bool ReportGroupOpen = false;
};

}  // namespace torvaline
