// The online will list form: the rows shown in four columns, the search and load forwarded.
#include "ui/exchange/online_list_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "exchange/online/online_will_list.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;

QLabel* label(const std::string& text, QWidget* parent) {
    auto* shown = new QLabel(ToQtText(text), parent);
    shown->setWordWrap(true);
    return shown;
}

}  // namespace

OnlineListWindow::OnlineListWindow(ImportFromService& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ToQtText(model_.Caption));
    if (parent) setWindowIcon(parent->windowIcon());
    resize(model_.Width / TwipsPerPixel, model_.Height / TwipsPerPixel);

    search_ = new QLineEdit(this);
    searchButton_ = new QPushButton("&Search", this);
    load_ = new QPushButton("&Load Selected Will", this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setFrameShape(QFrame::Box);
    QStringList headings;
    for (const auto& [caption, width] : model_.Columns) headings << ToQtText(caption);
    list_->setHeaderLabels(headings);
    for (std::size_t c = 0; c < model_.Columns.size(); ++c)
        list_->setColumnWidth(static_cast<int>(c), model_.Columns[c].second / TwipsPerPixel);
    fifty_ = label(model_.FiftyMessage, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(model_.FormIntro1, this));
    layout->addWidget(label(model_.FormIntro2, this));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(label(model_.NameLabel, this));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(searchButton_);
    layout->addLayout(searchRow);
    layout->addWidget(list_, 1);
    layout->addWidget(fifty_);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(label(model_.LoadLabel, this), 1);
    loadRow->addWidget(load_);
    layout->addLayout(loadRow);
    layout->addWidget(label(model_.ImportNote, this));

    connect(searchButton_, &QPushButton::clicked, this, [this] {
        model_.SearchName = FromQtText(search_->text());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        model_.SearchClicked();
        QApplication::restoreOverrideCursor();
        showRows();
        refresh();
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        model_.WillListClicked(list_->indexOfTopLevelItem(item));
        refresh();
    });
    connect(load_, &QPushButton::clicked, this, [this] {
        model_.LoadClicked();
        refresh();
    });
    showRows();
    refresh();
}

void OnlineListWindow::showRows() {
    list_->clear();
    for (const WillListRow& row : model_.Rows) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, ToQtText(row.name));
        item->setText(1, ToQtText(row.email));
        item->setText(2, ToQtText(row.reference));
        item->setText(3, ToQtText(row.dateOfBirth));
        item->setData(0, Qt::UserRole, ToQtText(row.key));
    }
}

void OnlineListWindow::refresh() {
    if (model_.CloseRequested) {
        accept();
        return;
    }
    load_->setEnabled(model_.LoadEnabled);
    fifty_->setVisible(model_.FiftyMessageVisible);
}

void OnlineListWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

void RegisterOnlineListWindow() {
    QtUi::registerWindow("ImportFromService", [](ModalWindow& window, QWidget* parent) {
        auto& model = static_cast<ImportFromService&>(window);
        // Edition a3 shows the window without an owner.
        OnlineListWindow form(model, model.OwnedByParent ? parent : nullptr);
        form.exec();
    });
}

}  // namespace torvaline
