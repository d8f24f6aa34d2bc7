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
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"
#include "foundation/text/text.h"
#include "ui/qt_ui.h"
#include "webservice/shell/browser_shell.h"
#include "webservice/shell/desktop_shell.h"

namespace torvaline {

namespace {

constexpr int twips(int value) { return value / 15; }

QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string fromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The script every shell page runs when its document is ready: the web channel's client,
// then the page's "msgobject" (made when the page has none, as the question pages) has its
// click call the forwarder with its value.
QString forwarderScript() {
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (client.open(QIODevice::ReadOnly)) script = QString::fromUtf8(client.readAll());
    script += QStringLiteral(R"(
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
    window.torvalineShellReady = true;
  });
})();
)");
    return script;
}

// A page of the shell with its forwarder on its web channel. The question page hands the
// addresses of the service it is sent to (its requests) to `request` instead of loading them.
class ShellPage final : public QWebEnginePage {
public:
    ShellPage(MuqForward* forward, QObject* parent) : QWebEnginePage(parent) {
        auto* channel = new QWebChannel(this);
        channel->registerObject(QStringLiteral("forward"), forward);
        setWebChannel(channel);
        QWebEngineScript script;
        script.setName(QStringLiteral("torvalineForwarder"));
        script.setSourceCode(forwarderScript());
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        scripts().insert(script);
    }
    std::function<void(const std::string& request)> request;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (request && isMainFrame) {
            if (auto line = DesktopShell::RequestOfAddress(fromQt(QString::fromUtf8(url.toEncoded())))) {
                // Served after this call returns: the dispatcher writes the next page.
                QTimer::singleShot(0, this, [this, line = *line] { request(line); });
                return false;
            }
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
};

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
    forward_->Set_Destination([this](const std::string& value) {
        shell_.ProcessPUMessage(value);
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
    // The page's images are in the shell's own folder.
    std::string folder = shell_.engine().paths().homeFolder().string();
    const std::string page = Replace(shell_.PopupPage, "img/", Replace(folder, "\\", "/") + "/MUQDATA/IMG/");
    targetHeight_ = std::max(1, place.height);
    setGeometry(place.left, place.top, std::max(1, place.width), 1);
    view_->setGeometry(-2, -2, std::max(1, place.width) + 4, targetHeight_ + 4);
    view_->setHtml(toQt(page), homeUrl(shell_.engine()));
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
    toolbarForward_->Set_Destination([this](const std::string& value) { processToolbarMessage(value); });
    scrollForward_->Set_Destination([this](const std::string& value) { processScrollbarMessage(value); });
    static_cast<ShellPage*>(question_->page())->request = [this](const std::string& line) {
        processQuestionnaireMessage(line);
    };
    // The question area taking the focus closes the menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && (now == question_ || question_->isAncestorOf(now))) closeMenus();
    });
    connect(scrollBar_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) setUpScrollBar();
    });

    scrollBar_->load(pageUrl(engine, "muqdata\\muqscrollbar_1-01.htm"));
    toolbar_->load(pageUrl(engine, "muqdata\\muqmenu_1-00.htm"));
    question_->load(pageUrl(engine, "muqdata\\MUQBlank.HTM"));
}

void MuqShellWindow::clickElement(QWebEngineView* view, const QString& id, const QString& value) {
    view->page()->runJavaScript(QStringLiteral("(function(){var e=document.getElementById(%1);if(e){e.value=%2;e.click();}})()")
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
    const std::string page = shell_.ProcessQuestionnaireMessage(message);
    // The question page's forwarder is connected again for the page written now.
    questionForward_->Set_Destination([this](const std::string& value) { processQuestionnaireMessage(value); });
    question_->setHtml(toQt(page), homeUrl(shell_.engine()));
}

void MuqShellWindow::processToolbarMessage(const std::string& message) {
    shell_.ProcessToolbarMessage(message);
    popup_->hide();
    if (shell_.PopupOpen) popup_->showPage();
    toolbar_->page()->runJavaScript(QStringLiteral("(function(){var e=document.getElementById('menuinview');if(e)e.value=%1;})()")
                                        .arg(scriptText(toQt(shell_.MenuInView))));
}

void MuqShellWindow::processScrollbarMessage(const std::string& value) {
    QApplication::processEvents();
    if (shell_.ProcessScrollbarMessage(value)) processQuestionnaireMessage({});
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

void RegisterBrowserShellWindow(Engine& engine, std::function<bool(const std::string& control)> runCommand) {
    QtUi::registerToolWindow("fMUQ1", [&engine, runCommand](QWidget* parent) -> QWidget* {
        DesktopShell& shell = BrowserShellOf(engine).shell();
        shell.RunMainCommand = runCommand;
        if (ShellDisabledEdition(engine.session().CompanyCode)) return new QWidget(parent, Qt::Window);
        return new MuqShellWindow(shell, parent);
    });
}

}  // namespace torvaline
