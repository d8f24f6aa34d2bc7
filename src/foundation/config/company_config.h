// The company and its folders, from the edition's product INI file (the edition code
// followed by "prod.ini", in the working folder): the access level before logon, the
// company type, the run mode (stand-alone, server, local, laptop) and every folder the
// program works in, checked to exist before the program goes on.
//
// Session values set here: AccessLevel, CompanyType, NewDataPath, CharityPath,
// PdfDirectory, OutputFolder, OutputFileName, SourcePath, ExplorerPath, DatabasePath.
// Folders are stored paths ending in a backslash.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "foundation/config/ini_file.h"

namespace torvaline {

class Engine;

class CompanyConfig {
public:
    static constexpr int ProductRowCount = 20;
    // Entry 0 the general folder, entries 1 to 20 the folders of product-table rows 1 to 20.
    using ProductFolders = std::array<std::string, ProductRowCount + 1>;

    explicit CompanyConfig(Engine& engine) : engine_(engine) {}

    // The firm texts that editions c3 and b8 compare the first answer with for their cover
    // names.
    std::array<std::string, 3> CoverFirms;

    // Reads the company settings and the folders and checks the folders. `productRows` are
    // rows 1 to 20 of the loaded product table (their first two characters are the codes)
    // and `productKeyPrefix` the prefix of the product's [File IDs] keys. A missing folder
    // asks "Path Error" whether to edit the paths; false when the program must end (the
    // file is missing or the user chose not to go on), after asking the engine to end.
    [[nodiscard]] bool InitialiseCompany(std::span<const std::string> productRows, const std::string& productKeyPrefix);
    // The "Set Product Path" window that the "Path Error" question offers: true when the
    // user saved corrected folders. The engine sets it to ShowProductPathWindow; while
    // unset the folders cannot be edited and the start ends as after No.
    std::function<bool()> EditDefaultPaths;

    // The stored path of the company INI file: the "Company INI Path" folder of the product
    // INI file, else the working folder.
    std::string GetCompanyIniPath();

    // A value of the product INI file ("" when missing). The file is read once and again
    // only when it has changed.
    std::string ReadProductIni(const std::string& section, const std::string& key);

    std::string ProductIniPath;
    std::string TestKeyPrefix;        // "Test " in test mode, before most [Default Paths] keys
    bool EditionRulesActive = false;  // editions b1 and d2 with "User Mode" 3
    std::string PartnerCode;
    std::string ApplicationPath;
    std::string DefaultDevice;  // "Default", "Stand Alone", "Server" or "Local"
    std::string LaptopFilesPath;
    std::string LaptopDatabasePath;
    std::string FileSubPath;               // "None", "YYMM", ...
    std::string DuplicateDestinationPath;  // "" when files are not copied
    ProductFolders ProductSourcePaths;
    ProductFolders ProductDestinationPaths;
    ProductFolders ProductDatabasePaths;
    ProductFolders ProductPdfDirectories;
    ProductFolders ProductPsDirectories;  // as read, never checked; entry 0 unused
    std::string ReceivedBy;
    std::array<std::string, 4> FileIdStores;  // [File IDs] "fileID1" to "fileID4"
    std::string BrowserTitle;

private:
    // The outcome of a folder pass: all there, the first missing folder (with the label
    // the user is told), or no server drive (edition b2), which ends the program.
    struct FolderCheck {
        enum Kind { Complete, Missing, NoServerDrive } kind = Complete;
        std::string label;
        std::string folder;
    };

    void readCompanySection();
    FolderCheck folderPass(std::span<const std::string> productRows);
    FolderCheck standAloneFolders();
    FolderCheck serverFolders();
    FolderCheck localFolders();
    FolderCheck productFolders(std::span<const std::string> productRows);
    void readPdfFileName();
    [[nodiscard]] bool serverMode() const;
    bool localMode() const;
    void fallBackToLocal(const std::string& reason);
    FolderCheck check(const std::string& label, const std::string& folder);
    std::string defaultPath(const std::string& key);
    void setSessionValue(const std::string& name, const std::string& value);
    void showDriveError();

    Engine& engine_;
    KeptIniFile productIni_;
};

}  // namespace torvaline
