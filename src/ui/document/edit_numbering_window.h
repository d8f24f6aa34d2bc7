// The "Edit Numbering" window on Qt Widgets: shows an EditNumbering and forwards its
// events. It is centred over its owner; closing it any other way than Accept is Cancel.
#pragma once

#include <memory>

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
    // Over a model of its own, loaded for the current row.
    EditNumberingWindow(Engine& engine, QWidget* owner);
    // Over the engine's loaded model, as the edit tools show it.
    EditNumberingWindow(EditNumbering& model, QWidget* owner);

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
    void build(QWidget* owner);
    void showModel();

    std::unique_ptr<EditNumbering> ownModel_;
    EditNumbering& model_;
    QLabel* currentNumber_;
    QComboBox* numberChoices_;
    QLabel* appearance_;
    QLabel* advice_;
    QRadioButton* yes_;
    QRadioButton* no_;
    QPushButton* acceptButton_;
    QPushButton* cancelButton_;
};

// Registers the window under the name the edit tools show it by.
void RegisterEditNumberingWindow();

}  // namespace torvaline
