// The web session record built field by field and read back, terminators escaped, the store,
// question table and session slots restored, and sessions parked and unparked by key.
#include "store/files/web_session_file.h"
#include "document/layout/document_layout.h"
#include "foundation/config/editions.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/notes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"
#include "store/files/value_blocks.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions whose web session files keep a packed directory.
constexpr CodeList packedDirectoryEditions = "a3";

// The folder of the session files, as the stored paths name it.
constexpr const char* sessionFolder = "temp\\";
constexpr char terminator = '\xFF';
constexpr char escape = '\x16';
constexpr char escapedTerminator = 'F';
constexpr std::string_view headerWord = "HD4";
constexpr int sessionCells = 1000;
constexpr std::size_t namesLength = static_cast<std::size_t>(sessionCells) * StoreCells::CellWidth;
constexpr int overviewEntries = 50;
// Records of 2 characters or fewer hold no state.
constexpr std::size_t shortestRecord = 2;
// Room for a usual record (names, a terminator per field, the values and the question
// table), so that it is built without growing.
constexpr std::size_t usualRecordSize = 128 * 1024;

std::string escapeTerminators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == escape) {
            out += escape;
            out += escape;
        } else if (c == terminator) {
            out += escape;
            out += escapedTerminator;
        } else {
            out += c;
        }
    }
    return out;
}

std::string restoreTerminators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == escape && at + 1 < text.size() &&
            (text[at + 1] == escape || text[at + 1] == escapedTerminator)) {
            out += text[at + 1] == escape ? escape : terminator;
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

bool holds(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }

// Whether a field holds one of the two characters that the terminator's escape changes.
bool holdsSpecial(std::string_view text) {
    if (text.size() >= 32) return holds(text, terminator) || holds(text, escape);
    for (const char c : text)
        if (c == terminator || c == escape) return true;
    return false;
}

// Appends a field and its terminator; a field without the two special characters (nearly
// every one) is copied as it stands.
void addField(std::string& record, std::string_view text) {
    if (!text.empty()) {
        if (holdsSpecial(text))
            record += escapeTerminators(text);
        else
            record.append(text);
    }
    record += terminator;
}

// Appends a store value as the file keeps it: its commas hidden (character 21), its field
// ended. False when the value holds character 21 itself, which comes back as a comma.
bool addStoredValue(std::string& record, std::string_view value) {
    if (value.empty()) {
        record += terminator;
        return true;
    }
    if (holdsSpecial(value)) {
        const std::size_t start = record.size();
        addField(record, value);
        std::replace(record.begin() + static_cast<std::ptrdiff_t>(start), record.end() - 1, ',', StoredComma);
        return value.find(StoredComma) == std::string_view::npos;
    }
    const std::size_t start = record.size();
    if (value.size() >= 32) {
        // Long values are copied whole and their commas found by memchr.
        record.append(value);
        char* const first = record.data() + start;
        char* const end = first + value.size();
        for (char* at = first; (at = static_cast<char*>(std::memchr(at, ',', static_cast<std::size_t>(end - at))));)
            *at++ = StoredComma;
        record += terminator;
        return !holds(value, StoredComma);
    }
    bool exact = true;
    record.resize(start + value.size() + 1);
    char* out = record.data() + start;
    for (const char c : value) {
        exact = exact && c != StoredComma;
        *out++ = c == ',' ? StoredComma : c;
    }
    *out = terminator;
    return exact;
}

// The fields of a record after the names, one after another.
class FieldReader {
public:
    FieldReader(std::string_view record, std::size_t position) : record_(record), position_(position) {}
    // The next field, or nothing when no terminator follows (the record is damaged there).
    std::optional<std::string> next() {
        if (position_ > record_.size()) return std::nullopt;
        const std::size_t end = record_.find(terminator, position_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view raw = record_.substr(position_, end - position_);
        position_ = end + 1;
        return raw.find(escape) == std::string_view::npos ? std::string(raw) : restoreTerminators(raw);
    }
    std::string_view rest() const {
        return position_ < record_.size() ? record_.substr(position_) : std::string_view{};
    }

private:
    std::string_view record_;
    std::size_t position_;
};

std::int16_t number16(const std::string& text) { return CInt(Val(text)).value_or(0); }
std::int32_t number32(const std::string& text) { return CLng(Val(text)).value_or(0); }

// The housekeeping values in slots 1000 down to 973.
void fillSessionSlots(Engine& engine, int slot) {
    StoreCells& cells = engine.store().cells();
    const Session& session = engine.session();
    const ScriptInterpreter& scripts = engine.scripts();
    const ServiceSession& service = engine.service();
    const auto activity = service.SlotActivityTimes.find(slot);
    cells.SetValue(1000, Str(session.RouteEnd));
    cells.SetValue(999, engine.sessions().ClientReference);
    cells.SetValue(998, engine.session().StatusString);
    cells.SetValue(997, Str(engine.document().tables().ParagraphCount));
    cells.SetValue(996, Str(engine.page().UpdateRequired));
    cells.SetValue(995, Str(engine.scripts().Settings.SaveAsRequired));
    cells.SetValue(994, Str(service.WebSessionFlag));
    cells.SetValue(993, PackNotes(engine));
    cells.SetValue(992, session.CurrentFileName);
    cells.SetValue(991, Str(engine.layout().LastPageLine()));
    cells.SetValue(990, Str(scripts.ScriptResumePosition));
    cells.SetValue(989, scripts.ScriptName);
    cells.SetValue(988, Str(service.WebItemCount));
    cells.SetValue(987, Str(service.PageQuestionNumber));
    // The format leaves slot 986 free (other readers ignore it): the last question of the
    // session's current web page and the length of its question table travel there, a comma
    // between, so that no other session's page or rebuild changes what its next request is
    // judged by.
    cells.SetValue(986, Str(service.PageLastQuestion) + "," + Str(session.QuestionCount));
    cells.SetValue(985, Str(session.FirstQuestion));
    cells.SetValue(984, Str(service.ScreenWidthPixels));
    cells.SetValue(983, Str(service.ScreenHeightPixels));
    cells.SetValue(982, service.BrowserKind);
    cells.SetValue(981, Str(engine.flow().SectionStartQuestion));
    // What AccessQuestionTable mode 96 gives, without a copy.
    cells.SetValue(980, engine.flow().QuestionExtras);
    cells.SetValue(979, Str(service.AlternatingPage));
    cells.SetValue(978, CStr(activity == service.SlotActivityTimes.end() ? 0 : activity->second));
    for (int text = 0; text < 5; ++text)
        cells.SetValue(977 - text, service.SessionTexts[static_cast<std::size_t>(text)]);
}

void restoreSessionSlots(Engine& engine, int slot) {
    const StoreCells& cells = engine.store().cells();
    Session& session = engine.session();
    ScriptInterpreter& scripts = engine.scripts();
    ServiceSession& service = engine.service();
    session.RouteEnd = number16(cells.Value(1000));
    engine.sessions().SetClientReference(cells.Value(999));
    engine.session().StatusString = cells.Value(998);
    engine.document().tables().ParagraphCount = number16(cells.Value(997));
    engine.page().RestoreUpdateRequired(number16(cells.Value(996)));
    engine.scripts().RequireSaveAs(number16(cells.Value(995)));
    service.WebSessionFlag = number16(cells.Value(994));
    UnpackNotes(engine, cells.Value(993));
    session.CurrentFileName = cells.Value(992);
    engine.layout().LastPageLine() = number16(cells.Value(991));
    scripts.ScriptResumePosition = number32(cells.Value(990));
    scripts.ScriptName = cells.Value(989);
    service.WebItemCount = number16(cells.Value(988));
    service.PageQuestionNumber = number16(cells.Value(987));
    const std::string& page = cells.Value(986);
    service.PageLastQuestion = number16(page);
    // A file written before the table's length travelled leaves the length as it was.
    if (const std::size_t comma = page.find(','); comma != std::string::npos)
        session.QuestionCount = number16(page.substr(comma + 1));
    session.FirstQuestion = number16(cells.Value(985));
    service.ScreenWidthPixels = number16(cells.Value(984));
    if (service.ScreenWidthPixels == 0) service.ScreenWidthPixels = 640;
    service.ScreenHeightPixels = number16(cells.Value(983));
    if (service.ScreenHeightPixels == 0) service.ScreenHeightPixels = 480;
    service.BrowserKind = cells.Value(982).empty() ? std::string("IE") : cells.Value(982);
    engine.flow().ResumeWalkAt(number16(cells.Value(981)));
    AccessQuestionTable(engine, 95, cells.Value(980));
    service.AlternatingPage = number16(cells.Value(979));
    if (!cells.Value(978).empty()) service.SlotActivityTimes[slot] = number32(cells.Value(978));
    for (int text = 0; text < 5; ++text) service.SessionTexts[static_cast<std::size_t>(text)] = cells.Value(977 - text);
}

// The state of a user the service has never saved: an empty store, no file details, no
// overview, no question table, empty session tables and the housekeeping values that empty
// slots give. Nothing of the user served before is left.
void startEmptySession(Engine& engine, int slot) {
    AnswerStore& store = engine.store();
    store.cells().FreeAll();
    engine.flow().Steps.Clear();
    engine.fileDetails().ClearFileDetails();
    for (std::string& entry : engine.flow().OverviewList) entry.clear();
    AccessQuestionTable(engine, 97, {});
    engine.session().QuestionCount = 0;
    store.sessionValues().ClearAll();
    restoreSessionSlots(engine, slot);
}

bool usesPackedDirectory(const Session& session) { return CodeIsOneOf(session.CompanyCode, packedDirectoryEditions); }

// The question table as the record carries it: what AccessQuestionTable mode 98 gives.
const std::string& questionTableText(Engine& engine) { return engine.flow().QuestionEntries; }

// Whether the record holds `text` as a field at `at` (moved past its terminator when it does).
bool holdsField(std::string_view record, std::size_t& at, std::string_view text) {
    std::string escaped;
    if (holdsSpecial(text)) {
        escaped = escapeTerminators(text);
        text = escaped;
    }
    if (at >= record.size() || record.size() - at <= text.size() || record.compare(at, text.size(), text) != 0 ||
        record[at + text.size()] != terminator)
        return false;
    at += text.size() + 1;
    return true;
}

// What tells one version of a file from another: a replacement makes a new file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNanos = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size,
                        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace

// The state of a session as its file holds it, kept while the session waits for its next
// request, with the file it came from; and the file this process wrote last.
struct ParkedWebSessions {
    struct State {
        FileIdentity file;
        StoreCells cells{0};
        std::string fileDetails;
        std::array<std::string, QuestionFlow::OverviewSize + 1> overview;
        SessionValues::Parked tables;
        std::string questionEntries;
        // Its file could not be written: the state kept is newer than the file, which is not
        // asked whether it is still the one the state came from.
        bool unwritten = false;
        // The walk's settled steps belong to this session's store and table.
        SettledSteps steps;
    };
    std::map<std::string, State> states;
    // The key whose file was written last, when its state comes back whole from it.
    std::string writtenKey;
    FileIdentity written;
    // What this process last wrote to each session's file, and the file it made; and what
    // the record was made of, so that a state unchanged since is known without building it.
    struct Written {
        FileIdentity file;
        std::string record;
        std::uint64_t storeClock = 0;   // the store's names and values, housekeeping slots filled
        std::uint64_t tablesStamp = 0;  // the session table and the packed index
        bool packed = false;            // the edition's layout of the session table
        bool exact = false;             // the state comes back whole from the record
        std::size_t overviewStart = 0;  // where the overview entries begin in the record
        std::size_t rowNamesStart = 0;  // ... the session table's names and its values
        std::size_t rowValuesStart = 0;
        int rowsEnd = 0;                 // the rows past this one were all empty
        std::size_t questionsStart = 0;  // where the question table begins
        std::uint64_t version = 0;       // names the record: another record, another number
    };
    std::map<std::string, Written> files;
    // The host path of the session files' folder, once mapped.
    std::filesystem::path folder;
};

namespace {

// One count for every record this process writes, so that no two records share a number.
std::atomic<std::uint64_t> recordVersions{0};

ParkedWebSessions& parkedSessions(Engine& engine) {
    auto& parked = engine.service().ParkedSessions;
    if (!parked) parked = std::make_shared<ParkedWebSessions>();
    return *parked;
}

// Moves the state being served into memory, as the file written last holds it.
void parkSession(Engine& engine, ParkedWebSessions& parked, const std::string& key) {
    // More kept states than slots means sessions ended without a word: their files tell.
    if (parked.states.size() > 256) parked.states.clear();
    ParkedWebSessions::State& state = parked.states[key];
    state.file = parked.written;
    AnswerStore& store = engine.store();
    state.cells = std::move(store.cells());
    state.fileDetails = std::move(engine.fileDetails().FileDetails);
    state.overview = std::move(engine.flow().OverviewList);
    // The table keeps its place in memory: only the rows that hold anything are parked.
    state.tables = store.sessionValues().Park(usesPackedDirectory(engine.session()));
    state.questionEntries = std::move(engine.flow().QuestionEntries);
    SettledSteps& steps = engine.flow().Steps;
    const bool enabled = steps.Enabled;
    state.steps = std::exchange(steps, SettledSteps{});
    steps.Enabled = enabled;
}

// Makes a kept state the one served: what ReadSessionBinaryFile makes of its file.
void unparkSession(Engine& engine, ParkedWebSessions::State& state, int slot) {
    AnswerStore& store = engine.store();
    const int reserved = store.cells().ReservedSlots();
    store.cells() = std::move(state.cells);
    store.cells().SetReservedSlots(reserved);
    engine.fileDetails().ReplaceFileDetails(std::move(state.fileDetails));
    engine.flow().RestoreTables(std::move(state.questionEntries), std::move(state.overview));
    store.sessionValues().Unpark(std::move(state.tables));
    // The steps the session's own walks settled hold for it again; another session's never do.
    SettledSteps& steps = engine.flow().Steps;
    const bool enabled = steps.Enabled;
    steps = std::move(state.steps);
    steps.Enabled = enabled;
    restoreSessionSlots(engine, slot);
}

// The named rows of the session table up to the last one in use (the rest are empty).
int namedRowsEnd(const SessionValues& values) {
    return std::clamp(values.RowsInUse(), SessionValues::FirstNamedRow, SessionValues::LastNamedRow + 1);
}

// Whether the session table holds what the record does: its rows in use, which are few,
// compared field by field (a page writes a value and then the one it had again).
bool rowsAsWritten(const SessionValues& values, const ParkedWebSessions::Written& written) {
    if (written.packed) return false;
    const std::string_view record = written.record;
    const auto& table = values.SessionTable();
    const int end = std::max(namedRowsEnd(values), written.rowsEnd);
    std::size_t name = written.rowNamesStart;
    std::size_t value = written.rowValuesStart;
    for (int row = SessionValues::FirstNamedRow; row < end; ++row) {
        const SessionValues::Row& entry = table[static_cast<std::size_t>(row)];
        if (!holdsField(record, name, entry.name) || !holdsField(record, value, entry.value)) return false;
    }
    return true;
}

// Whether the record last written for a session is what its state would make now: the
// store unchanged since (its clock), the session tables unchanged or holding the same, and
// the rest compared with the record itself. The housekeeping slots are filled before.
bool recordIsCurrent(Engine& engine, const ParkedWebSessions::Written& written) {
    const SessionValues& values = engine.store().sessionValues();
    if (written.record.empty() || engine.store().cells().ChangeClock() != written.storeClock ||
        usesPackedDirectory(engine.session()) != written.packed ||
        (values.ChangeStamp() != written.tablesStamp && !rowsAsWritten(values, written)))
        return false;
    const std::string_view record = written.record;
    const std::string& details = engine.fileDetails().FileDetails;
    const auto detailsLength = EncodeNumber3(static_cast<std::int32_t>(details.size()));
    if (!detailsLength || record.size() < 6 + details.size() || record.substr(3, 3) != *detailsLength ||
        record.substr(6, details.size()) != details)
        return false;
    const auto& overview = engine.flow().OverviewList;
    std::size_t at = written.overviewStart;
    for (int entry = 1; entry <= overviewEntries; ++entry)
        if (!holdsField(record, at, overview[static_cast<std::size_t>(entry)])) return false;
    return written.questionsStart <= record.size() &&
           record.substr(written.questionsStart) == questionTableText(engine);
}

}  // namespace

bool IsValidSessionKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
    });
}

std::string SessionFileName(const Session& session, const std::string& key) {
    return std::string(sessionFolder) + "BFILE" + session.ProductCode + key + ".tmp";
}

namespace {

// The host path of a session's file: the folder mapped once a process (its name looked up
// without regard to case), the file's own name as this program gives it. The folder's entries
// change with every write, which would make a mapping of the whole path look its folder up
// again each time.
std::filesystem::path sessionFilePath(Engine& engine, const std::string& key) {
    ParkedWebSessions& parked = parkedSessions(engine);
    if (parked.folder.empty()) parked.folder = engine.paths().toHost(sessionFolder);
    return parked.folder / ("BFILE" + engine.session().ProductCode + key + ".tmp");
}

}  // namespace

namespace {

// The record of the state in memory, as the layout gives it; `written` learns where its
// parts begin and whether the state comes back whole from it. Nothing when the file
// details are too long for their length code.
std::optional<std::string> buildRecord(Engine& engine, ParkedWebSessions::Written& written, std::size_t expected) {
    const Session& session = engine.session();
    AnswerStore& store = engine.store();
    const StoreCells& cells = store.cells();
    const SessionValues& sessionValues = store.sessionValues();
    const std::string& details = engine.fileDetails().FileDetails;
    const auto detailsLength = EncodeNumber3(static_cast<std::int32_t>(details.size()));
    if (!detailsLength) return std::nullopt;
    std::string record;
    record.reserve(std::max(expected, usualRecordSize));
    record.append(headerWord).append(*detailsLength).append(details);
    // The names of 1,000 cells: a smaller store's padded with NUL characters, a larger one's cut.
    const std::string& names = cells.StoreNames();
    const std::size_t namesKept = std::min(names.size(), namesLength);
    record.append(names, 0, namesKept).append(namesLength - namesKept, '\0');
    // Commas are the only character a value changes: line breaks stay. The state comes back
    // from the file as it is now unless the store has another size or a value holds the
    // character that stands for a comma.
    bool exact = cells.StoreSize() == sessionCells;
    for (int value = 1; value <= sessionCells; ++value) exact = addStoredValue(record, cells.Value(value)) && exact;
    written.overviewStart = record.size();
    const auto& overview = engine.flow().OverviewList;
    for (int entry = 1; entry <= overviewEntries; ++entry) addField(record, overview[static_cast<std::size_t>(entry)]);
    written.packed = usesPackedDirectory(session);
    if (written.packed) {
        addField(record, sessionValues.DirectoryBuffer());
        const auto& values = sessionValues.PackedValues();
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
            addField(record, values[static_cast<std::size_t>(row)]);
    } else {
        // The rows past the last one in use are empty: their fields are terminators alone.
        const auto& table = sessionValues.SessionTable();
        const int end = namedRowsEnd(sessionValues);
        const auto emptyRows = static_cast<std::size_t>(SessionValues::LastNamedRow + 1 - end);
        written.rowsEnd = end;
        written.rowNamesStart = record.size();
        for (int row = SessionValues::FirstNamedRow; row < end; ++row)
            addField(record, table[static_cast<std::size_t>(row)].name);
        record.append(emptyRows, terminator);
        written.rowValuesStart = record.size();
        for (int row = SessionValues::FirstNamedRow; row < end; ++row)
            addField(record, table[static_cast<std::size_t>(row)].value);
        record.append(emptyRows, terminator);
    }
    written.questionsStart = record.size();
    record += questionTableText(engine);
    written.exact = exact;
    return record;
}

}  // namespace

bool WriteSessionBinaryFile(Engine& engine, const std::string& key, int slot) {
    if (!IsValidSessionKey(key)) return false;
    fillSessionSlots(engine, slot);
    // Written after every request: replaced whole (a killed process leaves the old state or
    // the new one), without waiting for the disk each time, through a kept second file so
    // that no file is made or removed per request.
    // The folder is made only when a write finds it missing.
    const std::filesystem::path file = sessionFilePath(engine, key);
    ParkedWebSessions& parked = parkedSessions(engine);
    parked.states.erase(key);
    parked.writtenKey.clear();
    auto last = parked.files.find(key);
    const auto forget = [&] {
        if (last != parked.files.end()) parked.files.erase(last);
    };
    // A file that holds this very record already (a request that changed nothing) is only
    // marked as written now, so that its age still tells when its session was last served.
    // Nothing changed since that record was made: it is not even built again.
    std::optional<FileIdentity> written = last != parked.files.end() ? identityOf(file) : std::nullopt;
    bool same = written && *written == last->second.file && recordIsCurrent(engine, last->second);
    ParkedWebSessions::Written made;
    std::optional<std::string> record;
    if (!same) {
        record = buildRecord(engine, made, last != parked.files.end() ? last->second.record.size() : 0);
        if (!record) return false;
        same = written && *written == last->second.file && last->second.record == *record;
    }
    if (same) {
        if (::utimensat(AT_FDCWD, file.c_str(), nullptr, 0) != 0)
            written.reset();
        else
            written = identityOf(file);
        if (!written && !record) {
            record = buildRecord(engine, made, last->second.record.size());
            if (!record) return false;
        }
    } else {
        written.reset();
    }
    if (!written) {
        bool replaced = ReplaceFileKeepingSpare(file, *record);
        std::error_code ignored;  // a folder that cannot be made shows as the write fails
        if (!replaced && file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ignored)) {
            std::filesystem::create_directories(file.parent_path(), ignored);
            replaced = ReplaceFileKeepingSpare(file, *record);
        }
        if (!replaced) {
            forget();
            return false;
        }
        written = identityOf(file);
        if (!written) {
            forget();
            return true;
        }
        // More remembered files than slots means sessions ended without a word.
        if (last == parked.files.end() && parked.files.size() > 256) parked.files.clear();
        made.record = std::move(*record);
        made.version = recordVersions.fetch_add(1, std::memory_order_relaxed) + 1;
        last = parked.files.insert_or_assign(key, std::move(made)).first;
    } else if (record) {
        // The same bytes from a changed state: the record kept is still the file's.
        made.record = std::move(last->second.record);
        made.version = last->second.version;
        last->second = std::move(made);
    }
    ParkedWebSessions::Written& kept = last->second;
    kept.file = *written;
    kept.storeClock = engine.store().cells().ChangeClock();
    kept.tablesStamp = engine.store().sessionValues().ChangeStamp();
    if (kept.exact) {
        parked.writtenKey = key;
        parked.written = *written;
    }
    return true;
}

namespace {

// Restores the state of a whole record; false, with the state partly restored, when the
// record is cut short before its question table.
bool restoreSession(Engine& engine, const std::string& record, int slot) {
    const Session& session = engine.session();
    AnswerStore& store = engine.store();
    StoreCells& cells = store.cells();
    SessionValues& sessionValues = store.sessionValues();
    if (record.size() < 6) return false;
    const auto detailsLength = static_cast<std::size_t>(DecodeNumber3(Mid(record, 4, 3)));
    if (record.size() - 6 < detailsLength || record.size() - 6 - detailsLength < namesLength) return false;
    engine.fileDetails().ReplaceFileDetails(record.substr(6, detailsLength));
    cells.ReplaceNames(record.substr(6 + detailsLength, namesLength));

    FieldReader fields(record, 6 + detailsLength + namesLength);
    for (int value = 1; value <= sessionCells; ++value) {
        auto field = fields.next();
        if (!field) return false;
        cells.SetValue(value, RestoreStoredCommas(*field));
    }
    auto& overview = engine.flow().OverviewList;
    for (int entry = 1; entry <= overviewEntries; ++entry) {
        auto field = fields.next();
        if (!field) return false;
        overview[static_cast<std::size_t>(entry)] = std::move(*field);
    }
    if (usesPackedDirectory(session)) {
        auto field = fields.next();
        if (!field) return false;
        sessionValues.EditDirectoryBuffer() = std::move(*field);
        auto& values = sessionValues.EditPackedValues();
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row) {
            auto value = fields.next();
            if (!value) return false;
            values[static_cast<std::size_t>(row)] = std::move(*value);
        }
    } else {
        auto& table = sessionValues.EditSessionTable();
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row) {
            auto name = fields.next();
            if (!name) return false;
            table[static_cast<std::size_t>(row)].name = std::move(*name);
        }
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row) {
            auto value = fields.next();
            if (!value) return false;
            table[static_cast<std::size_t>(row)].value = std::move(*value);
        }
        sessionValues.RecountRowsInUse();
    }
    restoreSessionSlots(engine, slot);
    AccessQuestionTable(engine, 97, std::string(fields.rest()));
    return true;
}

}  // namespace

bool ReadSessionBinaryFile(Engine& engine, const std::string& key, int slot) {
    parkedSessions(engine).states.erase(key);
    startEmptySession(engine, slot);
    if (!IsValidSessionKey(key)) return false;
    std::string record;
    if (!ReadReplacedFile(sessionFilePath(engine, key), record) || record.size() <= shortestRecord) return false;
    if (restoreSession(engine, record, slot)) return true;
    // A record cut short (a crash or a full disk while it was written) restores nothing:
    // half a state would mix this user's answers with empty ones.
    startEmptySession(engine, slot);
    return false;
}

bool RestoreWrittenSession(Engine& engine, const std::string& key, int slot) {
    if (!IsValidSessionKey(key)) return false;
    std::string record;
    if (!ReadReplacedFile(sessionFilePath(engine, key), record) || record.size() <= shortestRecord) return false;
    // The state in memory is set aside while the file's is restored, and comes back when
    // the record is cut short.
    ParkedWebSessions& parked = parkedSessions(engine);
    parked.states.erase(key);
    parkSession(engine, parked, key);
    startEmptySession(engine, slot);
    const bool restored = restoreSession(engine, record, slot);
    const auto kept = parked.states.find(key);
    if (!restored) unparkSession(engine, kept->second, slot);
    parked.states.erase(kept);
    return restored;
}

namespace {

// The file written last holds the state being left, which the caller knows to be unchanged
// since the end of its request wrote it: nothing is written or marked again (the file's time
// still says when its session was last served), and whether the file is still the one written
// is asked when the state is taken up again. False when the file written last is another
// key's.
bool writtenLast(const ParkedWebSessions& parked, const std::string& key) {
    return !key.empty() && parked.writtenKey == key && parked.files.contains(key);
}

// Saves the state being left and keeps it in memory when its file gives it back whole, or
// when the file could not be written at all: a state that its file does not hold is never
// dropped while the process runs. False when the file could not be written.
bool leaveSession(Engine& engine, ParkedWebSessions& parked, const std::string& key, int slot, bool unchanged,
                  const std::string& toKey) {
    if (key.empty()) return true;
    // Unchanged since the request that wrote it, the file is left as it is.
    const bool saved = (unchanged && writtenLast(parked, key)) || WriteSessionBinaryFile(engine, key, slot);
    if (key == toKey || !IsValidSessionKey(key)) return saved;
    if (!saved) {
        parkSession(engine, parked, key);
        parked.states[key].unwritten = true;
    } else if (parked.writtenKey == key) {
        parkSession(engine, parked, key);
    }
    return saved;
}

}  // namespace

bool LeaveWebSession(Engine& engine, const std::string& fromKey, int fromSlot, int toSlot, bool fromUnchanged) {
    const bool saved = leaveSession(engine, parkedSessions(engine), fromKey, fromSlot, fromUnchanged, {});
    startEmptySession(engine, toSlot);
    return saved;
}

bool SwitchWebSession(Engine& engine, const std::string& fromKey, int fromSlot, const std::string& toKey, int toSlot,
                      bool fromUnchanged) {
    ParkedWebSessions& parked = parkedSessions(engine);
    (void)leaveSession(engine, parked, fromKey, fromSlot, fromUnchanged, toKey);
    if (const auto found = parked.states.find(toKey); found != parked.states.end()) {
        const auto file = identityOf(sessionFilePath(engine, toKey));
        if (found->second.unwritten || (file && *file == found->second.file)) {
            unparkSession(engine, found->second, toSlot);
            parked.states.erase(found);
            return true;
        }
        parked.states.erase(found);
    }
    return ReadSessionBinaryFile(engine, toKey, toSlot);
}

std::uint64_t WrittenSessionVersion(Engine& engine, const std::string& key, int slot) {
    if (!IsValidSessionKey(key)) return 0;
    ParkedWebSessions& parked = parkedSessions(engine);
    const auto last = parked.files.find(key);
    if (last == parked.files.end()) return 0;
    fillSessionSlots(engine, slot);
    const auto file = identityOf(sessionFilePath(engine, key));
    if (!file || *file != last->second.file || !recordIsCurrent(engine, last->second)) return 0;
    return last->second.version;
}

std::uint64_t LastWrittenSessionVersion(Engine& engine, const std::string& key) {
    ParkedWebSessions& parked = parkedSessions(engine);
    const auto last = parked.files.find(key);
    return last == parked.files.end() ? 0 : last->second.version;
}

void ForgetWebSession(Engine& engine, const std::string& key) {
    ParkedWebSessions& parked = parkedSessions(engine);
    parked.states.erase(key);
    parked.files.erase(key);
    if (parked.writtenKey == key) parked.writtenKey.clear();
}

}  // namespace torvaline
