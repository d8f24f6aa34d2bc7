// The browser-hosted shell's windows over Qt WebEngine and the model of
// webservice/shell/desktop_shell.h: "fMUQ1" with its toolbar, question and scroll-bar pages
// and the "Ugly Button", the borderless pop-up "fMUQ2" for the menus, and the modal overview
// window "fMUQ2" of the locator. A page's "msgobject" click reaches the shell through a
// forwarder object published on the page's web channel. The question page's forwarder is
// disconnected while a page is written and connected again once the new page's channel is
// up, so that a click reaches the dispatcher once and only for the page shown; the page's
// own requests (addresses of the service) are taken by the shell instead of being loaded.
#pragma once

#include <QDialog>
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
class OverviewWindow;

// The forwarder `cMUQForward`: the page calls MUQMethod with the value of its "msgobject";
// once Set_Destination armed it, the value goes to the destination. The page's channel
// client calls pageConnected with the number of the page it belongs to when it is up.
class MuqForward final : public QObject {
    Q_OBJECT

public:
    explicit MuqForward(QObject* parent = nullptr) : QObject(parent) {}
    void Set_Destination(std::function<void(const std::string& value)> destination) {
        destination_ = std::move(destination);
        armed_ = true;
    }
    void disarm() { armed_ = false; }
    bool armed() const { return armed_; }
    Q_INVOKABLE void MUQMethod(const QString& value);
    Q_INVOKABLE void pageConnected(int page) { emit connected(page); }

Q_SIGNALS:
    void connected(int page);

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
    // The page shown has its forwarder connected.
    bool pageReady() const;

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
    // area; its forwarder is connected when the page's channel is up.
    void processQuestionnaireMessage(const std::string& message);
    // How many pages have been written into the question area.
    int questionPagesWritten() const { return questionPagesWritten_; }
    // The latest page of each area has its forwarder connected (the question page's armed).
    bool questionPageReady() const;
    bool toolbarReady() const;
    bool scrollBarReady() const;

Q_SIGNALS:
    // The question page written last can be answered.
    void questionPageConnected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void processToolbarMessage(const std::string& message);
    void processScrollbarMessage(const std::string& value);
    void writeQuestionPage(const std::string& page);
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
    int questionPagesWritten_ = 0;
};

// The overview window of the locator: the model's page in a web view at its place, in a
// fixed dialog frame; the page's answers go to the model, and the dialog closes when the
// model is closed.
class MuqOverviewDialog final : public QDialog {
    Q_OBJECT

public:
    MuqOverviewDialog(Engine& engine, OverviewWindow& window, QWidget* parent = nullptr);
    QWebEngineView* view() const { return view_; }
    bool pageReady() const;

private:
    QWebEngineView* view_;
    MuqForward* forward_;
};

// Shows the overview window modally; closed by its frame, the model answers as its close
// box does.
void ShowOverviewForm(Engine& engine, OverviewWindow& window, QWidget* parent);

// The shell window's form for the tool window "fMUQ1" of the windowing layer, over the
// engine's shell, and the overview window's form "fMUQ2"; the shell's menu choices run the
// main window's commands through `runCommand`.
void RegisterBrowserShellWindow(Engine& engine, std::function<bool(const std::string& control)> runCommand);

}  // namespace torvaline
