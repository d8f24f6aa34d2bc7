// The File menu's save commands: Save (a save-as for a file never named), Save As with
// each edition's new-version steps and close script, the ribbon, and Default Save, which
// writes the interview under a name built from answers. Edition a5's default product and
// "pa" write nothing and only clear the mark, as that edition asks.
#include <filesystem>
#include <string_view>

#include "app/app_editions.h"
#include "app/form1.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "script/commands/store/reference_numbers.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/view_commands.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Editions whose new version by Save As starts a new status, or a new will reference.
constexpr CodeList newVersionStatusEditions = "a6 a7";
constexpr CodeList newVersionReferenceEditions = "b2 a7";
// Editions whose Save As of an estate-duty product ("ed", "ne") marks its AAC1 answer.
constexpr CodeList estateDutyMarkEditions = "f5";
constexpr CodeList estateDutyMarkProducts = "ed ne";
// Editions whose rewrite product ("rw") saves its new version as version 2.
constexpr CodeList rewriteVersionTwoEditions = "d7";
constexpr CodeList rewriteVersionTwoProducts = "rw";
// Editions whose Save As records the document's rows as edits of the new version.
constexpr CodeList editHistoryOnSaveAsEditions = "a5";
// The document rows a new version's edit history covers.
constexpr int EditHistoryRows = 200;
constexpr CodeList plainCloseEditions = "a5 a3 b2";
constexpr CodeList clientNameFirstEditions = "a6 a3 a5 b1 d2 a2 a1 b6 a4";
constexpr CodeList filledNameEditions = "b1 d2 a2 a1 b6 a4 a5 f5";

bool startsUnnamed(const std::string& fileName) { return LCase(Left(fileName, 8)) == "unnamed."; }

// Letters, digits, blanks and "-" only: an answer can never name another folder.
std::string nameSafe(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == ' ' || c == '-') kept += c;
    }
    return kept;
}

}  // namespace

// Edition a5 keeps its default product's and "pa"'s interviews elsewhere: its save
// commands only clear the mark.
bool Form1::savesNothing() const {
    const Session& session = engine_.session();
    return CodeIsOneOf(session.CompanyCode, SaveAsDefaultEditions) && engine_.scripts().Settings.SaveAsRequired == 0 &&
           (session.ProductCode == GetDefaultProductCode(session) ||
            CodeIsOneOf(session.ProductCode, AttorneyProducts));
}

void Form1::MnuSaveClick() {
    Session& session = engine_.session();
    timer.LastSaveTime = timerNow();
    if (CodeIsOneOf(session.CompanyCode, VersionFourEditions)) engine_.fileDetails().SetFileDetail("Version=", "4");
    FinishCommand(engine_, 0);
    if (!savesNothing()) {
        if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts) && startsUnnamed(session.CurrentFileName)) {
            engine_.sessions().AskForSaveAs();
            RunSaveCommand(engine_, 2);
        } else {
            session.PendingAction = "Save";
            RunSaveCommand(engine_, 1);
        }
    } else {
        discardUnsavedMark();
    }
    engine_.commands().ReleaseRibbon("P_Save");
}

void Form1::MnuSaveAsClick() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (CodeIsOneOf(edition, estateDutyMarkEditions) && CodeIsOneOf(session.ProductCode, estateDutyMarkProducts) &&
        Left(session.CurrentFileName, 7) != "Unnamed")
        engine_.store().Write("AAC1", "C");
    if (savesNothing()) {
        discardUnsavedMark();
        engine_.commands().ReleaseRibbon("P_Save");
        return;
    }
    engine_.sessions().AskForSaveAs();
    if (CodeIsOneOf(edition, rewriteVersionTwoEditions) && CodeIsOneOf(session.ProductCode, rewriteVersionTwoProducts))
        engine_.fileDetails().SetFileDetail("Version=", "2");
    if (CodeIsOneOf(edition, VersionFourEditions)) engine_.fileDetails().SetFileDetail("Version=", "4");
    if (CodeIsOneOf(edition, newVersionStatusEditions)) {
        engine_.store().Write("-GUID", "");
        engine_.status().MakeInitialStatus();
        engine_.status().RefreshStatusMenu();
    }
    if (CodeIsOneOf(edition, newVersionReferenceEditions)) {
        engine_.store().Write("WILREF", ">*" + MakeReference(engine_, "WILREF"));
        engine_.status().MakeInitialStatus();
        engine_.status().RefreshStatusMenu();
    }
    if (CodeIsOneOf(edition, editHistoryOnSaveAsEditions)) {
        EditHistory& history = engine_.interviewFiles().History;
        history.EditHistoryCount = 0;
        DocumentTables& tables = engine_.document().tables();
        for (int row = 1; row <= EditHistoryRows && static_cast<std::size_t>(row) < tables.Document.size(); ++row)
            if (!tables.Row(row)[1].empty()) history.RecordHistoricEdit(engine_, row, -1);
    }
    const std::string rememberedName = session.CurrentFileName;
    RunSaveCommand(engine_, 2);
    if (session.PendingAction != "NO SAVE") {
        if (!CodeIsOneOf(edition, plainCloseEditions)) {
            engine_.scripts().RunScript("CLSQSA", "NO MESSAGE");
        } else if (InStr(LCase(rememberedName), "unnamed") > 0) {
            engine_.scripts().RunScript("CLSQ", "NO MESSAGE");
        } else {
            engine_.interviewFiles().History.Clear();  // the edit rows and their count
            engine_.scripts().RunScript("CLSQSA", "NO MESSAGE");
        }
    }
    engine_.status().RefreshStatusMenu();
    engine_.sessions().SaveAsPending.clear();
    engine_.commands().ReleaseRibbon("P_Save");
}

void Form1::P_SaveClick(bool pressed) {
    MainCommands& commands = engine_.commands();
    if (commands.SuppressUiEvents) return;
    commands.IdleClockRunning = false;
    if (!pressed) return;
    const Session& session = engine_.session();
    if (!CodeIsOneOf(session.ProductCode, SystemParameterProducts) && startsUnnamed(session.CurrentFileName))
        MnuSaveAsClick();
    else
        MnuSaveClick();
}

// The name of Default Save from the answers; "" only when no new-file folder is set.
std::string Form1::defaultSaveName() {
    Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = session.FirstQuestion;
    const auto answer = [&](const char* name) { return nameSafe(Mid(engine_.store().Look(name, "ANY"), 3)); };
    const bool clientFirst = CodeIsOneOf(edition, clientNameFirstEditions) || IsFirstGroupEdition(session);
    std::string first = answer(clientFirst ? "ANSIN11" : "DEF1");
    std::string def2 = answer("DEF2"), def3 = answer("DEF3"), given = answer("ANSIN1G");
    std::string def5 = answer("DEF5"), def6 = answer("DEF6");
    session.CurrentQuestion = kept;
    const std::string folder = session.NewDataPath;
    const std::string extension = "." + session.ProductCode + "1";
    if (!CodeIsOneOf(edition, filledNameEditions))
        return folder + Left(edition, 2) + "df" + first + def2 + def3 + given + extension;
    for (std::string* part : {&first, &def5, &given, &def3, &def6, &def2})
        if (Trim(*part).empty()) *part = "A";
    return folder + Left(edition, 2) + first + def5 + given + def3 + def6 + def2 + extension;
}

void Form1::MnuSaveDefaultClick() {
    Session& session = engine_.session();
    if (savesNothing()) {
        discardUnsavedMark();
        return;
    }
    const std::string name = defaultSaveName();
    // Names built from answers can agree for two clients: another client's file is only
    // replaced when the user says so.
    const std::string open = session.SourcePath + session.CurrentFileName;
    std::error_code error;
    if (LCase(name) != LCase(open) && std::filesystem::exists(engine_.paths().toHost(name), error)) {
        Messages& messages = engine_.messages();
        messages.ShowMessage("Default Save", name + " already exists.\r\nDo you want to replace it?", 36 + 256);
        if (messages.MessageResult != ButtonYes) return;
    }
    ScriptInterpreter& scripts = engine_.scripts();
    const bool keptSuppressed = scripts.ScriptsSuppressed;
    scripts.SuppressScripts(true);
    engine_.store().Write("SAVE", name);
    scripts.SuppressScripts(keptSuppressed);
    defaultSavePath = name;
}

}  // namespace torvaline
