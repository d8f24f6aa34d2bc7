// ZIPFILE: the files are found first (a pattern is matched by FilesMatching, never handed
// to a shell), added by their base names, and the archive is written only when it holds
// something, so a pattern matching nothing leaves no empty archive behind.
#include "exchange/transfer/archive.h"

#include <zip.h>

#include <algorithm>

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_helpers.h"
#include "script/interpreter/script_interpreter.h"

namespace torvaline {

namespace {

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The host files a ZIPFILE argument names, in name order.
std::vector<std::filesystem::path> filesNamed(Engine& engine, const std::string& filestozip) {
    // Either slash ends the folder part, and only the name after it is tested for wildcards.
    // "docs\*.txt" gives the folder "docs\" and the pattern "*.txt".
    const std::size_t cut = filestozip.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? filestozip : filestozip.substr(cut + 1);
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (hasWildcard(name)) {
        const std::string folder = cut == std::string::npos ? std::string() : filestozip.substr(0, cut + 1);
        files = FilesMatching(engine.paths().toHost(folder.empty() ? std::string(".\\") : folder), name);
    } else {
        // Without a wildcard, a folder stands for the files in it and a file for itself. A name
        // that is neither gives an empty list, which `CreateZipfile` reports as "No files to add".
        const std::filesystem::path host = engine.paths().toHost(filestozip);
        if (std::filesystem::is_directory(host, error))
            files = FilesMatching(host, "*");
        else if (std::filesystem::is_regular_file(host, error))
            files.push_back(host);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// An archive that was never written is dropped here, so an early return in `CreateZipfile` leaves
// the disk as it was.
Archive::~Archive() { discard(); }

void Archive::noteError() { lastError_ = archive_ ? zip_strerror(archive_) : "The archive is not open"; }

// Drops an archive still open, then starts an empty one. ZIP_TRUNCATE ignores what an existing
// file holds, but libzip touches the disk only in `write`.
bool Archive::create(const std::filesystem::path& file) {
    discard();
    int code = 0;
    archive_ = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive_) return true;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is stored before `zip_error_fini` frees it.
    lastError_ = zip_error_strerror(&error);
    zip_error_fini(&error);
    return false;
}

bool Archive::addFile(const std::filesystem::path& file, const std::string& entryName) {
    if (!archive_) return noteError(), false;
    // The whole file, from 0 to its end. libzip reads the contents when the archive is closed, so
    // the file must still be there at `write`.
    zip_source_t* source = zip_source_file(archive_, file.c_str(), 0, -1);
    if (!source) return noteError(), false;
    const zip_int64_t index = zip_file_add(archive_, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        return noteError(), false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // Compression and encryption are set on an entry already added. If either fails, the entry
    // remains in the open archive, so the caller must not go on to write it.
    if (!compress_ && zip_set_file_compression(archive_, entry, ZIP_CM_STORE, 0) < 0) return noteError(), false;
    if (!password_.empty() && zip_file_set_encryption(archive_, entry, ZIP_EM_AES_256, password_.c_str()) < 0)
        return noteError(), false;
    return true;
}

long Archive::entryCount() const { return archive_ ? static_cast<long>(zip_get_num_entries(archive_, 0)) : 0; }

bool Archive::write() {
    if (!archive_) return noteError(), false;
    // A successful close frees the handle, so the pointer is cleared to keep `discard` from
    // freeing it twice. After a failed close the handle is still valid: `noteError` reads its
    // message and `discard` releases it later.
    if (zip_close(archive_) == 0) {
        archive_ = nullptr;
        return true;
    }
    noteError();
    return false;
}

void Archive::discard() {
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
}

// An archive that cannot be opened gives an empty list, the same as one without entries.
std::vector<std::string> ArchiveEntryNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
    zip_discard(archive);
    return names;
}

// Returns an empty string on success and otherwise the reason.
std::string TorvZip::CreateZipfile(const std::string& ZipFilename, const std::string& filestozip) {
    std::int16_t& success = engine_.scripts().ScriptSuccessFlag;
    try {
        Archive archive;
        if (!archive.create(engine_.paths().toHostForWriting(ZipFilename))) {
            success = 0;
            return archive.lastError();
        }
        bool added = true;
        // `addFile` comes before `&& added`, so every file is tried even after one has failed, and
        // one failure is enough to prevent the write. The message returned is that of the last
        // failure.
        for (const std::filesystem::path& file : filesNamed(engine_, filestozip))
            added = archive.addFile(file, file.filename().string()) && added;
        success = added ? 1 : 0;
        if (!added) return archive.lastError();
        if (archive.entryCount() < 1) return "No files to add";
        const bool written = archive.write();
        success = written ? 1 : 0;
        return written ? std::string() : archive.lastError();
    } catch (...) {
        return "Error zipping file";
    }
}

}  // namespace torvaline
