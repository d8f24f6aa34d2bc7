// The registry file read whole and replaced whole: key lines, typed value lines, the escaping
// of names, and the look-ups, writes and erasures done on its lines.
#include "platform/data/registry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::array<std::string_view, 4> kRoots = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                    "HKEY_USERS"};

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Bytes a name must not hold as they stand: "=" ends the name, and "[" or ";" at the start
// of a line would make it a key or a comment.
constexpr std::string_view kNameSpecials = "=[;";

std::optional<std::string_view> canonicalRoot(std::string_view name) {
    for (std::string_view root : kRoots)
        if (EqualsNoCase(root, name)) return root;
    return std::nullopt;
}

std::string escape(std::string_view text, std::string_view specials) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%' || specials.find(c) != std::string_view::npos) {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

struct KeyLine {
    std::string root;
    std::string path;
};

// "[ROOT\key\path]", or "[ROOT]" for a value held by the root itself.
std::optional<KeyLine> parseKeyLine(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    const std::string_view inner = line.substr(1, line.size() - 2);
    const auto split = inner.find('\\');
    if (split == std::string_view::npos) return KeyLine{std::string(inner), {}};
    return KeyLine{std::string(inner.substr(0, split)), PercentDecode(inner.substr(split + 1))};
}

struct ValueLine {
    std::string name;
    std::string_view stored;  // "s:text", "d:number" or another form
};

std::optional<ValueLine> parseValueLine(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return ValueLine{PercentDecode(line.substr(0, equals)), line.substr(equals + 1)};
}

// A "d:" number: signed, or unsigned as Windows keeps a DWORD, read as the signed 32 bits.
std::optional<std::int32_t> parseNumber(std::string_view digits) {
    std::int64_t number = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

RegistryLookup decodeValue(std::string_view stored) {
    if (stored.size() >= 2 && stored[1] == ':') {
        const char type = stored[0];
        if (type == 's' || type == 'S') return {RegistryStatus::Found, PercentDecode(stored.substr(2))};
        if (type == 'd' || type == 'D')
            if (const auto number = parseNumber(stored.substr(2))) return {RegistryStatus::Found, *number};
    }
    return {RegistryStatus::OtherType, {}};
}

std::string encodeValue(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "s:" + escape(*text, {});
    return "d:" + std::to_string(std::get<std::int32_t>(value));
}

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Where a key and value stand in the file. Sections of the same key (a hand-edited file
// may repeat one) are read as one key; the first line naming the value counts.
struct Place {
    bool keyFound = false;
    std::optional<std::size_t> valueLine;
    std::size_t insertAt = 0;  // after the last value line of the key's first section
};

Place locate(const std::vector<std::string>& lines, std::string_view root, std::string_view keyPath,
             std::string_view valueName) {
    Place place;
    bool inKey = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.front() == ';') continue;
        if (const auto key = parseKeyLine(line)) {
            inKey = EqualsNoCase(key->root, root) && EqualsNoCase(key->path, keyPath);
            inFirstSection = inKey && !place.keyFound;
            if (inFirstSection) place.insertAt = i + 1;
            place.keyFound = place.keyFound || inKey;
            continue;
        }
        if (!inKey) continue;
        const auto value = parseValueLine(line);
        if (!value) continue;
        if (inFirstSection) place.insertAt = i + 1;
        if (!place.valueLine && EqualsNoCase(value->name, valueName)) place.valueLine = i;
    }
    return place;
}

// Reads the file's lines; a missing file has none. False when it exists but cannot be read
// (a folder in its place included).
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::error_code failure;
    const auto status = std::filesystem::status(file, failure);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (failure || status.type() != std::filesystem::file_type::regular) return false;
    std::string content;
    if (!ReadWholeFile(file, content)) return false;
    lines = splitLines(content);
    return true;
}

// The lines of every section of a key: its key line up to the next key line.
struct Section {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last line
};

std::vector<Section> sectionsOf(const std::vector<std::string>& lines, std::string_view root,
                                std::string_view keyPath) {
    std::vector<Section> sections;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto key = parseKeyLine(lines[i]);
        if (!key) continue;
        if (!sections.empty() && sections.back().end == 0) sections.back().end = i;
        if (EqualsNoCase(key->root, root) && EqualsNoCase(key->path, keyPath)) sections.push_back({i, 0});
    }
    if (!sections.empty() && sections.back().end == 0) sections.back().end = lines.size();
    return sections;
}

// The first name of `path` below `parent` ("B" of "A\B\C" below "A"); nothing when the
// path does not lie below it.
std::optional<std::string_view> childBelow(std::string_view path, std::string_view parent) {
    if (!parent.empty()) {
        if (path.size() <= parent.size() + 1 || path[parent.size()] != '\\' ||
            !EqualsNoCase(path.substr(0, parent.size()), parent))
            return std::nullopt;
        path.remove_prefix(parent.size() + 1);
    }
    if (path.empty()) return std::nullopt;
    return path.substr(0, path.find('\\'));
}

std::string keyLineOf(std::string_view root, std::string_view keyPath) {
    return "[" + std::string(root) + (keyPath.empty() ? "" : "\\" + escape(keyPath, {})) + "]";
}

int dataSize(std::string_view stored) {
    const RegistryLookup value = decodeValue(stored);
    if (value.status != RegistryStatus::Found) return static_cast<int>(stored.size());
    if (const auto* text = std::get_if<std::string>(&value.value)) return static_cast<int>(text->size());
    return 4;
}

// The name a key's write time is kept under.
std::string timesName(std::string_view root, std::string_view keyPath) {
    return escape(std::string(root) + "\\" + std::string(keyPath), kNameSpecials);
}

}  // namespace

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {}

RegistryLookup Registry::lookup(const std::string& root, const std::string& keyPath,
                                const std::string& valueName) const {
    const auto rootName = canonicalRoot(root);
    if (!rootName) return {RegistryStatus::NoSuchRoot, {}};
    std::vector<std::string> lines;
    if (!readLines(file_, lines)) return {RegistryStatus::Unreadable, {}};
    const Place place = locate(lines, *rootName, keyPath, valueName);
    if (!place.keyFound) return {RegistryStatus::NoSuchKey, {}};
    if (!place.valueLine) return {RegistryStatus::NoSuchValue, {}};
    return decodeValue(parseValueLine(lines[*place.valueLine])->stored);
}

std::optional<RegistryValue> Registry::read(const std::string& root, const std::string& keyPath,
                                            const std::string& valueName) const {
    RegistryLookup found = lookup(root, keyPath, valueName);
    if (found.status != RegistryStatus::Found) return std::nullopt;
    return std::move(found.value);
}

bool Registry::write(const std::string& root, const std::string& keyPath, const std::string& valueName,
                     const RegistryValue& value) {
    const auto rootName = canonicalRoot(root);
    if (!rootName) return false;
    std::vector<std::string> lines;
    if (!readLines(file_, lines)) return false;

    const std::string valueLine = escape(valueName, kNameSpecials) + "=" + encodeValue(value);
    const Place place = locate(lines, *rootName, keyPath, valueName);
    if (place.valueLine) {
        lines[*place.valueLine] = valueLine;
    } else if (place.keyFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.insertAt), valueLine);
    } else {
        const std::string path = keyPath.empty() ? "" : "\\" + escape(keyPath, {});
        lines.push_back("[" + std::string(*rootName) + path + "]");
        lines.push_back(valueLine);
    }

    if (!replaceLines(lines)) return false;
    noteWritten(*rootName, keyPath);
    return true;
}

bool Registry::keyExists(const std::string& root, const std::string& keyPath) const {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    if (!rootName || !readLines(file_, lines)) return false;
    return keyPath.empty() || !sectionsOf(lines, *rootName, keyPath).empty();
}

bool Registry::createKey(const std::string& root, const std::string& keyPath) {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    if (!rootName || !readLines(file_, lines)) return false;
    bool added = false;
    for (std::size_t end = 0; end != std::string::npos && !keyPath.empty();) {
        end = keyPath.find('\\', end + 1);
        const std::string path = keyPath.substr(0, end);
        if (!sectionsOf(lines, *rootName, path).empty()) continue;
        lines.push_back(keyLineOf(*rootName, path));
        added = true;
    }
    if (!added) return true;
    if (!replaceLines(lines)) return false;
    noteWritten(*rootName, keyPath);
    return true;
}

bool Registry::eraseValue(const std::string& root, const std::string& keyPath, const std::string& valueName) {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    if (!rootName || !readLines(file_, lines)) return false;
    const Place place = locate(lines, *rootName, keyPath, valueName);
    if (!place.valueLine) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*place.valueLine));
    if (!replaceLines(lines)) return false;
    noteWritten(*rootName, keyPath);
    return true;
}

bool Registry::eraseKey(const std::string& root, const std::string& keyPath) {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    if (keyPath.empty() || !rootName || !readLines(file_, lines)) return false;
    const std::vector<Section> sections = sectionsOf(lines, *rootName, keyPath);
    if (sections.empty() || !subKeys(root, keyPath).empty()) return false;
    for (auto section = sections.rbegin(); section != sections.rend(); ++section)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(section->begin),
                    lines.begin() + static_cast<std::ptrdiff_t>(section->end));
    if (!replaceLines(lines)) return false;
    forgetWritten(*rootName, keyPath);
    return true;
}

std::vector<std::string> Registry::subKeys(const std::string& root, const std::string& keyPath) const {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    std::vector<std::string> names;
    if (!rootName || !readLines(file_, lines)) return names;
    for (const std::string& line : lines) {
        const auto key = parseKeyLine(line);
        if (!key || !EqualsNoCase(key->root, *rootName)) continue;
        const auto child = childBelow(key->path, keyPath);
        if (!child) continue;
        const bool known = std::any_of(names.begin(), names.end(),
                                       [&](const std::string& name) { return EqualsNoCase(name, *child); });
        if (!known) names.emplace_back(*child);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return LCase(a) < LCase(b); });
    return names;
}

std::optional<Registry::KeyInfo> Registry::keyInfo(const std::string& root, const std::string& keyPath) const {
    const auto rootName = canonicalRoot(root);
    std::vector<std::string> lines;
    if (!rootName || !readLines(file_, lines)) return std::nullopt;
    const std::vector<Section> sections = sectionsOf(lines, *rootName, keyPath);
    if (!keyPath.empty() && sections.empty()) return std::nullopt;
    KeyInfo info;
    for (const std::string& name : subKeys(root, keyPath)) {
        ++info.subKeys;
        info.longestSubKeyName = std::max(info.longestSubKeyName, static_cast<int>(name.size()));
    }
    std::vector<std::string> seen;
    for (const Section& section : sections)
        for (std::size_t i = section.begin + 1; i < section.end; ++i) {
            if (lines[i].empty() || lines[i].front() == ';') continue;
            const auto value = parseValueLine(lines[i]);
            if (!value) continue;
            if (std::any_of(seen.begin(), seen.end(),
                            [&](const std::string& n) { return EqualsNoCase(n, value->name); }))
                continue;
            seen.push_back(value->name);
            ++info.values;
            info.longestValueName = std::max(info.longestValueName, static_cast<int>(value->name.size()));
            info.longestValueData = std::max(info.longestValueData, dataSize(value->stored));
        }
    std::vector<std::string> times;
    if (readLines(timesFile(), times)) {
        const std::string name = timesName(*rootName, keyPath);
        for (const std::string& line : times) {
            const auto entry = parseValueLine(line);
            if (!entry || !EqualsNoCase(escape(entry->name, kNameSpecials), name)) continue;
            std::int64_t seconds = 0;
            const auto [end, failure] =
                std::from_chars(entry->stored.data(), entry->stored.data() + entry->stored.size(), seconds);
            if (failure == std::errc() && end == entry->stored.data() + entry->stored.size()) info.written = seconds;
        }
    }
    return info;
}

bool Registry::replaceLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    std::error_code ignored;  // a folder that cannot be made shows in the write
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    return ReplaceFileAtomically(file_, content);
}

std::filesystem::path Registry::timesFile() const { return file_.string() + ".times"; }

// The write times are a courtesy: a times file that cannot be written leaves the values
// written.
void Registry::noteWritten(std::string_view root, const std::string& keyPath) {
    std::vector<std::string> times;
    if (!readLines(timesFile(), times)) return;
    const std::string name = timesName(root, keyPath);
    const std::string line = name + "=" + std::to_string(static_cast<std::int64_t>(std::time(nullptr)));
    bool replaced = false;
    for (std::string& entry : times) {
        const auto value = parseValueLine(entry);
        if (!value || !EqualsNoCase(escape(value->name, kNameSpecials), name)) continue;
        entry = line;
        replaced = true;
    }
    if (!replaced) times.push_back(line);
    std::string content;
    for (const std::string& entry : times) content += entry + "\n";
    (void)ReplaceFileAtomically(timesFile(), content);
}

void Registry::forgetWritten(std::string_view root, const std::string& keyPath) {
    std::vector<std::string> times;
    if (!readLines(timesFile(), times)) return;
    const std::string name = timesName(root, keyPath);
    std::string content;
    for (const std::string& entry : times) {
        const auto value = parseValueLine(entry);
        if (value && EqualsNoCase(escape(value->name, kNameSpecials), name)) continue;
        content += entry + "\n";
    }
    (void)ReplaceFileAtomically(timesFile(), content);
}

}  // namespace torvaline
