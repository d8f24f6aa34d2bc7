// The trace and report windows' Qt forms: refreshed from their models, placed over the owner,
// and closed only when the model lets them.
#include "ui/script_window_forms.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {
// The models keep positions and sizes in twips while Qt wants pixels; 15 twips to a pixel is the
// 96 dpi ratio (1440 / 96).
constexpr int TwipsPerPixel = 15;
// Integer division drops the fraction: 285 twips give 19 pixels, 1300 give 86, not 87.
int px(int twips) { return twips / TwipsPerPixel; }
}  // namespace

ScriptInfoWindow::ScriptInfoWindow(Engine& engine, int mainTopTwips, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(engine) {
    setObjectName(QStringLiteral("ScriptInfo"));
    setWindowTitle(QStringLiteral("Script Info:"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* label = new QLabel(QStringLiteral("Script:"), this);
    label->setGeometry(px(120), px(120), px(600), px(285));
    scriptName_ = new QLineEdit(this);
    scriptName_->setObjectName(QStringLiteral("ScriptName"));
    scriptName_->setGeometry(px(780), px(90), px(1500), px(315));
    run_ = new QPushButton(QStringLiteral("Run Script"), this);
    run_->setObjectName(QStringLiteral("RunScript"));
    run_->setGeometry(px(2400), px(90), px(1300), px(315));
    // Asked once, while the window is built; refresh() leaves the button's state alone.
    run_->setEnabled(model_.RunScriptAllowed());
    clear_ = new QPushButton(QStringLiteral("Clear"), this);
    clear_->setObjectName(QStringLiteral("ClearButton"));
    clear_->setGeometry(px(3800), px(90), px(1000), px(315));
    info_ = new QPlainTextEdit(this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setReadOnly(true);
    // This form has no change callback from its model, so each button handler pulls the trace
    // itself once the model has dealt with the click.
    connect(run_, &QPushButton::clicked, this, [this] {
        model_.RunScriptClicked(FromQtText(scriptName_->text()));
        refresh();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.ClearClicked();
        refresh();
    });
    // Load has to come before model_.place is read for the window's geometry.
    model_.Load(mainTopTwips);
    setGeometry(px(model_.place.left), px(model_.place.top), px(model_.place.width), px(model_.place.height));
    refresh();
}

void ScriptInfoWindow::refresh() {
    // Laid out again on every refresh, because a resize can change the model's traceHeight.
    info_->setGeometry(px(60), px(ScriptInfoModel::TraceTop), px(ScriptInfoModel::Width) - px(240),
                       px(model_.traceHeight));
    const QString trace = ToQtText(model_.Trace());
    // setPlainText resets the cursor, selection and scroll position, so unchanged text is left in
    // place.
    if (info_->toPlainText() != trace) info_->setPlainText(trace);
}

void ScriptInfoWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resize() below can deliver another resize event before it returns; the flag stops that
    // one from going back to the model.
    if (resizing_) return;
    // The model gets the new size in twips (320 pixels become 4800) and its place, which may
    // differ, is then applied to the window.
    model_.Resize(event->size().width() * TwipsPerPixel, event->size().height() * TwipsPerPixel, isMinimized());
    resizing_ = true;
    resize(px(model_.place.width), px(model_.place.height));
    resizing_ = false;
    refresh();
}

// Unlike the report window, this one asks nothing and always accepts the close.
void ScriptInfoWindow::closeEvent(QCloseEvent* event) {
    model_.Unload();
    event->accept();
}

// The model is held by reference and boxes_ points into its strings, so the model and the engine
// must outlive the dialog.
ScriptReportWindow::ScriptReportWindow(Engine& engine, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), engine_(engine), model_(ScriptReport(engine)) {
    setObjectName(QStringLiteral("ScripRep"));
    setWindowTitle(QStringLiteral("Script Report:"));
    auto* form = new QFormLayout(this);
    const struct {
        const char* name;
        const char* caption;
        std::string* value;
    } rows[] = {{"action", "Action:", &model_.action},           {"table", "Table:", &model_.table},
                {"BufOut", "Buffer Out:", &model_.BufOut},       {"BufIn", "Buffer In:", &model_.BufIn},
                {"RetCode", "Success Result:", &model_.RetCode}, {"ErrMsg", "Error Message:", &model_.ErrMsg},
                {"Records", "Record Count:", &model_.Records},   {"Hits", "Total Hits:", &model_.Hits}};
    for (const auto& row : rows) {
        auto* box = new QLineEdit(this);
        // box() finds a field by this object name: box("RetCode") gives the line captioned
        // "Success Result:".
        box->setObjectName(QString::fromLatin1(row.name));
        box->setReadOnly(true);
        form->addRow(QString::fromLatin1(row.caption), box);
        boxes_.emplace_back(row.value, box);
    }
    // Shown from code without a load of its own (a test, a form made directly): the load
    // places it over the owner.
    if (!model_.ScriptReportShown) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no screen a 1024 by 768 area is assumed, and with no owner the work area stands in
        // for the main window.
        const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QRect main = owner != nullptr ? owner->window()->frameGeometry() : work;
        const auto twips = [](int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; };
        // QRect's right() and bottom() are the last pixels inside, so the 1024 by 768 fallback
        // passes 1023 * 15 = 15345 and 767 * 15 = 11505.
        model_.Load({twips(main.left()), twips(main.top()), twips(main.width()), twips(main.height())},
                    twips(work.right()), twips(work.bottom()), ScriptReportModel::DesignWidth,
                    ScriptReportModel::DesignHeight);
    }
    // Runs whether or not the load happened here; a model already shown keeps the place it has.
    setGeometry(static_cast<int>(model_.place.left / TwipsPerPixel), static_cast<int>(model_.place.top / TwipsPerPixel),
                static_cast<int>(model_.place.width / TwipsPerPixel),
                static_cast<int>(model_.place.height / TwipsPerPixel));
    // Hooked up only after boxes_ is filled, since refresh() walks that list.
    model_.changed = [this] { refresh(); };
    refresh();
}

// The callback captures this dialog and the model lives on, so a later change would otherwise call
// into a destroyed window.
ScriptReportWindow::~ScriptReportWindow() { model_.changed = nullptr; }

// Null when no field has that name.
QLineEdit* ScriptReportWindow::box(const QString& name) const { return findChild<QLineEdit*>(name); }

void ScriptReportWindow::refresh() {
    for (const auto& [value, box] : boxes_) box->setText(ToQtText(*value));
}

void ScriptReportWindow::closeEvent(QCloseEvent* event) {
    // A closing session may keep the window open (the shutdown question answers "no").
    if (ConfirmShutdown(engine_, 0) == "no") {
        // Refusing comes before Unload, so a window that stays open keeps its model loaded.
        event->ignore();
        return;
    }
    model_.Unload();
    event->accept();
}

// The stored factory keeps a reference to the engine, which must therefore live as long as the
// window can be opened. Each call builds a new window owned by the given parent.
void RegisterScriptReportWindow(Engine& engine) {
    QtUi::registerToolWindow("ScripRep",
                             [&engine](QWidget* parent) -> QWidget* { return new ScriptReportWindow(engine, parent); });
}

}  // namespace torvaline
