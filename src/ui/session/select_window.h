// The Qt form of the selection dialog `SelectDlg`: the tree and the list on QTreeWidget (the
// list in report view with its column headers), the flat box, the search controls, the
// composition box (a QTextEdit whose fields are coloured with QTextCharFormat) and the
// replacement list. The form measures texts with QFontMetrics, builds the model with that
// metric, shows it and forwards the user's actions; a double-click is accepted on the next
// tick of its QTimer.
#pragma once

#include <QDialog>

#include "picklists/selection/select_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeWidget;

namespace torvaline {

class Engine;

class SelectWindow final : public QDialog {
    Q_OBJECT

public:
    SelectWindow(SelectDlg& loaded, QWidget* parent);

    SelectDlg& model() { return model_; }
    QTreeWidget* tree() const { return tree_; }
    QTreeWidget* list() const { return list_; }
    QTextEdit* richBox() const { return rich_; }
    QTimer* timer() const { return timer_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* addButton() const { return add_; }

    // The close box and Escape answer as Cancel.
    void reject() override;

private:
    void createControls();
    void fillTree();
    void connectViews();
    void connectButtons();
    void placeControls();
    void showModel();
    void showList();
    void showComposition();
    void closeWhenDone();

    SelectDlg model_;
    int twipsPerPixel_ = 15;
    QTreeWidget* tree_;
    QTreeWidget* list_;
    QTextEdit* flat_;
    QLineEdit* search_;
    QPushButton* searchButton_;
    QPushButton* nextButton_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* add_;
    QPushButton* clear_;
    QPushButton* insert_;
    QPushButton* rtbNext_;
    QPlainTextEdit* addText_;
    QTextEdit* rich_;
    QListWidget* repList_;
    QLabel* repLabel_;
    QTimer* timer_;
};

// Shows the form modally over `loaded`'s request.
void RunSelectForm(SelectDlg& loaded, QWidget* parent);
// Registers the form with QtUi under the window name "SelectDlg".
void RegisterSelectWindow();
// The screen fonts a "FONTS" list offers: the families of Qt's font database.
void UseDesktopFonts(Engine& engine);

}  // namespace torvaline
