// The Qt form of the online will list `ImportFromService`: the search box and button, the
// list of wills on a QTreeWidget in report view with its four columns, the Load button and
// the notices. It shows the model and forwards the user's actions; the model decides.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace torvaline {

class ImportFromService;

class OnlineListWindow final : public QDialog {
    Q_OBJECT

public:
    OnlineListWindow(ImportFromService& model, QWidget* parent);

    QLineEdit* searchBox() const { return search_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* loadButton() const { return load_; }
    QTreeWidget* list() const { return list_; }
    QLabel* fiftyMessage() const { return fifty_; }

    // The model's state shown again; closes the window when the model asked for it.
    void refresh();
    void reject() override;

private:
    // The model's rows, listed afresh (after a search).
    void showRows();

    ImportFromService& model_;
    QLineEdit* search_;
    QPushButton* searchButton_;
    QPushButton* load_;
    QTreeWidget* list_;
    QLabel* fifty_;
};

// Registers the form with QtUi under the window name "ImportFromService".
void RegisterOnlineListWindow();

}  // namespace torvaline
