// The Load XML picker's model: drives and folders changed (never above the root), the XML
// files listed without regard to case, the path saved, and the choice imported.
#include "exchange/import/forms/load_xml_picker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "exchange/import/forms/application_form.h"
#include "foundation/config/company_config.h"
#include "foundation/config/ini_file.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "platform/ui.h"

namespace torvaline {

namespace {

std::string withBackslash(const std::string& folder) {
    return folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
}

bool lessNoCase(const std::string& a, const std::string& b) { return LCase(a) < LCase(b); }

}  // namespace

LoadXmlPicker::LoadXmlPicker(Engine& engine) : engine_(engine) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::error_code error;
        if (letter == 'C' || std::filesystem::is_directory(engine.paths().driveFolder(letter), error))
            Drives.push_back(letter);
    }
}

void LoadXmlPicker::Load() {
    CompanyConfig& company = engine_.company();
    const std::string saved = company.ReadProductIni("Default Paths", company.TestKeyPrefix + "XML Path");
    ChangeFolder(saved.empty() ? FolderPath : saved);
}

void LoadXmlPicker::ChangeDrive(char letter) { ChangeFolder(std::string(1, UCaseChar(letter)) + ":\\"); }

void LoadXmlPicker::ChangeFolder(const std::string& path) {
    FolderPath = path;
    if (path.size() >= 2 && path[1] == ':') Drive = UCaseChar(path[0]);
    list();
}

void LoadXmlPicker::OpenFolder(const std::string& name) {
    std::string folder = withBackslash(FolderPath);
    if (name != "..") {
        ChangeFolder(folder + name + "\\");
        return;
    }
    // Up one folder, never above the drive's root; a relative folder lies under the home
    // folder, drive C's root.
    folder.pop_back();
    if (folder.size() == 2 && folder[1] == ':') return;
    const std::size_t cut = folder.find_last_of("\\/");
    ChangeFolder(cut == std::string::npos ? std::string("C:\\") : folder.substr(0, cut + 1));
}

void LoadXmlPicker::list() {
    Folders.clear();
    Files.clear();
    SelectedFile = -1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine_.paths().toHost(FolderPath), error)) {
        const std::string name = Utf8ToCp1252(entry.path().filename().string());
        if (entry.is_directory(error))
            Folders.push_back(name);
        else if (entry.is_regular_file(error) && LCase(entry.path().extension().string()) == ".xml")
            Files.push_back(name);
    }
    std::sort(Folders.begin(), Folders.end(), lessNoCase);
    std::sort(Files.begin(), Files.end(), lessNoCase);
}

void LoadXmlPicker::SavePath() {
    // The folder is only remembered for the next pick: the load goes on either way.
    (void)IniFile(engine_.paths().toHost(engine_.company().ProductIniPath))
        .write("Default Paths", "XML Path", withBackslash(FolderPath));
}

std::string LoadXmlPicker::ChosenPath() const {
    return withBackslash(FolderPath) + (SelectedFile >= 0 ? Files[static_cast<std::size_t>(SelectedFile)] : "");
}

void LoadXmlPicker::Ok() {
    const std::string path = ChosenPath();
    ImportApplicationFormXml(engine_, path, Primary);
    Closed = true;
}

void ShowLoadXml(Engine& engine) { engine.ui().showToolWindow("LoadXML", true); }

}  // namespace torvaline
