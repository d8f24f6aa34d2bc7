// A call lays its parameters out as the C interface wants them (a record array as a table of
// cells, copied at the moment of the call), hands the plug-in a host whose functions collect
// its returned items in order, and then applies the outcome as the result and the error
// number say: a failure keeps the previous values, error 1002 keeps the error and reads
// nothing, anything else takes the returned values and any record array.
#include "script/commands/outside/plugin_commands.h"

#include <dlfcn.h>

#include <filesystem>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "script/commands/outside/outside_settings.h"
#include "script/commands/outside/outside_state.h"
#include "script/commands/outside/plugin_abi.h"
#include "session/files/session_state.h"

namespace torvaline {

// Owns the dlopen handle together with the call entry found in it. The destructor unloads the
// library, and the entry pointer is dead from then on, so call() may be used only while some
// holder keeps the object. Copying is barred because each copy would close the same handle.
class LoadedPlugin {
public:
    LoadedPlugin(void* handle, TorvalinePluginCallFunction entry) : handle_(handle), call_(entry) {}
    ~LoadedPlugin() { dlclose(handle_); }
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;
    TorvalinePluginCallFunction call() const { return call_; }

private:
    void* handle_;
    TorvalinePluginCallFunction call_;
};

namespace {

constexpr int OkOnly = 0;
// The error number with which a plug-in reports success whose returned items are not read.
constexpr std::int32_t KeepErrorNumber = 1002;
constexpr int MaxRecords = 1000;

// Semicolons become commas first, so either separates names. Entries are trimmed and case is
// ignored: the list "Alpha; Beta" allows "BETA". The name itself is not trimmed here, so
// LoadPlugin does that first, and its refusal of an empty name keeps an empty entry from matching.
bool isAllowed(Engine& engine, const std::string& name) {
    std::string list = OutsideSetting(engine, "Safety", "Allowed Plugins");
    for (char& c : list)
        if (c == ';') c = ',';
    for (const std::string& allowed : CommaFields(list))
        if (LCase(Trim(allowed)) == LCase(name)) return true;
    return false;
}

// What the plug-in gives back during one call, in order.
struct CallOutcome {
    std::vector<std::string> values;
    // Tells an empty table, which replaces the record array, from no table at all, which leaves
    // the array alone.
    bool tableReturned = false;
    ActionData table;
    // Read only when the call fails or the number is 1002; any other number beside a result of 0
    // is dropped.
    std::int32_t errorNumber = 0;
    std::string errorText;
};

// The CallOutcome comes back from the plug-in as context. The text is copied, so the plug-in may
// free its buffer afterwards. A null text still adds an empty value, so that later values keep
// their positions.
void returnValue(void* context, const char* text, size_t length) {
    static_cast<CallOutcome*>(context)->values.emplace_back(text ? std::string(text, length) : std::string());
}

void returnTable(void* context, int rows, int columns, const char* const* cells, const size_t* lengths) {
    auto* outcome = static_cast<CallOutcome*>(context);
    // Set before the arguments are tested: a null or negative table counts as returned and empties
    // the record array once the call succeeds. A second table replaces the first.
    outcome->tableReturned = true;
    outcome->table = ActionData();
    if (!cells || !lengths || rows < 0 || columns < 0) return;
    // Rows past FieldRowCount and columns past StartPositionColumn are dropped without being read.
    for (int r = 0; r < rows && r <= FieldRowCount; ++r)
        for (int c = 0; c < columns && c <= StartPositionColumn; ++c) {
            // The index uses the plug-in's own column count even when columns are cut off here:
            // with 5 columns, row 2 column 3 is cell 2 * 5 + 3 = 13. The factors are widened first
            // so that a large table does not overflow int.
            const std::size_t at =
                static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
            if (cells[at] && lengths[at] > 0) (void)outcome->table.set(r, c, std::string(cells[at], lengths[at]));
        }
}

// A later call overwrites an earlier one, text included, so a null text clears the previous
// message.
void setError(void* context, std::int32_t number, const char* text, size_t length) {
    auto* outcome = static_cast<CallOutcome*>(context);
    outcome->errorNumber = number;
    outcome->errorText = text ? std::string(text, length) : std::string();
}

// A record array laid out as cells, kept alive for the call.
struct TableCells {
    std::vector<std::string> texts;
    std::vector<const char*> cells;
    std::vector<size_t> lengths;
    int rows = 0, columns = 0;
};

// The cells point at the record array's strings, so cell() must give a reference to a stored
// string and the array must stay unchanged until the plug-in returns. DoPluginFunction keeps to
// this because returnTable fills the outcome's own table and not the live array.
TableCells actionDataCells(const ActionData& data) {
    TableCells table;
    // Row 0 and column 0 are laid out too, hence the extra one in both counts.
    table.rows = FieldRowCount + 1;
    table.columns = data.lastColumn() + 1;
    const std::size_t count = static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.columns);
    table.cells.assign(count, nullptr);
    table.lengths.assign(count, 0);
    for (int r = 0; r < table.rows; ++r)
        for (int c = 0; c < table.columns; ++c) {
            const std::string& cell = data.cell(r, c);
            const std::size_t at =
                static_cast<std::size_t>(r) * static_cast<std::size_t>(table.columns) + static_cast<std::size_t>(c);
            table.cells[at] = cell.data();
            table.lengths[at] = cell.size();
        }
    return table;
}

// Rows are appended one after another under a fixed column count, so each SearchRow must hold
// seven cells; a shorter one would shift everything after it. No rows give a table of 0 rows and 7
// columns. The strings are pointed at, as in actionDataCells.
TableCells searchDataCells(const Searchdata& data) {
    TableCells table;
    table.rows = static_cast<int>(data.size());
    table.columns = 7;
    for (const SearchRow& row : data)
        for (const std::string& cell : row) {
            table.cells.push_back(cell.data());
            table.lengths.push_back(cell.size());
        }
    return table;
}

// The highest record (1 to 1000) with a value in any of the first n field rows, n being the
// run of non-empty cells of field row 1 from its first column.
int returnedRecordCount(const ActionData& data) {
    // With cells 1 to 3 of field row 1 filled and cell 4 empty, this becomes 3.
    int fieldRows = 0;
    while (fieldRows < data.lastColumn() && !data.cell(1, fieldRows + 1).empty()) ++fieldRows;
    int count = 0;
    // Gaps are counted, so the scan cannot stop at the first empty record: values in records 1, 2
    // and 5 give 5. FieldRowCount caps the rows when the run in row 1 is longer than that.
    for (int record = 1; record <= MaxRecords; ++record)
        for (int row = 1; row <= fieldRows && row <= FieldRowCount; ++row)
            if (!data.cell(row, FirstRecordColumn - 1 + record).empty()) count = record;
    return count;
}

}  // namespace

// A fault starts with a number and a blank, which LoadPluginCommand splits on: 1 to 4 for the
// checks here, otherwise the code the plug-in's initialise function returned. Nothing is opened
// before the name has passed both the form test and the list.
std::shared_ptr<LoadedPlugin> LoadPlugin(Engine& engine, const std::string& name, std::string& fault) {
    const std::string bare = Trim(name);
    if (bare.empty() || bare.find_first_of("/\\") != std::string::npos || bare.find("..") != std::string::npos) {
        fault = "1 A plug-in is named by its file name alone";
        return nullptr;
    }
    if (!isAllowed(engine, bare)) {
        fault = "2 The plug-in is not on the allowed list";
        return nullptr;
    }
    std::string folder = OutsideSetting(engine, "Safety", "Plugin Folder");
    if (folder.empty()) folder = "plugins\\";
    // A folder set without its last backslash gets one before the path is mapped: "ext" and
    // "tools" give "ext\tools".
    std::filesystem::path file = engine.paths().toHost(folder + (folder.back() == '\\' ? "" : "\\") + bare);
    // Appends and does not replace: "tools.v2" becomes "tools.v2.so". The list was asked with the
    // name as given, so "tools" and "tools.so" are separate entries there though they open one
    // file.
    if (file.extension() != ".so") file += ".so";
    // RTLD_NOW resolves the library's symbols here, so a missing one becomes fault 3 and does not
    // end the program during a later call. RTLD_LOCAL keeps the plug-in's names from serving
    // libraries loaded after it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        fault = std::string("3 ") + (why ? why : "The plug-in could not be loaded");
        return nullptr;
    }
    const auto abi = reinterpret_cast<TorvalinePluginAbiFunction>(dlsym(handle, "torvaline_plugin_abi"));
    const auto initialise =
        reinterpret_cast<TorvalinePluginInitialiseFunction>(dlsym(handle, "torvaline_plugin_initialise"));
    const auto call = reinterpret_cast<TorvalinePluginCallFunction>(dlsym(handle, "torvaline_plugin_call"));
    // abi() runs only when all three functions were found, and initialise() below only when the
    // versions agree. No LoadedPlugin owns the handle yet, so it is closed by hand.
    if (!abi || !initialise || !call || abi() != TORVALINE_PLUGIN_ABI) {
        dlclose(handle);
        fault = "4 The library is not a plug-in of this version";
        return nullptr;
    }
    // Made before initialise() runs, so that the failure return below unloads the library through
    // the destructor.
    auto plugin = std::make_shared<LoadedPlugin>(handle, call);
    if (const int code = initialise(); code != 0) {
        fault = std::to_string(code) + " The plug-in could not initialise";
        return nullptr;
    }
    return plugin;
}

void InitialisePlugin(ScriptContext& context, const std::string&) {
    OutsideStateOf(context.engine).Plugins.PluginHostReady = true;
}

// A failed load shows a message and leaves the earlier library and its parameters in use, but the
// host still counts as ready.
void LoadPluginCommand(ScriptContext& context, const std::string& argument) {
    PluginState& plugins = OutsideStateOf(context.engine).Plugins;
    plugins.PluginHostReady = true;
    std::string fault;
    std::shared_ptr<LoadedPlugin> library = LoadPlugin(context.engine, argument, fault);
    if (!library) {
        const std::size_t blank = fault.find(' ');
        context.engine.messages().ShowMessage(
            "",
            "Error Loading Plugin " + argument + "\r\nError:" + fault.substr(0, blank) + " " + fault.substr(blank + 1),
            OkOnly);
        return;
    }
    // Letting the old pointer go unloads the earlier library unless another holder remains; the
    // parameters gathered for it go too.
    plugins.Library = std::move(library);
    plugins.Parameters.clear();
}

// Without a library the parameter is dropped silently, whereas ClearPluginParameters reports a
// script error in that state.
void AddPluginParameter(ScriptContext& context, const std::string& argument) {
    PluginState& plugins = OutsideStateOf(context.engine).Plugins;
    if (!plugins.Library) return;
    const std::string value = argument.starts_with("?..") ? std::string() : argument;
    // The length is noted before the kind is known, so a table word counts its own letters:
    // "AB12", "?..X" and "ACTIONDATA" add " 4 0 10".
    plugins.PluginCallTrace += " " + std::to_string(value.size());
    using Kind = PluginParameter::Kind;
    // The two words mean tables only in this exact spelling. No content is stored for them:
    // DoPluginFunction reads the record arrays when it runs, so changes made in between are sent.
    const Kind kind = value == "ACTIONDATA" ? Kind::ActionData : value == "SEARCHDATA" ? Kind::SearchData : Kind::Text;
    plugins.Parameters.push_back({kind, kind == Kind::Text ? value : std::string()});
}

void ClearPluginParameters(ScriptContext& context, const std::string&) {
    PluginState& plugins = OutsideStateOf(context.engine).Plugins;
    if (!plugins.Library) return context.ScriptError("CLEAR PLUGIN PARAMETERS before LOAD PLUGIN");
    plugins.Parameters.clear();
}

// The call does not clear the parameters, so a second call sends them again unless the script
// clears them or loads a plug-in first.
void DoPluginFunction(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    PluginState& plugins = OutsideStateOf(engine).Plugins;
    if (!plugins.Library) return context.Fail();
    const std::string function = Trim(argument);
    DatabaseAccess& db = engine.database();
    if (function == "SendXMLDoc" && db.settings.ShowSqlTrace == 1) ShowActionDataViewerAs(db, "SendXMLDoc - Call");
    const bool logged = PerformanceLogOn(db) && function != "CheckValid";
    // The log names the function and the lengths of its parameters, never their values.
    if (logged) LogQueryStart(db, function, "parameter lengths:" + plugins.PluginCallTrace);
    if (function == "CheckValid") plugins.PluginCallTrace.clear();

    std::vector<TableCells> tables;
    // Reserved for the case that every parameter is a table, so adding one never moves the earlier
    // ones, whose cells the laid-out parameters point into.
    tables.reserve(plugins.Parameters.size());
    std::vector<TorvalinePluginParameter> parameters;
    for (const PluginParameter& parameter : plugins.Parameters) {
        TorvalinePluginParameter laid{};
        if (parameter.kind == PluginParameter::Kind::Text) {
            laid.kind = TORVALINE_PARAMETER_TEXT;
            // Points into plugins.Parameters, which stays unchanged until the call returns.
            laid.text = parameter.text.c_str();
            laid.length = parameter.text.size();
        } else {
            tables.push_back(parameter.kind == PluginParameter::Kind::ActionData
                                 ? actionDataCells(db.records.actionData)
                                 : searchDataCells(db.records.searchdata));
            laid.kind = TORVALINE_PARAMETER_TABLE;
            laid.rows = tables.back().rows;
            laid.columns = tables.back().columns;
            laid.cells = tables.back().cells.data();
            laid.cellLengths = tables.back().lengths.data();
        }
        parameters.push_back(laid);
    }
    CallOutcome outcome;
    // Both the host and the outcome are locals, so the plug-in may use these functions only until
    // its call returns.
    const TorvalinePluginHost host{&outcome, returnValue, returnTable, setError};
    const std::int32_t result = plugins.Library->call()(function.c_str(), parameters.data(), parameters.size(), &host);
    if (logged) {
        LogQueryTime(db);
        plugins.PluginCallTrace.clear();
    }
    // Either way the earlier PluginResults and record array stay, and anything the plug-in
    // returned is dropped. Error 1002 with a result of 0 still succeeds, while a nonzero result
    // fails whatever the number.
    if (result != 0 || outcome.errorNumber == KeepErrorNumber) {
        plugins.PluginResultNumber = outcome.errorNumber;
        plugins.PluginResultText = outcome.errorText;
        return result != 0 ? context.Fail() : context.Succeed();
    }
    context.Succeed();
    plugins.PluginResultNumber = 0;
    plugins.PluginResultText.clear();
    // Entry 0 is a filler: the values "A" and "B" become entries 1 and 2. A call that returns
    // nothing leaves the filler alone, so no old value can be read.
    plugins.PluginResults.assign(1, std::string());  // the names read entries from 1
    for (std::string& value : outcome.values) plugins.PluginResults.push_back(std::move(value));
    if (outcome.tableReturned) {
        db.records.actionData = std::move(outcome.table);
        db.records.ListRowCount = returnedRecordCount(db.records.actionData);
        // Shown once the count is known, so that the record bar reaches every returned record.
        if (engine.sessions().ShowSnapTrace) ShowActionDataViewerAs(db, "SendXMLDoc - Return");
    }
}

}  // namespace torvaline
