// Section files are read whole and split at CR LF; a file is written beside the old one and
// renamed over it, so a failed write never costs the section its charities.
#include "picklists/charity/charity_files.h"

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr std::string_view EntryGap = "      ";
constexpr int RetryCancelExclamation = 5 + 48;
constexpr int ExclamationOk = 48;
constexpr int RetryAnswer = 4;
constexpr int MaxWriteAttempts = 5;
constexpr std::string_view ReaderStems[] = {"char", "chara", "charb", "charc"};

}  // namespace

std::string MakeCharityEntry(const Charity& charity) {
    return charity.name + std::string(EntryGap) + CharityFieldMark + charity.address + std::string(EntryGap) +
           CharityFieldMark + charity.number;
}

Charity SplitCharityEntry(const std::string& entry) {
    const std::size_t first = entry.find(CharityFieldMark);
    if (first == std::string::npos) return {RTrim(entry), {}, {}};
    const std::size_t second = entry.find(CharityFieldMark, first + 1);
    if (second == std::string::npos) return {RTrim(entry.substr(0, first)), RTrim(entry.substr(first + 1)), {}};
    return {RTrim(entry.substr(0, first)), RTrim(entry.substr(first + 1, second - first - 1)),
            RTrim(entry.substr(second + 1))};
}

std::string CharityFileName(Engine& engine, char key) {
    const Session& session = engine.session();
    return session.CharityPath + session.CompanyCode + "Char" + key + ".dat";
}

std::optional<std::filesystem::path> FindCharityFile(Engine& engine, char letter) {
    const Session& session = engine.session();
    for (std::string_view stem : ReaderStems) {
        const std::string name = session.CharityPath + Left(session.CompanyCode, 2) + std::string(stem) + letter + ".dat";
        std::filesystem::path host = engine.paths().toHost(name);
        std::error_code error;
        if (std::filesystem::is_regular_file(host, error)) return host;
    }
    return std::nullopt;
}

std::vector<Charity> ParseCharityRecords(std::string_view content, int limit) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < content.size()) {
        const std::size_t end = content.find("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(at));
            break;
        }
        lines.emplace_back(content.substr(at, end - at));
        at = end + 2;
    }
    std::vector<Charity> records;
    for (std::size_t k = 0; k + 3 <= lines.size(); k += 3) {
        Charity charity{Replace(lines[k], std::string(1, CharityComma), ","),
                        Replace(lines[k + 1], std::string(1, CharityComma), ","),
                        Replace(lines[k + 2], std::string(1, CharityComma), ",")};
        if (charity.name.empty()) continue;
        if (static_cast<int>(records.size()) >= limit) break;
        records.push_back(std::move(charity));
    }
    return records;
}

std::string FormatCharityRecords(const std::vector<std::string>& entries) {
    std::string content;
    for (const std::string& entry : entries) {
        const Charity charity = SplitCharityEntry(Replace(entry, ",", std::string(1, CharityComma)));
        for (const std::string* field : {&charity.name, &charity.address, &charity.number}) content += RTrim(*field) + "\r\n";
    }
    return content;
}

bool WriteCharityFile(Engine& engine, char key, const std::vector<std::string>& entries) {
    const std::string content = FormatCharityRecords(entries);
    Messages& messages = engine.messages();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path file = engine.paths().toHostForWriting(CharityFileName(engine, key));
        if (ReplaceFileAtomically(file, content)) return true;
        if (attempt >= MaxWriteAttempts) {
            messages.ShowMessage("Error", "Error updating charity file", ExclamationOk);
            return false;
        }
        messages.MessageResult = 0;
        messages.ShowMessage("Error", "Error updating charity file", RetryCancelExclamation);
        if (messages.MessageResult != RetryAnswer) return false;
    }
}

std::string CharityTitleFile(Engine& engine) { return engine.session().CompanyCode + "prod.ini"; }

CharityTitles ReadCharityTitles(Engine& engine) {
    CharityTitles titles;
    const std::string file = CharityTitleFile(engine);
    titles.listType = engine.messages().ReadIniValue("Title List", "List Type", file);
    for (char key : CharitySectionKeys) {
        std::string title = engine.messages().ReadIniValue("Title List", std::string(1, key), file);
        if (title.empty()) break;
        titles.sections.push_back(std::move(title));
    }
    return titles;
}

}  // namespace torvaline
