// The one message box of the program, the one INI reader and the default printer.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace torvaline {

class Engine;

class Messages {
public:
    explicit Messages(Engine& engine) : engine_(engine) {}

    // Shows a box with the style sum `buttons` and leaves the pressed button in
    // MessageResult. Does nothing while MessagesSilenced is set. In engine-hosted mode
    // the box becomes an "M" engine record, held until a box whose title begins "SCRIPT"
    // sends every held record. In the web service a box whose title begins "SCRIPT" goes to
    // the browser instead (PageMessages): nobody is there to answer it.
    void ShowMessage(const std::string& title, const std::string& prompt, int buttons, const std::string& text = {},
                     const std::string& helpFile = {}, int helpContext = 0);

    // A value of an INI file named by its stored path, at most 1023 characters; "" when
    // the file, section or key is missing.
    std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& file);

    // A fresh outermost script run: the boxes it shows start afresh. While a script runs, a
    // box with only an OK button that it has already shown, word for word, is not shown
    // again: a script looping through an error would otherwise raise it once a pass.
    void BeginScriptRun() { ShownInRun_.clear(); }

    // Seconds spent so far with a box up waiting for the user; the script bound leaves
    // them out.
    double UserWaitSeconds() const { return UserWaitSeconds_; }

    // The default printer: the printers layer's default destination ("" when none is set).
    void ReadDefaultPrinter();

    int MessageResult = 0;
    bool MessagesSilenced = false;
    bool EngineHostMode = false;
    // The answer of the last box is spent: nothing reads it as this one's.
    void ForgetMessageResult() { MessageResult = 0; }
    // No box is shown while silenced; the caller puts the former state back.
    void SilenceMessages(bool silenced) { MessagesSilenced = silenced; }
    // The engine serves a host program (a launch other than the online ones).
    void SetEngineHostMode(bool hosted) { EngineHostMode = hosted; }
    std::string HeldEngineMessages;
    // The script messages the next question page shows, in order.
    std::vector<std::string> PageMessages;
    std::string DefaultPrinterName;
    std::string DefaultPrinterDriver;
    std::string DefaultPrinterPort;

    // The caption of boxes given none, and the application title of the shutdown text.
    std::string ApplicationTitle = "Torvaline";

private:
    Engine& engine_;
    std::set<std::pair<std::string, std::string>> ShownInRun_;
    double UserWaitSeconds_ = 0;
};

}  // namespace torvaline
