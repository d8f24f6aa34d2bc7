// The script section's records read by line, and a script's body found by its six-character ID.
#include "script/commands/records/script_records.h"

#include <algorithm>

#include "foundation/text/text.h"

namespace torvaline {

std::string ScriptSectionName(const std::string& companyCode, const std::string& productCode) {
    return companyCode + "Action." + productCode + "s";
}

std::string ReadMemberLine(std::string_view member, std::size_t& position) {
    const std::size_t end = member.find('\r', position);
    std::string line(member.substr(position, end == std::string_view::npos ? member.npos : end - position));
    position = end == std::string_view::npos ? member.size() : std::min(member.size(), end + 2);
    if (line.starts_with('"')) line.erase(0, 1);
    if (line.ends_with('"')) line.pop_back();
    return line;
}

std::optional<std::string> FindScriptBody(std::string_view member, const std::string& scriptId) {
    std::size_t position = 0;
    while (position < member.size()) {
        const std::string id = RTrim(Left(ReadMemberLine(member, position), 6));
        std::string body = ReadMemberLine(member, position);
        if (id != scriptId) continue;
        // Bodies written with empty statements between separators run as if the
        // separators stood once.
        while (body.find("><><") != std::string::npos) body = Replace(body, "><><", "><");
        return body;
    }
    return std::nullopt;
}

}  // namespace torvaline
