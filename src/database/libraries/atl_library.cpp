// A field's descriptor is its start position (last two digits), its field row and its
// length number (0 numeric, else a text of that many characters), each two digits. The
// reply's values from field 7 on go to the descriptors sorted by position, a position
// shared by several descriptors taking one value, record after record from column 5.
#include "database/libraries/atl_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "database/database_access.h"
#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/control/script_windows.h"

namespace torvaline {

namespace {

constexpr int maxDescriptors = 50;
constexpr int firstValueField = 7;
constexpr int recordColumns = 50;

struct Descriptor {
    int position = 0;  // last two digits of the start position
    int row = 0;
    int length = 0;
};

using AtlCall = int (*)(char*);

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
    static void* handle = nullptr;
    if (!handle) handle = ::dlopen((engine.paths().toHost(".") / AtlLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) handle = ::dlopen(AtlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return reinterpret_cast<AtlCall>(::dlsym(handle, AtlEntryPoint));
}

// Calls the library with the request; the answer before the end mark (the whole buffer,
// after a message, without one); nothing when the library cannot be loaded.
std::optional<std::string> callLibrary(DatabaseAccess& db, const std::string& request, const char* errorWord) {
    Engine& engine = db.engine();
    const AtlCall call = loadLibrary(engine);
    if (!call) {
        engine.messages().ShowMessage("ATL Error", std::string("Error in ATL ") + errorWord + " - the record library " +
                                                       AtlLibraryName + " could not be loaded", 48);
        return std::nullopt;
    }
    std::string buffer = request + AtlEndMark;
    buffer.resize(AtlBufferSize, ' ');
    std::vector<char> bytes(buffer.begin(), buffer.end());
    bytes.push_back('\0');
    (void)call(bytes.data());
    std::string answer(bytes.data(), AtlBufferSize);
    if (const std::size_t nul = answer.find('\0'); nul != std::string::npos) answer.resize(nul);
    const std::size_t end = answer.find(AtlEndMark);
    // Without its end mark the answer runs to the buffer's padding blanks.
    if (end == std::string::npos) engine.messages().ShowMessage("Error", "No end character in ATL buffer", 48);
    answer = end == std::string::npos ? RTrim(answer) : answer.substr(0, end);
    return answer;
}

std::string capitalised(const std::string& text) { return UCase(Left(text, 1)) + LCase(Mid(text, 2)); }

bool emptyValue(const std::string& value) { return value.empty() || value.front() == '?'; }

std::vector<Descriptor> sortedDescriptors(const RecordArray& r) {
    std::vector<Descriptor> list;
    for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) {
        if (r.field(row, FieldNameAt).empty()) continue;
        list.push_back({static_cast<int>(Val(r.field(row, StartPositionColumn))) % 100, row,
                        static_cast<int>(Val(r.field(row, FieldTypeAt)))});
    }
    std::stable_sort(list.begin(), list.end(), [](const Descriptor& a, const Descriptor& b) { return a.position < b.position; });
    return list;
}

void spread(DatabaseAccess& db, const std::vector<std::string>& answer) {
    RecordArray& r = db.records;
    const std::vector<Descriptor> list = sortedDescriptors(r);
    std::size_t d = 0;
    int column = FirstRecordColumn;
    for (std::size_t k = firstValueField - 1; k < answer.size() && !list.empty(); ++k) {
        if (d >= list.size()) {
            d = 0;
            ++column;
        }
        std::string value = answer[k];
        const Descriptor& first = list[d];
        if (first.length > 0 && static_cast<int>(value.size()) > first.length) value = Right(value, first.length);
        if (first.length == 0) {
            const std::size_t digits = value.find_first_not_of('0');
            value = digits == std::string::npos ? std::string() : value.substr(digits);
        }
        for (; d < list.size() && list[d].position == first.position; ++d) (void)r.actionData.set(list[d].row, column, value);
    }
    int found = 0;
    while (found < recordColumns && !r.field(1, FirstRecordColumn + found).empty()) ++found;
    r.ListRowCount = found;
}

// The script report window shows each exchange while it is open: the request before the
// call, and when the call returns the answer, the records spread, the hits and the error.
void reportRequest(DatabaseAccess& db, const std::string& request) {
    ScriptReport(db.engine()).BeforeCall(Mid(request, 9, 4), db.records.CurrentTable, request);
}
struct ReportedAnswer {
    DatabaseAccess& db;
    const std::string& answer;
    ~ReportedAnswer() {
        const std::vector<std::string> parts = fields(answer);
        ScriptReport(db.engine()).AfterCall(answer, std::to_string(db.records.ListRowCount), parts.size() > 1 ? parts[1] : "0",
                                            db.AtlErrorText.empty() ? "No Error" : db.AtlErrorText);
    }
};

}  // namespace

std::optional<std::string> BuildAtlRequest(DatabaseAccess& db, const std::string& action) {
    const RecordArray& r = db.records;
    Messages& messages = db.engine().messages();
    const bool write = action == "write";
    std::string keys, others;
    int described = 0;
    for (int row = 1; row <= r.TableCount && row <= FieldRowCount; ++row) {
        const std::string& name = r.field(row, FieldNameAt);
        if (name.empty()) continue;
        if (++described > maxDescriptors) {
            messages.ShowMessage("ATL Error", "Error in ATL Read - more than 50 fields cannot be described", 48);
            return std::nullopt;
        }
        const std::string position = Trim(Str(Val(r.field(row, StartPositionColumn))));
        const bool numeric = Val(r.field(row, FieldTypeAt)) == 0;
        const std::string blank = numeric ? "0" : " ";
        bool searched = false;
        for (int s = 1; s <= r.SearchCount && s <= SearchRowCount; ++s) {
            const SearchRow& search = r.searchdata[static_cast<std::size_t>(s)];
            if (search[FieldNameAt] != name) continue;
            searched = true;
            const std::string& value = search[SearchValueAt];
            if (InStr(value, std::string(1, AtlEndMark)) > 0) {
                messages.ShowMessage("ATL Error", "The search value of " + name + " holds the character \xA7", 48);
                return std::nullopt;
            }
            keys += position + "," + (emptyValue(value) ? "0," + blank : std::to_string(value.size()) + "," + value) + ",";
        }
        if (searched) continue;
        if (!write) {
            others += position + ",0," + blank + ",";
            continue;
        }
        const std::string& value = r.value(row);
        if (InStr(value, std::string(1, AtlEndMark)) > 0) {
            messages.ShowMessage("ATL Error", "The value of " + name + " holds the character \xA7", 48);
            return std::nullopt;
        }
        others += position + "," + (emptyValue(value) ? "0," + blank : std::to_string(value.size()) + "," + value) + ",";
    }
    const std::string word = action == "search" ? "SEAR" : write ? "WRIT" : "READ";
    std::string request = "0,0,0,0," + word + "," + r.CurrentTable + "," + keys + others;
    if (write && !request.empty() && request.back() == ',') request.pop_back();
    if (request.size() + 1 > AtlBufferSize) {
        messages.ShowMessage("ATL Error", "The request for " + r.CurrentTable + " does not fit the ATL buffer; nothing was sent", 48);
        return std::nullopt;
    }
    return request;
}

void AtlReadRecord(DatabaseAccess& db, const std::string& action) {
    Messages& messages = db.engine().messages();
    if (action == "delete") {
        messages.ShowMessage("Read Error", "Records cannot be deleted through the ATL record library", 48);
        return db.SetOutcome(true, false);
    }
    RecordArray& r = db.records;
    db.AtlErrorText.clear();
    r.ListRowCount = 0;
    db.action.DbRowLimit = 50;
    const std::optional<std::string> request = BuildAtlRequest(db, action);
    if (!request) return db.SetOutcome(true, false);
    reportRequest(db, *request);
    const std::optional<std::string> answer = callLibrary(db, *request, "Read");
    if (!answer) return db.SetOutcome(true, false);
    const ReportedAnswer reported{db, *answer};
    const std::vector<std::string> parts = fields(*answer);
    const int code = static_cast<int>(Val(parts[0]));
    const auto errorEnd = [&] {
        db.SetOutcome(true, false);
        const std::string text = Trim(db.AtlErrorText).empty() ? "Incomplete Buffer Returned" : capitalised(db.AtlErrorText);
        messages.ShowMessage(action == "search" ? "Search Error" : "Read Error", text, 48);
    };
    if (code != 0) {
        db.AtlErrorText = parts.size() > 2 ? LCase(Trim(parts[2])) : std::string();
        return errorEnd();
    }
    if (parts.size() < 6) return errorEnd();
    if (parts[1] == "0") return db.SetOutcome(true, false);
    db.SetOutcome(false, true);
    if (parts[2] != "0" && !Trim(parts[2]).empty()) db.AtlErrorText = LCase(Trim(parts[2]));
    spread(db, parts);
}

void AtlWriteRecord(DatabaseAccess& db) {
    db.AtlErrorText.clear();
    const std::optional<std::string> request = BuildAtlRequest(db, "write");
    if (!request) return db.SetOutcome(true, false);
    reportRequest(db, *request);
    const std::optional<std::string> answer = callLibrary(db, *request, "Write");
    if (!answer) return db.SetOutcome(true, false);
    const ReportedAnswer reported{db, *answer};
    const std::vector<std::string> parts = fields(*answer);
    if (static_cast<int>(Val(parts[0])) == 0) return db.SetOutcome(false, true);
    if (parts.size() > 1 && parts[1] == "0") return db.SetOutcome(true, false);
    db.AtlErrorText = LCase(Trim(parts.size() > 2 ? parts[2] : "No Error Message Returned From ATL"));
    db.engine().messages().ShowMessage("Write Error", db.AtlErrorText, 48);
    db.SetOutcome(true, false);
}

}  // namespace torvaline
