// The link started from the settings and launch line, the exchange id checked, and exchange
// files kept inside their folders once links are resolved.
#include "exchange/crm/crm_link.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"

namespace torvaline {

bool StartCrmLink(Engine& engine, const std::string& launchLine) {
    CrmLink& link = engine.crmLink();
    // Trimmed and lowercased first, so " YES " links the installation, while "1", "true" or an
    // empty setting does not.
    link.CrmLinkedMode = LCase(Trim(engine.company().ReadProductIni("Company", "CRM Linked"))) == "yes";
    // An unlinked start clears LaunchId, so no earlier id lingers.
    link.LaunchId = link.CrmLinkedMode ? Trim(launchLine) : std::string();
    return link.CrmLinkedMode;
}

bool IsSafeExchangeId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    // Slashes, backslashes and colons fail this test, so an id such as "a..b" stays one plain
    // name. The cast matters: isalnum is undefined for negative char values.
    return std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
    });
}

std::string ExchangeFolder(Engine& engine) { return engine.session().ExplorerPath; }

std::filesystem::path ExchangeFolderHost(Engine& engine) { return engine.paths().toHost(ExchangeFolder(engine)); }

std::filesystem::path ExchangeFile(Engine& engine, const std::string& name) {
    return FindEntryNoCase(ExchangeFolderHost(engine), name);
}

namespace {

// The path as the file system resolves it: links followed as far as the path exists.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components, not characters: for folder "/data/crm" and path
    // "/data/crm2/a" the mismatch falls at "crm" against "crm2", and the answer is false.
    const auto [end, unused] = std::ranges::mismatch(folder, path);
    (void)unused;
    // A folder ending in a separator has an empty last component, which must not count as a
    // difference. A path equal to the folder also counts as inside.
    for (auto rest = end; rest != folder.end(); ++rest)
        if (!rest->empty()) return false;
    return true;
}

}  // namespace

bool LiesInsideFolders(Engine& engine, const std::string& storedPath,
                       std::initializer_list<std::string> storedFolders) {
    if (storedPath.empty()) return false;
    // Path and folder go through the same resolving; otherwise a link in just one of them would
    // make their components differ.
    const std::filesystem::path path = resolved(engine.paths().toHost(storedPath));
    // Empty folders are skipped because a path without components would count every file as inside
    // it.
    for (const std::string& folder : storedFolders)
        if (!folder.empty() && inside(path, resolved(engine.paths().toHost(folder)))) return true;
    return false;
}

}  // namespace torvaline
