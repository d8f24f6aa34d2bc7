// The main window `form1`: a multiple-document window over its headless model (app/form1.h
// and the engine's command table). It shows the menu bar with its captions and shortcuts,
// the toolbar panel with its two-state ribbons where the model placed them, the Activity
// list, the "Current" panel, the status band and the child windows as frameless
// subwindows; every click and resize goes to the model, and the window then shows the
// model again. The splash window `WQSPLASH` covers the start.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <QMainWindow>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QAction;

namespace torvaline {

class DocumentViewWindow;
class Engine;
struct Ribbon;
class Form1;
class PaperWindow;
class PdfFormWindow;

class DragTagWindow;
class HowToWindow;
class ScriptInfoWindow;
class SignatureCapture;
class SignatureForm;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Form1& model, Engine& engine);
    // The views not yet given to a child window are the window's own to delete.
    ~MainWindow() override;
    // Takes caption, geometry (twips) and back colour from the model and shows the window.
    void showFromModel();
    // Shows the model's menus, ribbons, lists, panels and child windows again.
    void refresh();
    QMdiArea* area() const { return area_; }
    QWidget* toolbarPanel() const { return powerPanel_; }
    QWidget* statusPanel() const { return statusPanel_; }
    QToolButton* ribbonButton(const std::string& name) const;
    QAction* menuAction(const std::string& name) const;
    // The questionnaire page and the document view, once the window has been shown.
    PaperWindow* paperView() const { return paperView_; }
    DocumentViewWindow* documentView() const { return documentView_; }
    // The filled power-of-attorney form over the document view (null until first shown).
    PdfFormWindow* pdfFormView() const { return pdfForm_; }
    // The split handle between the two views, and the how-to panel while the page's scroll
    // locator runs it (null while it is closed).
    DragTagWindow* dragTag() const { return dragTag_; }
    HowToWindow* howTo() const { return howTo_; }
    // Starts the 100 ms timer of the model.
    void startTimer1();
    // From here SIGTERM (the session ending, a kill) ends the program as an end from outside
    // does: unsaved changes kept in a recovery copy, nothing asked.
    void endOnTerminateSignal();
    ScriptInfoWindow* scriptInfo() const { return scriptInfo_; }
    // The ink signature window over a collecting question's strip (null until first shown).
    SignatureForm* signatureWindow() const { return signature_; }
    // The toolbar's focus holder while no view is shown.
    QPushButton* deadAreaButton() const { return deadArea_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // The steps of refresh(), in its order.
    void showThemeColour();
    void showMenus();
    void showStatusMenu();
    void showRibbons();
    void showRibbon(const Ribbon& ribbon, bool toolbarEnabled);
    void showActivityList();
    void showCurrentAndStatusBand();
    void showChildViews();
    void placeSideWindows();
    void placeSignatureWindow();
    void placePdfForm();
    void buildToolbar();
    void buildStatusBand();
    void placeChild(QMdiSubWindow*& window, QWidget* content, bool shown, int left, int top, int width, int height);
    void menuClicked(const std::string& name);
    void ribbonClicked(const std::string& name, bool pressed);

    Form1& model_;
    Engine& engine_;
    QMdiArea* area_;
    QWidget* powerPanel_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QComboBox* activity_ = nullptr;
    QLabel* activityLabel_ = nullptr;
    QLabel* current_ = nullptr;
    QLabel* infoText_ = nullptr;
    QLabel* numRmq_ = nullptr;
    QPushButton* actionCancel_ = nullptr;
    QMenu* statusMenu_ = nullptr;
    QAction* fileNameCaption_ = nullptr;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QToolButton*> ribbons_;
    QMdiSubWindow* paper_ = nullptr;
    QMdiSubWindow* document_ = nullptr;
    PaperWindow* paperView_ = nullptr;
    DocumentViewWindow* documentView_ = nullptr;
    DragTagWindow* dragTag_ = nullptr;
    PdfFormWindow* pdfForm_ = nullptr;
    int pdfOverlaysShown_ = -1;
    HowToWindow* howTo_ = nullptr;
    int documentLinesShown_ = -1;
    int documentRefreshesShown_ = -1;
    QTimer* timer1_ = nullptr;
    QTimer* signalWatch_ = nullptr;
    // The script timer: the timed events, each second.
    QTimer* scriptTimer_ = nullptr;
    ScriptInfoWindow* scriptInfo_ = nullptr;
    std::unique_ptr<SignatureCapture> signatureModel_;
    SignatureForm* signature_ = nullptr;
    void showScriptInfo();
    void rebuildStatusItems();
    QString statusItemsShown_;
    // What the menu items and the ribbons showed when they were last set.
    std::string menuItemsShown_, ribbonsShown_;
    bool refreshing_ = false;

    // The window's own events (main_window_events.cpp): activation, the empty client
    // area's clicks and pointer moves, and the `DeadArea` button.
    void wireOwnEvents();
    void windowActivated();
    void clientAreaEvent(QEvent* event);
    bool deadAreaEvent(QEvent* event);
    void showDeadAreaFocus();
    QPushButton* deadArea_ = nullptr;
    bool deadAreaFocusShown_ = false;
};

// Saves the screen's pixels under the window (menu bar to status band) as a PNG file.
bool SaveWindowScreenshot(QWidget& window, const char* path);

// The splash: a borderless dark-blue window with the edition's picture when it has one.
class SplashScreenWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreenWindow(const Form1& model);
};

}  // namespace torvaline
