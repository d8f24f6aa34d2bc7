// The desktop form of the windowing layer, over Qt Widgets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/ui.h"

class QMessageBox;

namespace torvaline {

class QtUi final : public Ui {
public:
    // Registers the forms of the engine's modal windows.
    explicit QtUi(QWidget* mainWindow = nullptr);
    // The window the dialogs and message boxes stand over, made once the engine is: closing
    // a dialog gives the keyboard back to it.
    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    int messageBox(const MessageBoxRequest& request) override;
    void setMousePointer(int pointer) override;
    void serveEvents() override;
    // Runs the Qt form registered for the window's name; a name with no form is closed as
    // by its close box.
    void showModalWindow(const std::string& name, ModalWindow& window) override;
    // QFileDialog, its filter made from the "description |pattern|" pairs.
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void beep() override;
    // Creates the registered tool window over the main window when shown, deletes it when
    // hidden.
    void showToolWindow(const std::string& name, bool visible) override;
    // One help window (a QTextBrowser) for every page shown.
    void showHelpPage(const std::string& path) override;
    void enterWhatsThisMode() override;

    // A form shows the model modally over `parent` and returns when it is closed.
    using WindowForm = std::function<void(ModalWindow& window, QWidget* parent)>;
    static void registerWindow(const std::string& name, WindowForm form);
    using ToolWindowForm = std::function<QWidget*(QWidget* parent)>;
    static void registerToolWindow(const std::string& name, ToolWindowForm form);
    // The Qt filter of a "description |pattern|" list ("Will (*.wq1);;...").
    static std::string qtFilterOf(const std::string& filter);

    // The box messageBox shows, built but not run, so that it can be looked at.
    static std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent);

private:
    void giveBackKeyboard();
    QWidget* mainWindow_;
    bool busyPointer_ = false;
    std::map<std::string, QPointer<QWidget>> toolWindows_;
    QPointer<QWidget> helpWindow_;
};

}  // namespace torvaline
