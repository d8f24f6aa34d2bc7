// The grid's selection is the model's: a mouse press and release are passed on with the
// rows then selected (in the order they were selected), and the grid then shows the rows
// the model chose, so a Ctrl-click fills the range between the two rows.
#include "ui/exchange/export_pdf_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "exchange/export/export_window.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Shows an Export2PDF model as a dialog and turns clicks into calls on it. Each handler calls the
// model and then showModel, which redraws the widgets from the model's fields, so the widgets hold
// no state of their own that matters. QtTrackingModel stores no records either: it reads the
// model's tracking records whenever the grid asks, through the column table below. Record and
// selection numbers in the model start at 1 while Qt rows start at 0, so each crossing between
// them adds or subtracts one.
struct GridColumn {
    TrackingColumn column;
    const char* caption;
    int twips;  // 0: hidden
};
// The position in this table is the grid column, and the column member says which tracking field
// is read there, so the two orders may differ. A width of 0 hides the column, but it still counts
// as a grid column.
constexpr std::array<GridColumn, TrackColumnCount> gridColumns = {{
    {TrackId, "", 0},
    {TrackClient, "Client", 2500},
    {TrackLongPath, "Original File Path", 2500},
    {TrackFileName, "File Name", 1500},
    {TrackFileType, "Type", 750},
    {TrackPdfFile, "PDF Exported File", 1500},
    {TrackPdfError, "PDF Export Error", 2000},
    {TrackXmlFile, "XML Exported File", 1500},
    {TrackXmlError, "XML Export Error", 2000},
    {TrackFilePath, "", 0},
}};

// Converts at 15 twips to the pixel, dropping the remainder: 750 gives 50 and 2500 gives 166.
int pixels(int twips) { return twips / 15; }

}  // namespace

QtTrackingModel::QtTrackingModel(Export2PDF& window, QObject* parent) : QAbstractTableModel(parent), window_(window) {}

// A table has no child rows, so a valid parent gets 0; only the root reports the record count.
int QtTrackingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : window_.tracking.RecordCount();
}

int QtTrackingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : TrackColumnCount; }

// Answers the display role alone, leaving fonts, colours and alignment to Qt's defaults. Grid row
// 0 reads record 1.
QVariant QtTrackingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ToQtText(
        window_.tracking.value(index.row() + 1, gridColumns[static_cast<std::size_t>(index.column())].column));
}

QVariant QtTrackingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return QString::fromLatin1(gridColumns[static_cast<std::size_t>(section)].caption);
}

// Nothing is cached here, so an empty reset is enough to make the grid ask again for row counts
// and values. The reset also drops the grid's selection and current cell, which the caller must
// set again.
void QtTrackingModel::reload() {
    beginResetModel();
    endResetModel();
}

ExportPdfWindow::ExportPdfWindow(Export2PDF& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint), model_(model) {
    setWindowTitle(QStringLiteral("Export to PDF"));
    setObjectName(QStringLiteral("Export2PDF"));
    auto* layout = new QVBoxLayout(this);
    userMsg_ = new QLabel(this);
    userMsg_->setObjectName(QStringLiteral("UserMsg"));
    layout->addWidget(userMsg_);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Records Found:"), this));
    recordsFound_ = new QLineEdit(this);
    recordsFound_->setObjectName(QStringLiteral("RecordsFound"));
    recordsFound_->setEnabled(false);
    recordsFound_->setAlignment(Qt::AlignCenter);
    count->addWidget(recordsFound_);
    count->addStretch();
    layout->addLayout(count);
    addFolderLists(*layout);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    rows_ = new QtTrackingModel(model_, this);
    grid_->setModel(rows_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::MultiSelection);
    grid_->setSortingEnabled(false);
    // A table view receives its mouse events on its viewport, so a filter on the grid itself would
    // not see the clicks on rows.
    grid_->viewport()->installEventFilter(this);
    for (int c = 0; c < TrackColumnCount; ++c) {
        const int twips = gridColumns[static_cast<std::size_t>(c)].twips;
        grid_->setColumnHidden(c, twips == 0);
        if (twips > 0) grid_->setColumnWidth(c, pixels(twips));
    }
    layout->addWidget(grid_, 1);
    auto* bottom = new QHBoxLayout;
    migrate_ = new QPushButton(QStringLiteral("Migrate"), this);
    migrate_->setObjectName(QStringLiteral("ExportButton"));
    bottom->addWidget(migrate_);
    bottom->addWidget(new QLabel(QStringLiteral("Progress:"), this));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    bottom->addWidget(progress_, 1);
    layout->addLayout(bottom);
    connect(migrate_, &QPushButton::clicked, this, &ExportPdfWindow::migrate);
    // The model can call this while one of its steps is still running; processEvents gets the new
    // progress painted before the call returns.
    model_.repaint = [this] {
        showModel();
        QApplication::processEvents();
    };
    resize(pixels(15500), pixels(9000));
    showModel();
}

// The drive list and the folder list beside the count: choosing a drive, or opening a
// folder (".." its parent), points the folder list there.
void ExportPdfWindow::addFolderLists(QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("lstDrives"));
    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("lstFolders"));
    folders_->setMaximumHeight(pixels(1500));
    row->addWidget(drives_);
    row->addWidget(folders_, 1);
    layout.addLayout(row);
    // The activated signal comes from a user's choice only, so showFolderLists can set the current
    // drive without calling DriveChange again.
    connect(drives_, &QComboBox::activated, this, [this](int index) {
        const QString drive = drives_->itemText(index);
        if (drive.isEmpty()) return;
        model_.DriveChange(drive.at(0).toLatin1());
        showModel();
    });
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        std::string folder = model_.FolderListPath;
        if (!folder.empty() && folder.back() != '\\') folder += '\\';
        if (item->text() == QStringLiteral("..")) {
            // The search starts before the closing backslash, so it finds the one that ends the
            // parent: "C:\A\B\" is searched from index 5, finds index 4 and becomes "C:\A\". For
            // "C:\" nothing is found and the folder stays at the root.
            const std::size_t cut = folder.find_last_of('\\', folder.size() >= 2 ? folder.size() - 2 : 0);
            folder = cut == std::string::npos ? folder : folder.substr(0, cut + 1);
        } else {
            folder += FromQtText(item->text()) + '\\';
        }
        model_.FolderChange(folder);
        // This clears the folder list and deletes the activated item, so item must not be used
        // after it.
        showModel();
    });
}

void ExportPdfWindow::showFolderLists() {
    QStringList drives;
    for (const char drive : model_.Drives()) drives << QString(QChar(drive)).toLower() + QStringLiteral(":");
    QStringList shown;
    for (int k = 0; k < drives_->count(); ++k) shown << drives_->itemText(k);
    // The drive box is refilled only when its entries differ from the model's drives; the folder
    // list below is rebuilt each time.
    if (shown != drives) {
        drives_->clear();
        drives_->addItems(drives);
    }
    drives_->setCurrentText(QString(QChar(model_.Drive)).toLower() + QStringLiteral(":"));
    folders_->clear();
    folders_->addItem(QStringLiteral(".."));
    for (const std::string& folder : model_.SubFolders()) folders_->addItem(ToQtText(folder));
}

void ExportPdfWindow::showModel() {
    showFolderLists();
    userMsg_->setText(ToQtText(model_.UserMsg));
    userMsg_->setVisible(!model_.UserMsg.empty());
    recordsFound_->setText(ToQtText(model_.RecordsFound));
    grid_->setVisible(model_.GridVisible);
    migrate_->setVisible(model_.MigrateVisible);
    migrate_->setEnabled(model_.MigrateEnabled);
    progress_->setVisible(model_.MigrateVisible);
    // A maximum of 0 would turn the bar into a busy indicator, so it is at least 1. The maximum is
    // set before the value because the bar ignores a value outside its range; a value of 12 with a
    // maximum of 10 is shown as 10.
    progress_->setMaximum(std::max(1, model_.ProgressMax));
    progress_->setValue(std::min(model_.ProgressValue, std::max(1, model_.ProgressMax)));
    // Must come before the selection is restored, since the reset wipes it.
    rows_->reload();
    QItemSelectionModel* selection = grid_->selectionModel();
    selection->clearSelection();
    for (const int row : model_.selected)
        selection->select(rows_->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Column 1 is used because column 0 is hidden. NoUpdate moves the current cell without
    // disturbing the rows just selected.
    if (model_.tracking.current > 0)
        selection->setCurrentIndex(rows_->index(model_.tracking.current - 1, 1), QItemSelectionModel::NoUpdate);
}

// Returning true keeps the press and release from the table view, which would otherwise apply its
// own selection rules. A press changes only the model's selected rows, with grid row 0 stored as
// 1; the grid shows the result on release, after GridMouseUp. A press below the last row still
// reaches GridMouseDown but adds no row.
bool ExportPdfWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_->viewport()) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool ctrl = mouse->modifiers() & Qt::ControlModifier;
        model_.GridMouseDown(ctrl);
        const int row = grid_->rowAt(static_cast<int>(mouse->position().y()));
        if (row < 0) return true;
        // A plain click selects its row alone; a Ctrl-click adds its row.
        std::vector<int> chosen = ctrl ? model_.selected : std::vector<int>{};
        chosen.push_back(row + 1);
        model_.selected = chosen;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        model_.GridMouseUp(model_.selected);
        showModel();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ExportPdfWindow::migrate() {
    model_.ExportButton_Click();
    showModel();
}

// Escape and the title bar's close button both arrive here, so the model hears of the closing
// before the dialog ends.
void ExportPdfWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

// The form lives on the stack and exec() blocks until it closes, so the opener continues only
// then. The cast relies on this name being used for Export2PDF models alone.
void RegisterExportPdfWindow() {
    QtUi::registerWindow("Export2PDF", [](ModalWindow& window, QWidget* parent) {
        ExportPdfWindow form(static_cast<Export2PDF&>(window), parent);
        form.exec();
    });
}

}  // namespace torvaline
