// The desktop form of the start-up machine layer: printers through Qt's CUPS support (the
// default destination as CUPS clients find it), the one-copy lock as a QLockFile in the
// user's runtime folder, the work area and pixels per inch from the primary QScreen.
#pragma once

#include <memory>

#include "platform/desktop.h"

class QLockFile;

namespace torvaline {

class QtDesktop final : public Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;
    std::string executableName() override;
    std::vector<std::string> installedPrinters() override;
    std::string defaultPrinter() override;
    bool takeSingleCopyLock(const std::string& name) override;
    PixelRect workArea() override;
    std::optional<TaskbarPlace> taskbar() override;
    int pixelsPerInch() override;

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace torvaline
