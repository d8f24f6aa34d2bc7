// The laid-out document written as a PDF file on the PDF file canvas, page by page, for the
// program's runs with or without a display. It needs no Qt.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;

// Lays the document table out and paints its pages into `file`; the number of pages
// written, or -1 when the file could not be made. With `pagesText` the pages' text as laid
// out, line by line (see LaidOutText).
int WriteDocumentPdf(Engine& engine, const std::filesystem::path& file, const std::string& title,
                     std::string* pagesText = nullptr);

}  // namespace torvaline
