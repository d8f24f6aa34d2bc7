// The font files found for a family and style, kept between runs in a file of the user's
// cache folder, beside fontconfig's own caches. Finding a file reads the caches of every
// font folder (some twenty files and as many folders looked into), more than the rest of a
// short run's font work; the kept list answers the same question from one small file.
//
// The list holds while the folders it was found among stand as they were: each folder that
// existed has the same modification time and inode (a font added, removed or renamed in it
// changes its time; a folder added under it changes its parent's), and each standard folder
// that was missing is missing still. Otherwise it is ignored and made anew.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvaline {

// A folder as a lookup found it: missing, or its inode and modification time.
struct FontFolderStamp {
    std::filesystem::path folder;
    bool exists = false;
    ino_t inode = 0;
    std::time_t seconds = 0;
    long nanoseconds = 0;

    // The folder as it stands now.
    static FontFolderStamp Of(const std::filesystem::path& folder);
    bool operator==(const FontFolderStamp&) const = default;
};

// A font file: its path, the face's index in it, the family and style it was found by.
struct KeptFontFile {
    std::filesystem::path file;
    int index = 0;
    std::string family;
    std::string style;
};

class KeptFontFiles {
public:
    // The list kept in `file` when it still holds; an empty list otherwise.
    explicit KeptFontFiles(std::filesystem::path file);

    std::optional<KeptFontFile> find(const std::string& family, const std::string& style) const;
    // Keeps a file found among the folders stamped (the lookup's, each stamped before it
    // was read) and writes the list. A list of other folders is dropped first.
    void keep(const std::vector<FontFolderStamp>& folders, const KeptFontFile& found);

private:
    void write() const;

    std::filesystem::path file_;
    std::vector<FontFolderStamp> folders_;
    std::map<std::pair<std::string, std::string>, KeptFontFile> files_;
};

// This user's kept list: "torvaline/font-files" in XDG_CACHE_HOME, else in ~/.cache; empty
// when neither is set.
std::filesystem::path KeptFontFilesPath();

}  // namespace torvaline
