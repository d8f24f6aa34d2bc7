// A module of the engine's own (a shared library built beside it, such as the PDF forms'
// qpdf module or the HTTP front), loaded from the folder of the engine library on its first
// use, so that a program that never needs it does not load it and the libraries under it
// at its start. A loaded module stays loaded for the program's life: the objects it made
// are freed by its code.
#pragma once

#include <string>

namespace torvaline {

// The address of the function `entry` of module `file` ("libtorvaline_qpdf.so"); null,
// with the reason in `error` (naming the module as `what`), when it cannot be loaded or
// has no such function.
void* EngineModuleEntry(const char* file, const char* entry, const std::string& what, std::string& error);

}  // namespace torvaline
