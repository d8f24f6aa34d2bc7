// The unattended export or import run: a launch line holding "EXPORT" or "IMPORT" has the
// knowledge-base script EXPOR3 or IMPOR3 do the work while the notice window `ORCOMS`
// asks that the terminal be left alone; the program ends when the window has closed. The
// window is this model; its Qt form (ui/session/unattended_run_window.h) only shows it and runs
// its activation once it is on the screen. Without a window system the run still happens.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct UnattendedRunSettings {
    std::string LaunchMode;          // "EXPORT" or "IMPORT"
    bool BrowserServerMode = false;  // the database values come from [TIIS Settings]
    std::string PresentationStyle;   // the product the launch line named: the keys' prefix
};

class UnattendedRunWindow final : public ModalWindow {
public:
    UnattendedRunWindow(Engine& engine, UnattendedRunSettings settings);

    static constexpr const char* Caption = "Torvaline Activity In Progress";
    std::string Label1 = "Process";
    std::string Label2 = "Please do not touch this terminal while this process is active.";
    std::string Label3 = "IMPORTANT:";
    // Place and size in twips.
    int Left = 0, Top = 0, Width = 6000, Height = 2400;

    // Centres the window on the usable screen area.
    void Load();
    // Shows the launch mode, connects (script ODBC), takes the database values of
    // [TIIS Settings] in the browser-server form, runs EXPOR3 or IMPOR3 and unloads.
    void Activate();
    bool Activated = false;
    bool Unloaded = false;
    // Set by the form: shows Label1 before the long run starts.
    std::function<void()> repaint;

    // The run cannot be cancelled: the close box does nothing.
    void closeBox() override {}

private:
    void takeDatabaseSettings();

    Engine& engine_;
    UnattendedRunSettings settings_;
};

// Loads ORCOMS, shows it modally (its form activates it) and, where no form ran it, runs
// the activation itself.
void RunUnattendedJob(Engine& engine, const UnattendedRunSettings& settings);

}  // namespace torvaline
