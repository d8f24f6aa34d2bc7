// What start-up calls of other subsystems, in one place: each runs that subsystem's own
// routine (the CRM logon, the launch files, the explorer, the service console, the browser
// shell, the online will list); the document status's operations are noted by name first
// (engine/stand_ins.cpp), so that tests can count them.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class StartupNeighbours {
public:
    explicit StartupNeighbours(Engine& engine) : engine_(engine) {}

    void CrmLogin();
    // The document status's own operations, each noted first.
    std::string MakeInitialStatus();
    void RefreshStatusMenu();
    void ChangeStatus(int keyIndex);
    // The service console window "VeltoServer" of a service launch line, which starts the
    // service run (webservice/host/service_run.cpp).
    void ShowServiceConsole();
    // The browser-hosted shell window "fMUQ1" over the engine's shell
    // (webservice/shell/browser_shell.cpp).
    void ShowBrowserShell();
    // The file explorer in the mode PendingAction holds ("HOST" for a hub's host).
    void ShowFileExplorer();
    // The online will list window (exchange/online/online_will_list.cpp).
    void ShowImportFromOnlineService();
    void ReadCrmLaunchFile();
    void ReadCaseLaunchParameters();

    // Printing: re-places the PDF form window over the document view (every timer tick).
    void ShowPdfForm() { ++pdfFormPlacings; }
    int pdfFormPlacings = 0;

    // Every call, by name, in order.
    std::vector<std::string> calls;
    int count(const std::string& name) const;

private:
    void note(const std::string& name) { calls.push_back(name); }
    Engine& engine_;
};

}  // namespace torvaline
