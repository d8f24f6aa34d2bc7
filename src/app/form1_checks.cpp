// The main window's start-up checks and screen helpers: one running copy, the environment
// and system resources, the work area, and the printer's calibration.
#include "app/form1.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/form1_parts.h"
#include "app/windows/welcome_panel.h"
#include "database/database_access.h"
#include "document/imaging/font_helpers.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/online/online_will_list.h"
#include "explorer/file_explorer.h"
#include "explorer/status/document_status.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/activity_list.h"
#include "foundation/kb/ask_skip_list.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "foundation/text/text_codec.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/printing/font_metrics.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/cross_reference.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "session/dialogs/path_dialogs.h"
#include "session/files/session_state.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "store/answers/gift_records.h"
#include "store/cells/answer_caches.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// Names are compared whole with `executable_`, which is held in lower case, so an entry must be in
// lower case too or it never matches.
const std::vector<std::string> SeveralCopyExecutables = {"b3zelb32", "b2zelb32", "a1zelb32", "b1d8zelb32",
                                                         "a3zelb32", "c5zelb32", "b7zelb32", "b9zelb32",
                                                         "c8zelb32", "b4zelb32", "b5zelb32", "a9zelb32"};

}  // namespace

// Start-up checks and screen helpers.

int Form1::CheckSingleInstance() {
    const std::string& line = engine_.session().LaunchLine;
    const bool applies = LCase(Left(line, 7)) != "iserver" &&
                         std::find(SeveralCopyExecutables.begin(), SeveralCopyExecutables.end(), executable_) ==
                             SeveralCopyExecutables.end();
    // The lock is tried only when the rule applies. An exempt launch therefore never takes it
    // here, and so does not stop a later copy from getting it.
    if (applies && !desktop_.takeSingleCopyLock(singleCopyLockName())) {
        // A launch line starting "withid=" in either case is only warned: it carries on with -1
        // although the lock was not obtained. Any other line ends in the error and 0.
        if (startsWithNoCase(line, "withid=")) {
            engine_.messages().ShowMessage("Warning",
                                           "This application is already running on this PC" + CrLf +
                                               "You should save any work in the other version and close it down to "
                                               "reserve system resources.",
                                           0);
            return -1;
        }
        engine_.messages().ShowMessage("Error", "This application is already running on this PC", 16);
        return 0;
    }
    // No development environment runs here, so DevelopmentMode stays clear.
    return -1;
}

// Tests the fonts first and the printer only when the fonts pass, so at most one message is shown.
// Both failures leave through the shared ending below, which shows the prompt, ends the program
// and returns false.
bool Form1::CheckEnvironment() {
    Messages& messages = engine_.messages();
    // The TrueType switch of win.ini in the Windows folder (the configuration folder here):
    // no file or no key leaves the fonts on.
    const std::string trueType = messages.ReadIniValue("TrueType", "TTEnable", GetWindowsFolder(engine_) + "win.ini");
    std::string prompt;
    // A missing value passes, as does "1"; "0" or any other text counts as disabled.
    if (!trueType.empty() && trueType != "1") {
        prompt =
            "True Type Fonts Disabled" + CrLf + "This application requires that these" + CrLf + "are available." + CrLf;
    } else {
        const std::string printer = desktop_.defaultPrinter();
        // This is a substring test, so any executable name containing "a1zelb32" passes without a
        // printer. In that case the default printer's name may stay empty.
        if (!printer.empty() || contains(executable_, "a1zelb32")) {
            // The default printer's name, which the print command's state reads: the printing
            // system's default destination, else the desktop's.
            messages.ReadDefaultPrinter();
            // The desktop's name only fills a gap; a name found by the printing system is kept.
            if (messages.DefaultPrinterName.empty()) messages.DefaultPrinterName = printer;
            return true;
        }
        prompt =
            "No Default Printer" + CrLf + "This application requires a" + CrLf + "Printer to be configured." + CrLf;
    }
    messages.ShowMessage("Unable to Continue", prompt, 48);
    end();
    return false;
}

int Form1::CheckSystemResources() {
    // The free-resources measure reports 50 percent on every supported system; the
    // threshold is 25.
    constexpr int freePercent = 50;
    constexpr int threshold = 25;
    if (freePercent >= threshold) return 1;
    engine_.messages().ShowMessage(
        "Low on Resources",
        "You have insufficient system resources to run." + CrLf + "Close one or more applications." + CrLf, 64);
    return 0;
}

// Stores the usable screen area in twips and returns the taskbar's state, or 0 when there is no
// taskbar. Everything is measured in pixels and scaled by `TwipsPerPixel`.
int Form1::MeasureWorkArea() {
    const PixelRect area = desktop_.workArea();
    const int h = area.height * TwipsPerPixel;
    const int w = area.width * TwipsPerPixel;
    const std::optional<TaskbarPlace> bar = desktop_.taskbar();
    // The offsets are cleared first because only a left or top taskbar sets them. Without this, a
    // second measurement after the bar had moved would keep the old offset.
    values.WorkAreaLeft = values.WorkAreaTop = 0;
    values.ScreenWorkHeight = h;
    values.ScreenWorkWidth = w;
    if (!bar) return 0;
    const PixelRect& r = bar->rect;
    switch (bar->edge) {
        case TaskbarEdge::Left:
            // The area starts where the bar ends and its width shrinks by the same amount. In
            // pixels, a bar at left 0 and 60 wide on an area 1920 wide gives a left of 60 and a
            // width of 1860.
            values.WorkAreaLeft = (r.left + r.width) * TwipsPerPixel;
            values.ScreenWorkWidth = w - values.WorkAreaLeft;
            break;
        case TaskbarEdge::Top:
            values.WorkAreaTop = (r.top + r.height) * TwipsPerPixel;
            values.ScreenWorkHeight = h - values.WorkAreaTop;
            break;
        case TaskbarEdge::Right: values.ScreenWorkWidth = r.left * TwipsPerPixel; break;
        case TaskbarEdge::Bottom:
            // The height ends at the bar's top edge and the width at the bar's right end, not at
            // the area's own width. In pixels, a bar at top 1040, left 0 and 1920 wide gives 1040
            // by 1920.
            values.ScreenWorkHeight = r.top * TwipsPerPixel;
            values.ScreenWorkWidth = (r.left + r.width) * TwipsPerPixel;
            break;
    }
    return bar->state;
}

void Form1::set_printer_adjustments() {
    values.PrinterLineAdjustment = 0;
    const FontFace* face = engine_.fonts().Face("Arial", false, false);
    // The height is rounded before the comparison, so 359.6 qualifies and 360.5, which rounds to
    // 361, does not. Without an Arial face the adjustment stays 0.
    if (face && std::lround(FontMetrics::LineHeight(*face, 18)) == 360) values.PrinterLineAdjustment = 0.16;
    // Copied even when it is 0, so that the font helpers do not keep an earlier adjustment.
    engine_.fontHelpers().PrinterLineAdjustment = static_cast<float>(values.PrinterLineAdjustment);
}

// Chooses the session's source path by whether the stored "-NETPATH" value names an existing
// directory. If it does not and `TempFileMode` is not 1, the source path and the mode stay as they
// were.
void Form1::TestTobruPath() {
    Session& session = engine_.session();
    const std::string first = WithoutStatusPrefix(engine_.store().Look("-NETPATH"));
    std::error_code error;
    // The path is converted to its host form for the test. With the error code passed in, a file
    // system error makes the test false instead of throwing.
    const bool reachable = !first.empty() && std::filesystem::is_directory(engine_.paths().toHost(first), error);
    if (reachable) {
        // The path is looked up again with "ANY", so the value stored can differ from the one
        // tested.
        session.SourcePath = WithoutStatusPrefix(engine_.store().Look("-NETPATH", "ANY"));
    } else if (values.TempFileMode == 1) {
        values.TempFileMode = 2;
        // The mode is held both here and in the start-up values of the commands; the two must
        // change together. Once it is 2, a repeated call with the path still unreachable changes
        // nothing.
        engine_.commands().startup.TempFileMode = 2;
        session.SourcePath = first;
    }
}

void Form1::CalibratePrinter() {
    // The ratios to the reference widths are not kept; the output device is left at Times
    // New Roman, 12 points.
    const std::string sample = "This is a test length of text as returned form the selected printer";
    FontHelpers& helpers = engine_.fontHelpers();
    // The order matters: the last name is the font the device is left with, so Times New Roman
    // must stay at the end.
    for (const char* name : {"Courier New", "Arial", "Times New Roman"}) {
        helpers.PendingFontName = name;
        helpers.SetPrinterFontSize(12);
        // A missing face skips only the measurement; the font and size have already been set.
        if (const FontFace* face = engine_.fonts().Face(name, false, false))
            (void)FontMetrics::TextWidth(*face, 12, sample);
    }
}

// Collects the options from the session, `values` and the menu state, then keeps the toolbar state
// that is built from them. These must be settled before the call, since later changes show only
// after another one.
void Form1::InitialiseToolbar() {
    ToolbarOptions options;
    options.HybridMode = engine_.session().HybridLaunch;
    options.CorporateMode = values.CorporateMode;
    options.CaseSystemLink = values.CaseSystemLink;
    options.TestingMode = engine_.session().TestingMode ? 1 : 0;
    options.CrmLaunchSetup = values.CrmLaunchSetup;
    options.RibbonHidden = values.RibbonHidden;
    // Indexing the map adds "Commentary" as false when it has no entry yet, so an unset menu
    // counts as hidden.
    options.CommentaryMenuShown = menuVisible["Commentary"];
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    toolbar = torvaline::InitialiseToolbar(engine_, options);
    // An empty choice leaves the printer name already set in place.
    if (!toolbar.ChosenPrinter.empty()) values.PrinterName = toolbar.ChosenPrinter;
}

// Records the state under the given name, adding an entry for a new one. The result is true for
// every name, so it does not tell whether such a menu item exists.
bool Form1::SetMenuItemVisible(const std::string& item, bool shown) {
    menuVisible[item] = shown;
    return true;
}

}  // namespace torvaline
