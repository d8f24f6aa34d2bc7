// What start-up calls of the subsystems not built yet: the CRM logon, the printer bins,
// the status menu. Each is a plain stand-in (bodies
// in engine/stand_ins.cpp) that notes its call; the few with an outcome take it from the
// values below, which tests script. The CRM launch file and the case parameters are read
// for real (exchange/crm/crm_launch_file.cpp, exchange/case/case_files.cpp).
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

    // What the main window's menus, toolbar, timer and shutdown call of the notes,
    // printing, document status, editing, database, exchange and page subsystems, by
    // operation name and argument ("AddNote", "ShowWindow Export"): each is noted.
    void MainWindowCall(const std::string& call);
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
