// The Qt form of the file explorer: headings, search boxes, the status list, the list of
// rows (the model's five recorded surfaces painted side by side under a scroll bar), the
// buttons, the record-count panel and the Status menu. It paints what the model holds and
// forwards clicks and keys to it; the model decides everything.
#pragma once

#include <QDialog>
#include <array>
#include <map>
#include <string>

class QComboBox;
class QKeyEvent;
class QGroupBox;
class QPlainTextEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace torvaline {

class FileExplorer;

class ExplorerListView;

class ExplorerWindow final : public QDialog {
    Q_OBJECT

public:
    ExplorerWindow(FileExplorer& model, QWidget* parent);

    QPushButton* heading(int i) const { return headings_[static_cast<std::size_t>(i)]; }
    QLineEdit* searchBox(int i) const { return search_[static_cast<std::size_t>(i)]; }
    QPushButton* openButton() const { return open_; }
    QPushButton* searchButton() const { return searchButton_; }
    QLabel* infoPanel() const { return info_; }
    QWidget* list() const;
    QMenu* statusMenu() const { return statusMenu_; }
    // The tracker's, the owner frame's, the source row's and the ribbons' widgets by their
    // model names ("Detail0", "ReferTo", "SubmitButton", "D_Server", "CopyButton", "HubButton").
    QWidget* part(const std::string& name) const;
    QGroupBox* trackerFrame() const { return tracker_; }
    QGroupBox* ownerFrame() const { return owner_; }
    QGroupBox* finderFrame() const { return finder_; }

    // The model's state shown again; closes the window when an action asked for it.
    void refresh();
    // The close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool previewKey(const QKeyEvent& key);
    // Runs a button's operation on the model and shows the outcome.
    void act(void (FileExplorer::*action)());
    void createFinderFrame(QWidget* client);
    void createSourceRow();
    void createOwnerFrame(QWidget* client);
    void createTrackerFrame(QWidget* client);
    void createLabels();
    QPushButton* partButton(const char* name, QWidget* holder, bool checkable);

    FileExplorer& model_;
    std::array<QPushButton*, 5> headings_{};
    std::array<QLineEdit*, 5> search_{};
    QComboBox* status_;
    ExplorerListView* list_;
    QScrollBar* scroll_;
    QPushButton* searchButton_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* history_;
    QPushButton* open_;
    QLabel* info_;
    QMenu* statusMenu_;
    QGroupBox* tracker_;
    QGroupBox* finder_;
    QGroupBox* owner_;
    QComboBox* action_;
    QPlainTextEdit* comments_;
    std::map<std::string, QWidget*> parts_;
};

void RegisterExplorerWindow();

}  // namespace torvaline
