// The print run's PDF documents on the PDF file canvas: the PDF writer's file and the spool
// of a paper job.
#pragma once

#include "platform/printing/page_writers.h"

namespace torvaline {

class PdfPageWriters final : public PageWriters {
public:
    explicit PdfPageWriters(FontMetrics& fonts) : fonts_(fonts) {}
    std::unique_ptr<Canvas> openPdf(const std::filesystem::path& file, const std::string& title) override;
    std::unique_ptr<Canvas> openPdfSheet(const std::filesystem::path& file, double widthTwips,
                                         double heightTwips) override;

private:
    FontMetrics& fonts_;
};

}  // namespace torvaline
