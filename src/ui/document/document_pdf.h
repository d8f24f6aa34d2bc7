// The laid-out document written as a PDF file on the PDF writer's canvas, page by page, for
// the program's runs with or without a display.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;

// Lays the document table out and paints its pages into `file`; the number of pages
// written, or -1 when the file could not be made. When nothing has started Qt, it is
// started for the painting (offscreen without a display) and ended after it.
int WriteDocumentPdf(Engine& engine, const std::filesystem::path& file, const std::string& title);

}  // namespace torvaline
