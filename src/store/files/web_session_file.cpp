#include "questionnaire/flow/question_flow.h"
#include "document/layout/document_layout.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/aids/notes.h"
#include "store/files/web_session_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "document/assembly/document_assembly.h"
#include "engine/engine.h"
#include "foundation/config/file_details.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "store/cells/session_values.h"
#include "store/files/value_blocks.h"
#include "webservice/host/service_session.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"

namespace torvaline {

namespace {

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
        if (text[at] == escape && at + 1 < text.size() && (text[at + 1] == escape || text[at + 1] == escapedTerminator)) {
            out += text[at + 1] == escape ? escape : terminator;
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

// Appends a field and its terminator; a field without the two special characters (nearly
// every one) is copied as it stands.
void addField(std::string& record, std::string_view text) {
    if (text.find_first_of(std::string_view("\xFF\x16", 2)) == std::string_view::npos) record.append(text);
    else record += escapeTerminators(text);
    record += terminator;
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
    std::string_view rest() const { return position_ < record_.size() ? record_.substr(position_) : std::string_view{}; }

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
    // session's current web page travels there, so that no other session's page changes it.
    cells.SetValue(986, Str(service.PageLastQuestion));
    cells.SetValue(985, Str(session.FirstQuestion));
    cells.SetValue(984, Str(service.ScreenWidthPixels));
    cells.SetValue(983, Str(service.ScreenHeightPixels));
    cells.SetValue(982, service.BrowserKind);
    cells.SetValue(981, Str(engine.flow().SectionStartQuestion));
    cells.SetValue(980, AccessQuestionTable(engine, 96, {}));
    cells.SetValue(979, Str(service.AlternatingPage));
    cells.SetValue(978, CStr(activity == service.SlotActivityTimes.end() ? 0 : activity->second));
    for (int text = 0; text < 5; ++text) cells.SetValue(977 - text, service.SessionTexts[static_cast<std::size_t>(text)]);
}

void restoreSessionSlots(Engine& engine, int slot) {
    const StoreCells& cells = engine.store().cells();
    Session& session = engine.session();
    ScriptInterpreter& scripts = engine.scripts();
    ServiceSession& service = engine.service();
    session.RouteEnd = number16(cells.Value(1000));
    engine.sessions().ClientReference = cells.Value(999);
    engine.session().StatusString = cells.Value(998);
    engine.document().tables().ParagraphCount = number16(cells.Value(997));
    engine.page().UpdateRequired = number16(cells.Value(996));
    engine.scripts().Settings.SaveAsRequired = number16(cells.Value(995));
    service.WebSessionFlag = number16(cells.Value(994));
    UnpackNotes(engine, cells.Value(993));
    session.CurrentFileName = cells.Value(992);
    engine.layout().LastPageLine() = number16(cells.Value(991));
    scripts.ScriptResumePosition = number32(cells.Value(990));
    scripts.ScriptName = cells.Value(989);
    service.WebItemCount = number16(cells.Value(988));
    service.PageQuestionNumber = number16(cells.Value(987));
    service.PageLastQuestion = number16(cells.Value(986));
    session.FirstQuestion = number16(cells.Value(985));
    service.ScreenWidthPixels = number16(cells.Value(984));
    if (service.ScreenWidthPixels == 0) service.ScreenWidthPixels = 640;
    service.ScreenHeightPixels = number16(cells.Value(983));
    if (service.ScreenHeightPixels == 0) service.ScreenHeightPixels = 480;
    service.BrowserKind = cells.Value(982).empty() ? std::string("IE") : cells.Value(982);
    engine.flow().SectionStartQuestion = number16(cells.Value(981));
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
    engine.fileDetails().FileDetails = std::string(NoFileDetails);
    for (std::string& entry : engine.flow().OverviewList) entry.clear();
    AccessQuestionTable(engine, 97, {});
    SessionValues& sessionValues = store.sessionValues();
    for (SessionValues::Row& row : sessionValues.SessionTable) row = SessionValues::Row{};
    sessionValues.BuildDirectoryBuffer();
    restoreSessionSlots(engine, slot);
}

bool usesPackedDirectory(const Session& session) { return session.CompanyCode == "a3"; }

}  // namespace

bool IsValidSessionKey(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128; });
}

std::string SessionFileName(const Session& session, const std::string& key) {
    return "temp\\BFILE" + session.ProductCode + key + ".tmp";
}

bool WriteSessionBinaryFile(Engine& engine, const std::string& key, int slot) {
    if (!IsValidSessionKey(key)) return false;
    const Session& session = engine.session();
    AnswerStore& store = engine.store();
    const StoreCells& cells = store.cells();
    const SessionValues& sessionValues = store.sessionValues();
    fillSessionSlots(engine, slot);

    const std::string& details = engine.fileDetails().FileDetails;
    const auto detailsLength = EncodeNumber3(static_cast<std::int32_t>(details.size()));
    if (!detailsLength) return false;
    std::string names = cells.StoreNames().substr(0, namesLength);
    names.resize(namesLength, '\0');
    std::string record;
    record.reserve(usualRecordSize);
    record.append(headerWord).append(*detailsLength).append(details).append(names);
    // Commas are the only character a value changes: line breaks stay.
    for (int value = 1; value <= sessionCells; ++value) addField(record, HideStoredCommas(cells.Value(value)));
    const auto& overview = engine.flow().OverviewList;
    for (int entry = 1; entry <= overviewEntries; ++entry) addField(record, overview[static_cast<std::size_t>(entry)]);
    const auto& table = sessionValues.SessionTable;
    if (usesPackedDirectory(session)) {
        addField(record, sessionValues.DirectoryBuffer);
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
            addField(record, sessionValues.PackedValues[static_cast<std::size_t>(row)]);
    } else {
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
            addField(record, table[static_cast<std::size_t>(row)].name);
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row)
            addField(record, table[static_cast<std::size_t>(row)].value);
    }
    record += AccessQuestionTable(engine, 98, {});
    // Written after every request: replaced whole (a killed process leaves the old state or
    // the new one), without waiting for the disk each time.
    return ReplaceFileAtomically(engine.paths().toHostForWriting(SessionFileName(session, key)), record, nullptr,
                                 FileAccess::OwnerOnly, FileFlush::Unsynced);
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
    engine.fileDetails().FileDetails = record.substr(6, detailsLength);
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
    auto& table = sessionValues.SessionTable;
    if (usesPackedDirectory(session)) {
        auto field = fields.next();
        if (!field) return false;
        sessionValues.DirectoryBuffer = std::move(*field);
        for (int row = SessionValues::FirstNamedRow; row <= SessionValues::LastNamedRow; ++row) {
            auto value = fields.next();
            if (!value) return false;
            sessionValues.PackedValues[static_cast<std::size_t>(row)] = std::move(*value);
        }
    } else {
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
    }
    restoreSessionSlots(engine, slot);
    AccessQuestionTable(engine, 97, std::string(fields.rest()));
    return true;
}

}  // namespace

bool ReadSessionBinaryFile(Engine& engine, const std::string& key, int slot) {
    startEmptySession(engine, slot);
    if (!IsValidSessionKey(key)) return false;
    std::string record;
    if (!ReadWholeFile(engine.paths().toHost(SessionFileName(engine.session(), key)), record) ||
        record.size() <= shortestRecord)
        return false;
    if (restoreSession(engine, record, slot)) return true;
    // A record cut short (a crash or a full disk while it was written) restores nothing:
    // half a state would mix this user's answers with empty ones.
    startEmptySession(engine, slot);
    return false;
}

}  // namespace torvaline
