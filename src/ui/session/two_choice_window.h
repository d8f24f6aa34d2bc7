// The two-choice selection window "Select" on Qt Widgets. It shows a CheckForm and
// forwards its events; the choice is left in the engine's CheckFormResult.
#pragma once

#include <QDialog>
#include <array>

#include "session/dialogs/check_form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace torvaline {

class Engine;

class CheckFormWindow final : public QDialog {
    Q_OBJECT

public:
    // The owner is the main window, or the questionnaire or document window while shown.
    CheckFormWindow(Engine& engine, QWidget* mainWindow, QWidget* questionnaireWindow = nullptr,
                    QWidget* documentWindow = nullptr);

    // Shows the window modally until it closes and gives CheckFormResult.
    static int Run(Engine& engine, QWidget* mainWindow, QWidget* questionnaireWindow = nullptr,
                   QWidget* documentWindow = nullptr);

    const CheckForm& form() const { return form_; }
    QLabel* label() const { return label_; }
    QCheckBox* option(int index) const { return options_[static_cast<std::size_t>(index)]; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Closing the window by its frame or Escape counts as Cancel.
    void reject() override;

private:
    void showTicks();
    void place();

    CheckForm form_;
    QLabel* label_;
    std::array<QCheckBox*, 2> options_{};
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    int twipsPerPixel_ = 15;
};

// Shows the window for the engine's AskTwoChoice.
void RegisterTwoChoiceWindow();

}  // namespace torvaline
