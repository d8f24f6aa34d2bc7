// The product INI file read into the company's type, run mode and folders: each folder by the
// mode's rules, with its default, and checked to exist.
#include "foundation/config/company_config.h"

#include <algorithm>
#include <system_error>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_editions.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/direct_message_box.h"
#include "foundation/system/event_log.h"
#include "foundation/system/file_helpers.h"
#include "foundation/system/messages.h"
#include "foundation/system/windows_helpers.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The working folder as a stored path: relative paths lie under it.
std::string inCurrentFolder(const std::string& rest) { return ".\\" + rest; }

std::string withBackslash(std::string folder) {
    if (Right(folder, 1) != "\\") folder += "\\";
    return folder;
}

std::string orDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

struct EditionTitle {
    CodeList editions;
    std::string_view title;
};
// Editions that run under their institution's name instead of the program's.
constexpr std::array<EditionTitle, 1> institutionTitles = {{{"e6", "Northbridge Estate Planning Institute"}}};

// The edition with laptops: it decides server or local mode by the launch line and keeps
// the laptop's folders beside the server's.
constexpr CodeList laptopEditions = "b2";
constexpr std::string_view laptopServerDrive = "W:\\";

struct LaunchForm {
    std::string_view text;
    bool caseBlind;
};
constexpr std::array<LaunchForm, 4> serverLaunchLines = {{
    {"", false},
    {"testing", false},
    {"laptop,online", true},
    {"laptop,online testing", true},
}};
constexpr std::array<LaunchForm, 2> localLaunchLines = {{
    {"laptop,offline", true},
    {"laptop,offline testing", true},
}};

template <std::size_t N>
bool launchIs(const std::array<LaunchForm, N>& forms, const std::string& launchLine) {
    return std::any_of(forms.begin(), forms.end(), [&](const LaunchForm& form) {
        return form.caseBlind ? LCase(launchLine) == form.text : launchLine == form.text;
    });
}

// The PDF writer's output name: edition a5 names it in the product INI file, a7 keeps
// the name it has, every other edition takes the PDF writer printer's own setting.
constexpr CodeList pdfNameFromIniEditions = "a5";
constexpr CodeList keepPdfNameEditions = "a7";
constexpr std::string_view defaultPdfFileName = "Torvaline.pdf";

constexpr CodeList longSubPathEditions = "a3";  // always files folders by year and month

struct SharedIni {
    CodeList editions;
    std::string_view iniEdition;
};
// Editions that share another edition's company INI file when no folder is set.
constexpr std::array<SharedIni, 1> sharedCompanyIni = {{{"b9 c8", "b9"}}};

std::string productIniPathOf(const Session& session) { return inCurrentFolder(session.CompanyCode + "prod.ini"); }

std::string testKeyPrefixOf(const Session& session) { return session.TestMode == "t" ? "Test " : ""; }

}  // namespace

std::string CompanyConfig::ReadProductIni(const std::string& section, const std::string& key) {
    return productIni_.read(engine_.paths().toHost(productIniPathOf(engine_.session())), section, key);
}

std::string CompanyConfig::defaultPath(const std::string& key) {
    return ReadProductIni("Default Paths", TestKeyPrefix + key);
}

bool CompanyConfig::InitialiseCompany(std::span<const std::string> productRows, const std::string& productKeyPrefix) {
    Session& session = engine_.session();
    TestKeyPrefix = testKeyPrefixOf(session);
    ProductIniPath = productIniPathOf(session);

    std::error_code error;
    if (!std::filesystem::is_regular_file(engine_.paths().toHost(ProductIniPath), error)) {
        ShowBoxDirectly(engine_, "File Not Found",
                        "Initialisation file " + ProductIniPath +
                            " not found.\r\n"
                            "Company and Product cannot initialise correctly, contact your System Administrator",
                        48);
        engine_.EndProgram();
        return false;
    }

    readCompanySection();

    for (;;) {
        const FolderCheck pass = folderPass(productRows);
        if (pass.kind == FolderCheck::Complete) break;
        if (pass.kind == FolderCheck::NoServerDrive) {
            showDriveError();
            engine_.EndProgram();
            return false;
        }
        Messages& messages = engine_.messages();
        messages.MessageResult = ButtonNo;  // a box that is not shown never means "edit"
        messages.ShowMessage(
            "Path Error", pass.label + " path " + pass.folder + " not found\r\nDo you wish to edit default Paths?", 36);
        // The window writes the corrections back to the file. A window closed without
        // corrections ends the start as No does: asking again could never end where
        // nobody answers the box.
        if (messages.MessageResult != ButtonYes || !EditDefaultPaths || !EditDefaultPaths()) {
            messages.ShowMessage("Path Error", "Unable to continue...\r\nShutting down", 16);
            engine_.EndProgram();
            return false;
        }
    }

    ReceivedBy = orDefault(ReadProductIni("Received_by", "Received_by"), "your company");
    for (std::size_t i = 0; i < FileIdStores.size(); ++i)
        FileIdStores[i] = ReadProductIni("File IDs", "fileID" + std::to_string(i + 1) + productKeyPrefix);
    return true;
}

void CompanyConfig::readCompanySection() {
    Session& session = engine_.session();
    EditionRulesActive = false;
    if (CodeIsOneOf(session.CompanyCode, UserModeEditions) && ReadProductIni("Company", "User Mode") == "3") {
        session.AccessLevel = "3";
        EditionRulesActive = true;
    }
    const std::string defaultAccess = ReadProductIni("Company", "Default Access");
    if (!defaultAccess.empty()) {
        if (const auto level = CInt(Val(defaultAccess))) session.AccessLevel = std::to_string(*level);
    }
    session.CompanyType = LCase(ReadProductIni("Company", "CompanyType"));
    if (!session.ServiceTitle.empty()) BrowserTitle = session.ServiceTitle;
    for (const EditionTitle& row : institutionTitles)
        if (CodeIsOneOf(session.CompanyCode, row.editions))
            engine_.messages().ApplicationTitle = std::string(row.title);
    PartnerCode = ReadProductIni("Company", "KenrowPartner");
}

CompanyConfig::FolderCheck CompanyConfig::check(const std::string& label, const std::string& folder) {
    if (IsFolderMissing(engine_, folder) == 0) return {};
    return {FolderCheck::Missing, label, folder};
}

CompanyConfig::FolderCheck CompanyConfig::folderPass(std::span<const std::string> productRows) {
    Session& session = engine_.session();
    const std::string dataDefault = inCurrentFolder("data\\");
    session.NewDataPath = withBackslash(orDefault(defaultPath("Data Path"), dataDefault));
    if (FolderCheck c = check("Knowledge Base", session.NewDataPath); c.kind) return c;

    if (!CodeIsOneOf(session.CompanyCode, laptopEditions)) {
        session.CharityPath = withBackslash(orDefault(defaultPath("Charity Path"), dataDefault));
        if (FolderCheck c = check("Charity Files", session.CharityPath); c.kind) return c;
        ApplicationPath = withBackslash(orDefault(defaultPath("Application Path"), inCurrentFolder("")));
        if (FolderCheck c = check("Application Path", ApplicationPath); c.kind) return c;
        session.PdfDirectory = withBackslash(orDefault(defaultPath("PDF Directory"), inCurrentFolder("")));
        if (FolderCheck c = check("PDF Directory", session.PdfDirectory); c.kind) return c;
        readPdfFileName();
        DefaultDevice = orDefault(ReadProductIni("Default Paths", "Default Device"), "Default");
        if (FolderCheck c = standAloneFolders(); c.kind) return c;
    }
    if (FolderCheck c = serverFolders(); c.kind) return c;
    if (FolderCheck c = localFolders(); c.kind) return c;

    FileSubPath = orDefault(ReadProductIni("Default Paths", "Sub Path"), "None");
    if (CodeIsOneOf(session.CompanyCode, longSubPathEditions)) FileSubPath = "YYMM";

    DuplicateDestinationPath = defaultPath("Duplicate Destination Path");
    if (!DuplicateDestinationPath.empty()) {
        DuplicateDestinationPath = withBackslash(DuplicateDestinationPath);
        if (FolderCheck c = check("Duplicate Destination File", DuplicateDestinationPath); c.kind) return c;
    }

    ProductSourcePaths[0] = session.SourcePath;
    ProductDestinationPaths[0] = session.ExplorerPath;
    ProductDatabasePaths[0] = session.DatabasePath;
    ProductPdfDirectories[0] = session.PdfDirectory;
    return productFolders(productRows);
}

void CompanyConfig::readPdfFileName() {
    const Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, keepPdfNameEditions)) return;
    std::string name;
    if (CodeIsOneOf(session.CompanyCode, pdfNameFromIniEditions)) {
        name = orDefault(defaultPath("PDF Filename"), std::string(defaultPdfFileName));
        if (LCase(Right(name, 4)) != ".pdf") name += ".pdf";
    } else {
        name =
            LCase(GetRegistryValue(engine_, "Software\\Adobe\\Acrobat PDFWriter", "PDFFileName", "HKEY_CURRENT_USER"));
    }
    // The writer's setting may end in "*" (a pattern for numbered files): the name is what
    // comes before it.
    const int lastBackslash = InStrRev(name, "\\");
    engine_.session().OutputFolder = Left(name, lastBackslash);
    std::string file = Mid(name, lastBackslash + 1);
    if (Right(file, 1) == "*") file.pop_back();
    engine_.session().OutputFileName = file;
}

CompanyConfig::FolderCheck CompanyConfig::standAloneFolders() {
    if (DefaultDevice != "Default" && DefaultDevice != "Stand Alone") return {};
    Session& session = engine_.session();
    const std::string filesDefault = inCurrentFolder("files\\");
    session.SourcePath = withBackslash(orDefault(defaultPath("Source Path"), filesDefault));
    if (FolderCheck c = check("Source File", session.SourcePath); c.kind) return c;
    session.ExplorerPath = withBackslash(orDefault(defaultPath("Destination Path"), filesDefault));
    if (FolderCheck c = check("Destination File", session.ExplorerPath); c.kind) return c;
    session.DatabasePath = withBackslash(orDefault(defaultPath("Database Path"), filesDefault));
    return check("Database", session.DatabasePath);
}

bool CompanyConfig::serverMode() const {
    const Session& session = engine_.session();
    if (DefaultDevice == "Server") return true;
    return CodeIsOneOf(session.CompanyCode, laptopEditions) && launchIs(serverLaunchLines, session.LaunchLine);
}

bool CompanyConfig::localMode() const {
    const Session& session = engine_.session();
    if (DefaultDevice == "Local") return true;
    return CodeIsOneOf(session.CompanyCode, laptopEditions) && launchIs(localLaunchLines, session.LaunchLine);
}

// Server folders that cannot be reached leave the program working on this machine's own
// folders; the user is not asked, but the log keeps a note of it.
void CompanyConfig::fallBackToLocal(const std::string& reason) {
    DefaultDevice = "Local";
    AppendToLog(engine_, reason + ": working on the local folders");
}

CompanyConfig::FolderCheck CompanyConfig::serverFolders() {
    if (!serverMode()) return {};
    Session& session = engine_.session();
    if (CodeIsOneOf(session.CompanyCode, laptopEditions) &&
        IsFolderMissing(engine_, std::string(laptopServerDrive)) != 0)
        return {FolderCheck::NoServerDrive, {}, std::string(laptopServerDrive)};

    // An empty "Server Files" names no server folder: it never becomes the drive's root,
    // where every client's files would otherwise be written.
    const std::string serverFiles = defaultPath("Server Files");
    if (serverFiles.empty()) {
        fallBackToLocal("No \"" + TestKeyPrefix + "Server Files\" folder is set");
        return {};
    }
    session.SourcePath = withBackslash(serverFiles);
    session.ExplorerPath = session.SourcePath;
    setSessionValue("-SVRPATH", session.SourcePath);
    session.DatabasePath = withBackslash(orDefault(defaultPath("Server Database"), "\\"));
    if (IsFolderMissing(engine_, session.SourcePath) != 0 || IsFolderMissing(engine_, session.DatabasePath) != 0) {
        fallBackToLocal("Server folders " + session.SourcePath + " and " + session.DatabasePath + " cannot be reached");
        return {};
    }
    if (!CodeIsOneOf(session.CompanyCode, laptopEditions)) return {};

    LaptopFilesPath = withBackslash(orDefault(defaultPath("Local Files"), "\\"));
    if (FolderCheck c = check("Source File", LaptopFilesPath); c.kind) return c;
    setSessionValue("-LAPPATH", LaptopFilesPath);
    LaptopDatabasePath = withBackslash(orDefault(defaultPath("Local Database"), inCurrentFolder("files\\")));
    if (FolderCheck c = check("Database", LaptopDatabasePath); c.kind) return c;
    setSessionValue("-LAPDB", LaptopDatabasePath);
    return {};
}

CompanyConfig::FolderCheck CompanyConfig::localFolders() {
    if (!localMode()) return {};
    Session& session = engine_.session();
    session.SourcePath = withBackslash(orDefault(defaultPath("Local Files"), "\\"));
    if (FolderCheck c = check("Source File", session.SourcePath); c.kind) return c;
    session.ExplorerPath = session.SourcePath;
    session.DatabasePath = withBackslash(orDefault(defaultPath("Local Database"), inCurrentFolder("files\\")));
    return check("Database", session.DatabasePath);
}

// Each product may keep its files in folders of its own ("Source Path" followed by the
// product code); a product without them uses the general folders. An empty row of the
// table names no product, so it takes the general folders unchecked.
CompanyConfig::FolderCheck CompanyConfig::productFolders(std::span<const std::string> productRows) {
    for (std::size_t n = 1; n <= ProductRowCount; ++n) {
        const std::string pp = n <= productRows.size() ? Left(productRows[n - 1], 2) : std::string{};
        if (pp.empty()) {
            ProductSourcePaths[n] = ProductSourcePaths[0];
            ProductDestinationPaths[n] = ProductDestinationPaths[0];
            ProductDatabasePaths[n] = ProductDatabasePaths[0];
            ProductPdfDirectories[n] = ProductPdfDirectories[0];
            ProductPsDirectories[n].clear();
            continue;
        }
        struct Kind {
            const char* key;
            const char* label;
            ProductFolders& folders;
        };
        const Kind kinds[] = {
            {"Source Path", "Default Paths", ProductSourcePaths},
            {"Destination Path", "Destination Path", ProductDestinationPaths},
            {"Database Path", "Database Path", ProductDatabasePaths},
        };
        for (const Kind& kind : kinds) {
            const std::string own = defaultPath(kind.key + pp);
            kind.folders[n] = own.empty() ? kind.folders[0] : withBackslash(own);
            if (FolderCheck c = check(kind.label, kind.folders[n]); c.kind) return c;
        }
        const std::string pdf = defaultPath("PDF Directory" + pp);
        ProductPdfDirectories[n] = pdf.empty() ? ProductPdfDirectories[0] : withBackslash(pdf);
        if (!pdf.empty()) {
            if (FolderCheck c = check("PDF Directory", ProductPdfDirectories[n]); c.kind) return c;
        }
        ProductPsDirectories[n] = defaultPath("PS Directory" + pp);
    }
    return {};
}

void CompanyConfig::setSessionValue(const std::string& name, const std::string& value) {
    std::string storeName = name;
    std::string op = value;
    std::string option;
    engine_.store().AccessStore(storeName, op, option);
}

void CompanyConfig::showDriveError() {
    ShowBoxDirectly(engine_, "Drive Error",
                    "No 'W:\\' drive exists!\r\n\r\n"
                    "Please ask the support desk to restore your connection to the W:\\ drive "
                    "before you go on.\r\n\r\n"
                    "In an emergency use 'Laptop Offline' to create the questionnaire. The "
                    "questionnaire will then need to be synchronised by you so that it can be "
                    "moved to the file server.\r\n\r\n"
                    "The system will now terminate",
                    0);
}

std::string CompanyConfig::GetCompanyIniPath() {
    const Session& session = engine_.session();
    const std::string& code = session.CompanyCode;
    const std::string ownName =
        CodeIsOneOf(code, BranchIniEditions) ? code + "comp" + session.UserBranch + ".ini" : code + "comp.ini";
    std::string folder = ReadProductIni("Default Paths", testKeyPrefixOf(session) + "Company INI Path");
    if (!folder.empty()) {
        const std::string file = withBackslash(folder) + ownName;
        std::error_code error;
        if (std::filesystem::is_regular_file(engine_.paths().toHost(file), error)) return file;
        return code + "comp.ini";
    }
    for (const SharedIni& row : sharedCompanyIni)
        if (CodeIsOneOf(code, row.editions)) return std::string(row.iniEdition) + "comp.ini";
    return ownName;
}

}  // namespace torvaline
