// The file-details lists: the named details an interview file carries about itself (its
// type and version, engrossment, the client's name and address for the explorer,
// references). A list is lines of name, "=" and value, each ended by CR LF; "NODATA"
// stands for an empty list.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace torvaline {

inline constexpr std::string_view NoFileDetails = "NODATA";

class FileDetailLists {
public:
    // The value of the line that begins with `name` and "=", trailing blanks removed; ""
    // when the list is "NODATA" or holds no such line. A name that only ends another name
    // ("ID" inside "CLIENTID") does not match.
    std::string GetFileDetail(std::string_view name) const;
    std::string GetLiveDataFileDetail(std::string_view name) const;
    // As GetFileDetail on the next-file list, but the first place where the name and "="
    // occur counts, whether or not it begins a line.
    std::string GetNextFileDetail(std::string_view name) const;

    // Makes the current questionnaire's list hold the line `name` (with its "=", such as
    // "FileType=") and `value`: an existing line of that name gets the new value in place,
    // otherwise the line is appended. The value is stored untrimmed; its line breaks are
    // written " && ", so a value never adds lines.
    void SetFileDetail(std::string_view name, std::string_view value);
    // The current questionnaire's list as a file (or a kept session) holds it whole; an
    // interview without one has "NODATA".
    void ReplaceFileDetails(std::string list) { FileDetails = std::move(list); }
    void ClearFileDetails() { FileDetails = std::string(NoFileDetails); }
    // The lists of the file LOAD NEXTFILE and LOAD EPLIVEDATA read.
    void ReplaceNextFileDetails(std::string list) { NextFileDetails = std::move(list); }
    void ReplaceLiveDataFileDetails(std::string list) { LiveDataFileDetails = std::move(list); }

    std::string FileDetails{NoFileDetails};          // the current questionnaire's list
    std::string NextFileDetails{NoFileDetails};      // read by LOAD NEXTFILE
    std::string LiveDataFileDetails{NoFileDetails};  // read by LOAD EPLIVEDATA
};

}  // namespace torvaline
