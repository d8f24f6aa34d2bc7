// A section file is written beside the old one and renamed over it, so a failed write never
// costs the section its charities.
#include "picklists/charity/charity_files.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Windows message-box numbering: 5 gives the Retry and Cancel buttons, 48 the exclamation icon,
// and an answer of 4 means Retry.
constexpr int RetryCancelExclamation = 5 + 48;
constexpr int ExclamationOk = 48;
constexpr int RetryAnswer = 4;
constexpr int MaxWriteAttempts = 5;
// Tried in this order, and the first file that exists wins even when a later stem has one too.
constexpr std::string_view ReaderStems[] = {"char", "chara", "charb", "charc"};

}  // namespace

std::string CharityFileName(Engine& engine, char key) {
    const Session& session = engine.session();
    return session.CharityPath + session.CompanyCode + "Char" + key + ".dat";
}

std::optional<std::filesystem::path> FindCharityFile(Engine& engine, char letter) {
    const Session& session = engine.session();
    for (std::string_view stem : ReaderStems) {
        // For edition "a6" and letter B the names tried are a6charB.dat, a6charaB.dat,
        // a6charbB.dat and a6charcB.dat.
        const std::string name =
            session.CharityPath + Left(session.CompanyCode, 2) + std::string(stem) + letter + ".dat";
        std::filesystem::path host = engine.paths().toHost(name);
        std::error_code error;
        // The error_code overload does not throw, so a path that cannot be examined counts as
        // absent and the next stem is tried.
        if (std::filesystem::is_regular_file(host, error)) return host;
    }
    return std::nullopt;
}

bool WriteCharityFile(Engine& engine, char key, const std::vector<std::string>& entries) {
    const std::string content = FormatCharityRecords(entries);
    Messages& messages = engine.messages();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path file = engine.paths().toHostForWriting(CharityFileName(engine, key));
        if (ReplaceFileAtomically(file, content)) return true;
        // Failures one to four offer Retry; the fifth shows only OK and ends the loop.
        if (attempt >= MaxWriteAttempts) {
            messages.ShowMessage("Error", "Error updating charity file", ExclamationOk);
            return false;
        }
        // Cleared first, so that a Retry left from an earlier message cannot pass for the answer
        // to this one.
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
        // Stopping at the gap keeps index i of sections matched to CharitySectionKeys[i]; skipping
        // it would shift the later titles onto wrong keys.
        if (title.empty()) break;
        titles.sections.push_back(std::move(title));
    }
    return titles;
}

}  // namespace torvaline
