// The two windows that change the working folders: the folder picker `drivepath` (a drive
// box of the path mapper's drives and a folder tree; it edits the value PathKind names)
// and `ProductPath` ("Set Product Path"), which shows every folder at once and writes them
// to [Default Paths] of the product INI file. Both are models: the Qt forms only show them
// and forward the user's actions; tests work them directly.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

namespace torvaline {

class Engine;

class DrivePathWindow final : public ModalWindow {
public:
    // Loads from PathKind and PendingAction ("explorer" when the file explorer opens it).
    explicit DrivePathWindow(Engine& engine);

    std::string caption = "Data Source";
    std::string label = "Select Source Drive and Directory for Documents";
    bool setAsDefaultVisible = true;
    bool documentsCountVisible = true;
    std::vector<char> drives;  // the drive box
    char drive = 'C';
    std::string folder;      // the folder the tree shows (a host path)
    int documentsFound = 0;  // questionnaire files ("*.??1", "*.??2") in the folder

    // The host folder a drive letter stands for.
    std::string driveFolder(char letter) const;
    void changeFolder(const std::string& hostFolder);
    // The drive box changed; a drive that cannot be read shows the file error, and Cancel
    // there takes the box back to the drive it had.
    void changeDrive(char letter);
    void ok();
    void setAsDefault();
    void cancel();
    void closeBox() override { cancel(); }
    bool closed = false;

private:
    std::string& value();
    Engine& engine_;
    bool fromExplorer_ = false;
    char rememberedDrive_ = 'C';
};

class ProductPathWindow final : public ModalWindow {
public:
    explicit ProductPathWindow(Engine& engine);

    // The boxes. Typing in the document, database, knowledge-base and charity boxes
    // changes the folders at once; Cancel puts them back.
    std::string companyIniPath, subPath, serverFiles, serverDatabase, productDocumentPath, productDatabasePath;
    std::string productNote;
    bool serverDevice = false;
    bool databaseRowVisible = true, charityRowVisible = true, subPathVisible = false;
    void typeDocumentPath(const std::string& text);
    void typeDatabasePath(const std::string& text);
    void typeKnowledgeBasePath(const std::string& text);
    void typeCharityPath(const std::string& text);
    std::string documentPath() const;
    std::string databasePath() const;
    std::string knowledgeBasePath() const;
    std::string charityPath() const;

    // A Browse button: the picker for `kind`, then the box of that kind shows its value.
    void browse(const std::string& kind);
    // Checks the folders and writes them; false (the window stays) when one cannot be read.
    [[nodiscard]] bool ok();
    void cancel();
    void closeBox() override { cancel(); }
    // Ctrl with a letter flips a developer switch and says so in a "Note" box.
    void ctrlKey(char letter);

    bool closed = false;
    bool saved = false;

private:
    Engine& engine_;
    std::string keptDataPath_, keptDatabasePath_, keptNewDataPath_, keptCharityPath_;
    int productRow_ = 0;
};

// "Set Product Path", shown modally: true when the user saved the folders with OK.
bool ShowProductPathWindow(Engine& engine);
// The folder picker, shown modally for `kind`; PendingAction tells the outcome.
void ShowDrivePathWindow(Engine& engine, const std::string& kind);

// The row (1 to 20) of the product table whose code is the current product; 0 when none.
int CurrentProductRow(Engine& engine);

}  // namespace torvaline
