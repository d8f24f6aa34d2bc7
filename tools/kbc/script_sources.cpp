#include "kbc/script_sources.h"

#include <vector>

#include "foundation/text/codepage.h"
#include "kbc/source_fields.h"

namespace torvaline::kbc {

namespace {

// The longest script ID: the lookup compares the first six characters of an ID line.
constexpr std::size_t MaxIdLength = 6;
constexpr std::string_view ScriptKeyword = "SCRIPT ";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct Script {
    std::string id;
    std::vector<std::string_view> statements;
};

// Why a line cannot be packed, or nothing; a script begun on the line is added to `scripts`.
std::optional<std::string> readLine(std::string_view line, std::vector<Script>& scripts) {
    if (line.find('\r') != std::string_view::npos) return "a CR inside a line would be read as a line end";
    if (trimmed(line).empty() || line.front() == '#') return std::nullopt;
    if (isBlank(line.front())) {
        if (scripts.empty()) return "a statement before the first SCRIPT line";
        const std::string_view statement = trimmed(line);
        if (statement.find("><") != std::string_view::npos)
            return "a statement holding \"><\" would be read as two statements";
        scripts.back().statements.push_back(statement);
        return std::nullopt;
    }
    if (!line.starts_with(ScriptKeyword))
        return "a line that is neither \"SCRIPT\" and an ID nor an indented statement";
    const std::string_view id = trimmed(line.substr(ScriptKeyword.size()));
    if (id.empty()) return "a SCRIPT line without an ID";
    if (id.size() > MaxIdLength) return "the script ID \"" + std::string(id) + "\" is longer than 6 characters";
    scripts.push_back({std::string(id), {}});
    return std::nullopt;
}

}  // namespace

std::optional<KbcFailure> PackScriptSource(std::string_view source, const std::string& file, std::string& bytes) {
    bytes.clear();
    std::vector<Script> scripts;
    int number = 0;
    for (const std::string_view line : SourceLines(source)) {
        ++number;
        if (auto fault = readLine(line, scripts)) return KbcFailure{file, number, *fault};
    }
    for (const Script& script : scripts) {
        std::string body;
        for (const std::string_view statement : script.statements) {
            if (!body.empty()) body += "><";
            body += statement;
        }
        bytes += Utf8ToCp1252(script.id) + "\r\n\"" + Utf8ToCp1252(body) + "\"\r\n";
    }
    return std::nullopt;
}

}  // namespace torvaline::kbc
