// INI files with the Windows rules: sections and keys compared without regard to case,
// the first matching section and key win (a later section of the same name is not read),
// blanks and tabs around names and values are dropped, one pair of surrounding double or
// single quotes is removed from a value, and a value is cut to 1023 characters. A missing
// file, section or key reads as "". Lines beginning ";" are comments. A write keeps every
// other line as it stands, and makes the section and the file when they are missing.
//
// INI text is engine text (Windows-1252 bytes); lines end CR LF, and a file read with LF
// alone is read just the same. The path is a host path: callers map stored paths first.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace torvaline {

class IniFile {
public:
    static constexpr std::size_t MaxValueLength = 1023;

    explicit IniFile(std::filesystem::path file);

    // The value, or "" when it is missing. `found` tells them apart where that matters.
    std::string read(const std::string& section, const std::string& key, bool* found = nullptr) const;
    // The keys of a section in file order (the first of each name), or the section names.
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;

    // Sets a key, replacing its line or adding it at the end of its section; a last line
    // without its line end, or ending in a lone CR, is ended with CR LF first. False, with
    // the file unchanged, when it cannot be written or when the text would not read back
    // as written: a line break anywhere, "]" in the section, "=" in the key, or a key that
    // is empty or begins "[" or ";".
    [[nodiscard]] bool write(const std::string& section, const std::string& key, const std::string& value);
    // Takes the key's line out; true also when there was no such key.
    [[nodiscard]] bool removeKey(const std::string& section, const std::string& key);

    [[nodiscard]] bool exists() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// An INI file read often: its values are kept from one read to the next, and the file is
// read and parsed again only when it may have changed since: another file in its place,
// another size, modification or status-change time, or a change less than a second before
// it was read. A value reads exactly as IniFile::read gives it.
class KeptIniFile {
public:
    KeptIniFile();
    ~KeptIniFile();

    std::string read(const std::filesystem::path& file, const std::string& section, const std::string& key);

private:
    struct Kept;
    std::mutex mutex_;
    std::unique_ptr<Kept> kept_;
};

}  // namespace torvaline
