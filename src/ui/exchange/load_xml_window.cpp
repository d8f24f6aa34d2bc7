// The Load XML form: its lists filled from the model and refreshed after each action.
#include "ui/exchange/load_xml_window.h"

#include <memory>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/import/forms/load_xml_picker.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// Lets the user browse drives and folders for a file and choose between primary and secondary
// client, with a LoadXmlPicker making the decisions. The constructor builds the widgets, connects
// them and ends with refresh, which copies the model's state into them. Drive, folder, OK and
// Cancel actions call the model and then refresh, which also closes the window once the model says
// it is closed. Selecting a file or a client only updates the model.
LoadXmlWindow::LoadXmlWindow(LoadXmlPicker& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("LoadXML"));
    setWindowTitle(ToQtText(model.Caption));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(ToQtText(model.Label), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("Drive1"));
    // Items follow the order of the model's Drives, so the handler below can use the combo index
    // to look up the letter.
    for (char letter : model.Drives) drives_->addItem(QString(QChar(letter)) + QStringLiteral(":"));
    layout->addWidget(drives_);
    auto* lists = new QHBoxLayout;
    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("Dir1"));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("File1"));
    lists->addWidget(folders_);
    lists->addWidget(files_);
    layout->addLayout(lists);

    primary_ = new QRadioButton(QStringLiteral("Primary Client"), this);
    primary_->setObjectName(QStringLiteral("Option1_0"));
    secondary_ = new QRadioButton(QStringLiteral("Secondary Client"), this);
    secondary_->setObjectName(QStringLiteral("Option1_1"));
    layout->addWidget(primary_);
    layout->addWidget(secondary_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    savePath_ = new QPushButton(QStringLiteral("Save Path"), this);
    savePath_->setObjectName(QStringLiteral("SavePath"));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(savePath_);
    layout->addLayout(buttons);

    connect(drives_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(model_.Drives.size())) return;
        model_.ChangeDrive(model_.Drives[static_cast<std::size_t>(index)]);
        refresh();
    });
    // The ".." entry is passed on like any folder name, leaving the model to resolve it. The text
    // is read first because refresh clears the list and deletes the item.
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        model_.OpenFolder(FromQtText(item->text()));
        refresh();
    });
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_) model_.SelectFile(row);
    });
    // Watching one button is enough: the two share a parent and exclude each other, so choosing
    // the secondary client switches this one off and sets Primary to false.
    connect(primary_, &QRadioButton::toggled, this, [this](bool on) { model_.Primary = on; });
    connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        refresh();
    });
    connect(savePath_, &QPushButton::clicked, this, [this] { model_.SavePath(); });
    refresh();
}

// Checks Closed first, so a finished model is not drawn again.
void LoadXmlWindow::refresh() {
    if (model_.Closed) {
        close();
        return;
    }
    // Clearing and refilling the file list changes its current row, which would reach SelectFile
    // as if the user had clicked. The flag holds those signals back until the model's own
    // selection has been restored.
    refreshing_ = true;
    for (std::size_t k = 0; k < model_.Drives.size(); ++k)
        if (model_.Drives[k] == model_.Drive) drives_->setCurrentIndex(static_cast<int>(k));
    folders_->clear();
    folders_->addItem(QStringLiteral(".."));
    for (const std::string& name : model_.Folders) folders_->addItem(ToQtText(name));
    folders_->setToolTip(ToQtText(model_.FolderPath));
    files_->clear();
    for (const std::string& name : model_.Files) files_->addItem(ToQtText(name));
    files_->setCurrentRow(model_.SelectedFile);
    (model_.Primary ? primary_ : secondary_)->setChecked(true);
    refreshing_ = false;
}

// The engine is captured by reference and must outlive the registration. Load runs before the
// window is built because the constructor already reads the model's lists.
void RegisterLoadXmlWindow(Engine& engine) {
    QtUi::registerToolWindow("LoadXML", [&engine](QWidget* parent) -> QWidget* {
        auto model = std::make_shared<LoadXmlPicker>(engine);
        model->Load();
        auto* window = new LoadXmlWindow(*model, parent);
        // The model lives as long as the window does.
        QObject::connect(window, &QObject::destroyed, [model] {});
        // The window is not modal and is returned to the caller, so it deletes itself once
        // finished. deleteLater waits for the event loop, so the window still exists while the OK
        // or Cancel handler that closed it returns.
        QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
        return window;
    });
}

}  // namespace torvaline
