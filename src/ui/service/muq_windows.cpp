// The shell's web views over Qt WebEngine with the web channel that forwards page clicks to the
// model, the toolbar, question and scroll-bar pages, and the pop-up and overview windows.
#include "ui/service/muq_windows.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <filesystem>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "ui/qt_ui.h"
#include "ui/service/shell_page_scheme.h"
#include "webservice/shell/browser_shell.h"
#include "webservice/shell/desktop_shell.h"
#include "webservice/shell/overview_page.h"

namespace torvaline {

namespace {

constexpr int twips(int value) { return value / 15; }

QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string fromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The web channel's client, as Qt WebChannel ships it.
const QString& channelClient() {
    static const QString client = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return client;
}

// The script a shell page runs when its document is ready: the web channel's client, then
// the page's "msgobject" (made when the page has none, as the question pages) has its click
// call the forwarder with its value, and the forwarder hears that page number `page` is
// connected.
QString forwarderScript(int page) {
    return channelClient() + QStringLiteral(R"(
(function () {
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var m = document.getElementById('msgobject');
    if (!m && document.body) {
      m = document.createElement('input');
      m.type = 'hidden'; m.id = 'msgobject'; m.name = 'msgobject';
      document.body.appendChild(m);
    }
    if (m) m.onclick = function () { channel.objects.forward.MUQMethod(String(m.value)); };
    channel.objects.forward.pageConnected(%1);
  });
})();
)")
                                 .arg(page);
}

// A page of the shell with its forwarder on its web channel. Each page written or loaded
// is numbered; it is ready once the channel of that page, not of one before it, is up. The
// forwarder passes the clicks of the page shown to the destination `answerTo` gave: it is
// disconnected while the next page loads and connected again when that page is ready.
// The question page hands the addresses of the service it is sent to (its requests) to
// `request` instead of loading them.
class ShellPage final : public QWebEnginePage {
public:
    ShellPage(MuqForward* forward, QObject* parent) : QWebEnginePage(parent), forward_(forward) {
        auto* channel = new QWebChannel(this);
        channel->registerObject(QStringLiteral("forward"), forward);
        setWebChannel(channel);
        QObject::connect(forward, &MuqForward::connected, this, [this](int page) {
            if (page != written_) return;
            connected_ = page;
            if (destination_) forward_->Set_Destination(destination_);
            if (onReady) onReady();
        });
    }
    void answerTo(std::function<void(const std::string& value)> destination) { destination_ = std::move(destination); }
    void write(const QString& html, const QUrl& base) {
        number();
        setHtml(html, base);
    }
    void open(const QUrl& url) {
        number();
        load(url);
    }
    bool ready() const { return connected_ == written_ && forward_->armed(); }

    std::function<void()> onReady;
    std::function<void(const std::string& request)> request;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // The pages the shell writes itself arrive as "data:" addresses and are loaded.
        const bool requestable =
            url.scheme() == QLatin1String("file") || url.scheme().startsWith(QLatin1String("http"));
        if (request && isMainFrame && requestable) {
            if (auto line = DesktopShell::RequestOfAddress(fromQt(QString::fromUtf8(url.toEncoded())))) {
                // Served after this call returns: the dispatcher writes the next page.
                QTimer::singleShot(0, this, [this, line = *line] { request(line); });
                return false;
            }
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    // The next document gets the next number in its forwarder script.
    void number() {
        forward_->disarm();
        ++written_;
        scripts().clear();
        QWebEngineScript script;
        script.setName(QStringLiteral("torvalineForwarder"));
        script.setSourceCode(forwarderScript(written_));
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        scripts().insert(script);
    }

    MuqForward* forward_;
    std::function<void(const std::string&)> destination_;
    int written_ = 0;
    int connected_ = -1;
};

ShellPage* pageOf(QWebEngineView* view) { return static_cast<ShellPage*>(view->page()); }

QWebEngineView* makeView(QWidget* parent, MuqForward* forward, const QString& name) {
    auto* view = new QWebEngineView(parent);
    view->setObjectName(name);
    view->setPage(new ShellPage(forward, view));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

QUrl pageUrl(Engine& engine, const std::string& name) {
    return QUrl::fromLocalFile(QString::fromStdString(engine.paths().toHost(name).string()));
}

QUrl homeUrl(Engine& engine) {
    return QUrl::fromLocalFile(QString::fromStdString(engine.paths().homeFolder().string() + "/"));
}

// A pop-up page with its images in the shell's own folder.
QString popupHtml(Engine& engine, const std::string& page) {
    const std::string folder = Replace(engine.paths().homeFolder().string(), "\\", "/");
    return toQt(Replace(page, "img/", folder + "/MUQDATA/IMG/"));
}

// What the stored scripts write into a text literal of a page script.
QString scriptText(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

void MuqForward::MUQMethod(const QString& value) {
    if (armed_ && destination_) destination_(fromQt(value));
}

// ---- fMUQ2 -------------------------------------------------------------------------------

MuqPopupWindow::MuqPopupWindow(DesktopShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), shell_(shell), forward_(new MuqForward(this)) {
    setObjectName(QStringLiteral("fMUQ2"));
    // The shell keeps the focus: its losing it closes the menu.
    setAttribute(Qt::WA_ShowWithoutActivating);
    view_ = makeView(this, forward_, QStringLiteral("oMUQPU"));
    pageOf(view_)->answerTo([this](const std::string& value) {
        (void)shell_.ProcessPUMessage(value);  // PopupOpen says whether it closed
        if (!shell_.PopupOpen) hide();
    });
    grow_.setInterval(1);
    connect(&grow_, &QTimer::timeout, this, [this] {
        const int step = std::max(1, targetHeight_ / 7);
        const int next = std::min(targetHeight_, height() + step);
        resize(width(), next);
        if (next >= targetHeight_) grow_.stop();
    });
}

void MuqPopupWindow::showPage() {
    const ShellPopupGeometry& place = shell_.Popup;
    const bool overview = shell_.LastToolbarMessage == "Overview";
    setStyleSheet(overview ? QStringLiteral("background-color: rgb(192,192,192)")
                           : QStringLiteral("background-color: rgb(99,132,189)"));
    targetHeight_ = std::max(1, place.height);
    setGeometry(place.left, place.top, std::max(1, place.width), 1);
    view_->setGeometry(-2, -2, std::max(1, place.width) + 4, targetHeight_ + 4);
    pageOf(view_)->write(popupHtml(shell_.engine(), shell_.PopupPage), homeUrl(shell_.engine()));
    show();
    raise();
    grow_.start();
}

// ---- fMUQ1 -------------------------------------------------------------------------------

MuqShellWindow::MuqShellWindow(DesktopShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shell_(shell),
      questionForward_(new MuqForward(this)),
      scrollForward_(new MuqForward(this)),
      toolbarForward_(new MuqForward(this)) {
    setObjectName(QStringLiteral("fMUQ1"));
    Engine& engine = shell_.engine();
    resize(twips(10200), twips(8085));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(164, 181, 222));
    setPalette(colours);
    QFont font(QString::fromLatin1(DesktopShell::FontName));
    font.setPointSizeF(DesktopShell::FontPoints);
    setFont(font);
    setMouseTracking(true);

    // The toolbar across the top, in its frame.
    auto* toolbarBorder = new QWidget(this);
    toolbarBorder->setObjectName(QStringLiteral("ToolbarBorder"));
    toolbarBorder->setStyleSheet(QStringLiteral("background-color: rgb(57,82,132)"));
    toolbarBorder->setGeometry(0, 0, width() - twips(90), twips(1430));
    toolbar_ = makeView(toolbarBorder, toolbarForward_, QStringLiteral("oMUQToolbar"));
    toolbar_->setGeometry(-2, -2, width() - twips(60), twips(1430) + 4);

    // The question area and the scroll bar beside it.
    const QRect area(twips(480), twips(2250), twips(9000), twips(4500));
    auto* questionBorder = new QWidget(this);
    questionBorder->setObjectName(QStringLiteral("QBorder"));
    questionBorder->setGeometry(area);
    question_ = makeView(questionBorder, questionForward_, QStringLiteral("oMUQQ"));
    question_->setGeometry(-3, -3, area.width() + 6, area.height() + 6);
    auto* scrollBorder = new QWidget(this);
    scrollBorder->setObjectName(QStringLiteral("SBBorder"));
    scrollBorder->setGeometry(area.right() + 1, area.top(), twips(240), area.height());
    scrollBar_ = makeView(scrollBorder, scrollForward_, QStringLiteral("oMUQScrollBar"));
    scrollBar_->setGeometry(-2, -2, twips(240) + 4, area.height() + 4);

    ugly_ = new QPushButton(QStringLiteral("Ugly Button"), this);
    ugly_->setObjectName(QStringLiteral("Command1"));
    ugly_->setGeometry(area.left(), area.bottom() + 12, 120, 24);
    connect(ugly_, &QPushButton::clicked, this, [this] {
        QApplication::processEvents();
        processQuestionnaireMessage("NW");
    });

    popup_ = new MuqPopupWindow(shell_, this);

    // The pages' forwarders, and the question page's requests.
    pageOf(toolbar_)->answerTo([this](const std::string& value) { processToolbarMessage(value); });
    pageOf(scrollBar_)->answerTo([this](const std::string& value) { processScrollbarMessage(value); });
    ShellPage* questionPage = pageOf(question_);
    questionPage->answerTo([this](const std::string& value) { processQuestionnaireMessage(value); });
    questionPage->request = [this](const std::string& line) { processQuestionnaireMessage(line); };
    questionPage->onReady = [this] { emit questionPageConnected(); };
    // The question area taking the focus closes the menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && (now == question_ || question_->isAncestorOf(now))) closeMenus();
    });
    connect(scrollBar_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) setUpScrollBar();
    });

    ServeShellPages(engine.paths().toHost("muqdata\\"));
    pageOf(scrollBar_)->open(pageUrl(engine, "muqdata\\muqscrollbar_1-01.htm"));
    pageOf(toolbar_)->open(pageUrl(engine, "muqdata\\muqmenu_1-00.htm"));
    questionPage->open(pageUrl(engine, "muqdata\\MUQBlank.HTM"));
}

bool MuqShellWindow::questionPageReady() const { return pageOf(question_)->ready(); }
bool MuqShellWindow::toolbarReady() const { return pageOf(toolbar_)->ready(); }
bool MuqShellWindow::scrollBarReady() const { return pageOf(scrollBar_)->ready(); }

bool MuqPopupWindow::pageReady() const { return pageOf(view_)->ready(); }

void MuqShellWindow::clickElement(QWebEngineView* view, const QString& id, const QString& value) {
    view->page()->runJavaScript(
        QStringLiteral("(function(){var e=document.getElementById(%1);if(e){e.value=%2;e.click();}})()")
            .arg(scriptText(id), scriptText(value)));
}

void MuqShellWindow::setUpScrollBar() {
    const auto values = shell_.ScrollBarSetup();
    scrollBar_->page()->runJavaScript(
        QStringLiteral("(function(){function put(i,v){var e=document.getElementById(i);if(e)e.value=v;}"
                       "put('PassValue1',%1);put('PassValue2',%2);put('PassValue3',%3);"
                       "var c=document.getElementById('SCMsg');if(c){c.value=%4;c.click();}})()")
            .arg(scriptText(toQt(values[1])), scriptText(toQt(values[2])), scriptText(toQt(values[3])),
                 scriptText(toQt(values[0]))));
}

void MuqShellWindow::processQuestionnaireMessage(const std::string& message) {
    // Clicks on the page being replaced are not requests any more, while the dispatcher
    // works too; the new page's channel connects the forwarder again.
    questionForward_->disarm();
    writeQuestionPage(shell_.ProcessQuestionnaireMessage(message));
}

void MuqShellWindow::writeQuestionPage(const std::string& page) {
    ++questionPagesWritten_;
    pageOf(question_)->write(toQt(page), homeUrl(shell_.engine()));
}

void MuqShellWindow::processToolbarMessage(const std::string& message) {
    shell_.ProcessToolbarMessage(message);
    popup_->hide();
    if (shell_.PopupOpen) popup_->showPage();
    toolbar_->page()->runJavaScript(
        QStringLiteral("(function(){var e=document.getElementById('menuinview');if(e)e.value=%1;})()")
            .arg(scriptText(toQt(shell_.MenuInView))));
}

void MuqShellWindow::processScrollbarMessage(const std::string& value) {
    QApplication::processEvents();
    // A new position has the model ask the dispatcher for the page, which is written here.
    if (shell_.ProcessScrollbarMessage(value)) writeQuestionPage(shell_.QuestionPage);
}

void MuqShellWindow::closeMenus() {
    clickElement(toolbar_, QStringLiteral("clear"), QString());
    popup_->hide();
    shell_.CloseMenus();
}

void MuqShellWindow::mousePressEvent(QMouseEvent* event) {
    closeMenus();
    QWidget::mousePressEvent(event);
}

void MuqShellWindow::mouseMoveEvent(QMouseEvent* event) {
    const int position = geometry().top() + static_cast<int>(event->position().y());
    clickElement(scrollBar_, QStringLiteral("SCMsg"), QString::number(position));
    QWidget::mouseMoveEvent(event);
}

void MuqShellWindow::mouseReleaseEvent(QMouseEvent* event) {
    clickElement(scrollBar_, QStringLiteral("SCMsg"), QStringLiteral("-1"));
    QWidget::mouseReleaseEvent(event);
}

void MuqShellWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !popup_->isActiveWindow()) closeMenus();
    QWidget::changeEvent(event);
}

// ---- the overview window ------------------------------------------------------------------

MuqOverviewDialog::MuqOverviewDialog(Engine& engine, OverviewWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      forward_(new MuqForward(this)) {
    setObjectName(QStringLiteral("fMUQ2"));
    setStyleSheet(QStringLiteral("background-color: rgb(192,192,192)"));
    const ShellPopupGeometry& place = window.page.geometry;
    const int width = std::max(1, place.width), height = std::max(1, place.height);
    setGeometry(place.left, place.top, width, height);
    setFixedSize(width, height);
    view_ = makeView(this, forward_, QStringLiteral("oMUQPU"));
    view_->setGeometry(-2, -2, width + 4, height + 4);
    pageOf(view_)->answerTo([this, &window](const std::string& value) {
        if (window.answer(value)) accept();
    });
    ServeShellPages(engine.paths().toHost("muqdata\\"));
    pageOf(view_)->write(popupHtml(engine, window.page.html), homeUrl(engine));
}

bool MuqOverviewDialog::pageReady() const { return pageOf(view_)->ready(); }

void ShowOverviewForm(Engine& engine, OverviewWindow& window, QWidget* parent) {
    MuqOverviewDialog dialog(engine, window, parent);
    dialog.exec();
    if (!window.closed) window.closeBox();
}

void RegisterBrowserShellWindow(Engine& engine, std::function<bool(const std::string& control)> runCommand) {
    QtUi::registerWindow("fMUQ2", [&engine](ModalWindow& window, QWidget* parent) {
        if (auto* model = dynamic_cast<OverviewWindow*>(&window))
            ShowOverviewForm(engine, *model, parent);
        else
            window.closeBox();
    });
    QtUi::registerToolWindow("fMUQ1", [&engine, runCommand](QWidget* parent) -> QWidget* {
        DesktopShell& shell = BrowserShellOf(engine).shell();
        shell.RunMainCommand = runCommand;
        if (CodeIsOneOf(engine.session().CompanyCode, shellDisabledEditions)) return new QWidget(parent, Qt::Window);
        return new MuqShellWindow(shell, parent);
    });
}

}  // namespace torvaline
