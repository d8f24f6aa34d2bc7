// The Edit Numbering dialog built from its model, run modally, and refreshed after each event.
#include "ui/document/edit_numbering_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/text/codepage.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

constexpr int twipsPerPixel = 15;
// Whole-number division drops any remainder. The measures in this dialog are multiples of 15, so
// none is lost: 4560 gives 304 and 3135 gives 209.
constexpr int px(int twips) { return twips / twipsPerPixel; }

// `fromStdString` reads its bytes as UTF-8, so the model's code page 1252 text is converted first;
// otherwise accented letters would come out wrong.
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), px(top), px(width), px(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void rule(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(px(120), px(top), px(4440 - 120), 2);
}

}  // namespace

EditNumberingWindow::EditNumberingWindow(Engine& engine, QWidget* owner)
    : QDialog(owner), ownModel_(std::make_unique<EditNumbering>(engine)), model_(*ownModel_) {
    // Must run before `build`, which already shows the model's values. `model_` can refer to
    // `*ownModel_` because `ownModel_` is declared before it and so is set up first.
    model_.Load();
    build(owner);
}

// `ownModel_` stays empty here. The caller keeps the model, which must already be loaded and must
// outlive the window.
EditNumberingWindow::EditNumberingWindow(EditNumbering& model, QWidget* owner) : QDialog(owner), model_(model) {
    build(owner);
}

void EditNumberingWindow::build(QWidget* owner) {
    setWindowTitle("Edit Numbering");
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(4560), px(3135));
    if (owner) setWindowIcon(owner->windowIcon());

    label(this, "Current Paragraph Number:", 120, 120, 2055, 255);
    currentNumber_ = label(this, {}, 2160, 120, 1815, 255);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    currentNumber_->setFont(bold);
    label(this, "Select New Paragraph Number:", 120, 480, 3015, 255);
    numberChoices_ = new QComboBox(this);
    numberChoices_->setEditable(false);
    numberChoices_->setGeometry(px(120), px(720), px(1815), px(315));
    appearance_ = label(this, {}, 2040, 720, 2415, 855);
    auto* warning = new QLabel(this);
    warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(px(375)));
    warning->setGeometry(px(120), px(1680), px(450), px(375));
    advice_ = label(this, {}, 720, 1680, 3735, 615);
    yes_ = new QRadioButton("Yes", this);
    yes_->setGeometry(px(720), px(2280), px(615), px(255));
    no_ = new QRadioButton("No", this);
    no_->setGeometry(px(1440), px(2280), px(615), px(255));
    acceptButton_ = new QPushButton("&Accept", this);
    acceptButton_->setGeometry(px(2160), px(2760), px(1095), px(255));
    cancelButton_ = new QPushButton("&Cancel", this);
    cancelButton_->setGeometry(px(3360), px(2760), px(1095), px(255));
    // Enter pressed away from the buttons therefore cancels and does not accept a number.
    cancelButton_->setDefault(true);
    for (const int top : {360, 1560, 2640}) rule(this, top);

    // Filled before the signals are connected, so that setting the first radio button does not
    // write back to the model.
    showModel();

    // `activated` comes only from a choice by the user. The whole form is shown again because the
    // model may change its texts with the choice.
    connect(numberChoices_, &QComboBox::activated, this, [this](int index) {
        model_.SelectChoice(index);
        showModel();
    });
    // One click toggles both radio buttons; only the one going on writes, with 0 for Yes and 1 for
    // No, as in `autoSetting(int)`.
    connect(yes_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) model_.SetAutoSetting(0);
    });
    connect(no_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) model_.SetAutoSetting(1);
    });
    // `accept()` does not pass through `reject()`, so the model is not cancelled after it was
    // accepted.
    connect(acceptButton_, &QPushButton::clicked, this, [this] {
        model_.Accept();
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });

    // Centred over the owner (or where the window system places a dialog without one).
    if (owner) move(owner->geometry().center() - rect().center());
}

// The answer is read from the model, not from the result of `exec()`.
bool EditNumberingWindow::Run(Engine& engine, QWidget* owner) {
    EditNumberingWindow window(engine, owner);
    window.exec();
    return window.model().accepted;
}

void RegisterEditNumberingWindow() {
    QtUi::registerWindow("EditNumbering", [](ModalWindow& window, QWidget* parent) {
        // The cast is to a reference, so a model of another type under this name throws
        // `std::bad_cast`.
        EditNumberingWindow form(dynamic_cast<EditNumbering&>(window), parent);
        form.exec();
    });
}

// Cancel, Escape and the title bar's close button all arrive here, so the model hears of each
// before the dialog closes.
void EditNumberingWindow::reject() {
    model_.Cancel();
    QDialog::reject();
}

void EditNumberingWindow::showModel() {
    // Refilling the list changes its current index several times; the blocker keeps those steps
    // from being signalled. The radio buttons are not blocked and report a change as usual.
    const QSignalBlocker block(numberChoices_);
    currentNumber_->setText(toQt(model_.currentNumber));
    numberChoices_->clear();
    for (const std::string& choice : model_.choices) numberChoices_->addItem(toQt(choice));
    numberChoices_->setCurrentIndex(model_.selected);
    appearance_->setText(toQt(model_.appearanceText));
    advice_->setText(toQt(model_.adviceText));
    yes_->setVisible(model_.autoSettingVisible);
    no_->setVisible(model_.autoSettingVisible);
    (model_.autoYes ? yes_ : no_)->setChecked(true);
}

}  // namespace torvaline
