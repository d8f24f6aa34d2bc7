// The "Edit Numbering" window on Qt Widgets: shows an EditNumbering and forwards its
// events. It is centred over its owner; closing it any other way than Accept is Cancel.
#pragma once

#include <QDialog>

#include "document/editing/numbering/edit_numbering.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace torvaline {

class Engine;

class EditNumberingWindow final : public QDialog {
    Q_OBJECT

public:
    EditNumberingWindow(Engine& engine, QWidget* owner);

    // Shows the window modally; true when the user accepted a number.
    static bool Run(Engine& engine, QWidget* owner);

    const EditNumbering& model() const { return model_; }
    QLabel* currentNumber() const { return currentNumber_; }
    QComboBox* numberChoices() const { return numberChoices_; }
    QLabel* appearance() const { return appearance_; }
    QLabel* advice() const { return advice_; }
    QRadioButton* autoSetting(int index) const { return index == 0 ? yes_ : no_; }
    QPushButton* acceptButton() const { return acceptButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    void reject() override;

private:
    void showModel();

    EditNumbering model_;
    QLabel* currentNumber_;
    QComboBox* numberChoices_;
    QLabel* appearance_;
    QLabel* advice_;
    QRadioButton* yes_;
    QRadioButton* no_;
    QPushButton* acceptButton_;
    QPushButton* cancelButton_;
};

}  // namespace torvaline
