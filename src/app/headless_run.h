// The program's headless run on an edition's folder, for machines without a display and for
// checks: the edition report, the sample will interview and the sample client's drafted will,
// written as a PDF file and shown as its pages read.
#pragma once

#include <filesystem>
#include <string>

namespace torvaline {

class Engine;

struct HeadlessRunReport {
    bool ok = false;
    std::string text;           // what the run prints, in UTF-8
    std::filesystem::path pdf;  // the drafted will's PDF file
    int pages = 0;              // its pages; -1 when the file could not be made
};

// Runs the whole headless sample on the engine's home (edition `edition`, or the one its
// folder names when empty), stopping after the first step that fails.
HeadlessRunReport RunHeadlessSample(Engine& engine, const std::string& edition);

}  // namespace torvaline
