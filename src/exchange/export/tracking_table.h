// The export database (the SQLite file of DatabasePath + DatabaseName + ".mdb") and its
// tracking table `files`: one row per interview file, read into a record set whose changes
// are written straight back to their rows. The filter and the column lists are constants:
// no text from outside reaches the SQL, and row values travel as bound parameters.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace torvaline {

class Database;
class Engine;

// The columns of the tracking record set, in query order.
enum TrackingColumn : int {
    TrackId,
    TrackClient,
    TrackLongPath,
    TrackFileName,
    TrackFileType,
    TrackPdfFile,
    TrackPdfError,
    TrackXmlFile,
    TrackXmlError,
    TrackFilePath,
    TrackColumnCount
};

inline constexpr const char* FileNotFoundText = "File not found";
inline constexpr const char* NoNameText = "(no name)";

// The field definitions of `files`, in table order, as SET FIELD takes them.
inline constexpr std::array<const char*, 13> TrackingFieldDefinitions = {
    "filename (250) = NotKnown,A,*",    "filetype (3) = NotKnown,A,*",        "filedate (DATE/TIME) = NotKnown,A,*",
    "filestatus (10) = NotKnown,A,*",   "fileuserid (30) = NotKnown,A,*",     "fileclient (50) = NotKnown,A,*",
    "filepath (50) = NotKnown,A,*",     "fileproperty (255) = NotKnown,A,*",  "pdfexportfile (255) = NotKnown,A,*",
    "pdfError (255) = NotKnown,A,*",    "xmlexportfile (255) = NotKnown,A,*", "xmlError (255) = NotKnown,A,*",
    "longfilepath (255) = NotKnown,A,*"};

// The file-type boxes' filter fragments, in box order; all boxes are ticked.
inline constexpr std::array<const char*, 6> TrackingFilterFragments = {"filetype like 'wq%' or filetype like 'wi%' ",
                                                                       "filetype like 'lp%'",
                                                                       "filetype like 'pw%'",
                                                                       "filetype like 'sj%'",
                                                                       "filetype like 'lw%'",
                                                                       "filetype like 'pa%'"};

// The filter of the ticked boxes, each fragment after the first preceded by " or ".
std::string TrackingFilter(const std::array<bool, 6>& ticked);

// The database name the export uses for an edition: "Kindrel" for c3, b8 and c6, "Tremvel"
// for c7, else "" (the name already set stays).
std::string ExportDatabaseName(const std::string& edition);
// Selects that name as a script's SET DATABASE does; other editions keep the name set.
void SelectExportDatabase(Engine& engine);

// Defines `files` in the record array and builds it (the file and table when missing, the
// fields it lacks), through the database commands; false when the build failed.
[[nodiscard]] bool DefineTrackingTable(Engine& engine);

// The rows of `files` as read, with writes going back to the table by ID.
class TrackingRecordSet {
public:
    using Row = std::array<std::string, TrackColumnCount>;

    // Opens the database file and reads the listed rows. On failure, `error` holds the
    // database's text and whether a column was missing.
    [[nodiscard]] bool open(const std::filesystem::path& file, const std::string& filter, std::string& error,
                            bool& columnMissing);
    void close();
    [[nodiscard]] bool isOpen() const { return database_ != nullptr; }

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // Record positions are 1-based, as the grid addresses them.
    const Row& row(int position) const { return rows_.at(static_cast<std::size_t>(position - 1)); }
    const std::string& value(int position, TrackingColumn column) const { return row(position)[column]; }
    // Writes the value into the row and its table row; false (row unchanged) when refused.
    [[nodiscard]] bool write(int position, TrackingColumn column, const std::string& value);
    // Holds the writes until `commitWrites`, so a refresh of many rows is one transaction.
    void beginWrites();
    void commitWrites();

    int current = 0;  // the current row's position; 0 before the first read
    const std::string& lastError() const { return lastError_; }

private:
    std::unique_ptr<Database> database_;
    std::vector<Row> rows_;
    std::string lastError_;
};

// The found-files list of the long-path search: every file below the folders walked, in
// walk order, with the indexes the search needs so that a large tree is walked once and
// looked up without scanning the list.
class FoundFiles {
public:
    // Adds every file below `folder` (a stored folder path) in walk order; a folder that
    // cannot be read ends its walk silently. `folder` gets a closing backslash.
    void RecurseFiles(Engine& engine, std::string folder);
    void clear();
    // Whether some entry lies directly in the folder (compared without regard to case).
    [[nodiscard]] bool holdsFileIn(const std::string& folder) const;
    // The entries named exactly `name` that lie below `folder`, in walk order.
    std::vector<std::string> namedBelow(const std::string& name, const std::string& folder) const;
    std::size_t count() const { return entries_.size(); }
    const std::vector<std::string>& entries() const { return entries_; }
    int listings = 0;  // folders listed since the list was emptied

private:
    std::vector<std::string> entries_;
    std::set<std::string> foldersHeld_;                       // lower-cased folders of the entries
    std::set<std::string> listedFolders_;                     // lower-cased folders already listed
    std::map<std::string, std::vector<std::size_t>> byName_;  // name part -> entries
};

// The row's resolved folder: the folder of a full file path as it stands, else the folder
// where the one file named `fileName`.`fileType` below the cut path's last complete folder
// lies, else "File not found". A name found more than once there is not guessed: it gives
// "File not found" and a log line naming the files.
std::string ResolveLongFilePath(Engine& engine, FoundFiles& found, const std::string& filePath,
                                const std::string& fileName, const std::string& fileType);

}  // namespace torvaline
