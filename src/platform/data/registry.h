// The registry: a per-user file of keys and values in place of the Windows registry.
//
// The file holds lines "[ROOT\key\path]" followed by "name=s:text" or "name=d:number"
// lines, the number a signed or unsigned 32-bit decimal. Roots, key paths and value names
// are compared without regard to case, as Windows does. A line starting with ";" is a
// comment. In names and texts, "%" and two hexadecimal digits stand for a byte that would
// break the line form (control characters such as CR and LF, "%" itself, and in names
// "=", "[" and ";"), so any text survives a write and a read. A key exists when it has a
// line of its own.
//
// The time each key was last changed is kept beside the file, in the same folder with
// ".times" appended to its name: lines "ROOT\key\path=seconds since 1970, UTC". The
// main file keeps its form for hand editing and for older readers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace torvaline {

using RegistryValue = std::variant<std::string, std::int32_t>;

enum class RegistryStatus {
    Found,
    NoSuchRoot,  // not one of the four root names
    NoSuchKey,
    NoSuchValue,
    OtherType,   // the value is held in a form other than "s:" text or a "d:" number
    Unreadable,  // the file exists but cannot be read
};

struct RegistryLookup {
    RegistryStatus status = RegistryStatus::NoSuchKey;
    RegistryValue value;  // set when status is Found
};

class Registry {
public:
    // `file` need not exist yet; its folder is made on the first write.
    explicit Registry(std::filesystem::path file);

    // The value and how the look-up went.
    RegistryLookup lookup(const std::string& root, const std::string& keyPath, const std::string& valueName) const;
    // Nothing when the root is not one of HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
    // HKEY_LOCAL_MACHINE or HKEY_USERS, or when the key or value is missing.
    [[nodiscard]] std::optional<RegistryValue> read(const std::string& root, const std::string& keyPath,
                                                    const std::string& valueName) const;
    // Sets the value, making the key when it is missing and keeping every other line of
    // the file; the file is replaced whole, so a failed write leaves the old one. False
    // for an unknown root or when the file cannot be read or written.
    [[nodiscard]] bool write(const std::string& root, const std::string& keyPath, const std::string& valueName,
                             const RegistryValue& value);

    // Whether the key has a line of its own.
    [[nodiscard]] bool keyExists(const std::string& root, const std::string& keyPath) const;
    // Makes the key, and each key above it that is missing, as Windows does; true when it
    // exists afterwards.
    [[nodiscard]] bool createKey(const std::string& root, const std::string& keyPath);
    // Removes one value; false when the key or value is missing or the file cannot be
    // written.
    [[nodiscard]] bool eraseValue(const std::string& root, const std::string& keyPath, const std::string& valueName);
    // Removes a key with its values; false when it is missing, has sub-keys (as Windows NT
    // refuses them) or is a root itself.
    [[nodiscard]] bool eraseKey(const std::string& root, const std::string& keyPath);
    // The names of the key's direct sub-keys, in caseless order; each keeps the case of the
    // line that names it first.
    std::vector<std::string> subKeys(const std::string& root, const std::string& keyPath) const;

    struct KeyInfo {
        int subKeys = 0;
        int longestSubKeyName = 0;
        int values = 0;
        int longestValueName = 0;
        int longestValueData = 0;             // text bytes; 4 for a number
        std::optional<std::int64_t> written;  // seconds since 1970, UTC; none when never recorded
    };
    // Nothing when the root or key is unknown or the file cannot be read.
    [[nodiscard]] std::optional<KeyInfo> keyInfo(const std::string& root, const std::string& keyPath) const;

    const std::filesystem::path& file() const { return file_; }

private:
    [[nodiscard]] bool replaceLines(const std::vector<std::string>& lines);
    void noteWritten(std::string_view root, const std::string& keyPath);
    void forgetWritten(std::string_view root, const std::string& keyPath);
    std::filesystem::path timesFile() const;

    std::filesystem::path file_;
};

}  // namespace torvaline
