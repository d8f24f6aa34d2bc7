// The settings editor's tabs built from the model's keys and option groups, each field bound
// to the model, and Update and Close forwarded.
#include "ui/service/tiis_params_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "foundation/text/codepage.h"
#include "ui/qt_text.h"
#include "webservice/host/console/settings_editor.h"

namespace torvaline {

namespace {

std::string fromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The Product Settings tab's sub-tabs and the keys each shows, in screen order.
struct ProductPage {
    const char* caption;
    ProfileKey first, last;
};
constexpr ProductPage productPages[] = {
    {"Frames", ProfileKey::HF, ProfileKey::FFURL},
    {"Connection", ProfileKey::ASPURL, ProfileKey::ScriptURL1},
    {"General", ProfileKey::Suffix, ProfileKey::PrintMode},
    {"Colour", ProfileKey::BackColour, ProfileKey::QColConvert3},
    {"Navigation", ProfileKey::NavRqd, ProfileKey::NavFootHeight},
    {"Sections", ProfileKey::NavSectHeight, ProfileKey::NavImgHeight},
    {"Menu", ProfileKey::MenuType, ProfileKey::ExitButton},
    {"Parameters", ProfileKey::ProParam01, ProfileKey::ProParam10},
};

// The captions an option group offers, or none for a field that is no option group.
QStringList optionsOf(ProfileKey key) {
    switch (key) {
        case ProfileKey::NavSide:
        case ProfileKey::MenuButtonSide: return {OptionLeft, OptionRight};
        case ProfileKey::MenuButtonJustify: return {OptionCentre, OptionLeft, OptionRight};
        case ProfileKey::PickListStyle:
        case ProfileKey::PrintMode: return {"0", "1"};
        default: return {};
    }
}

QWidget* scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    return area;
}

}  // namespace

TiisParamsWindow::TiisParamsWindow(SettingsEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), tabs_(new QTabWidget), update_(new QPushButton("&Update")) {
    setWindowTitle("TIIS Profiles");
    resize(8805 / 15, 6555 / 15);
    tabs_->addTab(globalTab(), "Global Settings");
    tabs_->addTab(productTab(), "Product Settings");
    tabs_->addTab(debugTab(), "Debug");
    auto* close = new QPushButton("&Close");
    connect(update_, &QPushButton::clicked, this, [this] {
        editor_.PressUpdate();
        refresh();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    refresh();
}

QWidget* TiisParamsWindow::field(const QString& name) const { return findChild<QWidget*>(name); }

QLineEdit* TiisParamsWindow::line(QWidget* page, const QString& caption, const QString& name,
                                  std::function<void(const QString&)> edited, bool password) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    if (password) edit->setEchoMode(QLineEdit::Password);
    connect(edit, &QLineEdit::textEdited, this, [this, edited](const QString& text) {
        if (refreshing_) return;
        edited(text);
        update_->setEnabled(editor_.UpdateEnabled);
    });
    static_cast<QFormLayout*>(page->layout())->addRow(caption, edit);
    return edit;
}

QWidget* TiisParamsWindow::globalTab() {
    auto* sub = new QTabWidget;
    auto page = [&](const char* caption) {
        auto* widget = new QWidget;
        new QFormLayout(widget);
        sub->addTab(widget, caption);
        return widget;
    };
    // A text field bound to a string of the model.
    auto bind = [&](QWidget* on, const QString& caption, const QString& name, std::string& value,
                    bool password = false) {
        QLineEdit* edit = line(
            on, caption, name, [this, &value](const QString& text) { editor_.EditGlobal(value, fromQt(text)); },
            password);
        refreshers_.push_back([edit, &value] { edit->setText(ToQtText(value)); });
    };
    QWidget* paths = page("Paths");
    const char* pathCaptions[] = {"Source Path:", "Destination Path:", "Data Path:", "Database Path:", "Charity Path:"};
    for (int k = 0; k < 5; ++k)
        bind(paths, pathCaptions[k], QString("DefaultPath%1").arg(k), editor_.GlobalPaths[static_cast<std::size_t>(k)]);
    const char* productCaptions[] = {"Product Source Path:", "Product Destination Path:", "Product Database Path:"};
    for (int k = 0; k < 3; ++k)
        bind(paths, productCaptions[k], QString("DefaultProdPath%1").arg(k),
             editor_.ProductPaths[static_cast<std::size_t>(k)]);
    QWidget* database = page("Database");
    bind(database, "ODBC DSN:", "dbaseDSN", editor_.First.dataSource);
    bind(database, "Database Name:", "dbaseDBName", editor_.First.databaseName);
    bind(database, "User ID:", "dbaseUserID", editor_.First.userId);
    bind(database, "Password:", "dbasePassword", editor_.First.password, true);
    bind(database, "Second ODBC DSN:", "dbaseDSN2", editor_.Second.dataSource);
    bind(database, "Second Database Name:", "dbaseDBName2", editor_.Second.databaseName);
    bind(database, "Second User ID:", "dbaseUserID2", editor_.Second.userId);
    bind(database, "Second Password:", "dbasePassword2", editor_.Second.password, true);
    QWidget* msmq = page("MSMQ");
    bind(msmq, "MSMQ Machine Name:", "MSMQpcname", editor_.MsmqMachine);
    bind(msmq, "MQ Series Send Queue:", "MQSendQ", editor_.MqSendQueue);
    bind(msmq, "MQ Series Receive Queue:", "MQReceiveQ", editor_.MqReceiveQueue);
    auto* mq = new QCheckBox("MQ Series for Browser Interface");
    mq->setObjectName("MQChk");
    connect(mq, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetMqSeries(on);
        update_->setEnabled(editor_.UpdateEnabled);
    });
    refreshers_.push_back([this, mq] { mq->setChecked(editor_.MqSeries); });
    auto* create = new QPushButton("Create Queue");
    create->setObjectName("CreateQueue");
    auto* reset = new QPushButton("Reset Queue");
    reset->setObjectName("ResetQueue");
    connect(create, &QPushButton::clicked, this, [this] { editor_.CreateQueue(); });
    connect(reset, &QPushButton::clicked, this, [this] { editor_.ResetQueue(); });
    refreshers_.push_back([this, create, reset] {
        create->setEnabled(editor_.QueueButtonsEnabled);
        reset->setEnabled(editor_.QueueButtonsEnabled);
    });
    auto* msmqForm = static_cast<QFormLayout*>(msmq->layout());
    msmqForm->addRow(mq);
    msmqForm->addRow(create, reset);
    QWidget* barCode = page("Bar Code");
    auto* bar = new QCheckBox("Bar Code on Document");
    bar->setObjectName("BarCodeChk");
    connect(bar, &QCheckBox::clicked, this, [this](bool on) {
        editor_.SetBarCode(on);
        update_->setEnabled(editor_.UpdateEnabled);
    });
    refreshers_.push_back([this, bar] { bar->setChecked(editor_.BarCode); });
    static_cast<QFormLayout*>(barCode->layout())->addRow(bar);
    bind(barCode, "Document Reference:", "BarCodeDoc", editor_.BarCodeDocument);
    bind(barCode, "Bar Code Source Store:", "BarCodeStore", editor_.BarCodeStore);
    bind(barCode, "Bar Code X Position:", "BarCodeX", editor_.BarCodeX);
    bind(barCode, "Bar Code Y Position:", "BarCodeY", editor_.BarCodeY);
    bind(barCode, "Bar Code Rotation:", "BarCodeRot", editor_.BarCodeRotation);
    return sub;
}

QWidget* TiisParamsWindow::productTab() {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    auto* top = new QFormLayout;
    profiles_ = new QComboBox;
    profiles_->setObjectName("altProducts");
    top->addRow("Service Profile for:", profiles_);
    layout->addLayout(top);
    connect(profiles_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_) return;
        editor_.ChooseProfile(index);
        refresh();
    });
    auto* sub = new QTabWidget;
    for (const ProductPage& range : productPages) {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        for (int k = static_cast<int>(range.first); k <= static_cast<int>(range.last); ++k) {
            const auto key = static_cast<ProfileKey>(k);
            const ProfileKeyRow& row = ProfileKeyRowOf(key);
            const QString name = QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size()));
            std::string& value = editor_.Fields[static_cast<std::size_t>(k)];
            const QStringList options = optionsOf(key);
            if (!options.isEmpty()) {
                auto* box = new QComboBox;
                box->setObjectName(name);
                box->addItems(options);
                connect(box, &QComboBox::activated, this, [this, key, box](int) {
                    editor_.EditProfile(key, fromQt(box->currentText()));
                    update_->setEnabled(editor_.UpdateEnabled);
                });
                refreshers_.push_back([box, &value] { box->setCurrentText(ToQtText(value)); });
                form->addRow(name + ":", box);
            } else if (row.kind == ProfileValueKind::Flag || key == ProfileKey::HF || key == ProfileKey::LF ||
                       key == ProfileKey::RF || key == ProfileKey::FF) {
                auto* check = new QCheckBox(name);
                check->setObjectName(name);
                connect(check, &QCheckBox::clicked, this, [this, key](bool on) {
                    editor_.EditProfile(key, on ? "True" : "False");
                    refresh();
                });
                refreshers_.push_back([check, &value] { check->setChecked(value == "True"); });
                form->addRow(check);
            } else {
                QLineEdit* edit = line(page, name + ":", name,
                                       [this, key](const QString& text) { editor_.EditProfile(key, fromQt(text)); });
                if (key == ProfileKey::QWidth)
                    connect(edit, &QLineEdit::editingFinished, this, [this] { editor_.LeaveQuestionnaireWidth(); });
                refreshers_.push_back([this, edit, key, &value] {
                    edit->setText(ToQtText(value));
                    // A frame's size and URL are greyed while its check box is clear.
                    for (int frame = 0; frame < SettingsEditor::FrameCount; ++frame) {
                        const int check = frame * 3;
                        if (static_cast<int>(key) == check + 1 || static_cast<int>(key) == check + 2)
                            edit->setEnabled(editor_.FrameFieldsEnabled[static_cast<std::size_t>(frame)]);
                    }
                });
            }
        }
        sub->addTab(scrolled(page), range.caption);
    }
    layout->addWidget(sub);
    return widget;
}

QWidget* TiisParamsWindow::debugTab() {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    using D = SettingsEditor::DebugSwitch;
    const std::pair<D, const char*> boxes[] = {
        {D::ShowReferences, "Show References in Browser"},
        {D::TiisLog, "TIIS Log Active (Filename: TIIS Log .txt)"},
        {D::UvraTiisLog, "UVRA TIIS Log (Filename: TIIS_Log .tmp)"},
        {D::EventLog, "Server Event Log (Filename: EventLog.txt)"},
        {D::ScriptNames, "Show Script names when fired"},
        {D::Sql, "Show SQL commands for each database transaction"},
        {D::ReturnedData, "Show returned SNAP for each database read"},
    };
    for (const auto& [which, caption] : boxes) {
        auto* check = new QCheckBox(caption);
        connect(check, &QCheckBox::clicked, this, [this, which](bool on) { editor_.SetDebugSwitch(which, on); });
        refreshers_.push_back(
            [this, check, which] { check->setChecked(editor_.Debug[static_cast<std::size_t>(which)]); });
        layout->addWidget(check);
    }
    auto* internal = new QCheckBox("Show Internal Browser");
    internal->setObjectName("ShowInternalBrowser");
    connect(internal, &QCheckBox::clicked, this, [this](bool on) { showInternalBrowser(on); });
    refreshers_.push_back([this, internal] { internal->setChecked(editor_.ShowInternalBrowser); });
    layout->addWidget(internal);
    auto* row = new QHBoxLayout;
    auto* deleteTiis = new QPushButton("Delete File");
    auto* deleteUvra = new QPushButton("Delete File");
    auto* view = new QPushButton("View");
    view->setObjectName("ViewEventLog");
    connect(deleteTiis, &QPushButton::clicked, this, [this] { editor_.DeleteTiisLog(); });
    connect(deleteUvra, &QPushButton::clicked, this, [this] { editor_.DeleteUvraTiisLog(); });
    // The event log in a read-only window of the program.
    connect(view, &QPushButton::clicked, this, [this] {
        auto* viewer = new QPlainTextEdit(ToQtText(editor_.EventLogText()), this);
        viewer->setObjectName("EventLogViewer");
        viewer->setWindowFlag(Qt::Window);
        viewer->setWindowTitle("EventLog.txt");
        viewer->setReadOnly(true);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
    });
    row->addWidget(deleteTiis);
    row->addWidget(deleteUvra);
    row->addWidget(view);
    layout->addLayout(row);
    layout->addStretch();
    return widget;
}

void TiisParamsWindow::showInternalBrowser(bool on) {
    editor_.ShowInternalBrowser = on;
    if (!on) {
        browserTimer_.stop();
        if (browserWindow_) browserWindow_->hide();
        return;
    }
    if (!browserWindow_) {
        browserWindow_ = new QWidget(this, Qt::Window);
        browserWindow_->setObjectName("BrowserObjects");
        browserWindow_->setWindowTitle("Internal Browser");
        auto* layout = new QVBoxLayout(browserWindow_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QWebEngineView(browserWindow_);
        view->setObjectName("Web1");
        // A picture of the hidden browser's page: its scripts do not run here, so nothing
        // it asked for is asked again.
        view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        layout->addWidget(view);
        // Over the console, where the hidden browser stood when shown (twips / 15).
        const QPoint origin = parentWidget() ? parentWidget()->geometry().topLeft() : QPoint();
        browserWindow_->setGeometry(origin.x() + 1940 / 15, origin.y() + 1700 / 15, 7320 / 15, 4800 / 15);
        browserTimer_.setInterval(1000);
        connect(&browserTimer_, &QTimer::timeout, this, [this] { refreshInternalBrowser(); });
    }
    shownBrowserHtml_.reset();
    refreshInternalBrowser();
    browserWindow_->show();
    browserTimer_.start();
}

void TiisParamsWindow::refreshInternalBrowser() {
    auto* view = browserWindow_ ? browserWindow_->findChild<QWebEngineView*>("Web1") : nullptr;
    if (!view) return;
    const auto page = editor_.InternalBrowserPage();
    const std::string html = page ? page->html : "<HTML><BODY>The internal browser is not running.</BODY></HTML>";
    if (shownBrowserHtml_ == html) return;
    shownBrowserHtml_ = html;
    view->setHtml(QString::fromStdString(Cp1252ToUtf8(html)),
                  page ? QUrl(QString::fromStdString(page->address)) : QUrl());
}

void TiisParamsWindow::refresh() {
    refreshing_ = true;
    profiles_->clear();
    for (const std::string& name : editor_.ProfileNames) profiles_->addItem(ToQtText(name));
    profiles_->setCurrentIndex(editor_.SelectedProfile);
    for (const auto& show : refreshers_) show();
    update_->setEnabled(editor_.UpdateEnabled);
    refreshing_ = false;
}

void TiisParamsWindow::closeEvent(QCloseEvent* event) {
    editor_.Close();
    event->accept();
}

}  // namespace torvaline
