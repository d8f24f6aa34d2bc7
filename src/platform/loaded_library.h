// A system library loaded when it is first needed rather than at the program's start, and
// the calls taken from it: a program that never uses it does not pay for loading it and
// the libraries under it.
#pragma once

#include <dlfcn.h>

#include <type_traits>

#include "platform/sealed_build.h"

namespace torvaline {

class LoadedLibrary {
public:
    // The library by its file name ("libcups.so.2"), its symbols kept to itself. A sealed
    // build loads none of those that reach outside the program (libcurl, libcups and the
    // ODBC driver manager send mail, transfer files, print and connect to databases); a
    // library that only computes (`outward` false) it loads as every build does.
    explicit LoadedLibrary(const char* file, bool outward = true)
        : handle_(SealedBuild && outward ? nullptr : ::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Sets `call` to the library's function of that name (null when it has none).
    template <typename Call>
    void take(Call& call, const char* name) {
        static_assert(std::is_pointer_v<Call>);
        call = handle_ ? reinterpret_cast<Call>(::dlsym(handle_, name)) : nullptr;
        complete_ = complete_ && call != nullptr;
    }
    // True when the library loaded and every call taken was found.
    [[nodiscard]] bool complete() const { return handle_ != nullptr && complete_; }

private:
    void* handle_;  // never closed: the calls taken stay valid for the program's life
    bool complete_ = true;
};

}  // namespace torvaline
