// The explorer form: the frames built at the model's places, the rows painted from the five
// surfaces under the scroll bar, and keys and clicks forwarded.
#include "ui/explorer_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "explorer/file_explorer.h"
#include "platform/printing/recording_canvas.h"
#include "ui/platform/qt_canvas.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

constexpr double TwipsPerPixel = 15;
int px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

void place(QWidget* widget, const ExplorerControl& control) {
    widget->setGeometry(px(control.left), px(control.top), std::max(px(control.width), 1),
                        std::max(px(control.height), 1));
    widget->setVisible(control.visible);
    widget->setEnabled(control.enabled);
}

}  // namespace

// The rows: each surface's texts and boxes painted at its column's left, the canvas moved
// up by the scroll bar's rows.
class ExplorerListView final : public QWidget {
public:
    ExplorerListView(FileExplorer& model, QWidget* parent) : QWidget(parent), model_(model) {
        setObjectName("Picture1");
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }
    std::function<void()> changed;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const double top = static_cast<double>(FileExplorer::RowHeight) * model_.ScrollValue;
        for (int s = 0; s < 5; ++s) {
            const ExplorerControl& surface = model_.control("flist" + std::to_string(s));
            if (!surface.visible) continue;
            painter.save();
            painter.translate(px(surface.left), -px(top));
            for (const CanvasCall& call : model_.recordedSurface(s).calls) {
                if (call.kind == CanvasCall::Kind::FilledBox) {
                    painter.fillRect(
                        QRect(QPoint(px(call.x), px(call.y)), QPoint(px(call.x2), px(call.y2))).normalized(),
                        QtColour(call.colour));
                } else if (call.kind == CanvasCall::Kind::Text) {
                    QFont font(QString::fromStdString(call.font.name));
                    font.setPointSizeF(call.font.size > 0 ? call.font.size : 8.25);
                    painter.setFont(font);
                    painter.setPen(QtColour(call.colour));
                    painter.drawText(QPoint(px(call.x), px(call.y) + painter.fontMetrics().ascent()),
                                     ToQtText(call.text));
                }
            }
            painter.restore();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const double y = event->position().y() * TwipsPerPixel + FileExplorer::RowHeight * model_.ScrollValue;
        model_.ListMouseUp(0, 1, event->position().x() * TwipsPerPixel, y);
        if (changed) changed();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        model_.FrameDoubleClick();
        if (changed) changed();
    }

private:
    FileExplorer& model_;
};

// The window's client area holds the three frames at the model's places; the finder frame
// holds the source row, the list and the search row.
ExplorerWindow::ExplorerWindow(FileExplorer& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("Explorer");
    auto* menuBar = new QMenuBar(this);
    statusMenu_ = menuBar->addMenu("&Status");
    statusMenu_->setObjectName("mnuStatus");
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setMenuBar(menuBar);
    column->addWidget(client);
    createFinderFrame(client);
    createSourceRow();
    createOwnerFrame(client);
    createTrackerFrame(client);
    connect(statusMenu_, &QMenu::triggered, this, [this](QAction* chosen) {
        model_.StatusItemClick(chosen->data().toInt());
        refresh();
    });
    createLabels();
    // The window sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    refresh();
}

// A key pressed anywhere in the window: true when the explorer swallowed it.
bool ExplorerWindow::previewKey(const QKeyEvent& key) {
    const int code = key.key() == Qt::Key_Up ? 38 : key.key() == Qt::Key_Down ? 40 : key.key();
    if (!model_.KeyDown(code)) return false;
    refresh();
    return true;
}

// A button of the frames, kept by name; in the finder frame unless `holder` says otherwise.
QPushButton* ExplorerWindow::partButton(const char* name, QWidget* holder, bool checkable) {
    auto* b = new QPushButton(holder ? holder : finder_);
    b->setObjectName(name);
    b->setCheckable(checkable);
    parts_[name] = b;
    return b;
}

// The column headings and search boxes, the status list, the list with its scroll bar, and
// the search, paging, open and history buttons.
void ExplorerWindow::createFinderFrame(QWidget* client) {
    finder_ = new QGroupBox(client);
    finder_->setObjectName("FinderFrame");
    QWidget* body = finder_;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        auto* heading = new QPushButton(body);
        heading->setObjectName(QString::fromStdString("Heading" + n));
        connect(heading, &QPushButton::clicked, this, [this, i] {
            model_.HeadingClick(i);
            refresh();
        });
        heading->installEventFilter(this);
        heading->setMouseTracking(true);
        headings_[static_cast<std::size_t>(i)] = heading;
        auto* box = new QLineEdit(body);
        box->setObjectName(QString::fromStdString("search" + n));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this,
                [this, i, box] { model_.control("search" + std::to_string(i)).text = FromQtText(box->text()); });
        search_[static_cast<std::size_t>(i)] = box;
    }
    status_ = new QComboBox(body);
    status_->setObjectName("ComboStat");
    connect(status_, &QComboBox::activated, this, [this](int index) { model_.StatusListIndex = index; });
    list_ = new ExplorerListView(model_, body);
    list_->changed = [this] { refresh(); };
    scroll_ = new QScrollBar(Qt::Vertical, body);
    scroll_->setObjectName("VScroll1");
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        model_.ScrollValue = value;
        list_->update();
    });
    const auto button = [body](const char* name) {
        auto* b = new QPushButton(body);
        b->setObjectName(name);
        return b;
    };
    searchButton_ = button("SearchButton");
    next_ = button("Next50");
    last_ = button("Last50");
    open_ = button("OpenButton");
    connect(searchButton_, &QPushButton::clicked, this, [this] { act(&FileExplorer::SearchButtonClick); });
    connect(next_, &QPushButton::clicked, this, [this] { act(&FileExplorer::NextPageClick); });
    connect(last_, &QPushButton::clicked, this, [this] { act(&FileExplorer::LastPageClick); });
    connect(open_, &QPushButton::clicked, this, [this] { act(&FileExplorer::OpenButtonClick); });
    history_ = new QPushButton(body);
    history_->setObjectName("HistoryButton");
    info_ = new QLabel(body);
    info_->setObjectName("infopan");
    info_->setFrameShape(QFrame::Panel);
    info_->setFrameShadow(QFrame::Sunken);
    connect(history_, &QPushButton::clicked, this, [this] { act(&FileExplorer::HistoryButtonClick); });
}

// The source row and the ribbons above the list.
void ExplorerWindow::createSourceRow() {
    QWidget* body = finder_;
    auto* sourceBox = new QLineEdit(body);
    sourceBox->setObjectName("SourcePath");
    parts_["SourcePath"] = sourceBox;
    connect(sourceBox, &QLineEdit::editingFinished, this, [this, sourceBox] {
        model_.control("SourcePath").text = FromQtText(sourceBox->text());
        model_.SourcePathLeave();
        refresh();
    });
    connect(partButton("SBrowseButton", nullptr, false), &QPushButton::clicked, this,
            [this] { act(&FileExplorer::SBrowseButtonClick); });
    for (const char* name : {"S_Server", "S_Local", "S_Disk"})
        connect(partButton(name, nullptr, true), &QPushButton::clicked, this, [this, name] {
            model_.LocationButtonClick(name);
            refresh();
        });
    connect(partButton("LocalButton", nullptr, true), &QPushButton::clicked, this, [this](bool down) {
        model_.LocalButtonClick(down);
        refresh();
    });
    connect(partButton("HubButton", nullptr, true), &QPushButton::clicked, this, [this](bool down) {
        model_.HubButtonClick(down);
        refresh();
    });
    connect(partButton("RemoveHub", nullptr, true), &QPushButton::clicked, this, [this](bool down) {
        model_.RemoveHubClick(down);
        refresh();
    });
}

// The owner frame: the destination and the archive and filing buttons.
void ExplorerWindow::createOwnerFrame(QWidget* client) {
    owner_ = new QGroupBox(client);
    owner_->setObjectName("OwnerFrame");
    auto* destinationBox = new QLineEdit(owner_);
    destinationBox->setObjectName("DestinationPath");
    parts_["DestinationPath"] = destinationBox;
    connect(destinationBox, &QLineEdit::editingFinished, this, [this, destinationBox] {
        model_.control("DestinationPath").text = FromQtText(destinationBox->text());
        model_.DestinationPathLeave();
        refresh();
    });
    for (const char* name : {"D_Server", "D_Local", "D_Disk"}) {
        QPushButton* b = partButton(name, owner_, true);
        connect(b, &QPushButton::clicked, this, [this, name] {
            model_.LocationButtonClick(name);
            refresh();
        });
    }
    QPushButton* destinationBrowse = partButton("DBrowseButton", owner_, false);
    connect(destinationBrowse, &QPushButton::clicked, this, [this] { act(&FileExplorer::DestinationBrowseClick); });
    for (const char* name : {"CopyButton", "MoveButton", "DeleteButton"}) {
        QPushButton* b = partButton(name, owner_, false);
        const std::string operation = std::string(name).substr(0, std::string(name).size() - 6);
        connect(b, &QPushButton::clicked, this, [this, operation] {
            model_.ArchiveFiles(operation);
            refresh();
        });
    }
    for (const char* name : {"UploadButton", "DownloadButton"}) {
        QPushButton* b = partButton(name, owner_, false);
        const std::string direction = name[0] == 'U' ? "upload" : "download";
        connect(b, &QPushButton::clicked, this, [this, direction] {
            model_.FilingTransfer(direction);
            refresh();
        });
    }
}

// The tracker frame: the current row, the action, the Refer-to user and the comments.
void ExplorerWindow::createTrackerFrame(QWidget* client) {
    tracker_ = new QGroupBox(client);
    tracker_->setObjectName("TrackerFrame");
    for (int i = 0; i < 5; ++i) {
        auto* detail = new QLineEdit(tracker_);
        detail->setObjectName(QString::fromStdString("Detail" + std::to_string(i)));
        detail->setReadOnly(true);
        parts_["Detail" + std::to_string(i)] = detail;
    }
    action_ = new QComboBox(tracker_);
    action_->setObjectName("Action");
    parts_["Action"] = action_;
    connect(action_, &QComboBox::activated, this, [this](int index) {
        model_.control("Action").text = FromQtText(action_->itemText(index));
        model_.UpdateSubmitButton();
        refresh();
    });
    auto* referTo = new QLineEdit(tracker_);
    referTo->setObjectName("ReferTo");
    parts_["ReferTo"] = referTo;
    referTo->installEventFilter(this);
    connect(referTo, &QLineEdit::textEdited, this, [this, referTo] {
        model_.control("ReferTo").text = FromQtText(referTo->text());
        model_.UpdateSubmitButton();
        refresh();
    });
    connect(partButton("pickUserID", tracker_, false), &QPushButton::clicked, this,
            [this] { act(&FileExplorer::PickReferToUser); });
    connect(partButton("SubmitButton", tracker_, false), &QPushButton::clicked, this,
            [this] { act(&FileExplorer::SubmitButtonClick); });
    comments_ = new QPlainTextEdit(tracker_);
    comments_->setObjectName("Comments");
    parts_["Comments"] = comments_;
    connect(comments_, &QPlainTextEdit::textChanged, this, [this] {
        std::string text = FromQtText(comments_->toPlainText());
        const int most = model_.control("Comments").maxLength;
        if (most > 0 && static_cast<int>(text.size()) > most) text.resize(static_cast<std::size_t>(most));
        model_.control("Comments").text = text;
    });
}

// The labels of the search row and the tracker frame.
void ExplorerWindow::createLabels() {
    QWidget* body = finder_;
    QWidget* trackerParent = tracker_;
    for (const auto& [name, holder, text] :
         {std::tuple{"Label1", body, "Search for:"}, std::tuple{"Label7", trackerParent, "Action"},
          std::tuple{"Label6", trackerParent, "Refer to"}, std::tuple{"Label8", trackerParent, "Comments"}}) {
        auto* label = new QLabel(text, holder);
        label->setObjectName(name);
        parts_[name] = label;
    }
}

QWidget* ExplorerWindow::list() const { return list_; }

QWidget* ExplorerWindow::part(const std::string& name) const {
    const auto found = parts_.find(name);
    return found == parts_.end() ? nullptr : found->second;
}

void ExplorerWindow::act(void (FileExplorer::*action)()) {
    (model_.*action)();
    refresh();
}

void ExplorerWindow::refresh() {
    if (model_.CloseRequested) {
        accept();
        return;
    }
    setWindowTitle(ToQtText(model_.control("Explorer").caption));
    // The window's outer size holds the caption and borders (535 twips); the menu bar lies
    // inside the client area.
    const ExplorerControl& window = model_.control("Explorer");
    if (window.width > 0 && window.height > 0) {
        move(px(window.left), px(window.top));
        resize(px(window.width - 120), px(window.height - 535));
    }
    for (QGroupBox* frame : {finder_, owner_, tracker_}) {
        const ExplorerControl& control = model_.control(frame->objectName().toStdString());
        place(frame, control);
        frame->setEnabled(true);
    }
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        const ExplorerControl& heading = model_.control("Heading" + n);
        place(headings_[static_cast<std::size_t>(i)], heading);
        headings_[static_cast<std::size_t>(i)]->setText(ToQtText(heading.caption).replace("&", "&&"));
        const ExplorerControl& box = model_.control("search" + n);
        place(search_[static_cast<std::size_t>(i)], box);
        search_[static_cast<std::size_t>(i)]->setMaxLength(box.maxLength > 0 ? box.maxLength : 32767);
        if (FromQtText(search_[static_cast<std::size_t>(i)]->text()) != box.text)
            search_[static_cast<std::size_t>(i)]->setText(ToQtText(box.text));
    }
    place(status_, model_.control("ComboStat"));
    status_->clear();
    for (const std::string& entry : model_.StatusList) status_->addItem(ToQtText(entry));
    status_->setCurrentIndex(model_.StatusListIndex);
    place(list_, model_.control("Picture1"));
    list_->update();
    place(scroll_, model_.control("VScroll1"));
    scroll_->setRange(0, model_.ScrollMax);
    scroll_->setEnabled(model_.ScrollEnabled);
    scroll_->setValue(model_.ScrollValue);
    for (const auto& [b, name] :
         {std::pair{searchButton_, "SearchButton"}, std::pair{last_, "Last50"}, std::pair{next_, "Next50"},
          std::pair{history_, "HistoryButton"}, std::pair{open_, "OpenButton"}}) {
        const ExplorerControl& control = model_.control(name);
        place(b, control);
        b->setText(ToQtText(control.caption));
    }
    place(info_, model_.control("infopan"));
    info_->setText(ToQtText(model_.control("infopan").caption));
    // The source row and the ribbons; a ribbon the mode does not lay out keeps a button's size.
    for (const char* name :
         {"SourcePath", "SBrowseButton", "S_Server", "S_Local", "S_Disk", "LocalButton", "HubButton", "RemoveHub"}) {
        ExplorerControl& control = model_.control(name);
        if (control.height == 0) control.height = 315;
        if (control.width == 0) control.width = 855;
        QWidget* widget = parts_[name];
        place(widget, control);
        if (auto* b = qobject_cast<QPushButton*>(widget)) {
            b->setText(ToQtText(control.caption));
            b->setChecked(control.pressed);
            b->setToolTip(ToQtText(control.text));
        }
    }
    if (auto* box = static_cast<QLineEdit*>(parts_["SourcePath"]); !box->hasFocus())
        box->setText(ToQtText(model_.control("SourcePath").text));
    place(parts_["Label1"], model_.control("Label1"));
    for (const auto& [name, widget] : parts_) {
        if (widget->parent() != owner_ && widget->parent() != tracker_) continue;
        const ExplorerControl& control = model_.control(name);
        place(widget, control);
        if (name[0] == 'D' && name.size() == 8 && name[1] == '_')
            static_cast<QPushButton*>(widget)->setChecked(control.pressed);
        if (auto* b = qobject_cast<QPushButton*>(widget); b && !control.caption.empty())
            b->setText(ToQtText(control.caption));
        if (auto* box = qobject_cast<QLineEdit*>(widget); box && !box->hasFocus()) {
            box->setMaxLength(control.maxLength > 0 ? control.maxLength : 32767);
            box->setText(ToQtText(control.text));
        }
    }
    action_->clear();
    for (const std::string& entry : model_.Actions) action_->addItem(ToQtText(entry));
    action_->setCurrentText(ToQtText(model_.control("Action").text));
    if (model_.control("Action").text.empty()) action_->setCurrentIndex(-1);
    if (FromQtText(comments_->toPlainText()) != model_.control("Comments").text)
        comments_->setPlainText(ToQtText(model_.control("Comments").text));
    const StatusMenu& menu = model_.Menu;
    statusMenu_->menuAction()->setVisible(menu.shown);
    statusMenu_->setTitle(ToQtText(menu.caption));
    statusMenu_->setEnabled(menu.enabled);
    statusMenu_->clear();
    for (int i = 1; i <= 20; ++i) {
        const StatusMenuItem& item = menu.items[static_cast<std::size_t>(i)];
        if (!item.present) continue;
        QAction* action = statusMenu_->addAction(ToQtText(item.caption));
        action->setData(i);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
    }
}

void ExplorerWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

bool ExplorerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 5; ++i) {
            if (watched != headings_[static_cast<std::size_t>(i)]) continue;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const double x = mouse->position().x() * TwipsPerPixel;
            if (event->type() == QEvent::MouseButtonPress) {
                model_.HeadingMouseDown(i, x);
            } else {
                model_.HeadingMouseMove(i, (mouse->buttons() & Qt::LeftButton) ? 1 : 0, x);
                headings_[static_cast<std::size_t>(i)]->setCursor(model_.SizingPointer ? Qt::SizeHorCursor
                                                                                       : Qt::ArrowCursor);
                if (mouse->buttons() & Qt::LeftButton) refresh();
            }
            break;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int code = key == Qt::Key_F10 ? 121 : key == Qt::Key_F11 ? 122 : key == Qt::Key_F12 ? 123 : 0;
        for (int i = 0; i < 5 && code != 0; ++i) {
            QLineEdit* box = search_[static_cast<std::size_t>(i)];
            if (watched != box) continue;
            int caret = box->cursorPosition();
            model_.SearchKeyUp(i, code, caret);
            box->setText(ToQtText(model_.control("search" + std::to_string(i)).text));
            box->setCursorPosition(caret);
            box->setFocus();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    if (previewKey(*static_cast<QKeyEvent*>(event))) return true;
    if (watched == parts_["ReferTo"]) {
        // The Refer-to box takes each letter in the edition's case.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->text().isEmpty() || keyEvent->text().at(0).unicode() < 32 ||
            keyEvent->text().at(0).unicode() > 126)
            return false;
        int key = keyEvent->text().at(0).unicode();
        model_.ReferToKeyPress(key);
        auto* box = static_cast<QLineEdit*>(watched);
        box->insert(QString(QChar(key)));
        model_.control("ReferTo").text = FromQtText(box->text());
        model_.UpdateSubmitButton();
        refresh();
        return true;
    }
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = search_[static_cast<std::size_t>(i)];
        if (watched != box) continue;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter ? 13
                  : keyEvent->key() == Qt::Key_Escape                                   ? 27
                  : keyEvent->key() == Qt::Key_Backspace                                ? 8
                  : keyEvent->text().isEmpty()                                          ? 0
                                               : keyEvent->text().at(0).unicode();
        if (key == 0 || key > 255) return false;
        model_.control("search" + std::to_string(i)).text = FromQtText(box->text());
        int caret = box->cursorPosition();
        const bool swallowed = model_.SearchKeyPress(i, key, caret);
        const std::string text = model_.control("search" + std::to_string(i)).text;
        if (!swallowed) {
            box->setText(ToQtText(text));
            box->setCursorPosition(caret);
            if (key != 13 && key != 27) box->insert(ToQtText(std::string(1, static_cast<char>(key))));
            model_.control("search" + std::to_string(i)).text = FromQtText(box->text());
        }
        refresh();
        if (!swallowed) return true;
        box->setText(ToQtText(text));
        box->setCursorPosition(caret);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterExplorerWindow() {
    QtUi::registerWindow("Explorer", [](ModalWindow& window, QWidget* parent) {
        ExplorerWindow form(static_cast<FileExplorer&>(window), parent);
        form.exec();
    });
}

}  // namespace torvaline
