// A field's descriptor is its start position (last two digits), its field row and its
// length number (0 numeric, else a text of that many characters), each two digits. The
// reply's values from field 7 on go to the descriptors sorted by position, a position
// shared by several descriptors taking one value, record after record from column 5.
#include "database/libraries/atl_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/windows/build_window.h"
#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/system_options.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/control/script_windows.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

constexpr int maxDescriptors = 50;
// Counted from 1; `spread` subtracts one for its zero-based index, so values begin at item 6 of
// the split answer.
constexpr int firstValueField = 7;
// Upper limit for counting the records of one reply, not a limit on what the reply may hold.
constexpr int recordColumns = 50;
constexpr int referenceDigits = 17;
constexpr int yesNoQuestion = 4 + 32;
constexpr int answeredYes = 6;
constexpr int exclamation = 48;

// Links a place in the reply to a field row of the record array. Several descriptors may have the
// same position, and then each of their rows receives the same value.
struct Descriptor {
    int position = 0;  // last two digits of the start position
    int row = 0;
    int length = 0;
};

using AtlCall = int (*)(char*);

// Splits at each comma, with no quoting. The result has at least one item, even for an empty
// answer, which is why callers read item 0 without testing the size.
std::vector<std::string> fields(const std::string& answer) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = answer.find(',', from);
        out.push_back(answer.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

// The library's entry point, loaded once per run.
AtlCall loadLibrary(Engine& engine) {
    // The handle is kept once a load succeeds and is not closed here. A failed load leaves it
    // null, so the next call tries again.
    static void* handle = nullptr;
    if (!handle) handle = ::dlopen((engine.paths().toHost(".") / AtlLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    // The copy in the program's own folder comes first; the bare name then leaves the search to
    // the system's loader.
    if (!handle) handle = ::dlopen(AtlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    // Null when the library lacks the entry point, which the caller treats like a library that did
    // not load.
    return reinterpret_cast<AtlCall>(::dlsym(handle, AtlEntryPoint));
}

bool testingAids(DatabaseAccess& db) { return MarkerFileExists(db.engine(), "testing"); }

// A buffer as the tester keeps it: in the program's temp folder, readable by its owner only.
void saveBuffer(DatabaseAccess& db, const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = db.engine().paths().toHostForWriting("temp\\" + name);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Creates the file empty so that there is something to set the permissions on.
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    // Owner-only before the buffer's client data goes in.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
    // Opening the existing file again empties it but keeps the permissions just set.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The testing aid's question whether to keep a buffer, and the keeping.
void offerBuffer(DatabaseAccess& db, const std::string& title, const std::string& shown, const std::string& buffer,
                 const std::string& question, const std::string& fileName) {
    Messages& messages = db.engine().messages();
    // The cast keeps codes above 127 positive: the byte A7 shows as 167 and not as -89.
    const int last = buffer.empty() ? 0 : static_cast<unsigned char>(buffer.back());
    // `shown` is only for display, so the question can show the bare request while the padded
    // `buffer` is what gets saved.
    messages.ShowMessage(title, Trim(shown) + "\r\nLast chr=" + std::to_string(last) + "\r\n" + question,
                         yesNoQuestion);
    if (messages.MessageResult != answeredYes) return;
    saveBuffer(db, fileName, buffer);
    messages.ShowMessage("Information", "Written buffer", 0);
}

std::string returnedText(int code, const std::string& answer) {
    // A value of zero or more gets a blank where a negative one has its sign: " 0" but "-3".
    return "ATL function returned value: " + (code < 0 ? std::to_string(code) : " " + std::to_string(code)) +
           "\r\n Returned buffer:\r\n" + answer;
}

// The tester's answer buffer from the file named in "Debug ATL": nothing (the library is
// called) unless "File Read" was chosen; a file outside the data folders is refused.
std::optional<std::string> answerFromFile(DatabaseAccess& db) {
    Engine& engine = db.engine();
    // The debug window hands its choice back through this field. A value left from an earlier
    // action would otherwise be taken as the tester's choice.
    engine.session().PendingAction.clear();
    ShowAtlDebugWindow(engine);
    const std::string choice = engine.session().PendingAction;
    if (choice.empty() || choice == "ATL" || choice == "vbATL" || choice == "Cancel") return std::nullopt;
    const std::optional<std::filesystem::path> file = ConfinedDataFile(engine, choice);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        engine.messages().ShowMessage("ATL Error", "The buffer file " + choice + " could not be read", exclamation);
        // A present but empty answer, unlike nothing, keeps the library from being called. The
        // read then finds too few items and ends with "Incomplete Buffer Returned".
        return std::string();
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string buffer = bytes.str();
    // Brought to the same size as a buffer the library has filled, so the steps after it need no
    // special case.
    buffer.resize(AtlBufferSize, ' ');
    return buffer;
}

// Calls the library with the request; the answer before the end mark (the whole buffer,
// after a message, without one); nothing when the library cannot be loaded.
std::optional<std::string> callLibrary(DatabaseAccess& db, const std::string& request, bool read) {
    Engine& engine = db.engine();
    Messages& messages = engine.messages();
    const bool aids = testingAids(db);
    // The end mark directly follows the request and blanks fill the rest. BuildAtlRequest has left
    // room for the mark, so the resize does not cut it off.
    std::string buffer = request + AtlEndMark;
    buffer.resize(AtlBufferSize, ' ');
    std::optional<std::string> fromFile;
    if (aids && read) {
        offerBuffer(db, "Save Buffer before ATL Call", request, buffer, "Save buffer now?", "outbuff.tmp");
        // Asked for reads only; a write goes to the library even while the testing aids are on.
        fromFile = answerFromFile(db);
    }
    if (aids && !read) messages.ShowMessage("Testing", "Calling ATL next ....", 0);
    if (fromFile) {
        buffer = *fromFile;
    } else {
        const AtlCall call = loadLibrary(engine);
        if (!call) {
            messages.ShowMessage("ATL Error",
                                 std::string("Error in ATL ") + (read ? "Read" : "Write") + " - the record library " +
                                     AtlLibraryName + " could not be loaded",
                                 exclamation);
            return std::nullopt;
        }
        // The library writes its answer over the request in the same memory, so it gets a writable
        // copy of the full buffer size.
        std::vector<char> bytes(buffer.begin(), buffer.end());
        // One byte beyond the buffer size, so the text is terminated even when the request and its
        // padding fill the whole buffer.
        bytes.push_back('\0');
        (void)call(bytes.data());
        // Takes the full size, including any NUL bytes, so that the tester can save the buffer
        // just as it came back.
        buffer.assign(bytes.data(), AtlBufferSize);
    }
    if (aids && read) offerBuffer(db, "Save Buffer", buffer, buffer, "Save buffer returned from ATL?", "wesbuff.tmp");
    std::string answer = buffer;
    // Cuts at the first NUL before looking for the end mark; a mark in leftover bytes behind the
    // NUL must not count.
    if (const std::size_t nul = answer.find('\0'); nul != std::string::npos) answer.resize(nul);
    const std::size_t end = answer.find(AtlEndMark);
    // Without its end mark the answer runs to the buffer's padding blanks.
    if (end == std::string::npos) messages.ShowMessage("Error", "No end character in ATL buffer", exclamation);
    answer = end == std::string::npos ? RTrim(answer) : answer.substr(0, end);
    if (aids)
        messages.ShowMessage(read ? "" : "Information", returnedText(static_cast<int>(Val(answer)), answer),
                             exclamation);
    return answer;
}

// The report window, when it is shown.
ScriptReportModel* report(DatabaseAccess& db) {
    // Gives null while the report window is hidden, so each caller can test and use it in one
    // `if`.
    ScriptReportModel& shown = ScriptReport(db.engine());
    return shown.ScriptReportShown ? &shown : nullptr;
}

// The folder and file of a file transfer: the data folder without its final backslash,
// backslashes doubled, and the product's interview file, both upper-cased.
std::string transferPart(DatabaseAccess& db) {
    const Session& session = db.engine().session();
    // With the folder `C:\data\` and product code "ab" the result is `C:\\DATA,WILLFILE.AB1`.
    std::string folder = session.SourcePath;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return UCase(Replace(folder, "\\", "\\\\")) + "," + UCase("willfile." + session.ProductCode + "1");
}

// The reference of the file chosen in the explorer as the 17-digit search value.
std::string explorerReference(DatabaseAccess& db) {
    const std::string& reference = db.engine().sessions().ClientReference;
    // Shorter references get leading zeros: "12345" becomes twelve zeros followed by 12345. A
    // longer one is passed on uncut.
    return static_cast<int>(reference.size()) >= referenceDigits
               ? reference
               : std::string(referenceDigits - reference.size(), '0') + reference;
}

bool isCommonReference(DatabaseAccess& db, const std::string& field, const std::string& store) {
    const std::string common = LCase(db.engine().systemOptions().CommonReferenceStore);
    // Without a configured store nothing is a common reference; otherwise an empty name would
    // match the empty setting.
    if (common.empty()) return false;
    const int comma = InStr(store, ",");
    // Matches by the field's name or by the store's name, which is the part before the first
    // comma: "ClientRef,ANY" is compared as "clientref".
    return LCase(field) == common || LCase(Trim(comma > 0 ? Left(store, comma - 1) : store)) == common;
}

std::string capitalised(const std::string& text) { return UCase(Left(text, 1)) + LCase(Mid(text, 2)); }

// A value that begins with a question mark counts as not filled in and is sent with length 0, like
// an empty one.
bool emptyValue(const std::string& value) { return value.empty() || value.front() == '?'; }

std::vector<Descriptor> sortedDescriptors(const RecordArray& r) {
    std::vector<Descriptor> list;
    for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) {
        if (r.field(row, FieldNameAt).empty()) continue;
        // Only the last two digits order the fields: start position 1207 gives position 7. The
        // request, by contrast, sends the whole number.
        list.push_back({static_cast<int>(Val(r.field(row, StartPositionColumn))) % 100, row,
                        static_cast<int>(Val(r.field(row, FieldTypeAt)))});
    }
    // The stable sort keeps field-row order among equal positions. `spread` relies on it, because
    // the first descriptor of a shared position decides how the value is trimmed.
    std::stable_sort(list.begin(), list.end(),
                     [](const Descriptor& a, const Descriptor& b) { return a.position < b.position; });
    return list;
}

// With positions 1, 2 and 2, the first value goes to one row and the second to two rows; the third
// value then starts the next record, one column further on.
void spread(DatabaseAccess& db, const std::vector<std::string>& answer) {
    RecordArray& r = db.records;
    const std::vector<Descriptor> list = sortedDescriptors(r);
    std::size_t d = 0;
    int column = FirstRecordColumn;
    for (std::size_t k = firstValueField - 1; k < answer.size() && !list.empty(); ++k) {
        // All descriptors have been served, so this value belongs to the first field of the next
        // record.
        if (d >= list.size()) {
            d = 0;
            ++column;
        }
        std::string value = answer[k];
        const Descriptor& first = list[d];
        // Keeps the end of a value that is too long: with length 4, "001234" becomes "1234".
        if (first.length > 0 && static_cast<int>(value.size()) > first.length) value = Right(value, first.length);
        // Numeric values lose their leading zeros: "00120" becomes "120", and a value of zeros
        // alone becomes empty.
        if (first.length == 0) {
            const std::size_t digits = value.find_first_not_of('0');
            value = digits == std::string::npos ? std::string() : value.substr(digits);
        }
        // `first` still refers to the descriptor the group began with while `d` moves on, so the
        // loop stops at the next different position.
        for (; d < list.size() && list[d].position == first.position; ++d)
            (void)r.actionData.set(list[d].row, column, value);
    }
    // Records are counted by the unbroken run of filled values in field row 1, so that field has
    // to hold something in each record.
    int found = 0;
    while (found < recordColumns && !r.field(1, FirstRecordColumn + found).empty()) ++found;
    r.ListRowCount = found;
}

}  // namespace

// A request is four zeros, the action word, the table, the transfer part if any, the searched
// fields and then the others, such as `0,0,0,0,READ,CLIENTS,102,5,SMITH,103,0, ,`. Nothing comes
// back when it cannot be built; the user has then already had the message, and callers only set
// the outcome.
std::optional<std::string> BuildAtlRequest(DatabaseAccess& db, const std::string& action,
                                           const std::string& transferWord) {
    const RecordArray& r = db.records;
    Messages& messages = db.engine().messages();
    const bool write = action == "write";
    std::string keys, others;
    int described = 0;
    for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) {
        const std::string& name = r.field(row, FieldNameAt);
        if (name.empty()) continue;
        // Counts before testing, so the fiftieth field still passes and the next one refuses the
        // whole request.
        if (++described > maxDescriptors) {
            messages.ShowMessage("ATL Error", "Error in ATL Read - more than 50 fields cannot be described", 48);
            return std::nullopt;
        }
        // Going through the number drops leading zeros and blanks: "0102" is sent as "102".
        const std::string position = Trim(Str(Val(r.field(row, StartPositionColumn))));
        const bool numeric = Val(r.field(row, FieldTypeAt)) == 0;
        const std::string blank = numeric ? "0" : " ";
        bool searched = false;
        // The loop does not stop at a match: a field named in two search rows, as for a range,
        // gives two key groups.
        for (int s = 1; s <= r.SearchCount && s <= SearchRowCount; ++s) {
            const SearchRow& search = r.searchdata[static_cast<std::size_t>(s)];
            if (search[FieldNameAt] != name) continue;
            searched = true;
            // While paging a search, the reference chosen in the explorer replaces the search
            // value the script set. Writes keep the script's value.
            const bool reference =
                !write && db.action.SearchPagingOn && isCommonReference(db, name, search[SearchSourceAt]);
            const std::string value = reference ? explorerReference(db) : search[SearchValueAt];
            // The end mark inside a value would end the request early, so such a value is refused.
            if (InStr(value, std::string(1, AtlEndMark)) > 0) {
                messages.ShowMessage("ATL Error", "The search value of " + name + " holds the character \xA7", 48);
                return std::nullopt;
            }
            // Each group is position, length and value: "SMITH" at 102 gives `102,5,SMITH,`. An
            // empty text field gives `102,0, ,` and an empty number `102,0,0,`.
            keys +=
                position + "," + (emptyValue(value) ? "0," + blank : std::to_string(value.size()) + "," + value) + ",";
        }
        // A searched field is already among the keys and must not be described a second time.
        if (searched) continue;
        if (!write) {
            // A read describes its remaining fields without values, since the reply is to fill
            // them.
            others += position + ",0," + blank + ",";
            continue;
        }
        const std::string& value = r.value(row);
        if (InStr(value, std::string(1, AtlEndMark)) > 0) {
            messages.ShowMessage("ATL Error", "The value of " + name + " holds the character \xA7", 48);
            return std::nullopt;
        }
        others +=
            position + "," + (emptyValue(value) ? "0," + blank : std::to_string(value.size()) + "," + value) + ",";
    }
    const std::string word = action == "search" ? "SEAR" : write ? "WRIT" : "READ";
    // GET counts only with a read and PUT only with a write; any other pairing is ignored and the
    // request goes out as an ordinary one.
    const bool transfer = (action == "read" && transferWord == "GET") || (write && transferWord == "PUT");
    const std::string transferText = transfer ? transferPart(db) + "," + transferWord + "," : std::string();
    std::string request = "0,0,0,0," + word + "," + r.CurrentTable + "," + transferText + keys + others;
    if (write && !request.empty() && request.back() == ',') request.pop_back();
    // The extra one is for the end mark that callLibrary appends.
    if (request.size() + 1 > AtlBufferSize) {
        messages.ShowMessage(
            "ATL Error", "The request for " + r.CurrentTable + " does not fit the ATL buffer; nothing was sent", 48);
        return std::nullopt;
    }
    return request;
}

// Clears the word as it is taken, so a transfer applies to one library call and does not carry
// over to the next.
std::string TakeTransferWord(DatabaseAccess& db) {
    std::string& word = db.engine().scripts().FileList.TransferMode;
    std::string taken = UCase(Trim(word));
    word.clear();
    return taken;
}

void AtlReadRecord(DatabaseAccess& db, const std::string& action) {
    Messages& messages = db.engine().messages();
    // Taken before anything can return, so even a refused delete uses up the transfer word.
    const std::string transfer = TakeTransferWord(db);
    if (action == "delete") {
        messages.ShowMessage("Read Error", "Records cannot be deleted through the ATL record library", exclamation);
        return db.SetOutcome(true, false);
    }
    RecordArray& r = db.records;
    db.AtlErrorText.clear();
    // Cleared before the request is built, so a read that fails does not leave the count of the
    // previous one.
    r.ListRowCount = 0;
    db.action.DbRowLimit = 50;
    const std::optional<std::string> request = BuildAtlRequest(db, action, transfer);
    if (!request) return db.SetOutcome(true, false);
    if (ScriptReportModel* shown = report(db))
        shown->BeforeCall(action == "search" ? "SEAR" : "READ", r.CurrentTable, *request);
    const std::optional<std::string> answer = callLibrary(db, *request, true);
    if (!answer) return db.SetOutcome(true, false);
    const std::vector<std::string> parts = fields(*answer);
    const int code = static_cast<int>(Val(parts[0]));
    // Uses `db.AtlErrorText`, which must be set before the call; when it is blank the message
    // falls back to the incomplete buffer text.
    const auto errorEnd = [&] {
        db.SetOutcome(true, false);
        const std::string text =
            Trim(db.AtlErrorText).empty() ? "Incomplete Buffer Returned" : capitalised(db.AtlErrorText);
        messages.ShowMessage(action == "search" ? "Search Error" : "Read Error", text, exclamation);
        if (ScriptReportModel* shown = report(db))
            shown->AfterCall(*answer, std::to_string(r.ListRowCount), parts.size() > 1 ? parts[1] : "0", text);
    };
    // Any code but 0 is an error, its text in the third item if the reply has one.
    if (code != 0) {
        db.AtlErrorText = parts.size() > 2 ? LCase(Trim(parts[2])) : std::string();
        return errorEnd();
    }
    // Too short to hold the items that precede the values. The error text is still empty here, so
    // the fallback message appears.
    if (parts.size() < 6) return errorEnd();
    // A count of "0" means no record was found: the outcome says so, but no error box is shown.
    if (parts[1] == "0") return db.SetOutcome(true, false);
    db.SetOutcome(false, true);
    // A text that comes with a successful reply is kept for later use without being shown.
    if (parts[2] != "0" && !Trim(parts[2]).empty()) db.AtlErrorText = LCase(Trim(parts[2]));
    spread(db, parts);
}

// Follows the same path as a read, but the reply brings only a status and no values to spread.
void AtlWriteRecord(DatabaseAccess& db) {
    db.AtlErrorText.clear();
    const std::optional<std::string> request = BuildAtlRequest(db, "write", TakeTransferWord(db));
    if (!request) return db.SetOutcome(true, false);
    if (ScriptReportModel* shown = report(db)) shown->BeforeCall("WRIT", db.records.CurrentTable, *request);
    const std::optional<std::string> answer = callLibrary(db, *request, false);
    if (!answer) return db.SetOutcome(true, false);
    const std::vector<std::string> parts = fields(*answer);
    // Code 0 alone means success; the other items are not looked at.
    if (static_cast<int>(Val(parts[0])) == 0) return db.SetOutcome(false, true);
    // A non-zero code with "0" as its second item fails quietly, with no message and no error
    // text.
    if (parts.size() > 1 && parts[1] == "0") return db.SetOutcome(true, false);
    db.AtlErrorText = LCase(Trim(parts.size() > 2 ? parts[2] : "No Error Message Returned From ATL"));
    db.engine().messages().ShowMessage("Write Error", db.AtlErrorText, exclamation);
    db.SetOutcome(true, false);
    if (ScriptReportModel* shown = report(db)) shown->AfterCall(*answer, "0", parts[1], db.AtlErrorText);
}

}  // namespace torvaline
