// The Qt form of the unattended run's notice window `ORCOMS`: three labels, no input. Once
// it is on the screen it shows the launch mode, runs the model's activation (the export or
// import scripts) and closes.
#pragma once

#include <QDialog>

class QLabel;

namespace torvaline {

class UnattendedRunWindow;

class UnattendedRunForm final : public QDialog {
public:
    explicit UnattendedRunForm(UnattendedRunWindow& model, QWidget* parent = nullptr);

    QLabel* processLabel() const { return label1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    UnattendedRunWindow& model_;
    QLabel* label1_ = nullptr;
    bool started_ = false;
};

// Registers the form as the engine's modal window "ORCOMS".
void RegisterUnattendedRunWindow();

}  // namespace torvaline
