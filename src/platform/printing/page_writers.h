// What opens a PDF document for the print run: the PDF writer's file and the spool file of a
// paper job. The desktop program and the Qt tests use the PDF canvas (ui/platform); the
// engine's own form records the pages, writing nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing/recording_canvas.h"

namespace torvaline {

class PageWriters {
public:
    virtual ~PageWriters() = default;
    // A canvas writing `file` when its document ends; null when the file cannot be made.
    virtual std::unique_ptr<Canvas> openPdf(const std::filesystem::path& file, const std::string& title) = 0;
    // A canvas whose pages are sheets of the given size, the whole sheet its surface (the
    // overlay pages of a PDF form); null when the file cannot be made.
    virtual std::unique_ptr<Canvas> openPdfSheet(const std::filesystem::path& /*file*/, double /*widthTwips*/,
                                                 double /*heightTwips*/) {
        return nullptr;
    }
};

class RecordingPageWriters final : public PageWriters {
public:
    explicit RecordingPageWriters(FontMetrics& fonts) : fonts_(fonts) {}
    std::unique_ptr<Canvas> openPdf(const std::filesystem::path& file, const std::string& title) override;
    std::unique_ptr<Canvas> openPdfSheet(const std::filesystem::path& file, double widthTwips,
                                         double heightTwips) override;

    struct Opened {
        std::filesystem::path file;
        std::string title;
        RecordingCanvas* canvas = nullptr;               // alive while the run keeps it
        std::shared_ptr<std::vector<CanvasCall>> calls;  // the canvas's calls once it is gone
    };
    std::vector<Opened> opened;
    bool refuse = false;  // every open fails

private:
    FontMetrics& fonts_;
};

}  // namespace torvaline
