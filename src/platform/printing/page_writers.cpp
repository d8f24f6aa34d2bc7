// The engine's own page writers: each PDF or sheet opened is a recording canvas of a
// 600-dpi device, kept with its file name so that tests read the pages back.
#include "platform/printing/page_writers.h"

namespace torvaline {

std::unique_ptr<Canvas> RecordingPageWriters::openPdf(const std::filesystem::path& file, const std::string& title) {
    if (refuse) return nullptr;
    // A printer of 600 dots per inch, as the PDF canvas reports itself.
    auto canvas = std::make_unique<RecordingCanvas>(fonts_, CanvasDevice{"PDF", 11400, 16550, 2.4, 2.4});
    canvas->keepCalls = std::make_shared<std::vector<CanvasCall>>();
    opened.push_back({file, title, canvas.get(), canvas->keepCalls});
    return canvas;
}

std::unique_ptr<Canvas> RecordingPageWriters::openPdfSheet(const std::filesystem::path& file, double widthTwips,
                                                           double heightTwips) {
    if (refuse) return nullptr;
    auto canvas = std::make_unique<RecordingCanvas>(fonts_, CanvasDevice{"PDF", widthTwips, heightTwips, 2.4, 2.4});
    canvas->keepCalls = std::make_shared<std::vector<CanvasCall>>();
    opened.push_back({file, "sheet", canvas.get(), canvas->keepCalls});
    return canvas;
}

}  // namespace torvaline
