// A function call: both clients are set up (once each), the parameter count is checked
// against the function's row, the arguments are laid out as the row says (by-reference
// arguments go empty), and the reply's outputs are taken back in the row's order: the
// result first, then the by-reference values. What a function does with them afterwards is
// the row's `After`. A result of -1, or a call that could not be made, fails the statement,
// ends the running script and tells the user.
#include "script/commands/outside/back_office_commands.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/actions/record_actions.h"
#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "database/sql/build_sql.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/transfer/base64_text.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/outside/soap_client.h"
#include "script/commands/records/actiondata_commands.h"
#include "script/commands/store/store_cells.h"
#include "script/commands/xml/xml_state.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

constexpr int OkOnly = 0;
constexpr int CriticalOk = 16;
constexpr int InformationOk = 64;
// Ten minutes, handed to both clients when they are initialised.
constexpr long ServiceTimeoutMillis = 600000;
// The limit applies to parameters added by BackOfficeSetParameter; setParameters does not check
// it.
constexpr std::size_t ParameterSlots = 20;

// Chooses which connection flag, SOAP client and setting names a call uses.
enum class Client : std::uint8_t { Service, Database };
// An argument of the call: a parameter slot, the encoded password of slot 2, the file
// bytes, or a by-reference argument the service fills.
enum class Arg : std::uint8_t { P1, P2, P3, EncodedP2, FileBytes, Out };
// Where a by-reference value goes, in the order the reply gives them after the result.
enum class Fill : std::uint8_t { Reply, Message, NewId, Retry, ReceivedBytes, Name, Branch, Level, Reference };
// The step applyAfter takes once the fills are in place. ParseReply and SelectCount load the reply
// as XML; UserDetails and ValidateUser can end the work themselves.
enum class After : std::uint8_t { None, NextId, SelectCount, ParseReply, InstrumentId, UserDetails, ValidateUser };

// One row of the call table. `slots` is the exact number of parameters the script must have set,
// not the length of `args`. `args` gives the order of the values sent, and each Out in it needs
// one entry in `fills`, in the same order. Of_Validate_User has 2 slots but sends 4 values, and
// its reply is read as result, Retry, Message. The lists do not own their elements, so rows belong
// in this static table.
struct BackOfficeFunction {
    std::string_view name;
    std::size_t slots;
    Client client;
    std::string_view operation;
    std::initializer_list<Arg> args;
    std::initializer_list<Fill> fills;
    After after;
};

using enum Arg;
using enum Fill;
// Of_Delete takes its one parameter from slot 1 (the slot the count check asks for).
const BackOfficeFunction Functions[] = {
    {"Of_Get_Next_ID", 2, Client::Database, "of_get_next_id", {P1, P2}, {}, After::NextId},
    {"Of_Select", 2, Client::Database, "of_select", {P1, P2, Out, Out}, {Reply, Message}, After::SelectCount},
    {"Of_Insert", 2, Client::Database, "of_insert", {P1, P2, Out}, {Reply}, After::ParseReply},
    {"Of_Update", 2, Client::Database, "of_update", {P1, P2, Out}, {Reply}, After::ParseReply},
    {"Of_Delete", 1, Client::Database, "of_delete", {P1, Out}, {Reply}, After::ParseReply},
    {"Of_Retrieve", 1, Client::Service, "of_retrieve", {P1, Out}, {Reply}, After::ParseReply},
    {"Of_Modify", 1, Client::Service, "of_modify", {P1, Out}, {Reply}, After::ParseReply},
    {"Of_Insert_Instrument",
     2,
     Client::Service,
     "of_insert_instrument",
     {P1, P2, Out, Out},
     {NewId, Message},
     After::InstrumentId},
    {"Of_Update_Instrument", 2, Client::Service, "of_update_instrument", {P1, P2, Out}, {Message}, After::None},
    {"Of_Delete_Instrument", 2, Client::Service, "of_delete_instrument", {P1, P2, Out}, {Message}, After::None},
    {"Of_Set_Instrument_Status_Unexecuted",
     3,
     Client::Service,
     "of_set_instrument_status_unexecuted",
     {P1, P2, P3, Out},
     {Message},
     After::None},
    {"Of_Set_Instrument_Status_Executed",
     3,
     Client::Service,
     "of_set_instrument_status_executed",
     {P1, P2, P3, Out},
     {Message},
     After::None},
    {"Of_Get_User_Details",
     1,
     Client::Service,
     "Of_Get_User_Details",
     {P1, Out, Out, Out, Out, Out},
     {Name, Branch, Level, Reference, Message},
     After::UserDetails},
    {"Of_Validate_User",
     2,
     Client::Service,
     "of_validate_user",
     {P1, EncodedP2, Out, Out},
     {Retry, Message},
     After::ValidateUser},
    {"Of_Disable_User_Account", 1, Client::Service, "of_disable_user_account", {P1, Out}, {Reply}, After::None},
    {"Of_Upload_PDF_File", 1, Client::Service, "Of_Upload_PDF_File", {FileBytes, P1, Out}, {Message}, After::None},
    {"Of_Upload_Binary_File", 1, Client::Service, "of_upload_binary_file", {FileBytes, P1, Out}, {Reply}, After::None},
    {"Of_Download_PDF_File",
     1,
     Client::Service,
     "of_download_pdf_file",
     {P1, Out, Out},
     {ReceivedBytes, Message},
     After::None},
    {"Of_Download_Binary_File",
     1,
     Client::Service,
     "of_download_binary_file",
     {P1, Out, Out},
     {ReceivedBytes, Reply},
     After::None},
};

BackOfficeState& stateOf(Engine& engine) { return OutsideStateOf(engine).BackOffice; }

// The status prefix is dropped and blanks become underscores, so a stored "my service" is used as
// "my_service".
std::string storeSetting(Engine& engine, std::string_view name) {
    return Replace(WithoutStatusPrefix(LookStore(engine, name)), " ", "_");
}

bool inService(Engine& engine) { return engine.session().ServiceLaunchMode != 0; }

// The desktop program ends; in the web service only the running script and its session's
// request end, so one user's back-office failure never stops every other session.
void endProgramOrSession(Engine& engine) {
    // The flag is set in both modes; endRunOnAbort, or the file transfer that made the call,
    // clears it later.
    stateOf(engine).AbortRequested = true;
    if (!inService(engine)) engine.EndProgram();
}

// The texts and store names in which the two connections differ, so that connect needs only one
// body.
struct ClientKind {
    const char* system;       // "TOBRU" or "ZUNEL", in the messages
    const char* panelName;    // in the status panel
    const char* addressName;  // the store values of the description address and the service
    const char* serviceName;
};
constexpr ClientKind ServiceKind{"TOBRU", "TOBRU", "ANSYWST", "ANSYWNT"};
constexpr ClientKind DatabaseKind{"ZUNEL", "CDB", "ANSYWSC", "ANSYWNC"};

// Connects one client on first use and returns true at once when it is already connected. A failed
// try leaves the flag false, so the next call reads the settings again and makes a new client.
bool connect(Engine& engine, Client client, const std::string& scriptId) {
    BackOfficeState& state = stateOf(engine);
    // These are references into the shared state, so the assignments further down are what later
    // calls find.
    bool& connected = client == Client::Service ? state.BackOfficeConnected : state.BackOfficeDatabaseConnected;
    if (connected) return true;
    std::shared_ptr<SoapClient>& soap =
        client == Client::Service ? state.BackOfficeServiceClient : state.BackOfficeDatabaseClient;
    const ClientKind& kind = client == Client::Service ? ServiceKind : DatabaseKind;
    std::string& panel = engine.commands().status.InfoText;
    panel = std::string(" Establishing connection with ") + kind.panelName + "....";
    // Serving events here gives the panel text a chance to appear before the connection is tried.
    engine.ui().serveEvents();
    const std::string address = storeSetting(engine, kind.addressName);
    const std::string service = storeSetting(engine, kind.serviceName);
    soap = std::make_shared<SoapClient>();
    const std::string fault = soap->initialise(address, service, ServiceTimeoutMillis);
    // The panel is blanked before the outcome is examined, so the "Establishing" text goes on
    // failure as well.
    panel = " ";
    if (fault.empty()) return connected = true;
    const std::string text =
        std::string("An error establishng a connection to ") + kind.system + " has been encountered";
    // A failure while script USROK runs counts as a failed program start and ends the program or
    // session. For any other script the user gets a short message and the caller decides how to go
    // on.
    if (scriptId != "USROK") {
        engine.messages().ShowMessage("", text, OkOnly);
        return false;
    }
    engine.messages().ShowMessage(std::string(kind.system) + " Connection Error",
                                  text + "\r\nTorvaline is unable to start, you must contact the Help Desk\r\nURL:" +
                                      address + "\r\nService:" + service + "\r\nTorvaline will now shut down",
                                  CriticalOk);
    endProgramOrSession(engine);
    return false;
}

// Replaces the shared current XML document with the last reply. The reset comes first, so nodes of
// an earlier reply are gone even when the new text cannot be parsed; the load result is not
// examined, and later lookups work on whatever was read.
void parseReply(Engine& engine) {
    pugi::xml_document& document = XmlStateOf(engine).CurrentXmlDocument;
    document.reset();
    // load_buffer works on its own copy of the text, so the reply may be cleared or replaced while
    // the document is in use.
    const std::string& reply = stateOf(engine).BackOfficeReply;
    (void)document.load_buffer(reply.data(), reply.size(), XmlParseOptions);
}

// The value at the position of `name` among the texts of `namesPath`, in the row's list of
// `valuesPath`; a name not in the list gives position 0 when `firstWhenUnknown`, else nothing.
std::optional<std::string> replyValue(Engine& engine, const std::string& namesPath, const std::string& name,
                                      const std::string& valuesPath, bool firstWhenUnknown) {
    const pugi::xml_document& document = XmlStateOf(engine).CurrentXmlDocument;
    // Names and values are matched by position. With the names ID, NAME and TOWN, asking for NAME
    // stops at position 1 and takes the second value of the row.
    std::size_t position = 0;
    bool found = false;
    try {
        for (const pugi::xpath_node& node : document.select_nodes(namesPath.c_str())) {
            // The name in the reply is trimmed, but upper and lower case must agree.
            if (Trim(node.node().text().get()) == name) {
                found = true;
                break;
            }
            ++position;
        }
        // An unknown name gives an empty string, while a missing value gives nullopt.
        // GetXmlValueByTag treats the two differently, so they must stay apart.
        if (!found && !firstWhenUnknown) return std::string();
        // After a search without a hit the position equals the number of names, so it has to go
        // back to 0 to mean the first value.
        if (!found) position = 0;
        const pugi::xpath_node_set values = document.select_nodes(valuesPath.c_str());
        // A missing row, or a row with fewer values than there are names, ends here instead of
        // reading past the node set.
        if (position >= values.size()) return std::nullopt;
        // The reply's text is UTF-8 and the program works in code page 1252; date and time values
        // are also put in day-first order.
        return BackOfficeDateText(Utf8ToCp1252(values[position].node().text().get()));
    } catch (const pugi::xpath_exception&) {
        // Callers put the row text straight into the path, so a row that makes the XPath malformed
        // throws and is reported as no value.
        return std::nullopt;
    }
}

// An unlisted table name falls back to the first position. callFunction relies on this: it asks
// for "error_response" and row 1, and where no table has that name it gets the first error of that
// row.
std::string readBackOfficeErrorText(Engine& engine, const std::string& tableName, const std::string& row) {
    return replyValue(engine, "/modification_response/table/table_name", tableName,
                      "/modification_response/table/row[" + row + "]/error_response", true)
        .value_or(std::string());
}

std::string argumentValue(Engine& engine, Arg arg) {
    const BackOfficeState& state = stateOf(engine);
    // Slots count from 1 as in the table. A slot that was not filled gives an empty string instead
    // of an index past the end.
    const auto slot = [&](std::size_t k) {
        return k <= state.BackOfficeParameters.size() ? state.BackOfficeParameters[k - 1] : std::string();
    };
    switch (arg) {
        case P1: return slot(1);
        case P2: return slot(2);
        case P3: return slot(3);
        case EncodedP2: {
            // Lower-casing comes before the encoding, so "Abc" and "ABC" are sent as the same
            // password.
            const std::string lowered = LCase(slot(2));
            return state.Encoder ? state.Encoder->encode(lowered) : lowered;
        }
        // The call carries text values, so the raw file bytes travel as base64; applyAfter decodes
        // the bytes of a download in the same way.
        case FileBytes: return EncodeBase64Text(state.BackOfficeBytes);
        // A by-reference argument is still sent, as an empty value, so that the arguments after it
        // keep their places.
        case Out: return {};
    }
    return {};
}

// Used for a SOAP fault, where the service gave no reply to quote. The title says TOBRU for
// functions of either client.
void showCallError(Engine& engine, const std::string& function, const std::string& description) {
    engine.messages().ShowMessage(
        "TOBRU function error",
        "Error encountered calling " + function + "\r\n" + description +
            "\r\nProcessing of transaction will now terminate\r\nPlease contact your Help Desk",
        CriticalOk);
}

// Marks the failure without ending the run itself: the statement that made the call does that
// through endRunOnAbort. It shows no message, so each caller shows its own.
void failCall(Engine& engine) {
    engine.scripts().ReportFailure();
    stateOf(engine).AbortRequested = true;
}

// The call in the SQL Debugger, "before" or "after" it.
void showInDebugger(Engine& engine, const std::string& name, const std::string& phase, bool succeeded) {
    const BackOfficeState& state = stateOf(engine);
    BackOfficeCallState& call = engine.database().BackOfficeCall;
    call.FunctionName = name;
    call.Succeeded = succeeded;
    // Slots the call did not use are blanked, so values of an earlier call do not stay in the
    // debugger.
    for (std::size_t k = 0; k < call.Parameters.size(); ++k)
        call.Parameters[k] = k < state.BackOfficeParameters.size() ? state.BackOfficeParameters[k] : std::string();
    call.ReturnText = state.BackOfficeReply;
    // A failed call shows the extracted error text when there is one; otherwise the message output
    // is shown.
    call.ErrorText = succeeded || state.BackOfficeError.empty() ? state.BackOfficeMessage : state.BackOfficeError;
    ShowBackOfficeCall(engine.database(), phase);
}

// Applies what the reply gave; false when the function's own failure handling has ended
// the work (user details, validation).
bool applyAfter(Engine& engine, const BackOfficeFunction& function, const std::vector<std::string>& fills) {
    BackOfficeState& state = stateOf(engine);
    // Finds a value by its meaning: the place of a Fill in the row is the place of its value in
    // `fills`. For Of_Get_User_Details, Level stands at index 2, which is the reply's fourth
    // output because the result has been taken off. A reply that is too short gives an empty
    // string.
    const auto filled = [&](Fill fill) -> std::string {
        std::size_t k = 0;
        for (const Fill f : function.fills) {
            if (f == fill) return k < fills.size() ? fills[k] : std::string();
            ++k;
        }
        return {};
    };
    // This loop must run before the switch, since parseReply reads BackOfficeReply and the error
    // messages below read BackOfficeMessage.
    for (const Fill fill : function.fills) {
        if (fill == Reply) state.BackOfficeReply = filled(Reply);
        if (fill == Message) state.BackOfficeMessage = filled(Message);
        // Text that is not valid base64 leaves the bytes empty, so those of an earlier transfer
        // are not kept.
        if (fill == ReceivedBytes)
            state.BackOfficeBytes = DecodeBase64Text(filled(ReceivedBytes)).value_or(std::string());
    }
    const std::int32_t result = state.BackOfficeResult;
    switch (function.after) {
        case After::None: break;
        case After::NextId:
            // A result of 0 or less keeps the id from the last successful call.
            if (result > 0) state.BackOfficeNextId = result;
            break;
        case After::SelectCount:
            // The failure result -1 must not show up as a row count. The reply is parsed even
            // then, because callFunction looks for the error text in the XML document.
            engine.database().records.ListRowCount = result == -1 ? 0 : result;
            parseReply(engine);
            break;
        case After::ParseReply: parseReply(engine); break;
        case After::InstrumentId:
            // Only result 0 stores the new id; after any other result the store value stays as it
            // was.
            if (result == 0) WriteStore(engine, "-TOBRUID", Trim(filled(NewId)));
            break;
        case After::UserDetails: {
            // The message and the shutdown are handled here, and false keeps callFunction from
            // adding its own error message or reporting success.
            if (result == -1) {
                engine.messages().ShowMessage("Get User Details Error", state.BackOfficeMessage, OkOnly);
                failCall(engine);
                endProgramOrSession(engine);
                return false;
            }
            engine.sessions().SetUserLetterName(filled(Name));
            engine.session().UserBranch = filled(Branch);
            state.UserLetterRef = filled(Reference);
            const std::string level = Trim(filled(Level));
            const double value = Val(level);
            // The level must be a whole number from 1 to 9: "3" passes, "0" and "12" fail the
            // range, and "2.5" differs from its integer part 2. The range tests stand first, so
            // the conversion to int only sees values that fit.
            if (level.empty() || value < 1 || value > 9 || value != static_cast<int>(value)) {
                engine.messages().ShowMessage("Get User Details Error",
                                              "Invalid Torvaline access level: " + level + "\r\nSystem will now close",
                                              OkOnly);
                failCall(engine);
                endProgramOrSession(engine);
                return false;
            }
            // Stored as a single digit, because the level is compared as text elsewhere, for
            // example with "3" in CmdSaveFile.
            engine.session().AccessLevel = std::to_string(static_cast<int>(value));
            break;
        }
        case After::ValidateUser:
            // Any result other than -1 accepts the user and lets callFunction report success.
            if (result != -1) break;
            engine.messages().ShowMessage("Validating User Error", state.BackOfficeMessage, OkOnly);
            failCall(engine);
            // A nonzero Retry leaves the program running and sets the pending action for another
            // try. The running script still ends, since failCall has already asked for it.
            if (Val(filled(Retry)) != 0) {
                engine.session().PendingAction = "try again";
                return false;
            }
            endProgramOrSession(engine);
            return false;
    }
    return true;
}

// Calls the named function with the parameter slots; the flags tell the outcome.
void callFunction(Engine& engine, const std::string& functionName, const std::string& scriptId) {
    BackOfficeState& state = stateOf(engine);
    (void)connect(engine, Client::Service, scriptId);
    (void)connect(engine, Client::Database, scriptId);
    // Cleared before the debugger is shown and before any early return, so no text of an earlier
    // call is taken for this one's.
    state.BackOfficeReply.clear();
    state.BackOfficeMessage.clear();
    const std::string name = Trim(functionName);
    // Comes before the table lookup and the parameter check, so calls refused there are shown too.
    // The false only means that there is no outcome yet.
    if (engine.database().settings.ShowSqlTrace == 1) showInDebugger(engine, name, "before", false);
    SetSearchRowLimit(engine.database());
    const BackOfficeFunction* function = nullptr;
    for (const BackOfficeFunction& row : Functions)
        if (row.name == name) function = &row;
    // A name not in the table, compared with its exact case, ends the call with the script's
    // success and failure flags as they were.
    if (!function) return;
    // The count must match exactly, and empty parameters count: three values set for Of_Update are
    // refused.
    if (state.BackOfficeParameters.size() != function->slots) {
        // A mismatch reports failure but does not ask for an abort, so the script goes on with its
        // next statement.
        engine.scripts().ReportFailure();
        engine.messages().ShowMessage("", "Parameter mismatch for " + name, OkOnly);
        return;
    }
    std::vector<std::string> values;
    // The values follow the row and not the slots: Of_Upload_Binary_File has one slot but sends
    // the bytes, the name and an empty value.
    for (const Arg arg : function->args) values.push_back(argumentValue(engine, arg));
    const bool onService = function->client == Client::Service;
    // An unconnected client has had its message; the call fails without another.
    if (!(onService ? state.BackOfficeConnected : state.BackOfficeDatabaseConnected)) return failCall(engine);
    // connect creates the client before it sets the connected flag, so the pointer is set once the
    // test above has passed.
    SoapClient& soap = *(onService ? state.BackOfficeServiceClient : state.BackOfficeDatabaseClient);
    const SoapReply reply = soap.call(std::string(function->operation), values);
    // After a fault BackOfficeResult still holds an earlier call's value, so callers must look at
    // AbortRequested before they use it.
    if (!reply.fault.empty()) {
        failCall(engine);
        showCallError(engine, name, reply.fault);
        if (engine.session().TestingMode) showInDebugger(engine, name, "after", false);
        return;
    }
    // The first output is the function's result; a reply without outputs counts as 0 and so as no
    // failure.
    state.BackOfficeResult = reply.outputs.empty() ? 0 : static_cast<std::int32_t>(Val(reply.outputs[0]));
    // The result is left off so that the remaining values line up with the row's fills. The test
    // for an empty reply keeps the start from passing the end.
    const std::vector<std::string> fills(reply.outputs.begin() + (reply.outputs.empty() ? 0 : 1), reply.outputs.end());
    if (!applyAfter(engine, *function, fills)) return;
    if (state.BackOfficeResult == -1) {
        failCall(engine);
        // When the XML document holds an error text the message quotes it; otherwise the user sees
        // the raw reply.
        state.BackOfficeError = readBackOfficeErrorText(engine, "error_response", "1");
        if (!state.BackOfficeError.empty())
            engine.messages().ShowMessage("TOBRU function error - (Error encountered calling " + name + " )",
                                          state.BackOfficeError +
                                              "\r\nProcessing of transaction will now terminate\r\n\r\nPlease correct "
                                              "and try again or contact your Help Desk",
                                          CriticalOk);
        else
            engine.messages().ShowMessage(
                "TOBRU function error",
                "Error encountered calling " + name + "\r\n" + state.BackOfficeReply +
                    "\r\nProcessing of transaction will now terminate\r\nPlease contact your Help Desk",
                CriticalOk);
        // Comes after BackOfficeError has been set, because the debugger view takes its error text
        // from there.
        if (engine.session().TestingMode) showInDebugger(engine, name, "after", false);
        return;
    }
    // A successful call is shown only when ShowSnapTrace is on, while a failed one is shown in
    // testing mode.
    if (engine.sessions().ShowSnapTrace) showInDebugger(engine, name, "after", true);
    // Reached only when nothing above has returned, so a success flag of 1 tells callers that the
    // reply has been applied.
    engine.scripts().ReportSuccess();
}

// Replaces the whole list and marks it as made. The values stay after the call: a script that goes
// on with TOBRU SET PARAMETER after an SQL call adds a third slot behind the user id and the SQL
// unless it clears the list first.
void setParameters(Engine& engine, std::vector<std::string> values) {
    BackOfficeState& state = stateOf(engine);
    state.ParametersMade = true;
    state.BackOfficeParameters = std::move(values);
}

// Ends the running script after a failed call.
void endRunOnAbort(ScriptContext& context) {
    // Each statement calls this last. The flag is cleared as it is used; left set, it would end
    // the run of the next back-office statement, even one that worked.
    BackOfficeState& state = stateOf(context.engine);
    if (!state.AbortRequested) return;
    state.AbortRequested = false;
    context.EndRun(EndTraceOnly);
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The statement's reference text, or nothing with the reason in `fault`.
std::string sqlFor(ScriptContext& context, const std::string& action, std::string& fault) {
    const SqlStatement statement = BuildSql(context.engine.database(), action);
    if (statement.refused) fault = statement.refusal;
    const std::string sql = statement.refused ? std::string() : RenderReference(statement);
    // A statement that comes out empty without a refusal gets a reason too, so the caller's
    // message never lacks one.
    if (sql.empty() && fault.empty()) fault = "No " + action + " statement could be built";
    return sql;
}

// One CDB statement's call with (user id, SQL); false when the SQL could not be built.
bool callWithSql(ScriptContext& context, const std::string& action, const std::string& function) {
    // True means only that the call was made. Whether it worked has to be read from the script
    // flags, AbortRequested and BackOfficeResult.
    std::string fault;
    const std::string sql = sqlFor(context, action, fault);
    if (sql.empty()) {
        context.engine.messages().ShowMessage("", "There was an error in processing to ZUNEL\r\n" + fault, OkOnly);
        // Failing to build the SQL marks the statement as failed without asking for an abort, so
        // the script may handle it with an IF block.
        context.Fail();
        return false;
    }
    // Slot 1 is the user id and slot 2 the SQL, as the rows of Of_Select, Of_Insert and Of_Update
    // expect.
    setParameters(context.engine, {context.engine.session().UserId, sql});
    callFunction(context.engine, function, context.run.id);
    return true;
}

}  // namespace

// Turns "yyyy-mm-dd hh:mm:ss" into "dd/mm/yyyy hh:mm:ss" and returns any other text unchanged,
// blanks included. A date without a time has no colon and so is not converted.
std::string BackOfficeDateText(const std::string& value) {
    if (InStr(value, "-") == 0 || InStr(value, ":") == 0) return value;
    const std::string text = Trim(value);
    // The length test must stand first, because it guards the fixed positions read after it. Only
    // the separators are checked, not the digits.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ') return value;
    // Takes exactly eight characters of time, so fractions of a second are dropped.
    return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4) + " " + text.substr(11, 8);
}

// Runs a record statement of the script through the database client. Each kind is recognised by
// its opening words; the SQL is built from the engine's database state, not from the statement's
// text.
void DoBackOfficeRecordAction(ScriptContext& context, const std::string& statement) {
    Engine& engine = context.engine;
    if (!connect(engine, Client::Database, context.run.id)) {
        context.Fail();
        // Needed here as well, because a failed connection during USROK sets AbortRequested.
        return endRunOnAbort(context);
    }
    // Set before any SQL is built, since BuildSql works from this database state. It stays set
    // after the statement.
    engine.database().settings.Environment = DatabaseEnvironment::Cdb;
    ConvertActionDataDates(engine);
    // Rows are copied into the record array only after a successful select; callWithSql alone
    // would also be true for a call that failed.
    if (statement.starts_with("DO SEARCH") || statement.starts_with("READ RECORD")) {
        if (callWithSql(context, "read", "Of_Select") && engine.scripts().ScriptSuccessFlag == 1)
            CmdXml2ActionData(engine);
    } else if (statement.starts_with("INSERT RECORD")) {
        (void)callWithSql(context, "append", "Of_Insert");
    } else if (statement.starts_with("UPDATE RECORD")) {
        (void)callWithSql(context, "update", "Of_Update");
    } else if (statement.starts_with("WRITE RECORD") || statement.starts_with("WRITE MULTI")) {
        // A write first selects the record to learn whether it exists. The abort test is
        // essential: a failed select gives -1, which the next test would take for "no such record"
        // and insert.
        if (!callWithSql(context, "read", "Of_Select") || stateOf(engine).AbortRequested) return endRunOnAbort(context);
        // The select's result is its row count: 0 leads to an insert, 1 or more to an update.
        if (stateOf(engine).BackOfficeResult <= 0)
            (void)callWithSql(context, "append", "Of_Insert");
        else
            (void)callWithSql(context, "update", "Of_Update");
    }
    endRunOnAbort(context);
}

void BackOfficeInitialise(ScriptContext& context, const std::string&) {
    // TempFileMode becomes 1 only with a working service connection; the file transfers below
    // compare it with 2.
    if (connect(context.engine, Client::Service, context.run.id)) context.engine.commands().startup.TempFileMode = 1;
    endRunOnAbort(context);
}

// Clearing also marks the list as made, which BackOfficeSetParameter requires before it accepts a
// value.
void BackOfficeClearParameters(ScriptContext& context, const std::string&) { setParameters(context.engine, {}); }

void BackOfficeSetParameter(ScriptContext& context, const std::string& argument) {
    BackOfficeState& state = stateOf(context.engine);
    if (!state.ParametersMade) return context.ScriptError("TOBRU SET PARAMETER before TOBRU CLEAR PARAMETERS");
    // Tested before the value is added, so the twentieth parameter is accepted and the
    // twenty-first refused.
    if (state.BackOfficeParameters.size() >= ParameterSlots)
        return context.ScriptError("TOBRU SET PARAMETER: more than 20 parameters without TOBRU CLEAR PARAMETERS");
    state.BackOfficeParameters.push_back(Trim(argument));
}

void BackOfficeDoFunction(ScriptContext& context, const std::string& argument) {
    callFunction(context.engine, argument, context.run.id);
    endRunOnAbort(context);
}

void ExecuteSql(ScriptContext& context, const std::string& argument) {
    // What stands before the first comma is not used; the SQL is everything after it and may hold
    // commas itself. Without a comma nothing is sent and the script flags do not change.
    const int comma = InStr(argument, ",");
    if (comma == 0) return;
    // Byte A7 is the section sign in code page 1252; each one becomes a dollar sign before the SQL
    // is stored or sent.
    const std::string sql = Replace(Mid(argument, comma + 1), "\xa7", "$");
    context.engine.database().action.SqlText = sql;
    setParameters(context.engine, {context.engine.session().UserId, sql});
    // The SQL goes out through Of_Insert whatever kind of statement it is.
    callFunction(context.engine, "Of_Insert", context.run.id);
    endRunOnAbort(context);
}

void GetXmlValueByTag(ScriptContext& context, const std::string& argument) {
    const std::vector<std::string> parts = CommaFields(argument, 4);
    if (parts.size() < 3)
        return context.engine.messages().ShowMessage("Error in GET_XML_VALUE_BY_TAG", "Too few parameters",
                                                     InformationOk);
    const std::string column = Trim(parts[0]);
    const std::string row = Trim(parts[1]);
    const std::string store = Trim(parts[2]);
    // A missing or blank fourth field means mode S.
    const std::string mode = parts.size() > 3 && !Trim(parts[3]).empty() ? UCase(Trim(parts[3])) : "S";
    // Emptied before the lookup, so a missing row leaves an empty store value and not the one from
    // an earlier reply.
    WriteStore(context.engine, store, "");
    // A column not in the reply gives an empty value, never another column's.
    const std::optional<std::string> value =
        replyValue(context.engine, "/retrieval_response/sql_result/column_definition/column_name", column,
                   "/retrieval_response/sql_result/row[" + row + "]/column/value", false);
    if (!value) return;
    // Mode S writes the value with a status prefix: "Smith" is stored as ">ASmith" and an empty
    // value as ">B". Mode O writes the bare text, and any other mode leaves the store value empty.
    if (mode == "S")
        WriteStore(context.engine, store, value->empty() ? std::string(">B") : ">A" + *value);
    else if (mode == "O")
        WriteStore(context.engine, store, *value);
}

void UploadPdfFile(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    std::string folder = Trim(argument);
    // An empty argument means the session's data folder. The backslash is added only to a folder
    // that is not empty and lacks one.
    if (folder.empty()) folder = engine.session().NewDataPath;
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    const std::string name = WithoutStatusPrefix(LookStore(engine, "-PDFFILE"));
    const std::optional<std::string> bytes =
        name.empty() ? std::nullopt : readWholeFile(engine.paths().toHost(folder + name));
    // With no name in -PDFFILE, or a file that cannot be opened, nothing is sent and the script
    // flags stay unchanged.
    if (!bytes) return;
    // The bytes travel through the state, where argumentValue reads them for FileBytes; the only
    // parameter slot holds the file name.
    stateOf(engine).BackOfficeBytes = *bytes;
    setParameters(engine, {name});
    callFunction(engine, "Of_Upload_PDF_File", context.run.id);
    endRunOnAbort(context);
}

// Fetches a file from the service and writes it to disk; an empty name means the session's current
// file. The outcome is left in the script flags.
void DownloadBackOfficeFile(Engine& engine, const std::string& fileName) {
    const std::string name = fileName.empty() ? engine.session().CurrentFileName : fileName;
    setParameters(engine, {name});
    callFunction(engine, "Of_Download_Binary_File", engine.scripts().ScriptName);
    // No statement's run is ended here, so the request is dropped; otherwise it would end the run
    // of the next back-office statement.
    stateOf(engine).AbortRequested = false;
    // Stopping here keeps a failed download from truncating a file that is already there.
    if (engine.scripts().ScriptSuccessFlag != 1) return;
    // Only TempFileMode 2 puts the file in the temp folder under the start directory; in other
    // modes the bare name goes to the path mapper.
    const std::string folder = engine.commands().startup.TempFileMode == 2
                                   ? engine.commands().startup.StartDirectory + "\\temp\\"
                                   : std::string();
    std::ofstream out(engine.paths().toHostForWriting(folder + name), std::ios::binary | std::ios::trunc);
    out << stateOf(engine).BackOfficeBytes;
}

void UploadBackOfficeFile(Engine& engine) {
    // The data folder is used only when TempFileMode is 2 and FILEMODE says LOCAL; in all other
    // cases the file is read from the temp folder.
    const bool local =
        engine.commands().startup.TempFileMode == 2 && WithoutStatusPrefix(LookStore(engine, "FILEMODE")) == "LOCAL";
    const std::string folder =
        local ? engine.session().NewDataPath : engine.commands().startup.StartDirectory + "\\temp\\";
    const std::string& name = engine.session().CurrentFileName;
    stateOf(engine).BackOfficeBytes = readWholeFile(engine.paths().toHost(folder + name)).value_or(std::string());
    setParameters(engine, {name});
    callFunction(engine, "Of_Upload_Binary_File", engine.scripts().ScriptName);
    // Dropped as in the download, so callers learn of a failure from the script flags and not from
    // an ended run.
    stateOf(engine).AbortRequested = false;
}

}  // namespace torvaline
