// The file detail lists as CR LF lines of name=value: a line found by its name at a line
// start, read, walked in order and set in place.
#include "foundation/config/file_details.h"

#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::string_view lineEnd = "\r\n";

// Where `key` (a name and "=") begins a line of the list, or 0.
int lineStartOf(std::string_view list, std::string_view key) {
    for (int at = InStr(list, key); at != 0; at = InStr(list, key, at + 1)) {
        if (at == 1 || (at >= 3 && list.substr(static_cast<std::size_t>(at - 3), 2) == lineEnd)) return at;
    }
    return 0;
}

// The end of the line whose text starts at `start`: the position of its CR LF, or one
// past the end of a list whose last line has none.
int lineEndFrom(std::string_view list, int start) {
    const int end = InStr(list, lineEnd, start);
    return end != 0 ? end : static_cast<int>(list.size()) + 1;
}

std::string lookUp(std::string_view list, std::string_view name, bool atLineStart) {
    if (list == NoFileDetails) return {};
    const std::string key = std::string(name) + "=";
    const int at = atLineStart ? lineStartOf(list, key) : InStr(list, key);
    if (at == 0) return {};
    const int start = at + static_cast<int>(key.size());
    return RTrim(Mid(list, start, lineEndFrom(list, start) - start));
}

// Line breaks inside a value become the documents' new-line code, so that a value stays
// on its own line whoever reads the list.
std::string flattenLineBreaks(std::string_view value) {
    std::string flat = Replace(value, lineEnd, " && ");
    flat = Replace(flat, "\r", " && ");
    return Replace(flat, "\n", " && ");
}

}  // namespace

std::string FileDetailLists::GetFileDetail(std::string_view name) const { return lookUp(FileDetails, name, true); }

std::string FileDetailLists::GetLiveDataFileDetail(std::string_view name) const {
    return lookUp(LiveDataFileDetails, name, true);
}

std::string FileDetailLists::GetNextFileDetail(std::string_view name) const {
    return lookUp(NextFileDetails, name, false);
}

void FileDetailLists::SetFileDetail(std::string_view name, std::string_view value) {
    std::string key = RTrim(name);
    // A detail name is one line's start: a name holding a line break would make lines.
    if (key.find_first_of("\r\n") != std::string::npos) return;
    if (key.empty() || key.back() != '=') key += '=';
    if (FileDetails == NoFileDetails) FileDetails.clear();

    const std::string flat = flattenLineBreaks(value);
    if (const int at = lineStartOf(FileDetails, key); at != 0) {
        const int start = at + static_cast<int>(key.size());
        const int end = lineEndFrom(FileDetails, start);
        FileDetails.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start), flat);
        return;
    }
    // A list read from a file may lack its last line end; the new line must not join it.
    if (!FileDetails.empty() && !FileDetails.ends_with(lineEnd)) FileDetails += lineEnd;
    FileDetails += key + flat + std::string(lineEnd);
}

}  // namespace torvaline
