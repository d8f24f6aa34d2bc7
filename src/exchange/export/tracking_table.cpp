// The table is defined through the same database commands a script would use (SET TABLE,
// SET FIELD, CHECK DATABASE, BUILD DATABASE), run here one by one; the record set is a
// plain SELECT whose rows are kept with their IDs, and a write is an UPDATE of one column of
// one row by ID.
#include "exchange/export/tracking_table.h"

#include <algorithm>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/event_log.h"
#include "foundation/text/text.h"
#include "platform/data/database.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

// The edition whose export database is "Tremvel".
constexpr CodeList tremvelEditions = "c7";

// Editions whose export database is "Kindrel".
constexpr CodeList kindrelEditions = "c3 b8 c6";

// The table columns a write may change, by record-set column.
const char* writableColumn(TrackingColumn column) {
    // Only these six columns get a name. For any other column the null result makes
    // TrackingRecordSet::write refuse. The name is pasted into the UPDATE text, so it has to stay
    // a fixed literal.
    switch (column) {
        case TrackClient: return "fileclient";
        case TrackLongPath: return "longfilepath";
        case TrackPdfFile: return "pdfexportfile";
        case TrackPdfError: return "pdfError";
        case TrackXmlFile: return "xmlexportfile";
        case TrackXmlError: return "xmlError";
        default: return nullptr;
    }
}

// The columns stand in the order of TrackingColumn, because open copies them into a row by
// position; a column added to one must be added to the other at the same place. The text ends in
// "where ", so open needs a filter that is not empty.
constexpr const char* TrackingSelect =
    "Select ID,fileclient,longfilepath,filename,filetype,pdfexportfile,pdferror,xmlexportfile,xmlerror,filepath "
    "from files where ";

// Runs one database statement as a script line would, outside any script.
bool runDatabaseStatement(Engine& engine, const std::string& statement) {
    const CommandRow* row = FindCommand(statement);
    if (!row) return false;
    ScriptRun run;
    run.id = "Export2PDF";
    ScriptInterpreter& scripts = engine.scripts();
    // The failure flag is shared by whatever runs on this interpreter. Clearing it first makes the
    // test after the handler speak for this statement alone.
    scripts.ClearFailure();
    ScriptContext context{engine, scripts, run, *row, statement};
    row->handler(context, CommandArgument(*row, statement));
    return scripts.ScriptFailedFlag == 0;
}

std::string lowered(const std::string& text) { return LCase(text); }

// The cut is the 1-based position of the last backslash, so the backslash stays in the result:
// "C:\Data\x.wqa" has it at 8 and gives "C:\Data\". A path without a backslash gives an empty
// string.
std::string folderPartOf(const std::string& path) {
    const int cut = InStrRev(path, "\\");
    return cut > 0 ? Left(path, cut) : std::string();
}

}  // namespace

std::string TrackingFilter(const std::array<bool, 6>& ticked) {
    std::string filter;
    for (std::size_t box = 0; box < ticked.size(); ++box) {
        if (!ticked[box]) continue;
        // The separator goes in only once something has been added, so skipped boxes leave no
        // stray " or ". With just the second and third ticked the result is "filetype like 'lp%'
        // or filetype like 'pw%'".
        if (!filter.empty()) filter += " or ";
        filter += TrackingFilterFragments[box];
    }
    return filter;
}

std::string ExportDatabaseName(const std::string& edition) {
    if (CodeIsOneOf(edition, kindrelEditions)) return "Kindrel";
    if (CodeIsOneOf(edition, tremvelEditions)) return "Tremvel";
    return {};
}

void SelectExportDatabase(Engine& engine) {
    const std::string name = ExportDatabaseName(engine.session().CompanyCode);
    if (!name.empty()) (void)runDatabaseStatement(engine, "SET DATABASE " + name);
}

bool DefineTrackingTable(Engine& engine) {
    // The first failing statement ends the sequence, so BUILD DATABASE does not run on a partly
    // defined field list.
    if (!runDatabaseStatement(engine, "KILL DEFINITIONS")) return false;
    if (!runDatabaseStatement(engine, "SET TABLE files")) return false;
    for (const char* definition : TrackingFieldDefinitions)
        if (!runDatabaseStatement(engine, std::string("SET FIELD ") + definition)) return false;
    // CHECK DATABASE only reports whether the build has anything to do; the build follows
    // either way and is what makes the file, the table and the missing fields.
    (void)runDatabaseStatement(engine, "CHECK DATABASE");
    return runDatabaseStatement(engine, "BUILD DATABASE");
}

bool TrackingRecordSet::open(const std::filesystem::path& file, const std::string& filter, std::string& error,
                             bool& columnMissing) {
    // Closing first drops the earlier connection and rows, so a failed open leaves an empty,
    // closed set and not the previous one's data.
    close();
    columnMissing = false;
    DbError dbError;
    database_ = OpenSqliteDatabase(file, false, DbTimeouts{}, dbError);
    if (!database_) {
        error = dbError.text;
        return false;
    }
    DbResult result;
    // An engaged optional means failure. The text is copied out before close() releases the
    // database.
    if (const std::optional<DbError> failed =
            database_->run(std::string(TrackingSelect) + filter + " order by filename", {}, result)) {
        error = failed->text;
        // SQLite reports an unknown column with this wording. It lets the caller tell a table that
        // lacks fields from other failures; when the file itself cannot be opened, the flag stays
        // false.
        columnMissing = InStrNoCase(failed->text, "no such column") > 0;
        close();
        return false;
    }
    for (const auto& values : result.rows) {
        Row row;
        // Both bounds are tested, so a shorter result row leaves the remaining columns as empty
        // strings.
        for (std::size_t c = 0; c < row.size() && c < values.size(); ++c) row[c] = values[c].asText();
        rows_.push_back(std::move(row));
    }
    current = rows_.empty() ? 0 : 1;
    return true;
}

void TrackingRecordSet::close() {
    database_.reset();
    rows_.clear();
    current = 0;
}

// Positions run from 1 to RecordCount(). A closed set, a column that may not be written or a
// position outside that range is refused before the database is reached, and lastError_ then keeps
// its earlier text.
bool TrackingRecordSet::write(int position, TrackingColumn column, const std::string& value) {
    const char* name = writableColumn(column);
    if (!database_ || !name || position < 1 || position > RecordCount()) return false;
    Row& row = rows_[static_cast<std::size_t>(position - 1)];
    DbResult ignored;
    if (const std::optional<DbError> failed = database_->run(
            std::string("UPDATE files SET ") + name + " = ? WHERE ID = ?",
            {DbValue::Text(value), DbValue::Int(static_cast<std::int64_t>(Val(row[TrackId])))}, ignored)) {
        lastError_ = failed->text;
        return false;
    }
    // The row in memory changes only after the database has accepted the UPDATE, so a refused
    // write leaves the old value showing.
    row[column] = value;
    return true;
}

void TrackingRecordSet::beginWrites() {
    // Without an open transaction SQLite commits each UPDATE by itself, which is slow over many
    // rows.
    if (database_) (void)database_->begin();
}

void TrackingRecordSet::commitWrites() {
    if (!database_) return;
    // Nothing is returned, so a failed commit shows only in lastError_. The rollback ends the
    // transaction that the failed commit may have left open.
    if (const std::optional<DbError> failed = database_->commit()) {
        lastError_ = failed->text;
        database_->rollback();
    }
}

// The members are emptied together: byName_ holds positions in entries_, and a folder left in
// listedFolders_ would be skipped by the next walk.
void FoundFiles::clear() {
    entries_.clear();
    foldersHeld_.clear();
    byName_.clear();
    listedFolders_.clear();
    listings = 0;
}

void FoundFiles::RecurseFiles(Engine& engine, std::string folder) {
    // The closing backslash is needed for joining names and for matching: the stored folder forms
    // in both sets end in one.
    if (!folder.ends_with("\\")) folder += "\\";
    // Folders still to list, with their stored forms; a stack keeps the walk depth-first in
    // listing order, as the recursion did, without holding a directory listing open.
    std::vector<std::pair<std::filesystem::path, std::string>> pending = {{engine.paths().toHost(folder), folder}};
    while (!pending.empty()) {
        auto [host, stored] = std::move(pending.back());
        pending.pop_back();
        // A folder is listed once, however many searches reach it.
        if (!listedFolders_.insert(lowered(stored)).second) continue;
        // This counts attempts, so a folder that cannot be read is included, while a repeated one
        // is not. Such a folder is already marked as listed and is not tried again until clear().
        ++listings;
        std::error_code error;
        std::vector<std::filesystem::directory_entry> listed;
        for (const auto& entry : std::filesystem::directory_iterator(host, error)) listed.push_back(entry);
        if (error) continue;
        std::vector<std::pair<std::filesystem::path, std::string>> subfolders;
        for (const auto& entry : listed) {
            const std::string name = entry.path().filename().string();
            if (entry.is_directory(error)) {
                subfolders.emplace_back(entry.path(), stored + name + "\\");
                continue;
            }
            // The index is the position the next line fills, so the two lines must keep this
            // order. The key is cut to 100 characters, while the entry keeps the full name.
            byName_[Left(name, 100)].push_back(entries_.size());
            entries_.push_back(stored + name);
            foldersHeld_.insert(lowered(stored));
        }
        // Pushing in reverse puts the first subfolder on top of the stack. With A and B listed, B
        // is pushed before A, and A's whole subtree is walked before B.
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
}

// Only folders with a file directly inside are held, each with its closing backslash, so the
// argument must end in one too.
bool FoundFiles::holdsFileIn(const std::string& folder) const { return foldersHeld_.contains(lowered(folder)); }

std::vector<std::string> FoundFiles::namedBelow(const std::string& name, const std::string& folder) const {
    std::vector<std::string> named;
    const auto found = byName_.find(name);
    if (found == byName_.end()) return named;
    const std::string below = lowered(folder);
    // The name has to match in case, the folder does not. The folder's closing backslash keeps
    // "C:\Data\" from also matching files in "C:\Data2\".
    for (const std::size_t index : found->second)
        if (lowered(entries_[index]).starts_with(below)) named.push_back(entries_[index]);
    return named;
}

std::string ResolveLongFilePath(Engine& engine, FoundFiles& found, const std::string& filePath,
                                const std::string& fileName, const std::string& fileType) {
    const std::string searchFolder = folderPartOf(filePath);
    // A dot fourth from the end means a three-character extension, so the path counts as complete
    // and its folder is returned without looking at the disk. "C:\Data\smith.wqa" gives
    // "C:\Data\".
    if (filePath.size() >= 4 && filePath[filePath.size() - 4] == '.') return searchFolder;
    if (searchFolder.empty()) return FileNotFoundText;
    // A folder already holding a file was reached by a finished walk that also covered everything
    // below it, so rows sharing a folder reuse that walk.
    if (!found.holdsFileIn(searchFolder)) found.RecurseFiles(engine, searchFolder);
    const std::vector<std::string> named = found.namedBelow(fileName + "." + fileType, searchFolder);
    if (named.size() == 1) return folderPartOf(named.front());
    if (named.size() > 1) {
        std::string files;
        for (const std::string& file : named) files += (files.empty() ? "" : ", ") + file;
        AppendToLog(engine, "Export to PDF: " + fileName + "." + fileType + " is found more than once below " +
                                searchFolder + " (" + files + "); the row is marked \"File not found\"");
    }
    return FileNotFoundText;
}

}  // namespace torvaline
