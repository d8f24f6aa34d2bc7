// The print manager "Print Task Management" on Qt Widgets: the task tree with its images,
// the status panel, the blinking printing label and the buttons, over the engine's
// PrintManager model. The window decides nothing: each action goes to the model and the
// window shows the model again.
#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvaline {

class Engine;
class PrintManager;

class PrintManagerWindow final : public QDialog {
public:
    PrintManagerWindow(PrintManager& model, QWidget* parent = nullptr);

    // Shows the model's tree, counters, captions and states.
    void showModel();
    // The 400 ms timer's step.
    void blink();
    // Called when the user closes the window with Close.
    std::function<void()> onClose;

    QTreeWidget* tree() const { return tree_; }
    QLabel* printingLabel() const { return printing_; }
    QPushButton* button(const char* name) const;
    QTimer* timer() const { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void act(const std::function<void()>& action);
    int nodeOf(QTreeWidgetItem* item) const;

    PrintManager& model_;
    QTreeWidget* tree_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* selected_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* of_ = nullptr;
    QLabel* printing_ = nullptr;
    QTimer* timer_ = nullptr;
    bool filling_ = false;
};

// Registers the print manager as the engine's tool window "PrintManager": the window owns
// its model, opened on the product's DOCIDS, and gives the power panel back when closed.
void RegisterPrintManagerWindow(Engine& engine);

}  // namespace torvaline
