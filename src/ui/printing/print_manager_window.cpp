// The print manager form: the task tree shown from the model with its image marks, each
// action forwarded, and the printing label blinking.
#include "ui/printing/print_manager_window.h"

#include <memory>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "printing/print_manager.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// The model's colours are Windows RGB values: red in the low byte.
QColor FromWindowsColour(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The images "Pu", "Ps", "Xu", "Xs": waiting or printed, chosen or not, as the mark before
// the node's text.
QString ImageMark(const std::string& image) {
    // The second letter tells whether the node is chosen, the first whether it is printed: "Xs"
    // gives "[x] " and a tick, "Pu" gives "[ ] " alone. The length tests let an empty or
    // one-letter image through as not chosen.
    const bool chosen = image.size() > 1 && image[1] == 's';
    const bool printed = !image.empty() && image[0] == 'X';
    return QString(chosen ? "[x] " : "[ ] ") + (printed ? "\u2713 " : "");
}

// The name becomes the button's object name, the key by which button() finds it. The constructor
// and showModel() use the found button without a null test, so a name changed here must be changed
// there too.
struct ButtonRow {
    const char* name;
    const char* caption;
    std::function<void()> action;  // none: connected apart
};

}  // namespace

// The order matters at the end: showModel() looks the buttons up by name and starts or stops the
// timer, so both must exist before it first runs. The model is borrowed and must outlive the
// window's use of it.
PrintManagerWindow::PrintManagerWindow(PrintManager& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle("Print Task Management");
    // No control box: the window is closed through its Close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    heading_ = new QLabel;
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    left->addWidget(heading_);
    left->addWidget(tree_);
    auto* status = new QGridLayout;
    total_ = new QLabel;
    selected_ = new QLabel;
    place_ = new QLabel;
    of_ = new QLabel;
    status->addWidget(new QLabel(" Total Tasks:"), 0, 0);
    status->addWidget(total_, 0, 1);
    status->addWidget(new QLabel(" Selected:"), 0, 2);
    status->addWidget(selected_, 0, 3);
    status->addWidget(new QLabel(" Printing:"), 0, 4);
    status->addWidget(place_, 0, 5);
    status->addWidget(new QLabel("of"), 0, 6);
    status->addWidget(of_, 0, 7);
    printing_ = new QLabel(" << PRINTING >>");
    status->addWidget(printing_, 0, 8);
    left->addLayout(status);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    const std::vector<ButtonRow> rows = {
        {"SelectButton", "&Select", [this] { model_.Select(); }},
        {"SelectPrintedButton", "Select Printed", [this] { model_.SelectPrinted(true); }},
        {"SelectUnprintedButton", "Select Unprinted", [this] { model_.SelectPrinted(false); }},
        {"PrintItemButton", "Print &Item", [this] { model_.PrintItem(); }},
        {"PrintSelectedButton", "&Print Selected", [this] { model_.PrintSelected(); }},
        {"DeleteButton", "&Delete", [this] { model_.Delete(); }},
        {"DeleteSelectedButton", "Delete Selected", [this] { model_.DeleteSelected(); }},
        {"RefreshButton", "&Refresh", [this] { model_.PRefresh(); }},
        {"CancelButton", "&Close", {}},
    };
    for (const ButtonRow& row : rows) {
        auto* button = new QPushButton(row.caption);
        button->setObjectName(row.name);
        buttons->addWidget(button);
        // The action is copied into the connection, because the rows vector ends with the
        // constructor.
        if (row.action) connect(button, &QPushButton::clicked, this, [this, action = row.action] { act(action); });
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(button("CancelButton"), &QPushButton::clicked, this, [this] {
        // The model's caption decides what the button does. With "Cancel" the window stays open
        // and the model is asked to stop. No redraw is needed here: the press can arrive from
        // within serveEvents, during a running action, and act() shows the model when that action
        // returns.
        if (model_.CancelCaption == "Cancel") {
            model_.Cancel();
            return;
        }
        if (onClose) onClose();
        accept();
    });
    // Follows keyboard and mouse alike. showModel() itself moves the current item while it
    // rebuilds the tree, and without the filling_ test that would call back into this handler. The
    // node number is taken first, as the rebuild deletes the item.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (filling_ || !item) return;
        model_.focused = nodeOf(item);
        model_.FocusItem();
        showModel();
    });
    // A double click on a group heading toggles nothing. The node is captured by number, not by
    // item, since act() ends by rebuilding the tree.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int node = nodeOf(item);
        if (node >= 0 && !model_.nodes[static_cast<std::size_t>(node)].group)
            act([this, node] { model_.ToggleItem(node); });
    });

    // Created idle: showModel() starts it when the model shows its printing label and stops it
    // when the label goes.
    timer_ = new QTimer(this);
    timer_->setInterval(400);
    connect(timer_, &QTimer::timeout, this, [this] { blink(); });
    // Pending window events run between tasks, so that Cancel can be pressed.
    model_.serveEvents = [this] {
        // Shown first, so that the events served next, paint and clicks among them, meet the
        // model's present state. Handlers can therefore run in the middle of a model action.
        showModel();
        QApplication::processEvents();
    };
    showModel();
}

QPushButton* PrintManagerWindow::button(const char* name) const { return findChild<QPushButton*>(name); }

// The number is the node's index in model_.nodes, stored by showModel(). It holds until the nodes
// change, which is why the tree is rebuilt after an action. No item gives -1.
int PrintManagerWindow::nodeOf(QTreeWidgetItem* item) const { return item ? item->data(0, Qt::UserRole).toInt() : -1; }

// The common path for the task buttons and toggles. Focus returns to the tree, so that the arrow
// keys go on moving through the tasks after a button was pressed.
void PrintManagerWindow::act(const std::function<void()>& action) {
    action();
    showModel();
    tree_->setFocus();
}

void PrintManagerWindow::keyPressEvent(QKeyEvent* event) {
    // The space bar chooses the focused node and is swallowed.
    if (event->key() == Qt::Key_Space && model_.focused >= 0) {
        act([this] { model_.ToggleItem(model_.focused); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Rebuilds the tree and sets the labels and buttons from the model, keeping no state of its own.
// filling_ is raised before clear() and lowered at the end, because both clear() and
// setCurrentItem() can emit currentItemChanged.
void PrintManagerWindow::showModel() {
    filling_ = true;
    tree_->clear();
    // Holds the item of each node by index, so that a child can find its parent. A parent must
    // come before its children in nodes: with a group at 0, nodes 1 and 2 with parent 0 are hung
    // under items[0].
    std::vector<QTreeWidgetItem*> items(model_.nodes.size(), nullptr);
    for (std::size_t n = 0; n < model_.nodes.size(); ++n) {
        const TaskNode& node = model_.nodes[n];
        auto* item = new QTreeWidgetItem({ImageMark(node.image) + ToQtText(node.text)});
        item->setData(0, Qt::UserRole, static_cast<int>(n));
        if (node.group) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
            item->setForeground(0, QColor(64, 64, 64));
            tree_->addTopLevelItem(item);
        } else if (node.parent >= 0 && items[static_cast<std::size_t>(node.parent)]) {
            items[static_cast<std::size_t>(node.parent)]->addChild(item);
        }
        // Comes after the group's styling, so that a highlighted group shows white on dark blue
        // and not its grey.
        if (node.highlighted) {
            item->setForeground(0, Qt::white);
            item->setBackground(0, QColor(0, 0, 128));
        }
        items[n] = item;
    }
    // The new items start collapsed, so the tree is opened again after each rebuild.
    tree_->expandAll();
    // The focused index can be -1, or lie past the end once nodes were removed; then no item is
    // made current.
    if (model_.focused >= 0 && static_cast<std::size_t>(model_.focused) < items.size())
        tree_->setCurrentItem(items[static_cast<std::size_t>(model_.focused)]);
    heading_->setText(ToQtText(model_.Heading));
    total_->setText(ToQtText(PrintManager::Counter(model_.Total)));
    selected_->setText(ToQtText(PrintManager::Counter(model_.Selected)));
    place_->setText(ToQtText(PrintManager::Counter(model_.PrintingPlace)));
    of_->setText(ToQtText(PrintManager::Counter(model_.PrintingOf)));
    const bool idle = model_.ButtonsEnabled && !model_.PrintingShown;
    for (const char* name : {"SelectButton", "SelectPrintedButton", "SelectUnprintedButton", "DeleteButton",
                             "DeleteSelectedButton", "RefreshButton"})
        button(name)->setEnabled(idle);
    button("SelectButton")->setText(ToQtText(model_.SelectCaption));
    button("DeleteButton")->setText(ToQtText(model_.DeleteCaption));
    button("PrintItemButton")->setEnabled(idle && model_.PrintItemEnabled);
    // Does not depend on ButtonsEnabled, unlike the buttons above: with ButtonsEnabled false,
    // nothing printing and PrintSelectedEnabled true, this one can be pressed while they are grey.
    button("PrintSelectedButton")->setEnabled(!model_.PrintingShown && model_.PrintSelectedEnabled);
    // Not disabled here, since it has to take a press while tasks print. Bold type marks the
    // "Cancel" state, tested by the same caption text as in the click handler.
    QPushButton* cancel = button("CancelButton");
    cancel->setText(ToQtText(model_.CancelCaption));
    QFont font = cancel->font();
    font.setBold(model_.CancelCaption == "Cancel");
    cancel->setFont(font);
    tree_->setEnabled(!model_.PrintingShown);
    printing_->setVisible(model_.PrintingShown);
    // name() gives the #rrggbb form a style sheet takes: the Windows value 255 is pure red and
    // becomes #ff0000.
    printing_->setStyleSheet("color: " + FromWindowsColour(model_.PrintingColour).name());
    // start() on a running timer begins its interval anew. Since serveEvents comes through here
    // between tasks, the isActive() test keeps those calls from putting off the blink.
    if (model_.PrintingShown && !timer_->isActive()) timer_->start();
    if (!model_.PrintingShown && timer_->isActive()) timer_->stop();
    filling_ = false;
}

// Updates the label's colour alone. A full showModel() would rebuild the tree at every step of the
// timer.
void PrintManagerWindow::blink() {
    model_.Blink();
    printing_->setStyleSheet("color: " + FromWindowsColour(model_.PrintingColour).name());
    update();
}

// The factory keeps a reference to the engine, which must outlive the registration and the windows
// it makes. Each opening gets a new model and a new window.
void RegisterPrintManagerWindow(Engine& engine) {
    QtUi::registerToolWindow("PrintManager", [&engine](QWidget* parent) -> QWidget* {
        auto model = std::make_shared<PrintManager>(engine);
        // Serves Open(), which runs before there is a window; the window's constructor then puts
        // its own function in its place.
        model->serveEvents = [&engine] { engine.ui().serveEvents(); };
        (void)model->Open();  // without its member the window shows empty
        auto* window = new PrintManagerWindow(*model, parent);
        window->setModal(false);
        // The model lives as long as the window does.
        QObject::connect(window, &QObject::destroyed, [model] {});
        window->onClose = [&engine] { engine.commands().EnableToolbar(); };
        // Deletion waits for the event loop, so the click handler that called accept() can still
        // return into a live window. Destroying the window drops the connection above and with it
        // the last hold on the model.
        QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
        window->showModel();
        return window;
    });
}

}  // namespace torvaline
