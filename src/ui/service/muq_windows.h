// The browser-hosted shell's windows over Qt WebEngine and the model of
// webservice/shell/desktop_shell.h: "fMUQ1" with its toolbar, question and scroll-bar pages
// and the "Ugly Button", and the borderless pop-up "fMUQ2". A page's "msgobject" click
// reaches the shell through a forwarder object published on the page's web channel; the
// question page's forwarder is connected again after each page is written, and the page's
// own requests (addresses of the service) are taken by the shell instead of being loaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

class QPushButton;
class QWebChannel;
class QWebEngineView;

namespace torvaline {

class DesktopShell;
class Engine;

// The forwarder `cMUQForward`: the page calls MUQMethod with the value of its "msgobject";
// once Set_Destination armed it, the value goes to the destination.
class MuqForward final : public QObject {
    Q_OBJECT

public:
    explicit MuqForward(QObject* parent = nullptr) : QObject(parent) {}
    void Set_Destination(std::function<void(const std::string& value)> destination) {
        destination_ = std::move(destination);
        armed_ = true;
    }
    bool armed() const { return armed_; }
    Q_INVOKABLE void MUQMethod(const QString& value);

private:
    std::function<void(const std::string&)> destination_;
    bool armed_ = false;
};

class MuqPopupWindow final : public QWidget {
    Q_OBJECT

public:
    MuqPopupWindow(DesktopShell& shell, QWidget* parent);
    // Shows the model's pop-up page at its place; it grows to its height in seven steps.
    void showPage();
    QWebEngineView* view() const { return view_; }

private:
    DesktopShell& shell_;
    QWebEngineView* view_;
    MuqForward* forward_;
    QTimer grow_;
    int targetHeight_ = 0;
};

class MuqShellWindow final : public QWidget {
    Q_OBJECT

public:
    MuqShellWindow(DesktopShell& shell, QWidget* parent = nullptr);

    QWebEngineView* toolbar() const { return toolbar_; }
    QWebEngineView* question() const { return question_; }
    QWebEngineView* scrollBar() const { return scrollBar_; }
    QPushButton* uglyButton() const { return ugly_; }
    MuqPopupWindow* popup() const { return popup_; }
    MuqForward* questionForward() const { return questionForward_; }
    // Sends a request to the dispatcher and writes the page it returns into the question
    // area.
    void processQuestionnaireMessage(const std::string& message);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void processToolbarMessage(const std::string& message);
    void processScrollbarMessage(const std::string& value);
    // A click, a focus change: the toolbar's menu closes.
    void closeMenus();
    // Sets an element's value in the page and clicks it.
    static void clickElement(QWebEngineView* view, const QString& id, const QString& value);
    void setUpScrollBar();

    DesktopShell& shell_;
    QWebEngineView* toolbar_;
    QWebEngineView* question_;
    QWebEngineView* scrollBar_;
    QPushButton* ugly_;
    MuqForward* questionForward_;
    MuqForward* scrollForward_;
    MuqForward* toolbarForward_;
    MuqPopupWindow* popup_;
};

// The shell window's form for the tool window "fMUQ1" of the windowing layer, over the
// engine's shell; its menu choices run the main window's commands through `runCommand`.
void RegisterBrowserShellWindow(Engine& engine, std::function<bool(const std::string& control)> runCommand);

}  // namespace torvaline
