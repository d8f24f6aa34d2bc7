// What start-up asks of the machine it runs on: the executable's name, the printers and the
// default destination, whether another copy runs, the screen's work area and pixels per
// inch, the taskbar. The desktop program uses the Qt form (ui/platform/qt_desktop.h); tests
// and the headless run use HeadlessDesktop, whose answers they set.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvaline {

// A rectangle in screen pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class TaskbarEdge { Left, Top, Right, Bottom };

struct TaskbarPlace {
    TaskbarEdge edge = TaskbarEdge::Bottom;
    PixelRect rect;  // the taskbar's own rectangle
    int state = 0;   // bit 1 auto-hide, bit 2 always on top
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // The executable's file name without folder or extension, as given.
    virtual std::string executableName() = 0;
    // Device names of the installed printers, in the order the system lists them.
    virtual std::vector<std::string> installedPrinters() = 0;
    // The default destination's name; "" when none is set.
    virtual std::string defaultPrinter() = 0;
    // Takes the one-copy lock named `name` for this process; false when a live copy holds it.
    [[nodiscard]] virtual bool takeSingleCopyLock(const std::string& name) = 0;
    // The usable area of the screen the main window opens on, outside panels and docks.
    virtual PixelRect workArea() = 0;
    // The taskbar (panel) when the system reports one.
    [[nodiscard]] virtual std::optional<TaskbarPlace> taskbar() = 0;
    // Horizontal pixels per logical inch of the display.
    virtual int pixelsPerInch() = 0;
};

class HeadlessDesktop final : public Desktop {
public:
    std::string executableName() override { return executable; }
    std::vector<std::string> installedPrinters() override { return printers; }
    std::string defaultPrinter() override { return defaultDestination; }
    [[nodiscard]] bool takeSingleCopyLock(const std::string& name) override;
    PixelRect workArea() override { return area; }
    [[nodiscard]] std::optional<TaskbarPlace> taskbar() override { return bar; }
    int pixelsPerInch() override { return dpi; }

    std::string executable = "torvaline";
    std::vector<std::string> printers = {"TorvalinePDF"};
    std::string defaultDestination = "TorvalinePDF";
    bool anotherCopyRunning = false;
    std::vector<std::string> locksTaken;
    PixelRect area = {0, 0, 1280, 1024};
    std::optional<TaskbarPlace> bar;
    int dpi = 96;
};

// The default destination as CUPS clients find it: LPDEST, then PRINTER, then `fromCups`
// (the CUPS server's default, or the user's lpoptions default, as the system reports it).
std::string DefaultDestination(const std::string& fromCups);

}  // namespace torvaline
