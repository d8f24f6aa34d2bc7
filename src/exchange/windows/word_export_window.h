// The Export window ("E&xport Document to Word"): the user picks a folder, a file name and a
// file type, and the composed document is laid out once more into the word-processor output
// (exchange/word) and saved in that format; on request it is then opened in the configured
// word processor, or attached to a new e-mail. The model holds what the form shows; the Qt
// form (ui/exchange/exchange_windows.cpp) only shows it and forwards the clicks.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace torvaline {

class Engine;

struct ExportFileType {
    std::string_view text;
    int saveFormat;
};

// The file types in list order; the extension is the four characters after "(*".
inline constexpr std::array<ExportFileType, 7> ExportFileTypes = {{
    {"Word Document(*.doc)", 0},
    {"Rich Text Format(*.rtf)", 6},
    {"Text Only(*.txt)", 2},
    {"Text with Line Breaks(*.txt)", 3},
    {"MSDOS Text Only(*.txt)", 4},
    {"MSDOS Text with Layout(*.txt)", 5},
    {"HTML Document(*.html)", 8},
}};
std::string ExportTypeExtension(std::size_t index);

class ExportWindow final : public ModalWindow {
public:
    explicit ExportWindow(Engine& engine) : engine_(engine) {}

    void Load();
    void FileTypeClick(std::size_t index);
    void ExportButtonClick();
    void CancelButtonClick() { Closed = true; }
    void closeBox() override { CancelButtonClick(); }
    // 1 when the name is refused (after its message), 0 when it is acceptable.
    int CheckFilename(const std::string& name);

    std::string Caption = "Export";
    std::string Folder;  // the stored (Windows-form) folder, or a host path the form chose
    std::string FileName;
    std::size_t FileType = 0;
    bool ViewWord = false;
    bool SendMail = false;
    bool SendMailEnabled = false;
    int ExportProgress = 0;
    // The part of the file name the form selects, and whether it takes the focus.
    int SelectionStart = 0, SelectionLength = 0;
    bool FileNameFocus = false;
    bool Closed = false;

    // The stored path of the export's file.
    std::string TargetPath() const;

private:
    [[nodiscard]] bool targetIsOpen() const;
    void viewInWordProcessor(const std::string& path);
    Engine& engine_;
};

// Shows the Export window modally (the main window's "E&xport Document to Word").
void ShowExportWindow(Engine& engine);

}  // namespace torvaline
