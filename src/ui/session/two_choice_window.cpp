// The two-choice form: its ticks shown from the model, placed over its owner, and run modally.
#include "ui/session/two_choice_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "engine/engine.h"
#include "foundation/text/codepage.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// The engine's texts are bytes in Windows code page 1252, so they pass through UTF-8 to become a
// QString.
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// A wanted window that is null falls back to the main window. That may be null too, and the dialog
// then stays without a parent.
QWidget* ownerOf(CheckFormOwner owner, QWidget* main, QWidget* questionnaire, QWidget* document) {
    if (owner == CheckFormOwner::Document && document) return document;
    if (owner == CheckFormOwner::Questionnaire && questionnaire) return questionnaire;
    return main;
}

}  // namespace

// Builds the widgets first, as the model's Load is given the label to measure its prompt, and
// picks the owner afterwards, from form_.owner. The model counts in twips and the widgets in
// pixels, so positions and sizes are converted by twipsPerPixel_ on the way in and out.
CheckFormWindow::CheckFormWindow(Engine& engine, QWidget* mainWindow, QWidget* questionnaireWindow,
                                 QWidget* documentWindow)
    : QDialog(nullptr), form_(engine) {
    setWindowTitle("Select");
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // An inch has 1440 twips: 96 dots per inch give 15 twips to a pixel, 144 give 10. The lower
    // bound of 1 keeps place() from dividing by zero, and without a usable screen the default of
    // 15 stays.
    if (screen && screen->logicalDotsPerInchX() > 0)
        twipsPerPixel_ = std::max(1, static_cast<int>(1440 / screen->logicalDotsPerInchX()));

    label_ = new QLabel(this);
    label_->setAttribute(Qt::WA_TranslucentBackground);
    for (int index = 0; index < 2; ++index) {
        QCheckBox* box = new QCheckBox(this);
        options_[static_cast<std::size_t>(index)] = box;
        // The clicked signal comes from the user and not from setChecked, so showTicks can set the
        // boxes here without running this handler again.
        connect(box, &QCheckBox::clicked, this, [this, index] {
            form_.OptionClick(index);
            showTicks();
        });
    }
    okButton_ = new QPushButton("OK", this);
    cancelButton_ = new QPushButton("Cancel", this);
    connect(okButton_, &QPushButton::clicked, this, [this] {
        form_.OKButtonClick();
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        form_.CancelButtonClick();
        QDialog::reject();
    });

    CheckFormScreen where;
    if (mainWindow) {
        const QRect frame = mainWindow->frameGeometry();
        where = {frame.left() * twipsPerPixel_, frame.top() * twipsPerPixel_, frame.width() * twipsPerPixel_,
                 frame.height() * twipsPerPixel_};
    }
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    where.screenWorkWidth = (work.left() + work.width()) * twipsPerPixel_;
    where.screenWorkHeight = (work.top() + work.height()) * twipsPerPixel_;
    // Without a main window the screen's work area stands in for its frame, so Load still gets a
    // rectangle to work from.
    if (!mainWindow) {
        where.mainLeft = work.left() * twipsPerPixel_;
        where.mainTop = work.top() * twipsPerPixel_;
        where.mainWidth = work.width() * twipsPerPixel_;
        where.mainHeight = work.height() * twipsPerPixel_;
    }

    // Data that cannot be read showed "Invalid Checkdata"; the design texts stay.
    (void)form_.Load(where, [this](const std::string& prompt) {
        // Gives Load the prompt's height in the dialog's own font: a label 26 pixels high at 15
        // twips to the pixel returns 390.
        label_->setText(toQt(prompt));
        label_->adjustSize();
        return label_->height() * twipsPerPixel_;
    });

    QWidget* owner = ownerOf(form_.owner, mainWindow, questionnaireWindow, documentWindow);
    if (owner) {
        // setParent replaces the window flags, so the fixed-size hint has to be added after it.
        setParent(owner, Qt::Dialog);
        if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    }
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    label_->setText(toQt(form_.labelText));
    label_->adjustSize();
    for (int index = 0; index < 2; ++index)
        option(index)->setText(toQt(form_.optionTexts[static_cast<std::size_t>(index)]));
    place();
    showTicks();
}

// The dialog's own result code is ignored; the answer is read from the engine once exec() has
// returned.
int CheckFormWindow::Run(Engine& engine, QWidget* mainWindow, QWidget* questionnaireWindow, QWidget* documentWindow) {
    CheckFormWindow window(engine, mainWindow, questionnaireWindow, documentWindow);
    window.exec();
    return engine.twoChoice().CheckFormResult;
}

void CheckFormWindow::reject() {
    // A form that is already closed gets no second cancel.
    if (!form_.closed) form_.CancelButtonClick();
    QDialog::reject();
}

void CheckFormWindow::showTicks() {
    for (int index = 0; index < 2; ++index) option(index)->setChecked(form_.ticked[static_cast<std::size_t>(index)]);
}

void CheckFormWindow::place() {
    const CheckFormLayout& layout = form_.layout;
    // The division drops the remainder: 1000 twips at 15 to the pixel become 66 pixels.
    const auto px = [this](int twips) { return twips / twipsPerPixel_; };
    label_->move(px(layout.labelLeft), px(layout.labelTop));
    for (int index = 0; index < 2; ++index) {
        option(index)->setGeometry(px(layout.optionLeft), px(layout.optionTop[static_cast<std::size_t>(index)]),
                                   px(layout.optionWidth), px(layout.optionHeight));
    }
    okButton_->setGeometry(px(layout.okLeft), px(layout.buttonTop), px(layout.buttonWidth), px(layout.buttonHeight));
    cancelButton_->setGeometry(px(layout.cancelLeft), px(layout.buttonTop), px(layout.buttonWidth),
                               px(layout.buttonHeight));
    setFixedSize(px(layout.width), px(layout.height));
    move(px(layout.left), px(layout.top));
}

void RegisterTwoChoiceWindow() {
    // No questionnaire or document window is passed here, so the parent is the owner whichever one
    // the form asks for. The cast relies on "Select" being opened with a CheckFormRequest.
    QtUi::registerWindow("Select", [](ModalWindow& window, QWidget* parent) {
        CheckFormWindow::Run(static_cast<CheckFormRequest&>(window).engine(), parent);
    });
}

}  // namespace torvaline
