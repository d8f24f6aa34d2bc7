// The window `LoadXML` ("Load XML File"): the will writer picks an application form among
// the XML files of a folder, says whether it is the primary or the secondary client's,
// and imports it into a new interview. The folder is a stored (Windows-style) path that
// the path mapper finds; it starts at the product INI file's [Default Paths] "XML Path"
// ("Test XML Path" in test launch mode), which Save Path writes. The window is not modal:
// the Qt form shows this model and forwards the user's actions; tests work it directly.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

class LoadXmlPicker {
public:
    explicit LoadXmlPicker(Engine& engine);

    std::string Caption = "Load XML File";
    std::string Label = "Select the Application Form required:";

    // The drive list: C and every drive letter whose folder exists.
    std::vector<char> Drives;
    char Drive = 'C';
    // The folder list's path, and its folders and XML files (names, sorted without case).
    std::string FolderPath = "C:\\";
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
    int SelectedFile = -1;  // in Files; -1 none
    bool Primary = true;    // "Primary Client" (else "Secondary Client")
    bool Closed = false;

    // The window's load: the saved folder, or the drive's root.
    void Load();
    void ChangeDrive(char letter);
    void ChangeFolder(const std::string& path);
    // Opens a folder of the list, or ".." for the folder above.
    void OpenFolder(const std::string& name);
    void SelectFile(int index) { SelectedFile = index >= 0 && index < static_cast<int>(Files.size()) ? index : -1; }
    // Writes the folder (with a trailing backslash) as [Default Paths] "XML Path".
    void SavePath();
    // The chosen form's path: the folder, a backslash and the file (none selected: the
    // folder and a backslash).
    std::string ChosenPath() const;
    // Imports the chosen form and closes the window.
    void Ok();
    void Cancel() { Closed = true; }

private:
    void list();
    Engine& engine_;
};

// The menu command's window, shown beside the main window.
void ShowLoadXml(Engine& engine);

}  // namespace torvaline
