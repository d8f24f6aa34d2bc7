// The developer windows: the build-information window `Build` ("Show Refe&rences"), which
// floats above the others, looks up store values, finds the question of a variable, runs a
// script, switches the commentary marker, hands the product and question to the
// knowledge-base maintenance program and shows the trace lines of the document build and
// the question list; and `ATLDebug`, where a tester chooses the reply buffer of the ATL
// record command.
#pragma once

#include <optional>
#include <string>

#include "platform/ui.h"
#include "platform/window_place.h"

namespace torvaline {

class Engine;

class BuildWindow {
public:
    explicit BuildWindow(Engine& engine);

    std::string caption;
    std::string questRef, storeRef, countRef, showVariable, showData, scriptName;
    std::string listCaption = "Show List";
    std::string commentaryCaption = "On";
    WindowPlace window;
    static constexpr int InfoTop = 1800;
    int infoHeight = 0;
    bool topmost = true;

    // The trace list (MainCommands::BuildInfoText).
    const std::string& info() const;
    void showListClick();
    void resize(int height);
    void showVariableChanged();
    void showVariableEnter();
    void gotoQuestion();
    void runScript();
    void commentaryClick();
    // "Dev": the exchange file written, the maintenance program started or switched to.
    void developmentTool();
    void unload();

    // The maintenance program as this window started it (its process id), if it did.
    std::optional<int> maintenanceProgram;

private:
    Engine& engine_;
};

// Opens the window (nothing when it is open), or closes it.
void ShowBuildWindow(Engine& engine, bool show);
// The open window, or null.
BuildWindow* OpenBuildWindow(Engine& engine);

class AtlDebugWindow final : public ModalWindow {
public:
    explicit AtlDebugWindow(Engine& engine);
    std::string fileName = "c:\\oxlobuff2.tmp";
    bool closed = false;
    void fileRead();
    void atlRead();
    void vbAtlRead();
    void closeBox() override { closed = true; }

private:
    Engine& engine_;
};

// Shows `ATLDebug` modally; PendingAction holds the choice.
void ShowAtlDebugWindow(Engine& engine);

}  // namespace torvaline
