// The "Export to PDF" window: the tracking table in a grid (QTableView over the model's
// record set), the "Migrate" button, the progress bar and the record count. It shows the
// model of exchange/export/export_window.h and forwards clicks to it.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

class QBoxLayout;
class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace torvaline {

class Export2PDF;
class QtTrackingModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QtTrackingModel(Export2PDF& window, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();

private:
    Export2PDF& window_;
};

class ExportPdfWindow final : public QDialog {
    Q_OBJECT
public:
    ExportPdfWindow(Export2PDF& model, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QComboBox* driveList() const { return drives_; }
    QListWidget* folderList() const { return folders_; }

protected:
    void reject() override;

private:
    void addFolderLists(QBoxLayout& layout);
    void showFolderLists();
    void showModel();
    void migrate();

    Export2PDF& model_;
    QtTrackingModel* rows_;
    QTableView* grid_;
    QPushButton* migrate_;
    QProgressBar* progress_;
    QLineEdit* recordsFound_;
    QLabel* userMsg_;
    QComboBox* drives_ = nullptr;
    QListWidget* folders_ = nullptr;
};

void RegisterExportPdfWindow();

}  // namespace torvaline
