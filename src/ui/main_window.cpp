// The window builds its controls once from the model's tables (menu items by menu, the
// ribbons with their pictures) and then only shows the model's states: refresh() after
// every click, resize and timer tick. Twips become pixels at 15 twips a pixel.

#include "ui/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <atomic>
#include <csignal>

#include "app/form1.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "explorer/status/document_status.h"
#include "foundation/kb/activity_list.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/codepage.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "printing/signature/signature_capture.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/signatures.h"
#include "script/control/user_messages.h"
#include "script/interpreter/script_interpreter.h"
#include "ui/document/document_view_window.h"
#include "ui/document/drag_tag_window.h"
#include "ui/page/how_to_window.h"
#include "ui/page/paper_window.h"
#include "ui/pdf_form_window.h"
#include "ui/script_window_forms.h"
#include "ui/session/signature_window.h"
#include "ui/toolbar_pictures.h"

namespace torvaline {

namespace {

// Set by the SIGTERM handler, taken by the window's watch on the event loop.
std::atomic<bool> terminateSignalled{false};
void noteTerminateSignal(int) { terminateSignalled = true; }

constexpr int TwipsPerPixel = 15;
constexpr int ToolbarHeight = 945;
constexpr int StatusHeight = 375;
constexpr int RibbonPixels = 375 / TwipsPerPixel;
constexpr int MenuBarPixels = 20;
// The pointer the model's ribbons show while the program is busy.
constexpr int HourglassPointer = 11;

// The toolbar's second row, in twips: the "Activity:" label, the Activity list and the
// "Current" panel beside it, which the layout may place itself.
constexpr int ActivityLabelTop = 560;
constexpr int ActivityTop = 550;
constexpr int ActivityWidth = 2895;
constexpr int ActivityHeight = 330;
constexpr int PanelHeight = 315;
constexpr int CurrentTop = 555;
constexpr int CurrentGap = 150;
constexpr int CurrentRightMargin = 340;
constexpr int MinPanelWidth = 600;
// The status band's text, right of the Cancel button and the count (which ends at 1215
// twips); without a width of the layout's it takes the window less that span and the
// band's margins.
constexpr int InfoTextLeft = 1320;
constexpr int InfoTextReserve = 220 + 1215 + 250;

int px(int twips) { return twips / TwipsPerPixel; }
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// A Windows colour value (red in the low byte) as a Qt colour.
QColor windowsColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The top-level menus in their order, with the start-up model's name for their visibility.
struct TopMenu {
    const char* menu;
    const char* caption;
    const char* shownBy;
};
constexpr TopMenu topMenus[] = {
    {"File", "&File", "&File"},          {"Edit", "&Edit", "Edit"},    {"View", "&View", "View"},
    {"Options", "&Options", "Settings"}, {"Tools", "&Tools", "Tools"}, {"Pevrin", "&Pevrin", "mnuPevrin"},
    {"Help", "&Help", "Help"},
};

}  // namespace

MainWindow::MainWindow(Form1& model, Engine& engine) : model_(model), engine_(engine), area_(new QMdiArea) {
    setObjectName("form1");
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolbar();
    buildStatusBand();
    column->addWidget(powerPanel_);
    column->addWidget(area_, 1);
    column->addWidget(statusPanel_);
    setCentralWidget(centre);
    buildMenus();
    menuBar()->setFixedHeight(MenuBarPixels);
    wireOwnEvents();
    // Brought to the front once start-up has shown it (its timers run from then on).
    model_.onBringToFront = [window = QPointer<MainWindow>(this)] {
        if (window == nullptr || window->timer1_ == nullptr) return;
        if (!window->isVisible()) window->show();
        window->raise();
        window->activateWindow();
    };
}

void MainWindow::buildMenus() {
    MainCommands& commands = engine_.commands();
    for (const TopMenu& top : topMenus) menus_[top.menu] = menuBar()->addMenu(top.caption);
    for (const MenuItem& item : commands.menuItems()) {
        QMenu* menu = menus_[item.menu];
        QAction* action = menu->addAction(toQt(item.caption));
        action->setObjectName(QString::fromStdString(item.name));
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        const std::string name = item.name;
        connect(action, &QAction::triggered, this, [this, name] { menuClicked(name); });
        actions_[name] = action;
    }
    statusMenu_ = menuBar()->addMenu("&Status: None");
    statusMenu_->setObjectName("mnuStatus");
    fileNameCaption_ = menuBar()->addAction("");
    fileNameCaption_->setObjectName("mnuFilename");
    fileNameCaption_->setEnabled(false);
}

void MainWindow::buildToolbar() {
    powerPanel_ = new QWidget;
    powerPanel_->setObjectName("PowerPanel");
    powerPanel_->setFixedHeight(px(ToolbarHeight));
    powerPanel_->setAutoFillBackground(true);
    for (const Ribbon& ribbon : engine_.commands().ribbons()) {
        auto* button = new QToolButton(powerPanel_);
        button->setObjectName(QString::fromStdString(ribbon.name));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(RibbonPixels, RibbonPixels);
        button->setIconSize(QSize(RibbonPixels, RibbonPixels));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setStyleSheet("QToolButton { border: none; padding: 0px; }");
        const std::string name = ribbon.name;
        connect(button, &QToolButton::clicked, this, [this, name](bool pressed) { ribbonClicked(name, pressed); });
        ribbons_[name] = button;
    }
    activityLabel_ = new QLabel("Activity:", powerPanel_);
    activityLabel_->setObjectName("Label1");
    QFont small = activityLabel_->font();
    small.setPointSizeF(7.5);
    activityLabel_->setFont(small);
    activity_ = new QComboBox(powerPanel_);
    activity_->setObjectName("Activity");
    connect(activity_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_) return;
        engine_.activity().SelectEntry(index);
        model_.ActivityClick(index);
        refresh();
    });
    current_ = new QLabel(powerPanel_);
    current_->setObjectName("Current");
    current_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    current_->setAutoFillBackground(true);
}

void MainWindow::buildStatusBand() {
    statusPanel_ = new QWidget;
    statusPanel_->setObjectName("StatusPanel");
    statusPanel_->setFixedHeight(px(StatusHeight));
    statusPanel_->setAutoFillBackground(true);
    infoText_ = new QLabel(statusPanel_);
    infoText_->setObjectName("InfoText");
    infoText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    numRmq_ = new QLabel(statusPanel_);
    numRmq_->setObjectName("NumRMQ");
    numRmq_->setGeometry(px(720), 2, px(495), px(StatusHeight) - 4);
    actionCancel_ = new QPushButton("Cancel", statusPanel_);
    actionCancel_->setObjectName("ActionCancel");
    actionCancel_->setGeometry(px(120), 1, px(570), px(StatusHeight) - 2);
    connect(actionCancel_, &QPushButton::clicked, this, [this] { menuClicked("ActionCancel"); });
}

QToolButton* MainWindow::ribbonButton(const std::string& name) const {
    const auto found = ribbons_.find(name);
    return found == ribbons_.end() ? nullptr : found->second;
}

QAction* MainWindow::menuAction(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::menuClicked(const std::string& name) {
    if (refreshing_) return;
    // A click may have ticked the item on its own: the model's state is shown again.
    menuItemsShown_.clear();
    (void)model_.MenuClick(name);  // an item without a handler does nothing
    refresh();
}

void MainWindow::ribbonClicked(const std::string& name, bool pressed) {
    if (refreshing_) return;
    if (name == "P_HelpC") QWhatsThis::enterWhatsThisMode();
    // A click may have pressed the button on its own: the model's state is shown again.
    ribbonsShown_.clear();
    (void)model_.RibbonClick(name, pressed);  // a button without a handler does nothing
    refresh();
}

void MainWindow::showFromModel() {
    setWindowTitle(QString::fromStdString(model_.caption));
    area_->setBackground(windowsColour(model_.backColour));
    if (model_.width > 0 && model_.height > 0)
        setGeometry(model_.left / TwipsPerPixel, model_.top / TwipsPerPixel, model_.width / TwipsPerPixel,
                    model_.height / TwipsPerPixel);
    refresh();
    if (model_.minimised)
        showMinimized();
    else
        show();
}

MainWindow::~MainWindow() {
    if (paperView_ != nullptr && paperView_->parent() == nullptr) delete paperView_;
    if (documentView_ != nullptr && documentView_->parent() == nullptr) delete documentView_;
}

void MainWindow::startTimer1() {
    timer1_ = new QTimer(this);
    connect(timer1_, &QTimer::timeout, this, [this] {
        model_.Timer1Timer();
        refresh();
    });
    timer1_->start(100);
    scriptTimer_ = new QTimer(this);
    connect(scriptTimer_, &QTimer::timeout, this, [this] {
        RunDueTimedEvents(engine_);
        refresh();
    });
    scriptTimer_->start(1000);
}

// The trace window comes and goes with the "S&how Scripts" state.
void MainWindow::showScriptInfo() {
    const bool open = engine_.scripts().ScriptInfoOpen;
    if (open && scriptInfo_ == nullptr) {
        scriptInfo_ = new ScriptInfoWindow(engine_, model_.top, this);
        scriptInfo_->setAttribute(Qt::WA_DeleteOnClose);
        connect(scriptInfo_, &QObject::destroyed, this, [this] { scriptInfo_ = nullptr; });
        scriptInfo_->show();
        activateWindow();
    } else if (!open && scriptInfo_ != nullptr) {
        scriptInfo_->close();
    } else if (scriptInfo_ != nullptr) {
        scriptInfo_->refresh();
    }
}

// The Status menu's items as the document status's model holds them; an item chosen goes
// to the main window's status handler.
void MainWindow::rebuildStatusItems() {
    const StatusMenu& status = engine_.status().Menu;
    statusMenu_->clear();
    for (int i = 1; i <= DocumentStatus::KeyCount; ++i) {
        const StatusMenuItem& item = status.items[static_cast<std::size_t>(i)];
        if (!item.present) continue;
        QAction* action = statusMenu_->addAction(toQt(item.caption));
        action->setObjectName(QStringLiteral("mnuStatusX%1").arg(i));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        connect(action, &QAction::triggered, this, [this, i] {
            model_.StatusItemClick(i);
            refresh();
        });
    }
}

void MainWindow::refresh() {
    refreshing_ = true;
    showThemeColour();
    showMenus();
    showStatusMenu();
    // The file's place as this machine writes paths: "files/Unnamed.wq1".
    fileNameCaption_->setText(toQt(engine_.commands().FileNameCaption).replace('\\', '/'));
    showRibbons();
    showActivityList();
    showCurrentAndStatusBand();
    showChildViews();
    placePdfForm();
    placeSideWindows();
    placeSignatureWindow();
    showScriptInfo();
    showDeadAreaFocus();
    refreshing_ = false;
}

void MainWindow::showThemeColour() {
    const auto& theme = model_.values.ThemeColour;
    const QColor colour(theme[0], theme[1], theme[2]);
    if (powerPanel_->palette().color(QPalette::Window) == colour &&
        statusPanel_->palette().color(QPalette::Window) == colour)
        return;
    QPalette band = powerPanel_->palette();
    band.setColor(QPalette::Window, colour);
    powerPanel_->setPalette(band);
    statusPanel_->setPalette(band);
}

// The menu items are set again only when one of them changed: every tick of the 100 ms
// timer shows the window again, and setting each caption anew took most of the idle
// program's time.
void MainWindow::showMenus() {
    const MainCommands& commands = engine_.commands();
    for (const TopMenu& top : topMenus) {
        const auto shown = model_.menuVisible.find(top.shownBy);
        const bool visible =
            shown == model_.menuVisible.end() ? commands.IsMenuItemVisible(top.shownBy) : shown->second;
        menus_[top.menu]->menuAction()->setVisible(visible);
    }
    std::string menuState;
    for (const MenuItem& item : commands.menuItems())
        menuState += item.name + '|' + item.caption + (item.enabled ? "E" : "-") + (item.checked ? "C" : "-") +
                     (item.visible ? "V" : "-") + '\n';
    if (menuState == menuItemsShown_) return;
    menuItemsShown_ = std::move(menuState);
    for (const MenuItem& item : commands.menuItems()) {
        QAction* action = actions_[item.name];
        action->setText(toQt(item.caption));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked || action->isCheckable());
        action->setChecked(item.checked);
        action->setVisible(item.visible && !(item.name.rfind("MnuLast4_", 0) == 0 && item.caption.empty()));
    }
}

// The Status menu as the document status's model holds it; an item chosen goes to the
// main window's status handler. The items are made again only when one of them changed.
void MainWindow::showStatusMenu() {
    const StatusMenu& status = engine_.status().Menu;
    statusMenu_->setTitle(toQt(status.caption));
    statusMenu_->menuAction()->setVisible(model_.menuVisible["Status"] || status.shown);
    statusMenu_->setEnabled(status.enabled);
    QString shownItems;
    for (int i = 1; i <= DocumentStatus::KeyCount; ++i) {
        const StatusMenuItem& item = status.items[static_cast<std::size_t>(i)];
        if (item.present)
            shownItems += QStringLiteral("%1|%2|%3%4%5\n")
                              .arg(i)
                              .arg(toQt(item.caption))
                              .arg(item.enabled)
                              .arg(item.checkable)
                              .arg(item.checked);
    }
    if (shownItems == statusItemsShown_) return;
    statusItemsShown_ = shownItems;
    rebuildStatusItems();
}

// The ribbons are set again only when one of them changed, as the menu items are.
void MainWindow::showRibbons() {
    const MainCommands& commands = engine_.commands();
    std::string ribbonState = commands.ToolbarEnabled ? "T\n" : "-\n";
    for (const Ribbon& ribbon : commands.ribbons())
        ribbonState += ribbon.name + '|' + std::to_string(ribbon.strip) + ',' + std::to_string(ribbon.cells[0]) + ',' +
                       std::to_string(ribbon.cells[1]) + ',' + std::to_string(ribbon.cells[2]) + '|' + ribbon.tooltip +
                       '|' + (ribbon.enabled ? "E" : "-") + (ribbon.pressed ? "P" : "-") +
                       (ribbon.visible ? "V" : "-") + std::to_string(ribbon.left) + ',' + std::to_string(ribbon.top) +
                       ',' + std::to_string(ribbon.mousePointer) + '\n';
    if (ribbonState == ribbonsShown_) return;
    ribbonsShown_ = std::move(ribbonState);
    for (const Ribbon& ribbon : commands.ribbons()) showRibbon(ribbon, commands.ToolbarEnabled);
}

void MainWindow::showRibbon(const Ribbon& ribbon, bool toolbarEnabled) {
    QToolButton* button = ribbons_[ribbon.name];
    // The pictures are drawn again only when the ribbon's cells change.
    const QString cells =
        QStringLiteral("%1:%2,%3,%4").arg(ribbon.strip).arg(ribbon.cells[0]).arg(ribbon.cells[1]).arg(ribbon.cells[2]);
    if (button->property("stripCells").toString() != cells) {
        QIcon icon;
        icon.addPixmap(StripPicture(ribbon.strip, ribbon.cells[0]), QIcon::Normal, QIcon::Off);
        icon.addPixmap(StripPicture(ribbon.strip, ribbon.cells[1]), QIcon::Normal, QIcon::On);
        icon.addPixmap(StripPicture(ribbon.strip, ribbon.cells[2]), QIcon::Disabled, QIcon::Off);
        icon.addPixmap(StripPicture(ribbon.strip, ribbon.cells[2]), QIcon::Disabled, QIcon::On);
        button->setIcon(icon);
        button->setProperty("stripCells", cells);
    }
    // Qt announces every tip and pointer set, changed or not: only changes are set.
    const QString tip = toQt(ribbon.tooltip);
    if (button->toolTip() != tip) button->setToolTip(tip);
    if (button->whatsThis() != tip) button->setWhatsThis(tip);
    button->setEnabled(ribbon.enabled && toolbarEnabled);
    button->setChecked(ribbon.pressed);
    button->setGeometry(px(ribbon.left), px(ribbon.top), RibbonPixels, RibbonPixels);
    button->setVisible(ribbon.visible);
    const Qt::CursorShape pointer = ribbon.mousePointer == HourglassPointer ? Qt::WaitCursor : Qt::ArrowCursor;
    if (button->cursor().shape() != pointer) button->setCursor(pointer);
}

void MainWindow::showActivityList() {
    const ActivityList& list = engine_.activity();
    QStringList entries;
    for (const std::string& entry : list.entries) entries << toQt(entry);
    QStringList shown;
    for (int k = 0; k < activity_->count(); ++k) shown << activity_->itemText(k);
    if (shown != entries) {
        activity_->clear();
        activity_->addItems(entries);
    }
    activity_->setCurrentIndex(list.ListIndex);
    activity_->setEnabled(engine_.commands().ActivityEnabled);
    const ToolbarState& toolbar = model_.toolbar;
    activityLabel_->setText(toQt(toolbar.ActivityLabel));
    activityLabel_->setGeometry(2, px(ActivityLabelTop), px(toolbar.ActivityLeft) - 2, px(PanelHeight));
    activityLabel_->setVisible(toolbar.ActivityVisible);
    activity_->setGeometry(px(toolbar.ActivityLeft), px(ActivityTop), px(ActivityWidth), px(ActivityHeight));
    activity_->setVisible(toolbar.ActivityVisible);
}

// The "Current" panel right of the Activity list and the status band's text, count and
// Cancel button; a layout that names no width gives them the rest of the window.
void MainWindow::showCurrentAndStatusBand() {
    const MainCommands& commands = engine_.commands();
    const ToolbarState& toolbar = model_.toolbar;
    const WindowLayout& layout = model_.layout;
    const int currentLeft = layout.currentWidth > 0
                                ? layout.currentLeft
                                : px(toolbar.ActivityLeft + ActivityWidth + CurrentGap) * TwipsPerPixel;
    const int currentWidth =
        layout.currentWidth > 0 ? layout.currentWidth : model_.width - currentLeft - CurrentRightMargin;
    current_->setGeometry(px(currentLeft), px(CurrentTop), px(std::max(currentWidth, MinPanelWidth)), px(PanelHeight));
    current_->setText(toQt(commands.CurrentCaption));

    const int infoWidth = layout.infoTextWidth > 0 ? layout.infoTextWidth : model_.width - InfoTextReserve;
    infoText_->setGeometry(px(InfoTextLeft), 2, px(std::max(infoWidth, MinPanelWidth)), px(StatusHeight) - 4);
    infoText_->setText(toQt(commands.status.InfoText));
    numRmq_->setText(toQt(commands.status.NumRMQ));
    numRmq_->setVisible(commands.status.NumRMQVisible);
    actionCancel_->setVisible(commands.status.ActionCancelVisible);
}

// The questionnaire page and the document view in their child windows. The pages are read
// again when the view comes up and whenever the layout's extent changed, and painted again
// when the view's model asked for it.
void MainWindow::showChildViews() {
    const WindowLayout& layout = model_.layout;
    if (paperView_ == nullptr) paperView_ = new PaperWindow(engine_);
    if (documentView_ == nullptr) documentView_ = new DocumentViewWindow(engine_);
    const bool documentWasShown = document_ != nullptr && document_->isVisible();
    placeChild(paper_, paperView_, layout.paper.shown, layout.paper.left, layout.paper.top, layout.paper.width,
               layout.paper.height);
    if (layout.paper.shown) paperView_->refresh();
    placeChild(document_, documentView_, layout.document.shown, layout.document.left, layout.document.top,
               layout.document.width, layout.document.height);
    const int laidOut = engine_.layout().LastPageLine();
    const int refreshes = engine_.documentView().Refreshes;
    if (layout.document.shown &&
        (!documentWasShown || laidOut != documentLinesShown_ || refreshes != documentRefreshesShown_)) {
        documentView_->refresh();
        documentLinesShown_ = laidOut;
        documentRefreshesShown_ = refreshes;
    }
    if (layout.document.shown) documentView_->showUpdateMarker();
}

// The PDF form window stands over the document view where the form's loader puts it: the
// page's left plus 1000 twips, the view's top, the page's width less 2000 twips and the
// view's height. The form is drawn again after every overlay pass.
void MainWindow::placePdfForm() {
    const PdfForms& forms = engine_.printing().pdfForms();
    const WindowLayout& layout = model_.layout;
    if (!forms.WindowVisible || !layout.document.shown) {
        if (pdfForm_ != nullptr) pdfForm_->hide();
        return;
    }
    if (pdfForm_ == nullptr) {
        pdfForm_ = new PdfFormWindow(engine_, area_->viewport());
        pdfForm_->setObjectName("PDFForm");
    }
    const ChildWindow& page = layout.paper;
    const ChildWindow& view = layout.document;
    int left = page.left + 1000, width = page.width - 2000;
    // A page never laid out leaves the form the view's own place.
    if (width < 1000) {
        left = view.left;
        width = view.width;
    }
    pdfForm_->setGeometry(px(left), px(view.top), px(width), px(view.height));
    if (!pdfForm_->isVisible() || forms.Overlays != pdfOverlaysShown_) {
        pdfForm_->showForm();
        pdfOverlaysShown_ = forms.Overlays;
    }
    pdfForm_->show();
    pdfForm_->raise();
}

// The signature window floats over the collecting question's strip where the page put it,
// hidden while that strip is scrolled out of the page.
void MainWindow::placeSignatureWindow() {
    const SignatureWindowState& state = engine_.page().SignatureWindow;
    const bool shown = state.Loaded && state.Visible && state.Height > 0 && model_.layout.paper.shown;
    if (!shown) {
        if (signature_ != nullptr && signature_->isVisible()) {
            signature_->hide();
            signatureModel_->Unload();
        }
        return;
    }
    if (signature_ == nullptr) {
        signatureModel_ = std::make_unique<SignatureCapture>(engine_);
        signature_ = new SignatureForm(*signatureModel_, area_->viewport());
        signature_->setObjectName("RecordWrittenSignature");
        signature_->setAutoFillBackground(true);
        signature_->cancelled = [this] {
            DismissSignatureWindow(engine_);
            refresh();
        };
    }
    if (!signature_->isVisible()) signatureModel_->Load();
    signatureModel_->Signer = state.Signer;
    signature_->showModel();
    const ChildWindow& page = model_.layout.paper;
    signature_->setGeometry(
        px(page.left) + px(static_cast<int>(state.Left)), px(page.top) + px(static_cast<int>(state.Top)),
        std::max(signature_->sizeHint().width(), px(page.width) - px(330) - 40), px(static_cast<int>(state.Height)));
    signature_->show();
    if (state.InFront)
        signature_->raise();
    else
        signature_->lower();
}

// The split handle stands where the layout put it; the how-to panel is up while the page's
// scroll locator runs, owned by the document view when that is shown.
void MainWindow::placeSideWindows() {
    const WindowLayout& layout = model_.layout;
    if (dragTag_ == nullptr) dragTag_ = new DragTagWindow(engine_, area_->viewport());
    dragTag_->move(px(layout.dragtag.left), px(layout.dragtag.top));
    dragTag_->setVisible(layout.dragtag.shown);
    if (layout.dragtag.shown) dragTag_->raise();
    const bool open = engine_.page().HowToOpen;
    if (open && howTo_ == nullptr) {
        QWidget* owner =
            layout.document.shown && documentView_ != nullptr ? static_cast<QWidget*>(documentView_) : this;
        howTo_ = new HowToWindow(engine_, owner);
        connect(howTo_, &HowToWindow::keyTaken, this, [this] { refresh(); });
        howTo_->show();
    } else if (!open && howTo_ != nullptr) {
        howTo_->hide();
        howTo_->deleteLater();
        howTo_ = nullptr;
    }
}

// The child windows stand where the layout put them, frameless.
void MainWindow::placeChild(QMdiSubWindow*& window, QWidget* content, bool shown, int left, int top, int width,
                            int height) {
    if (!shown) {
        if (window != nullptr) window->hide();
        return;
    }
    if (window == nullptr) window = area_->addSubWindow(content, Qt::FramelessWindowHint);
    window->setGeometry(px(left), px(top), px(width), px(height));
    window->show();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (refreshing_ || model_.layout.RelayoutInProgress) return;
    model_.width = width() * TwipsPerPixel;
    model_.height = height() * TwipsPerPixel;
    model_.minimised = isMinimized();
    model_.layout.maximised = isMaximized();
    model_.Resize();
    refresh();
}

void MainWindow::endOnTerminateSignal() {
    std::signal(SIGTERM, noteTerminateSignal);
    if (signalWatch_ != nullptr) return;
    signalWatch_ = new QTimer(this);
    connect(signalWatch_, &QTimer::timeout, this, [this] {
        if (!terminateSignalled.exchange(false)) return;
        int cancel = 0;
        model_.QueryUnload(cancel, 3);
    });
    signalWatch_->start(100);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program has already been told to end (File > Exit answered, a signal): the
    // windows the event loop's quit closes ask nothing more.
    if (engine_.endRequested()) {
        event->accept();
        return;
    }
    int cancel = 0;
    model_.QueryUnload(cancel, 0);
    refresh();
    if (cancel != 0)
        event->ignore();
    else
        event->accept();
}

bool SaveWindowScreenshot(QWidget& window, const char* path) {
    QScreen* screen = window.screen();
    if (screen == nullptr) return false;
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QPixmap shot = screen->grabWindow(0, origin.x(), origin.y(), window.width(), window.height());
    return !shot.isNull() && shot.save(QString::fromLocal8Bit(path), "PNG");
}

SplashScreenWindow::SplashScreenWindow(const Form1& model)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("WQSPLASH");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 0x80));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    const auto& splash = model.splash;
    QPixmap image;
    if (!splash.picturePath.empty() && image.load(QString::fromStdString(splash.picturePath))) {
        picture->setPixmap(image);
        resize(image.size());
    } else {
        QFont font = picture->font();
        font.setPointSizeF(13.5);
        font.setBold(true);
        picture->setFont(font);
        picture->setText("Torvaline");
        resize(splash.width / TwipsPerPixel, splash.height / TwipsPerPixel);
    }
    layout->addWidget(picture);
    move(splash.left / TwipsPerPixel + model.left / TwipsPerPixel,
         splash.top / TwipsPerPixel + model.top / TwipsPerPixel);
}

}  // namespace torvaline
