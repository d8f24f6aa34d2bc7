// MakeEditionReport: the edition's settings files and each data file's members described.
#include "app/edition_report.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/config/system_options.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/text/codepage.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

constexpr std::size_t DirectorySize = 1000;
constexpr std::size_t EntrySize = 20;

std::string findEdition(const std::filesystem::path& home) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home, error)) {
        const std::string name = LCase(entry.path().filename().string());
        if (name.size() == 10 && name.substr(2) == "prod.ini") found.push_back(name.substr(0, 2));
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string{} : found.front();
}

void describeDataFile(const std::filesystem::path& file, std::string& out) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes) || bytes.size() < DirectorySize) {
        out += "  " + file.filename().string() + ": not a data file\n";
        return;
    }
    out += "  " + file.filename().string() + "\n";
    for (std::size_t entry = 0; entry < DirectorySize / EntrySize; ++entry) {
        const std::string_view cell(bytes.data() + entry * EntrySize, EntrySize);
        const std::string name = RTrim(cell.substr(0, 8));
        if (name.empty() || name[0] == '\0') continue;
        const auto offset = static_cast<std::size_t>(DecodeNumber3(cell.substr(12, 3)));
        const auto length = static_cast<std::size_t>(DecodeNumber3(cell.substr(15, 3)));
        const bool inside = offset + length <= bytes.size();
        out += "    " + Cp1252ToUtf8(name) + "  " + std::to_string(length) + " bytes" +
               (inside ? "" : "  (past the end of the file)") + "\n";
    }
}

}  // namespace

EditionReport MakeEditionReport(Engine& engine, const std::string& requested) {
    EditionReport report;
    const std::filesystem::path& home = engine.paths().homeFolder();
    const std::string edition = requested.empty() ? findEdition(home) : LCase(requested);
    if (edition.empty()) {
        report.text = "No edition settings (a file such as zzprod.ini) in " + home.string() + "\n";
        return report;
    }
    Session& session = engine.session();
    session.CompanyCode = edition;
    if (session.ProductCode.empty()) session.ProductCode = "wq";

    // The start-up steps the engine can run so far: the product table, then the company
    // set-up and the system options.
    ProductCatalogue& catalogue = engine.catalogue();
    catalogue.LoadProductTable();
    CompanyConfig& company = engine.company();
    if (!company.InitialiseCompany(catalogue.Rows(), catalogue.GetProductKeyPrefix())) {
        report.text = "The edition's settings could not be read:\n";
        for (const MessageBoxRequest& box :
             engine.headlessUi() ? engine.headlessUi()->shown : std::vector<MessageBoxRequest>{})
            report.text += "  " + Cp1252ToUtf8(box.title) + ": " + Cp1252ToUtf8(box.prompt) + "\n";
        return report;
    }
    engine.systemOptions().Set_System_Options();

    const std::string companyName = company.ReadProductIni("Company", "Company Name");
    report.text += "Edition " + edition + ": " + Cp1252ToUtf8(companyName) + "\n";
    report.text += "Products:\n";
    for (int row = 1; row <= ProductCatalogue::RowCount; ++row) {
        if (catalogue.ProductRows[static_cast<std::size_t>(row)].empty()) continue;
        report.text += "  " + Cp1252ToUtf8(catalogue.ProductRows[static_cast<std::size_t>(row)]) + "  " +
                       Cp1252ToUtf8(catalogue.ProductTitles[static_cast<std::size_t>(row)]) + "\n";
    }
    const std::string dataPath = session.NewDataPath;
    report.text += "Knowledge-base data folder: " + Cp1252ToUtf8(dataPath) + "\n";
    report.text += "Interview files folder: " + Cp1252ToUtf8(session.SourcePath) + "\n";

    const std::filesystem::path dataFolder = engine.paths().toHost(dataPath);
    std::vector<std::filesystem::path> dataFiles;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (EqualsNoCase(Left(name, 6), edition + "DATA")) dataFiles.push_back(entry.path());
    }
    std::sort(dataFiles.begin(), dataFiles.end());
    if (dataFiles.empty()) {
        report.text += "No knowledge-base data files found.\n";
        return report;
    }
    report.text += "Knowledge-base data files:\n";
    for (const auto& file : dataFiles) describeDataFile(file, report.text);
    report.ok = true;
    return report;
}

}  // namespace torvaline
