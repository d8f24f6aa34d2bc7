// INI files parsed into lines with what each says, read by the Windows rules, and changed by
// splicing the one line a write touches; KeptIniFile reads a file again only once it changed.
#include "foundation/config/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "foundation/system/file_replace.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Windows drops tabs as well as blanks around INI names and values.
std::string_view withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

enum class LineKind { Other, Section, Key };

// One line of the file: where it starts, its text without the line end, and its line end
// ("\r\n", "\n", or nothing on a last line without one), with what the text says.
struct IniLine {
    std::size_t start = 0;
    std::string_view text;
    std::string_view end;
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name
    std::string_view value;  // a key's value as written, blanks dropped

    std::size_t after() const { return start + text.size() + end.size(); }
    // What a line must be given before another can follow it: CR LF for a last line
    // without a line end, LF for one that ends in a lone CR.
    std::string_view missingEnd() const {
        if (end.empty()) return LineEnd;
        return end.back() == '\n' ? std::string_view{} : LineEnd.substr(1);
    }
};

IniLine parseLine(std::string_view content, std::size_t start) {
    IniLine line;
    line.start = start;
    const std::size_t newline = content.find('\n', start);
    const std::size_t stop = newline == std::string_view::npos ? content.size() : newline;
    std::size_t textEnd = stop;
    if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;
    line.text = content.substr(start, textEnd - start);
    line.end = content.substr(textEnd, (newline == std::string_view::npos ? stop : stop + 1) - textEnd);

    const std::string_view text = withoutBlanks(line.text);
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        // A header missing its "]" still opens the section, as Windows reads it.
        const std::size_t close = text.find(']');
        line.kind = LineKind::Section;
        line.name = withoutBlanks(text.substr(1, close == std::string_view::npos ? close : close - 1));
        return line;
    }
    line.kind = LineKind::Key;
    const std::size_t equals = text.find('=');
    line.name = withoutBlanks(text.substr(0, equals));
    if (equals != std::string_view::npos) line.value = withoutBlanks(text.substr(equals + 1));
    return line;
}

std::vector<IniLine> parseLines(std::string_view content) {
    std::vector<IniLine> lines;
    for (std::size_t at = 0; at < content.size(); at = lines.back().after()) lines.push_back(parseLine(content, at));
    return lines;
}

// The lines of the first section of a name: its header and the lines up to the next
// header. Nothing when the file has no such section.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<IniLine>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !EqualsNoCase(lines[i].name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<IniLine>& lines, SectionSpan span, std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (lines[i].kind == LineKind::Key && EqualsNoCase(lines[i].name, key)) return i;
    return std::nullopt;
}

// One pair of matching quotes around a value is not part of it.
std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Names and values that would read back as other lines, or as another name, are refused.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const auto breaksLine = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    const std::string_view name = withoutBlanks(key);
    return !name.empty() && name.front() != '[' && name.front() != ';' && key.find('=') == std::string_view::npos;
}

// The file's bytes, "" for a file that does not exist; nothing for one that exists but
// cannot be read, which must not be overwritten.
std::optional<std::string> contentForChange(const std::filesystem::path& file) {
    std::string content;
    if (ReadWholeFile(file, content)) return content;
    std::error_code error;
    if (std::filesystem::exists(file, error) || error) return std::nullopt;
    return std::string();
}

std::string splice(std::string_view content, std::size_t from, std::size_t to, std::string_view with) {
    std::string out;
    out.reserve(content.size() + with.size());
    out.append(content.substr(0, from));
    out.append(with);
    out.append(content.substr(to));
    return out;
}

}  // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

bool IniFile::exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(file_, error);
}

std::string IniFile::read(const std::string& section, const std::string& key, bool* found) const {
    if (found) *found = false;
    std::string content;
    if (!ReadWholeFile(file_, content)) return {};
    const std::vector<IniLine> lines = parseLines(content);
    const auto span = findSection(lines, section);
    if (!span) return {};
    const auto line = findKey(lines, *span, key);
    if (!line) return {};
    if (found) *found = true;
    return std::string(withoutQuotes(lines[*line].value).substr(0, MaxValueLength));
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> names;
    std::string content;
    if (!ReadWholeFile(file_, content)) return names;
    const std::vector<IniLine> lines = parseLines(content);
    const auto span = findSection(lines, section);
    if (!span) return names;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const IniLine& line = lines[i];
        if (line.kind != LineKind::Key || line.name.empty()) continue;
        if (findKey(lines, {span->header, i}, line.name)) continue;  // a later line of a key already listed
        names.emplace_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    std::string content;
    if (!ReadWholeFile(file_, content)) return names;
    const std::vector<IniLine> lines = parseLines(content);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && findSection(lines, lines[i].name)->header == i)
            names.emplace_back(lines[i].name);
    return names;
}

bool IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    if (!writable(section, key, value)) return false;
    const std::optional<std::string> content = contentForChange(file_);
    if (!content) return false;
    const std::vector<IniLine> lines = parseLines(*content);

    std::string changed;
    if (const auto span = findSection(lines, section)) {
        if (const auto keyLine = findKey(lines, *span, key)) {
            // The key keeps the spelling the file gives it.
            const IniLine& line = lines[*keyLine];
            changed = splice(*content, line.start, line.start + line.text.size(), std::string(line.name) + "=" + value);
        } else {
            // After the section's last key, so comments and blank lines that lead into
            // the next section stay in front of it.
            std::size_t last = span->header;
            for (std::size_t i = span->header + 1; i < span->end; ++i)
                if (lines[i].kind == LineKind::Key) last = i;
            const IniLine& line = lines[last];
            const std::string addition = std::string(line.missingEnd()) + key + "=" + value + std::string(LineEnd);
            changed = splice(*content, line.after(), line.after(), addition);
        }
    } else {
        std::string addition;
        if (!lines.empty()) {
            addition += lines.back().missingEnd();
            if (!withoutBlanks(lines.back().text).empty()) addition += LineEnd;  // a blank line between sections
        }
        addition += "[" + section + "]" + std::string(LineEnd) + key + "=" + value + std::string(LineEnd);
        changed = *content + addition;
    }
    if (changed == *content) return true;
    return ReplaceFileAtomically(file_, changed);
}

bool IniFile::removeKey(const std::string& section, const std::string& key) {
    const std::optional<std::string> content = contentForChange(file_);
    if (!content) return false;
    const std::vector<IniLine> lines = parseLines(*content);
    const auto span = findSection(lines, section);
    if (!span) return true;
    const auto keyLine = findKey(lines, *span, key);
    if (!keyLine) return true;
    const IniLine& line = lines[*keyLine];
    return ReplaceFileAtomically(file_, splice(*content, line.start, line.after(), {}));
}

// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileStamp(const struct stat& status)
        : device(status.st_dev),
          inode(status.st_ino),
          size(status.st_size),
          modified(status.st_mtim),
          changed(status.st_ctim) {}
    bool operator==(const FileStamp& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && size == other.size && same(modified, other.modified) &&
               same(changed, other.changed);
    }
};

// The file as last read: each section's values by upper-case section and key name, the
// first section and key of each name only, as IniFile::read finds them.
struct KeptIniFile::Kept {
    std::filesystem::path file;
    FileStamp stamp;
    // A file changed within a second before it was read may change again within the same
    // tick of the file system's clock, its status unchanged; it is read again each time
    // until it has stood still for longer.
    bool settled = false;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

namespace {

// The bytes of a regular file with the status of the very file read; nothing when it is
// missing, not a regular file or cannot be read.
std::optional<std::string> readWithStatus(const std::filesystem::path& file, struct stat& status) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return content;
}

bool standsStill(const struct stat& status) {
    using namespace std::chrono;
    const auto latest = std::max(seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec),
                                 seconds(status.st_ctim.tv_sec) + nanoseconds(status.st_ctim.tv_nsec));
    return system_clock::now().time_since_epoch() - latest > seconds(1);
}

}  // namespace

KeptIniFile::KeptIniFile() = default;
KeptIniFile::~KeptIniFile() = default;

std::string KeptIniFile::read(const std::filesystem::path& file, const std::string& section, const std::string& key) {
    std::lock_guard lock(mutex_);
    struct stat status {};
    const bool current = kept_ && kept_->settled && kept_->file == file && ::stat(file.c_str(), &status) == 0 &&
                         FileStamp(status) == kept_->stamp;
    if (!current) {
        kept_.reset();
        const std::optional<std::string> content = readWithStatus(file, status);
        if (!content) return {};
        auto kept = std::make_unique<Kept>(Kept{file, FileStamp(status), standsStill(status), {}});
        std::unordered_map<std::string, std::string>* values = nullptr;
        for (const IniLine& line : parseLines(*content)) {
            if (line.kind == LineKind::Section) {
                // A later section of a name already seen is not read.
                const auto [at, added] = kept->sections.try_emplace(UCase(line.name));
                values = added ? &at->second : nullptr;
            } else if (line.kind == LineKind::Key && values) {
                values->try_emplace(UCase(line.name), withoutQuotes(line.value).substr(0, IniFile::MaxValueLength));
            }
        }
        kept_ = std::move(kept);
    }
    const auto values = kept_->sections.find(UCase(section));
    if (values == kept_->sections.end()) return {};
    const auto value = values->second.find(UCase(key));
    return value == values->second.end() ? std::string() : value->second;
}

}  // namespace torvaline
