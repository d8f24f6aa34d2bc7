// The Torvaline desktop program, loaded by the program's start (start.cpp) when it runs with
// a window. It opens the main window on the edition of its working folder (--home, else
// TORVALINE_HOME, else the current folder), handing the engine every other argument, joined
// by blanks, as the launch line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QTimer>

#include "app/form1.h"
#include "app/voice/voice_commander.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "foundation/text/dates.h"
#include "platform/devices/pocketsphinx_recognizer.h"
#include "printing/printing.h"
#include "ui/database/database_windows.h"
#include "ui/desktop_steps.h"
#include "ui/document/editing_windows.h"
#include "ui/exchange/load_xml_window.h"
#include "ui/main_window.h"
#include "ui/page/page_dialog_windows.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/qt_clipboard.h"
#include "ui/platform/qt_desktop.h"
#include "ui/platform/qt_speech.h"
#include "ui/platform/qt_timers.h"
#include "ui/printing/barcode_window.h"
#include "ui/printing/print_manager_window.h"
#include "ui/qt_ui.h"
#include "ui/service/muq_windows.h"
#include "ui/service/service_console_form.h"
#include "ui/service/shell_page_scheme.h"
#include "ui/session/lock_waiting_window.h"
#include "ui/session/select_window.h"
#include "ui/side_windows.h"

extern "C" __attribute__((visibility("default"))) int TorvalineDesktopMain(int argc, char** argv) {
    std::filesystem::path home;
    if (const char* set = std::getenv("TORVALINE_HOME"); set && *set) home = set;
    std::string launchLine;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else {
            launchLine += (launchLine.empty() ? "" : " ") + arg;
        }
    }
    if (home.empty()) home = std::filesystem::current_path();

    // The shell pages' own scripts are read through a URL scheme Qt WebEngine learns first.
    torvaline::RegisterShellPageScheme();
    QApplication app(argc, argv);
    torvaline::QtUi ui;
    torvaline::QtClipboard clipboard;
    torvaline::QtTimers timers(&app);
    torvaline::EngineOptions options;
    options.home = home;
    options.ui = &ui;
    options.clipboard = &clipboard;
    options.timers = &timers;
    torvaline::Engine engine(options);
    engine.dates().UseMachineDateOrder();
    torvaline::UseDesktopFonts(engine);
    torvaline::RegisterEditToolsWindow(engine);
    torvaline::RegisterPrintManagerWindow(engine);
    torvaline::RegisterBarcodeWindow();
    torvaline::RegisterLockWaitingWindow(engine);
    torvaline::RegisterDatabaseToolWindows(engine);
    torvaline::RegisterSideToolWindows(engine);
    torvaline::RegisterLoadXmlWindow(engine);
    // The voice commander hears through pocketsphinx and speaks through Qt's voice.
    torvaline::PocketSphinxRecognizer recognizer;
    torvaline::QtSpeechVoice voice;
    torvaline::Voice(engine).setSpeech(&recognizer, &voice);
    torvaline::RegisterPageDialogs(engine);
    // The print run prints on the machine's CUPS printers, its pages spooled as PDF.
    const std::unique_ptr<torvaline::Printers> printers = torvaline::MakeCupsPrinters();
    torvaline::PdfPageWriters pageWriters(engine.fonts());
    engine.printing().SetPrinters(printers.get());
    engine.printing().SetPageWriters(&pageWriters);
    torvaline::QtDesktop desktop;
    torvaline::Form1 form(engine, desktop, timers);
    torvaline::MainWindow window(form, engine);
    ui.setMainWindow(&window);
    // The service launch's console, and the browser-hosted shell whose menu choices run the
    // main window's commands.
    torvaline::RegisterServiceConsoleWindow(engine);
    torvaline::RegisterBrowserShellWindow(engine,
                                          [&form](const std::string& control) { return form.MenuClick(control); });
    std::unique_ptr<torvaline::SplashScreenWindow> splash;
    const bool report = std::getenv("TORVALINE_STARTUP_REPORT") != nullptr;

    form.onSplashShown = [&] {
        splash = std::make_unique<torvaline::SplashScreenWindow>(form);
        splash->show();
        app.processEvents();
    };
    form.onSplashUnloaded = [&] { splash.reset(); };
    form.onShow = [&] {
        form.MDI_Resize(0);
        window.showFromModel();
        window.startTimer1();
        if (report) std::printf("main window shown\n");
        std::fflush(stdout);
    };
    // With TORVALINE_SCREENSHOT the screen under the main window is saved there once the
    // second stage has run, and the program ends.
    const char* screenshot = std::getenv("TORVALINE_SCREENSHOT");
    bool screenshotTaken = false;
    // With TORVALINE_DESKTOP_STEPS the steps of that file work the window once the second
    // stage has run (ui/desktop_steps.h).
    const char* stepsFile = std::getenv("TORVALINE_DESKTOP_STEPS");
    std::unique_ptr<torvaline::DesktopSteps> steps;
    timers.afterEachFire = [&] {
        if (stepsFile != nullptr && form.timer2Ran && !steps) {
            steps = std::make_unique<torvaline::DesktopSteps>(window, engine, QString::fromLocal8Bit(stepsFile));
            if (!steps->start()) {
                std::printf("steps not readable: %s\n", stepsFile);
                app.exit(3);
            }
        }
        if (report && form.timer2Ran) std::printf("second stage run\n");
        std::fflush(stdout);
        if (engine.endRequested()) app.quit();
        if (screenshot != nullptr && form.timer2Ran && !screenshotTaken) {
            screenshotTaken = true;
            QTimer::singleShot(1500, &window, [&] {
                window.refresh();
                app.processEvents();
                const bool saved = torvaline::SaveWindowScreenshot(window, screenshot);
                std::printf(saved ? "screenshot saved\n" : "screenshot failed\n");
                std::fflush(stdout);
                app.quit();
            });
        }
    };
    // A request to end (the session closing, a kill) ends as a kill does: nothing is asked,
    // and unsaved changes are kept in a recovery copy.
    window.endOnTerminateSignal();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (engine.endRequested()) app.quit();
    });
    watch.start(100);

    if (!form.Load(launchLine)) return 1;
    if (engine.endRequested()) return 0;
    if (!form.visible) window.hide();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return app.exec();
}
