// What the interpreter needs of subsystems that are not built yet: their values, and plain
// stand-ins for their operations (bodies in engine/stand_ins.cpp). Each moves to its own
// subsystem when that lands, and the interpreter then calls it there.
#pragma once

#include <string>

namespace torvaline {

class Engine;

class ScriptNeighbours {
public:
    explicit ScriptNeighbours(Engine& engine) : engine_(engine) {}

    // Printing: the form-stop name of "SET FORM STOP = ", and the page-number offset and
    // total of printed forms.
    std::string FormStopLine;
    int PageNumberOffset = 0;
    int PageNumberTotal = 0;

    // Questionnaire sessions: the end step of every command (question rebuild, moves).
    void FinishCommand(int stopAfterOneMove);
    // File status: the main window's Status menu.
    void RefreshStatusMenu();
    // Answer store: the variable belongs to a repeating group (the store's own test).
    bool IsInstancedVariable(const std::string& name);

    // How often the stand-ins were called, for tests.
    int finishCommandCalls = 0;
    int statusMenuRefreshes = 0;

private:
    Engine& engine_;
};

}  // namespace torvaline
