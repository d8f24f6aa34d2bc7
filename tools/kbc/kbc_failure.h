// Why kbc refuses a source, and where.
#pragma once

#include <string>

namespace torvaline::kbc {

struct KbcFailure {
    std::string file;  // the source file (or folder, or output file) at fault
    int line = 0;      // its line, from 1; 0 when the fault is not on one line
    std::string text;

    // "file:line: text", or "file: text" when no line applies: the form editors and build
    // logs recognise.
    std::string message() const { return file + (line > 0 ? ":" + std::to_string(line) : std::string{}) + ": " + text; }
};

}  // namespace torvaline::kbc
