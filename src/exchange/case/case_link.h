// The link with the case-management system KESP (edition e6): the values one parameter
// file hands over, kept between its reading and the load and save that follow.
#pragma once

#include <string>

namespace torvaline {

struct CaseLink {
    std::string CaseParameterFile;              // the parameter file last acted on (host path)
    std::string CaseClientRef = "NoClientRef";  // written into every history line
    bool ReadingParameters = false;             // a second reading is refused while on
    bool NewDocument = false;                   // the interview file named did not exist
    std::string XmlFileToImport;                // imported into a new document (stored path)
    int CasePerson = 1;                         // from the interview file name's last character
};

}  // namespace torvaline
