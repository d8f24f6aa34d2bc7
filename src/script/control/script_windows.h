// The script trace window `ScriptInfo` ("Script Info:"), where a knowledge-base author
// watches scripts run and starts one by ID, and the report window `ScripRep` ("Script
// Report:"), which shows the last exchange with the database layer's record interface.
// These are the windows' models; the Qt forms (ui/script_window_forms.h) show them.
#pragma once

#include <functional>
#include <string>
#include "platform/window_place.h"

#include "questionnaire/page/answers/answer_dialogs.h"

namespace torvaline {

class Engine;

class ScriptInfoModel {
public:
    static constexpr int Width = 6990;
    static constexpr int MinimumHeight = 4755;
    static constexpr int TraceTop = 480;     // the trace box's top
    static constexpr int TraceMargin = 600;  // below the trace box

    explicit ScriptInfoModel(Engine& engine) : engine_(engine) {}

    // Placed beside the main window (whose top is `mainTop`), kept on top of other windows;
    // the trace is open while the window is.
    void Load(int mainTop);
    // The size the window takes for a size asked for (not while minimised): always 6990
    // wide, at least 4755 high; the trace box fills the height.
    void Resize(int width, int height, bool minimised);
    // "Run Script": in testing mode the script runs ("NO MESSAGE") and "Script completed"
    // follows; elsewhere nothing runs, since it runs any script with the user's rights.
    [[nodiscard]] bool RunScriptAllowed() const;
    void RunScriptClicked(const std::string& scriptId);
    // "Clear": the trace is emptied and "scriptinfo.log" deleted.
    void ClearClicked();
    void Unload();

    const std::string& Trace() const;
    WindowPlace place;
    int traceHeight = 0;
    bool stayOnTop = false;
    std::string ScriptName;  // the "Script:" box

private:
    Engine& engine_;
};

class ScriptReportModel {
public:
    // The window's designed size (twips).
    static constexpr double DesignWidth = 6000;
    static constexpr double DesignHeight = 4200;

    explicit ScriptReportModel(Engine& engine) : engine_(engine) {}

    // Shown centred over the main window, inside the screen (300 twips from its edges).
    void Load(const DialogArea& mainWindow, double screenWidth, double screenHeight, double width, double height);
    void Unload();

    // What the record interface fills while the window is shown: before a call ("READ",
    // "SEAR" or "WRIT", the table and the buffer sent) and after it.
    void BeforeCall(const std::string& action, const std::string& table, const std::string& bufferOut);
    void AfterCall(const std::string& bufferIn, const std::string& records, const std::string& hits,
                   const std::string& error);

    bool ScriptReportShown = false;
    bool ownedByPage = false;  // owned by the questionnaire page when open, else the main window
    DialogArea place;
    std::string action, table, BufOut, BufIn, RetCode, ErrMsg, Records, Hits;
    // Called after the boxes change, while a form shows them.
    std::function<void()> changed;

private:
    Engine& engine_;
};

// The report window of the program, made on first use.
ScriptReportModel& ScriptReport(Engine& engine);
// Shows the report window over the main window unless it is shown already (SET ENVIRONMENT
// DLL in testing mode).
void ShowScriptReport(Engine& engine);

}  // namespace torvaline
