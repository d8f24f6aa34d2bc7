// The libzip calls the archives make (archive.cpp), answered here: libzip and the libraries
// under it (OpenSSL's crypto library, bzip2) are loaded on the first archive instead of at
// every program's start. The definitions are hidden, so they serve the engine alone and a
// program that links libzip itself keeps its own calls. Without the library no archive
// opens, and its error says why.
#include <zip.h>

#include "platform/loaded_library.h"

namespace {

struct ZipLibrary {
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&::zip_error_strerror) errorStrerror = nullptr;
    decltype(&::zip_error_fini) errorFini = nullptr;
    decltype(&::zip_source_file) sourceFile = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_set_file_compression) setFileCompression = nullptr;
    decltype(&::zip_file_set_encryption) fileSetEncryption = nullptr;
    decltype(&::zip_get_num_entries) getNumEntries = nullptr;
    decltype(&::zip_get_name) getName = nullptr;
    bool loaded = false;
};

const ZipLibrary& libzip() {
    static const ZipLibrary library = [] {
        ZipLibrary made;
        torvaline::LoadedLibrary loaded("libzip.so.4", false);
        loaded.take(made.open, "zip_open");
        loaded.take(made.close, "zip_close");
        loaded.take(made.discard, "zip_discard");
        loaded.take(made.strerror, "zip_strerror");
        loaded.take(made.errorInitWithCode, "zip_error_init_with_code");
        loaded.take(made.errorStrerror, "zip_error_strerror");
        loaded.take(made.errorFini, "zip_error_fini");
        loaded.take(made.sourceFile, "zip_source_file");
        loaded.take(made.sourceFree, "zip_source_free");
        loaded.take(made.fileAdd, "zip_file_add");
        loaded.take(made.setFileCompression, "zip_set_file_compression");
        loaded.take(made.fileSetEncryption, "zip_file_set_encryption");
        loaded.take(made.getNumEntries, "zip_get_num_entries");
        loaded.take(made.getName, "zip_get_name");
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

constexpr const char* NotLoaded = "The zip library (libzip) cannot be loaded";

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// Without the library nothing opens: every call below that takes an archive or a source was
// given one only by the library.
zip_t* zip_open(const char* path, int flags, int* errorp) {
    if (libzip().loaded) return libzip().open(path, flags, errorp);
    if (errorp) *errorp = ZIP_ER_OPEN;
    return nullptr;
}

int zip_close(zip_t* archive) { return libzip().loaded ? libzip().close(archive) : -1; }

void zip_discard(zip_t* archive) {
    if (libzip().loaded) libzip().discard(archive);
}

const char* zip_strerror(zip_t* archive) { return libzip().loaded ? libzip().strerror(archive) : NotLoaded; }

void zip_error_init_with_code(zip_error_t* error, int code) {
    if (libzip().loaded) return libzip().errorInitWithCode(error, code);
    *error = zip_error_t{code, 0, nullptr};
}

const char* zip_error_strerror(zip_error_t* error) {
    return libzip().loaded ? libzip().errorStrerror(error) : NotLoaded;
}

void zip_error_fini(zip_error_t* error) {
    if (libzip().loaded) libzip().errorFini(error);
}

zip_source_t* zip_source_file(zip_t* archive, const char* file, zip_uint64_t start, zip_int64_t length) {
    return libzip().loaded ? libzip().sourceFile(archive, file, start, length) : nullptr;
}

void zip_source_free(zip_source_t* source) {
    if (libzip().loaded) libzip().sourceFree(source);
}

zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags) {
    return libzip().loaded ? libzip().fileAdd(archive, name, source, flags) : -1;
}

int zip_set_file_compression(zip_t* archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level) {
    return libzip().loaded ? libzip().setFileCompression(archive, index, method, level) : -1;
}

int zip_file_set_encryption(zip_t* archive, zip_uint64_t index, zip_uint16_t method, const char* password) {
    return libzip().loaded ? libzip().fileSetEncryption(archive, index, method, password) : -1;
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    return libzip().loaded ? libzip().getNumEntries(archive, flags) : -1;
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    return libzip().loaded ? libzip().getName(archive, index, flags) : nullptr;
}

}  // extern "C"
#pragma GCC visibility pop
