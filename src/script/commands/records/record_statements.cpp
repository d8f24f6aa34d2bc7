// The record statements routed by the database environment to the DAO or ADO actions or the
// record library, and SHORTLIST's rows shown on the desktop or as the web pop-up.
#include "script/commands/records/record_statements.h"
#include "script/commands/outside/back_office_commands.h"
#include "script/commands/outside/queue_commands.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "database/libraries/record_libraries.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/page/aids/client_short_list.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/records/record_exchange.h"
#include "script/commands/store/store_cells.h"
#include "script/commands/xml/xml_documents.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "session/session_editions.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/page_escape.h"

namespace torvaline {

namespace {

// The edition whose submit says nothing when no match is found.
constexpr CodeList quietSubmitEditions = "a5";

// Editions that key records on the will number.
constexpr CodeList willNumberKeyEditions = "a4 a1 b6";
// Editions whose shortlists run to 500 rows rather than 50.
constexpr CodeList longShortlistEditions = "c1 c7 b9 e1";
// Editions whose databases are Oracle.
constexpr CodeList oracleEditions = "b2 a7";

// Editions whose browser window is taller by the browser's frame.
constexpr CodeList tallBrowserEditions = "e1";
// Editions that show a shortlist of a single match.
constexpr CodeList singleMatchShortlistEditions = "a2";
// Editions of the first group that join the fields that follow a match.
constexpr CodeList joinedFieldEditions = "a6 a3";

constexpr int busyPointer = 11;
constexpr int normalPointer = 1;
// The same character that SetShortlistList puts between the entries; the two must be changed
// together.
constexpr char listSeparator = static_cast<char>(129);

// Leaves the pointer alone while a question is being located.
void Busy(ScriptContext& context) {
    if (context.engine.flow().LocatingQuestion == 0) context.engine.SetMousePointer(busyPointer);
}

const std::string& tableKind(ScriptContext& context) { return context.scripts.Records.CurrentTableKind; }

// A statement no back end takes: reported as the statement loop reports an unknown word.
void unrecognised(ScriptContext& context) {
    context.engine.messages().ShowMessage(
        "Script Error",
        "No such script command as '" + context.statement + "'\r\nPlease correct definition for this line.", 48);
}

// The will number must be given before a write in the editions that key records on it.
bool WillNumberMissing(ScriptContext& context) {
    if (!CodeIsOneOf(context.engine.session().CompanyCode, willNumberKeyEditions)) return false;
    const Searchdata& rows = context.engine.database().records.searchdata;
    for (int n = 1; n <= SearchRowCount; ++n) {
        // The first row with this name, in whatever case, decides; later ones are not looked at.
        // When no row has the name, the number counts as missing.
        if (LCase(rows[static_cast<std::size_t>(n)][FieldNameAt]) != "willnumber") continue;
        const std::string& value = rows[static_cast<std::size_t>(n)][SearchValueAt];
        // Val gives 0 for text that does not start with a number, so "abc" is refused in the same
        // way as "0" or blanks.
        return Trim(value).empty() || Val(value) == 0;
    }
    return true;
}

// The environment's back end: DAO, ADO or the record DLL. False when the environment has
// none, and the statement was reported as unknown.
enum class Route { Dao, Ado, Dll, None };
Route routeOf(const DatabaseSettings& settings) {
    using enum DatabaseEnvironment;
    // JetOnly outranks the environment: while it is set, statements go to DAO even if the
    // environment says ADO. Code that switches the environment must therefore set both, as
    // DbModeStatement does.
    if (settings.JetOnly || settings.Environment == Jet || settings.Environment == Odbc) return Route::Dao;
    if (settings.Environment == Ado || settings.Environment == Local) return Route::Ado;
    if (settings.Environment == Dll) return Route::Dll;
    return Route::None;
}

// The record-DLL and CRM interfaces of editions b1 and a5; other editions have none.
void dllRecordAction(ScriptContext& context, const std::string& action) {
    DllReadRecord(context.engine.database(), action);
}

// Runs `action` by environment: false when no back end takes the statement.
bool runByEnvironment(ScriptContext& context, const std::string& /*argument*/, const std::string& action,
                      int toFile = 0, const std::string& file = {}) {
    // True means that a back end took the statement, not that the action succeeded. The file
    // arguments reach the DAO and ADO actions only; the DLL route does without them.
    DatabaseAccess& db = context.engine.database();
    switch (routeOf(db.settings)) {
        case Route::Dao: DB_Action(db, action, toFile, file); return true;
        case Route::Ado: DB_ActionAdo(db, action, toFile, file); return true;
        case Route::Dll: dllRecordAction(context, action); return true;
        case Route::None: break;
    }
    unrecognised(context);
    return false;
}

// "TOP n" with n a whole number 1 to 32767: the clause "TOP n "; nothing for another text.
std::optional<std::string> topClause(const std::string& statement, int at) {
    // `at` is the place of the T, so the number starts four further on. In "DO SEARCH TOP 25 TO
    // FILE X" it is 11, the next blank is at 17, and the two characters from 15 give "TOP 25 ".
    const int blank = InStr(statement, " ", at + 4);
    const std::string number = blank > 0 ? Mid(statement, at + 4, blank - at - 4) : Mid(statement, at + 4);
    // Five digits are enough for the upper limit, and longer text is refused before it is
    // converted.
    if (number.empty() || number.size() > 5) return std::nullopt;
    // Val would also take a sign, a decimal point or trailing text. Allowing digits only means
    // that the clause, which is built from the text itself, holds nothing but a number.
    for (const char c : number)
        if (c < '0' || c > '9') return std::nullopt;
    const double n = Val(number);
    if (n < 1 || n > 32767) return std::nullopt;
    return "TOP " + number + " ";
}

// Whether a ".." of the text from 1-based `from` to `to` came from a substituted answer.
bool answerClimbs(const ScriptContext& context, int from) {
    // Only dots that touch a substituted answer count; a ".." written in the script itself is
    // allowed. Places in the text and span starts both count from 0, while `from` counts from 1.
    // For a span of 5 characters starting at 20, a match at 19 counts, since its second dot is the
    // answer's, and one at 25 does not. Moving on by a single character also catches the second
    // pair in "...".
    const std::string& statement = context.statement;
    for (std::size_t at = statement.find("..", static_cast<std::size_t>(from - 1)); at != std::string::npos;
         at = statement.find("..", at + 1))
        for (const SubstitutedSpan& span : context.run.substituted)
            if (at + 2 > span.start && at < span.start + span.length) return true;
    return false;
}

int shortlistRows(const Session& session, int found) {
    const bool large =
        CodeIsOneOf(session.CompanyCode, longShortlistEditions) ||
        (CodeIsOneOf(session.CompanyCode, IwProductEditions) && CodeIsOneOf(session.ProductCode, IwProducts));
    // Never more than the rows found: 30 matches stay 30, while 700 become 50 or, in the large
    // editions, 500.
    return std::min(found, large ? 500 : 50);
}

// The web pop-up of the short list: its options in "TMPSTSLX", the window line the next page
// runs, and where the run resumes when the browser posts the choice.
void webShortlist(ScriptContext& context) {
    // Sizes the window from the widths, builds the options, stores what the browser and the
    // resumed run need, and ends the run. Without any widths, the options hold no field text.
    Engine& engine = context.engine;
    const Session& session = engine.session();
    RecordStatementState& state = context.scripts.Records;
    RecordArray& records = engine.database().records;
    std::vector<int> widths;
    // The window is 10 wide plus 9 for each character of a column, so widths of 20 and 8 give 10 +
    // 180 + 72 = 262. Negative widths count as 0.
    int width = 10;
    std::string rest = state.ShortlistWidths;
    while (!rest.empty()) {
        const std::size_t at = rest.find(listSeparator);
        const int w = static_cast<int>(Val(rest.substr(0, at)));
        widths.push_back(std::max(0, w));
        width += std::max(0, w) * 9;
        // The loop ends when nothing is left, so a separator at the very end adds no column. Two
        // separators in a row do give one, of width 0, and the later columns keep their fields.
        rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    }
    // The capped count is written back to the record array, so code that reads it afterwards sees
    // only the rows offered here.
    records.ListRowCount = shortlistRows(session, records.ListRowCount);
    std::string options;
    for (int r = 1; r <= records.ListRowCount; ++r) {
        options += "<OPTION>";
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const int w = widths[c];
            // List column c shows field row c + 1, and match r stands in the r-th record column.
            // The widths must therefore be in the order of the field rows.
            const std::string& value = records.field(static_cast<int>(c) + 1, FirstRecordColumn - 1 + r);
            // Padding and then cutting gives exactly w characters. Escaping comes last, so an
            // entity is neither cut in half nor counted towards the width.
            options += EscapeHtml(Left(value + Space(w), w) + " ");
        }
        options += "</OPTION>";
    }
    const int visible = std::min(records.ListRowCount, 10);
    // The first four characters are the number of visible rows filled up with dots, "7..." or
    // "10..", and the options follow from the fifth. A reader relies on that fixed length.
    WriteStore(engine, "TMPSTSLX", Left(std::to_string(visible) + "....", 4) + options);

    const ServiceSession& service = engine.service();
    // Ten visible rows give 190; the tall editions add 92 or 68 for the browser's frame, making
    // 282 or 258.
    int height = visible * 13 + 60;
    if (CodeIsOneOf(session.CompanyCode, tallBrowserEditions) ||
        (CodeIsOneOf(session.CompanyCode, IwProductEditions) && CodeIsOneOf(session.ProductCode, IwProducts)))
        height += service.BrowserKind == "NS" ? 92 : 68;
    // Centres the window: a screen of 1024 and a width of 262 give 381. A window larger than the
    // screen gives a negative place, which floor rounds away from zero.
    const auto left = static_cast<long>(std::floor((service.ScreenWidthPixels - width) / 2.0));
    const auto top = static_cast<long>(std::floor((service.ScreenHeightPixels - height) / 2.0));
    const std::string& style = context.scripts.Settings.PresentationStyle;
    std::string address = service.ShortListAddress;
    if (address.empty()) address = UCase(session.ProductCode) + "SL" + "RS=" + PercentEncode(style);
    // The address and style stand inside quoted script strings, hence the escaping. The position
    // is given both as screenX and screenY and as left and top, because browsers differed in the
    // pair they followed.
    state.PendingPopupScript = "window1=window.open(\"" + EscapeScriptString(address) + "\",\"NoTitle" +
                               EscapeScriptString(style) + "\",\"Width=" + std::to_string(width) +
                               ",height=" + std::to_string(height) + ",screenX=" + std::to_string(left) +
                               ",screenY=" + std::to_string(top) + ",top=" + std::to_string(top) +
                               ",left=" + std::to_string(left) + "\");";
    // The resume position and the run's id are stored before the run ends, since both are taken
    // from the run in progress.
    WriteStore(engine, "TMPSTSLS", std::to_string(context.scripts.ScriptResumePosition));
    WriteStore(engine, "TMPSTSLL", context.run.id);
    context.EndRun(EndTraceOnly);
}

void clearSortColumns(Engine& engine) { engine.pickLists().ClearShortlistSort(); }

bool browserServerMode(Engine& engine) { return engine.database().settings.BrowserPageMode == 1; }

}  // namespace

// The first record becomes the current one before the read, whatever its outcome. If no back end
// takes the statement, the pointer is left as it was.
void ReadRecordStatement(ScriptContext& context, const std::string& argument) {
    context.engine.database().records.CurrentRecord = FirstRecordColumn;
    if (tableKind(context).starts_with("CDB")) {
        DoBackOfficeRecordAction(context, context.statement);
    } else if (!runByEnvironment(context, argument, "read")) {
        return;
    }
    context.engine.SetMousePointer(normalPointer);
}

// The file and TOP parts are checked before the snapshot or the select prefix changes, so a
// refused search leaves both as they were. Only the current record has been set back by then.
void DoSearchStatement(ScriptContext& context, const std::string& argument) {
    DatabaseAccess& db = context.engine.database();
    RecordArray& records = db.records;
    records.CurrentRecord = FirstRecordColumn;
    const std::string& statement = context.statement;
    std::string file;
    int toFile = 0;
    if (const int at = InStr(statement, "TO FILE"); at > 0) {
        // "TO FILE " is eight characters long, and everything after it is the file name, blanks
        // included. The part must therefore come last in the statement.
        file = Mid(statement, at + 8);
        toFile = 1;
        if (answerClimbs(context, at + 8)) {
            context.ScriptError("The file of the search may not climb out of its folder with \"..\"\r\nScript Line: " +
                                statement);
            context.Fail();
            return;
        }
    }
    std::string clause;
    if (const int at = InStr(statement, "TOP "); at > 0) {
        const auto top = topClause(statement, at);
        if (!top) {
            context.ScriptError(
                "The number of records after TOP must be a whole number from 1 to 32767\r\nScript Line: " + statement);
            context.Fail();
            return;
        }
        clause = *top;
    }
    // The earlier snapshot and its position are dropped before the search runs, so its rows cannot
    // mix with the new ones. The flag tells the database action to fill the snapshot.
    if (InStr(statement, "TO SNAP") > 0) {
        db.action.snap = {};
        db.action.snapPosition = 0;
        db.action.SearchToSnap = true;
    }
    // The TOP prefix stays in force for later searches until another DO SEARCH carries TOP.
    if (!clause.empty()) records.SelectPrefix = clause;
    Busy(context);
    if (tableKind(context).starts_with("CDB")) {
        DoBackOfficeRecordAction(context, context.statement);
        context.engine.SetMousePointer(normalPointer);
        return;
    }
    if (runByEnvironment(context, argument, "search", toFile, file)) Busy(context);
}

void DeleteRecordStatement(ScriptContext& context, const std::string& argument) {
    // The route is asked for only after the statement was taken; a deletion through the DLL leaves
    // the pointer untouched.
    if (runByEnvironment(context, argument, "delete") && routeOf(context.engine.database().settings) != Route::Dll)
        context.engine.SetMousePointer(normalPointer);
}

// The table kind is looked at before the environment: back office, XML and queue tables return
// early, and neither the will number check nor the database routes apply to them.
void WriteRecordStatement(ScriptContext& context, const std::string& argument) {
    DatabaseAccess& db = context.engine.database();
    ScriptInterpreter& scripts = context.scripts;
    if (context.statement.starts_with("WRITE MULTI ")) {
        // "WRITE MULTI " takes twelve characters, so the number starts at the thirteenth. Record 1
        // is FirstRecordColumn, and "WRITE MULTI 3" selects FirstRecordColumn + 2.
        db.records.CurrentRecord = FirstRecordColumn - 1 + static_cast<int>(Val(Mid(context.statement, 13)));
        scripts.CurrentScriptLine = "WRITE RECORD";
    } else {
        db.records.CurrentRecord = FirstRecordColumn;
    }
    const std::string statement = context.statement;
    const std::string& kind = tableKind(context);
    if (kind.starts_with("CDB")) return DoBackOfficeRecordAction(context, statement);
    if (kind.starts_with("XML")) return AddRecordToXml(context.engine, kind == "XMLMESSAGE");
    if (kind.starts_with("QMESSAGE")) return QueueRecordStatement(context, argument);
    // Stands ahead of every database route, so a record without its key is not written by any of
    // them.
    if (WillNumberMissing(context)) {
        context.engine.messages().ShowMessage(
            "Critical Error",
            "The WillNumber is NOT valid in script " + scripts.ScriptName +
                "\r\nPlease contact your System Administrator before selecting OK.\r\nYour work has NOT been saved",
            48);
        context.Fail();
        context.EndRun(EndTraceOnly);
        return;
    }
    // The two exact statements choose update or insert; everything else that arrives here, WRITE
    // MULTI included, is a plain write.
    const std::string action = statement == "UPDATE RECORD"   ? "update"
                               : statement == "INSERT RECORD" ? "insert"
                                                              : "write";
    const Route route = routeOf(db.settings);
    // Handled before runByEnvironment, because that function sends every DLL action to the read
    // call.
    if (route == Route::Dll) return DllWriteRecord(db);
    if (runByEnvironment(context, argument, action)) Busy(context);
}

void ShortlistStatement(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const Session& session = engine.session();
    const int found = engine.database().records.ListRowCount;
    // A given argument or the SingleShortlist setting shows the list whatever the count, even for
    // no match. Otherwise it takes two matches, or one in the editions that list a single match.
    const bool shown = context.scripts.Settings.SingleShortlist || !argument.empty() || found > 1 ||
                       (found == 1 && CodeIsOneOf(session.CompanyCode, singleMatchShortlistEditions));
    if (!shown) {
        // Set first because a single match that is not shown is a success. Only the "No matches
        // found" branch below turns it into a failure.
        context.Succeed();
        // In browser mode the outcome goes into a store instead of a message, and the statement
        // stays successful even with no match.
        if (browserServerMode(engine)) {
            WriteStore(engine, "TMPSTSLR", "0");
        } else if (found == 0 && !CodeIsOneOf(session.CompanyCode, quietSubmitEditions)) {
            context.Fail();
            engine.messages().ShowMessage("Submit", "No matches found", 48);
            if (IsFirstGroupEdition(session) && (CodeIsOneOf(session.CompanyCode, joinedFieldEditions)))
                ConcatNextFields(engine);
        }
        clearSortColumns(engine);
        return;
    }
    if (browserServerMode(engine)) return webShortlist(context);
    ShowClientShortList(engine);
    // Cancelling ends the run; after any other result the script goes on with its next statement.
    // The sort columns are cleared either way, so they do not carry over into the next list.
    if (engine.page().DialogResult == "Cancel") {
        clearSortColumns(engine);
        context.EndRun(EndRestorePointer | EndDisconnect | EndRefreshStatus | EndClearPanel | EndResetResume);
        return;
    }
    clearSortColumns(engine);
}

void DbModeStatement(ScriptContext& context, const std::string& /*argument*/) {
    Engine& engine = context.engine;
    // The mode word is taken from the eighth character of the statement, and the parameter is not
    // used. The comparison is exact, so any word other than REMOTE selects the local Jet database.
    const std::string argument = Mid(context.statement, 8);
    DatabaseSettings& settings = engine.database().settings;
    const bool oracleEdition = CodeIsOneOf(engine.session().CompanyCode, oracleEditions);
    if (argument == "REMOTE") {
        const std::string computer = engine.company().ReadProductIni("Default Paths", "Local Computer Name");
        // REMOTE still means Jet when this machine is the one named in the product settings. The
        // test for an empty name keeps a missing setting from matching an empty PCID, which would
        // make every such machine local.
        const bool local = !computer.empty() && WithoutStatusPrefix(LookStore(engine, "PCID", "ANY")) == computer;
        if (!local) {
            // JetOnly has to be cleared along with the environment, since routeOf would otherwise
            // keep sending statements to DAO.
            settings.JetOnly = false;
            settings.Environment = DatabaseEnvironment::Ado;
            if (oracleEdition) settings.DbDriverKind = "oracle";
            return;
        }
        settings.JetOnly = true;
        settings.Environment = DatabaseEnvironment::Jet;
        if (oracleEdition) settings.DbDriverKind.clear();
        return;
    }
    settings.JetOnly = true;
    settings.Environment = DatabaseEnvironment::Jet;
    if (!oracleEdition) return;
    settings.DbDriverKind.clear();
    // Mid from 3 leaves out the two-character status prefix. The session's database path is
    // replaced only here, for Oracle editions going local by a word other than REMOTE.
    engine.session().DatabasePath = Mid(LookStore(engine, "-LAPDB", "ANY"), 3);
}

// A reply without "<Error" comes back unchanged, so callers can pass in every reply. Otherwise the
// errors are flattened into one text inside a new Quote element, with "&&" between the pieces.
std::string SummariseXmlErrors(const std::string& reply) {
    if (InStr(reply, "<Error") == 0) return reply;
    std::string summary =
        "<Quote><Errors>The following errors were encountered for data passed to the Quote system: &&";
    for (int at = InStr(reply, "<Error"); at > 0; at = InStr(reply, "<Error", at + 6)) {
        const int id = InStr(reply, " id=", at);
        // Without a further id attribute the walk ends, and the summary is closed with what has
        // been gathered so far.
        if (id == 0) break;
        // For a tag ErrorDriver with an id, the name used to find the closing tag is
        // "ErrorDriver", and the section shown is what follows "Error", here "Driver".
        const std::string tagName = Mid(reply, at + 1, id - at - 1);
        summary += " && BLDSection: " + Mid(reply, at + 6, id - at - 6) + "&&";
        const int end = InStr(reply, "</" + tagName + ">", at);
        const int open = InStr(reply, ">", id);
        // An error with no closing tag, or one that closes itself, keeps its heading in the
        // summary but adds no details.
        if (end == 0 || open == 0 || open > end) continue;
        std::string body = Mid(reply, open + 1, end - open - 1);
        if (!body.empty()) body.pop_back();
        body = Replace(body, " ", "");
        // Cuts each closing tag up to the end of its line. With the last character and the blanks
        // already gone, an Age element holding 99 is left as "<Age>99" and becomes "Age : 99"
        // below. Every pass removes one "</", so the loop ends.
        for (int cut = InStr(body, "</"); cut > 0; cut = InStr(body, "</")) {
            const int line = InStr(body, "\r", cut);
            body = Left(body, cut - 1) + (line > 0 ? Mid(body, line) : std::string());
        }
        body = Replace(Replace(Replace(body, ">", " : "), "<", ""), "  ", " ");
        summary += body + "&&";
    }
    return summary + "</Errors></Quote>";
}

void ReadXmlResponse(ScriptContext& context, const std::string& /*argument*/) {
    // Read as binary so that the carriage returns survive, because SummariseXmlErrors uses them to
    // find the end of a line. A file that cannot be opened gives empty text, which replaces the
    // previous reply.
    std::ifstream in(context.engine.paths().toHost("C:\\XMLReturn.txt"), std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    context.scripts.Records.XmlResponseText = SummariseXmlErrors(text.str());
}

}  // namespace torvaline
