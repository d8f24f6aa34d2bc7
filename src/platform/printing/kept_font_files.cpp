// The kept font files: a text file of tab-separated lines, the folders the files were found
// among with their stamps, then the files by family and style. Written whole into a file
// beside it and put in its place, so a run reading it meanwhile reads the old list or the new.
#include "platform/printing/kept_font_files.h"

#include "foundation/system/file_replace.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace torvaline {

namespace {

// Compared whole with a list's first line: a list that starts with anything else is read as empty,
// so a change to the line format needs a change here too, or old lists would be read by the new
// rules.
constexpr const char* header = "torvaline font files 1";

// Empty fields are kept and a line of n tabs gives n + 1 fields, so fields[0] exists even for an
// empty line; "font", family, an empty style, "0" and a path still count five.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        fields.push_back(line.substr(at, tab - at));
    fields.push_back(line.substr(at));
    return fields;
}

// A field the file can hold: no tab or line break in it.
bool storable(const std::string& field) { return field.find_first_of("\t\r\n") == std::string::npos; }

template <typename Number>
bool numberOf(const std::string& text, Number& number) {
    std::istringstream in(text);
    in >> number;
    // The whole field must be the number: "12" passes, "12x" and an empty field do not.
    return !in.fail() && in.eof();
}

}  // namespace

FontFolderStamp FontFolderStamp::Of(const std::filesystem::path& folder) {
    FontFolderStamp stamp;
    stamp.folder = folder;
    // stat follows links, so a linked folder is stamped by its target. Whatever makes it fail, and
    // a path that is no folder, counts as missing with zero inode and times, which equals the
    // stamp read back from a "missing" line.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return stamp;
    stamp.exists = true;
    stamp.inode = status.st_ino;
    stamp.seconds = status.st_mtim.tv_sec;
    stamp.nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

// All or nothing: one line that does not parse, or one folder whose stamp differs now, empties
// both the folders and the files.
KeptFontFiles::KeptFontFiles(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string line;
    if (!std::getline(in, line) || line != header) return;
    bool holds = true;
    while (holds && std::getline(in, line)) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields[0] == "missing" && fields.size() == 2) {
            FontFolderStamp stamp;
            stamp.folder = fields[1];
            folders_.push_back(stamp);
        } else if (fields[0] == "folder" && fields.size() == 5) {
            FontFolderStamp stamp;
            stamp.folder = fields[1];
            stamp.exists = true;
            holds = numberOf(fields[2], stamp.inode) && numberOf(fields[3], stamp.seconds) &&
                    numberOf(fields[4], stamp.nanoseconds);
            folders_.push_back(stamp);
        } else if (fields[0] == "font" && fields.size() == 5) {
            KeptFontFile kept{fields[4], 0, fields[1], fields[2]};
            holds = numberOf(fields[3], kept.index);
            files_[{kept.family, kept.style}] = kept;
        } else {
            holds = false;
        }
    }
    for (const FontFolderStamp& stamp : folders_) holds = holds && FontFolderStamp::Of(stamp.folder) == stamp;
    // A list naming no folders has nothing to be checked against, so it is not believed either.
    if (holds && !folders_.empty()) return;
    folders_.clear();
    files_.clear();
}

std::optional<KeptFontFile> KeptFontFiles::find(const std::string& family, const std::string& style) const {
    const auto found = files_.find({family, style});
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

void KeptFontFiles::keep(const std::vector<FontFolderStamp>& folders, const KeptFontFile& found) {
    // The comparison includes the order: the same folders stamped in another order also drop the
    // files kept so far.
    if (folders != folders_) {
        folders_ = folders;
        files_.clear();
    }
    files_[{found.family, found.style}] = found;
    write();
}

void KeptFontFiles::write() const {
    if (file_.empty()) return;
    std::string text = std::string(header) + "\n";
    for (const FontFolderStamp& stamp : folders_) {
        // Without this folder's line a later change in it would go unnoticed, so nothing is
        // written at all; a font that cannot be stored is merely left out below, and costs only a
        // new lookup.
        if (!storable(stamp.folder.string())) return;
        if (!stamp.exists)
            text += "missing\t" + stamp.folder.string() + "\n";
        else
            text += "folder\t" + stamp.folder.string() + "\t" + std::to_string(stamp.inode) + "\t" +
                    std::to_string(stamp.seconds) + "\t" + std::to_string(stamp.nanoseconds) + "\n";
    }
    for (const auto& [key, kept] : files_) {
        if (!storable(kept.family) || !storable(kept.style) || !storable(kept.file.string())) continue;
        // The path goes last, as the constructor reads it from fields[4], though it is the first
        // member of KeptFontFile.
        text += "font\t" + kept.family + "\t" + kept.style + "\t" + std::to_string(kept.index) + "\t" +
                kept.file.string() + "\n";
    }
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // A list not written is looked for again by the next run; nothing else depends on it.
    (void)ReplaceFileAtomically(file_, text, nullptr, FileAccess::Kept, FileFlush::Unsynced);
}

// A relative value counts as unset: "cache" in XDG_CACHE_HOME with HOME "/home/u" gives
// "/home/u/.cache/torvaline/font-files". With the empty path, KeptFontFiles reads and writes no
// file and keeps its finds in memory only.
std::filesystem::path KeptFontFilesPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::filesystem::path(cache) / "torvaline" / "font-files";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "torvaline" / "font-files";
    return {};
}

}  // namespace torvaline
