// The charity window's row page painted from the model, its buttons and keys forwarded, the
// edit dialog and the QuickAddress pick list, registered with the Qt Ui.
#include "ui/exchange/charity_windows.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "picklists/address/qas_pick_list.h"
#include "picklists/charity/charity_files.h"
#include "picklists/charity/charity_maintenance.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// Keeps two callbacks instead of rows and asks both at each paint, so after a model change
// update() is enough. The minimum height leaves room for the ten rows CharityWindow supplies at
// most.
RowPage::RowPage(Rows rows, std::function<int()> selectedRow, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), selectedRow_(std::move(selectedRow)) {
    setMinimumSize(280, TopPixels + RowPixels * 10 + 2);
    setAutoFillBackground(true);
    // Without focus here, typed keys stay with the dialog, whose keyPressEvent hands them to the
    // model.
    setFocusPolicy(Qt::NoFocus);
}

void RowPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const std::vector<std::vector<Run>> rows = rows_();
    // Counted from the first row shown, so a selection scrolled out of view is negative or past
    // the end and nothing is highlighted.
    const int selected = selectedRow_();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = TopPixels + static_cast<int>(r) * RowPixels;
        const bool isSelected = static_cast<int>(r) == selected;
        if (isSelected) painter.fillRect(QRect(1, top, 280, RowPixels - 1), palette().highlight());
        int x = 7 - horizontalOffset;
        for (const Run& run : rows[r]) {
            QFont font = painter.font();
            font.setBold(run.bold);
            painter.setFont(font);
            // The highlight colour wins over red, so a red run loses its red while its row is
            // selected.
            painter.setPen(isSelected ? palette().highlightedText().color()
                           : run.red  ? Qt::red
                                      : palette().text().color());
            painter.drawText(QPoint(x, top + RowPixels - 3), run.text);
            // Measured with the run's own font, since bold text is wider; the next run starts
            // where this one ends.
            x += QFontMetrics(font).horizontalAdvance(run.text);
        }
    }
}

void RowPage::mousePressEvent(QMouseEvent* event) {
    // The row counts from the top of the page, not of the model's list, and a click in the empty
    // space below gives a number past the last row.
    if (clicked) clicked((static_cast<int>(event->position().y()) - TopPixels) / RowPixels);
}

// No row is passed: Qt delivers a plain press before the double click, so clicked has already
// reported it.
void RowPage::mouseDoubleClickEvent(QMouseEvent*) {
    if (doubleClicked) doubleClicked();
}

CharityWindow::CharityWindow(CharityFrm& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ToQtText(model.Caption));
    if (parent) setWindowIcon(parent->windowIcon());
    sections_ = new RowPage(
        [this] {
            std::vector<std::vector<RowPage::Run>> rows;
            // At most ten rows from SectionTop on: with 27 sections and a top of 20, rows 20 to 26
            // are given.
            for (int k = model_.SectionTop; k < static_cast<int>(model_.Sections.size()) && k < model_.SectionTop + 10;
                 ++k) {
                const std::string& title = model_.Sections[static_cast<std::size_t>(k)];
                rows.push_back({{ToQtText(title), true, CharityFrm::isAllTitle(title)}});
            }
            return rows;
        },
        [this] { return model_.selectedSection() - model_.SectionTop; }, this);
    charities_ = new RowPage(
        [this] {
            std::vector<std::vector<RowPage::Run>> rows;
            for (int k = model_.CharityTop; k < static_cast<int>(model_.Charities.size()) && k < model_.CharityTop + 10;
                 ++k) {
                const Charity c = SplitCharityEntry(model_.Charities[static_cast<std::size_t>(k)]);
                // The trailing spaces are the gap between the columns, as the runs are drawn end
                // to end.
                rows.push_back({{ToQtText(c.name + "      "), true},
                                {ToQtText(c.address + "      "), false},
                                {ToQtText(c.number), true}});
            }
            return rows;
        },
        [this] { return model_.SelectedCharity - model_.CharityTop; }, this);
    charities_->setMinimumWidth(520);
    sections_->clicked = [this](int row) {
        model_.clickSection(row);
        showModel();
    };
    charities_->clicked = [this](int row) {
        model_.clickCharity(row);
        showModel();
    };
    charities_->doubleClicked = [this] {
        model_.doubleClickCharity();
        // The model decides whether the double click ends the window; accept() does not pass
        // through reject(), so quit() is not called as well.
        if (model_.Closed) accept();
    };
    sectionScroll_ = new QScrollBar(Qt::Vertical, this);
    charityScroll_ = new QScrollBar(Qt::Vertical, this);
    charityAcross_ = new QScrollBar(Qt::Horizontal, this);
    charityAcross_->setRange(0, 1000);
    // Also runs when showModel() moves the bar. It repaints only its own page and does not call
    // showModel() back, which keeps the two from calling each other in turn.
    connect(sectionScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        model_.scrollSections(v);
        sections_->update();
    });
    connect(charityScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        model_.scrollCharities(v);
        charities_->update();
    });
    connect(charityAcross_, &QScrollBar::valueChanged, this, [this](int v) {
        // A sideways shift is in pixels and belongs to the page alone; the model is not told.
        charities_->horizontalOffset = v;
        charities_->update();
    });
    insert_ = new QPushButton("&Insert", this);
    edit_ = new QPushButton("&Edit", this);
    delete_ = new QPushButton("&Delete", this);
    quit_ = new QPushButton("&Quit", this);
    quit_->setDefault(true);
    connect(insert_, &QPushButton::clicked, this, [this] { afterStep(&CharityFrm::insert); });
    connect(edit_, &QPushButton::clicked, this, [this] { afterStep(&CharityFrm::edit); });
    connect(delete_, &QPushButton::clicked, this, [this] { afterStep(&CharityFrm::remove); });
    connect(quit_, &QPushButton::clicked, this, [this] { afterStep(&CharityFrm::quit); });
    auto* grid = new QGridLayout(this);
    grid->addWidget(sections_, 0, 0);
    grid->addWidget(sectionScroll_, 0, 1);
    grid->addWidget(charities_, 0, 2);
    grid->addWidget(charityScroll_, 0, 3);
    grid->addWidget(charityAcross_, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {insert_, edit_, delete_, quit_}) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 4);
    // Comes last because showModel() touches the buttons, bars and pages made above.
    showModel();
}

// Runs one model step, then follows the model's Closed flag: either the dialog ends or it is
// redrawn from the new state. The Quit button leaves by accept() too, so quit() runs once.
void CharityWindow::afterStep(void (CharityFrm::*step)()) {
    (model_.*step)();
    if (model_.Closed)
        accept();
    else
        showModel();
}

// The caption is compared with its ampersand, so "&Edit" finds a button and "Edit" gives nullptr.
QPushButton* CharityWindow::button(const QString& caption) const {
    for (QPushButton* b : {insert_, edit_, delete_, quit_})
        if (b->text() == caption) return b;
    return nullptr;
}

void CharityWindow::showModel() {
    insert_->setEnabled(model_.InsertEnabled);
    edit_->setEnabled(model_.EditEnabled);
    delete_->setEnabled(model_.DeleteEnabled);
    // The range goes before the value, because setValue() clamps to the range in force. Either
    // call can emit valueChanged and so reach the model's scroll methods from here.
    sectionScroll_->setRange(0, model_.SectionScrollMax);
    sectionScroll_->setPageStep(10);
    sectionScroll_->setValue(model_.SectionTop);
    charityScroll_->setRange(0, model_.CharityScrollMax);
    charityScroll_->setPageStep(10);
    charityScroll_->setEnabled(model_.CharityScrollEnabled);
    charityScroll_->setValue(model_.CharityTop);
    sections_->update();
    charities_->update();
}

void CharityWindow::keyPressEvent(QKeyEvent* event) {
    const std::string typed = FromQtText(event->text());
    // Arrow and shift keys have no text, and Enter (13) and Escape (27) are below 32, so these go
    // on to QDialog. The cast matters where char is signed: 0xE9 would read as -23 and fail the
    // test.
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32) {
        model_.keyPress(typed[0]);
        showModel();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the title bar's close button arrive here, so the model hears of the quit before the
// dialog ends.
void CharityWindow::reject() {
    model_.quit();
    QDialog::reject();
}

CharityEditWindow::CharityEditWindow(CharityEdit& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle("Charity Edit");
    auto* form = new QFormLayout(this);
    const char* labels[] = {"Charity Name:", "Address:", "Registered Number:"};
    // The order must match the labels and the indexes read back on OK: 0 name, 1 address, 2
    // number.
    const std::string* values[] = {&model.Name, &model.Address, &model.Number};
    for (int k = 0; k < 3; ++k) {
        boxes_[k] = new QLineEdit(ToQtText(*values[k]), this);
        form->addRow(labels[k], boxes_[k]);
    }
    ok_ = new QPushButton("&OK", this);
    auto* cancel = new QPushButton("&Cancel", this);
    // Enter in a box therefore cancels; the edits reach the model only through OK.
    cancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The boxes hold copies, so the fields are written back before ok() for the model to see
        // the new text.
        model_.Name = FromQtText(boxes_[0]->text());
        model_.Address = FromQtText(boxes_[1]->text());
        model_.Number = FromQtText(boxes_[2]->text());
        model_.ok();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &CharityEditWindow::reject);
}

void CharityEditWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

QasPickListWindow::QasPickListWindow(QasPickList& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(ToQtText(model.Caption));
    // setWindowFlags() replaces the whole set, so Qt::Dialog has to be named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQtText(model.PickListLabel), this));
    matches_ = new QLabel(ToQtText(model.MatchesLabel), this);
    layout->addWidget(matches_);
    list_ = new QListWidget(this);
    for (const std::string& item : model.Items) list_->addItem(ToQtText(item));
    // Set before currentRowChanged is connected, so the model's own selection is not sent back to
    // it.
    list_->setCurrentRow(model.Selected);
    list_->installEventFilter(this);
    layout->addWidget(list_);
    undo_ = new QPushButton("&Undo", this);
    layout->addWidget(undo_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { model_.select(row); });
    // choose() takes no row: the press that began the double click has already moved the current
    // row, and select() has passed it on.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        model_.choose();
        accept();
    });
    connect(undo_, &QPushButton::clicked, this, &QasPickListWindow::reject);
}

// Catches Enter before the list handles it; otherwise it could reach the dialog, whose only button
// is Undo. Both Enter keys are sent as '\r', and returning true stops the event there.
bool QasPickListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            model_.keyPress('\r');
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QasPickListWindow::reject() {
    // A model that has already closed keeps its outcome; undo() is only for one still open.
    if (!model_.Closed) model_.undo();
    QDialog::reject();
}

// Ties each window name to the form that shows it. The casts are unchecked, so a name must go with
// exactly the model class cast to here. Each form lives on the stack while exec() blocks, and
// since exec()'s result is dropped, the outcome is left in the model.
void RegisterCharityWindows() {
    QtUi::registerWindow("CharityFrm", [](ModalWindow& window, QWidget* parent) {
        CharityWindow form(static_cast<CharityFrm&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("CharityEdit", [](ModalWindow& window, QWidget* parent) {
        CharityEditWindow form(static_cast<CharityEdit&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("wqQASpicklist", [](ModalWindow& window, QWidget* parent) {
        QasPickListWindow form(static_cast<QasPickList&>(window), parent);
        form.exec();
    });
}

}  // namespace torvaline
