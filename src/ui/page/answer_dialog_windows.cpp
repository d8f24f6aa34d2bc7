// The special-character grid, short-choice and short-list forms, each drawn from its model and
// forwarding keys and buttons, registered with the Qt Ui by name.
#include "ui/page/answer_dialog_windows.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "questionnaire/page/answers/answer_dialogs.h"
#include "questionnaire/page/page_keys.h"
#include "ui/page/page_key_map.h"
#include "ui/qt_dialog_placement.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Puts each dialog's model on screen as a Qt form and sends input back to it. Keys, clicks and
// buttons change the model first; the form then repaints or ends, so the outcome is read from the
// model and not from the dialog's return code. A registered opener receives the window as a
// ModalWindow, casts it to its model type, builds the form and runs it until it closes. Measures
// are in twips, converted at 15 to a pixel.
constexpr double TwipsPerPixel = 15;
// Rounds to the nearest pixel by adding a half and cutting off the fraction, which holds for
// values from zero up: 1040 twips give 69.33 + 0.5 = 69.83, so 69 pixels.
int px(double twips) { return static_cast<int>(twips / TwipsPerPixel + 0.5); }
double twips(double pixels) { return pixels * TwipsPerPixel; }

// The grid of `SPCHR`, drawn from the model.
class SpecialCharacterGrid final : public QDialog {
public:
    SpecialCharacterGrid(SpecialCharacterDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("SPCHR");
        setWindowTitle("Special Character Input");
        setFont(QFont("MS Sans Serif", 8));
        auto* label = new QLabel("Select Required Character:", this);
        label->move(px(120), px(60));
        auto* ok = new QPushButton("&OK", this);
        ok->setObjectName("Command2");
        auto* cancel = new QPushButton("&Cancel", this);
        cancel->setObjectName("Command1");
        ok->setGeometry(px(3840), px(1040), px(1215), px(375));
        cancel->setGeometry(px(5160), px(1040), px(1215), px(375));
        // Without focus on the buttons the key releases go to the dialog itself, where
        // keyReleaseEvent() moves the highlight; a focused button would use keys such as the space
        // bar for itself.
        for (QPushButton* button : {ok, cancel}) button->setFocusPolicy(Qt::NoFocus);
        connect(ok, &QPushButton::clicked, this, [this] {
            model_.Ok();
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        PlaceDialog(*this, parent, SpecialCharacterDialog::FormWidth, 1900);
    }
    // Escape, the frame's close box and the Cancel button all end here, so the model learns of the
    // cancel before exec() returns, whichever way the user leaves.
    void reject() override {
        model_.Cancel();
        QDialog::reject();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int row = SpecialCharacterDialog::FirstRow; row <= SpecialCharacterDialog::LastRow; ++row)
            for (int column = 0; column <= SpecialCharacterDialog::LastColumn; ++column) {
                const QRect cell(px(SpecialCharacterDialog::CellLeft(column)), px(SpecialCharacterDialog::CellTop(row)),
                                 px(SpecialCharacterDialog::CellWidth), px(SpecialCharacterDialog::CellHeight));
                painter.fillRect(cell, Qt::white);
                painter.setPen(Qt::black);
                painter.drawRect(cell);
                // The text's left edge is moved 2 pixels in so that the character does not touch
                // the cell's border.
                painter.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignVCenter,
                                 ToQtText(SpecialCharacterDialog::CharacterAt(column, row)));
            }
        // Drawn after the whole grid because the yellow square covers the cell beneath it; the
        // chosen character is therefore painted a second time on top. It uses the model's current
        // column and row, so a changed selection needs no more than a repaint.
        const QRect square(px(SpecialCharacterDialog::CellLeft(model_.Column)),
                           px(SpecialCharacterDialog::CellTop(model_.Row)), px(SpecialCharacterDialog::HighlightWidth),
                           px(SpecialCharacterDialog::HighlightHeight));
        painter.fillRect(square, QColor(255, 255, 0));
        painter.drawText(square.adjusted(1, 1, 0, 0), Qt::AlignVCenter,
                         ToQtText(SpecialCharacterDialog::CharacterAt(model_.Column, model_.Row)));
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        model_.KeyUp(PageKeyOf(*event).keyCode);
        update();
    }
    // The position is relative to the dialog, as the cells are in paintEvent(), so converting
    // pixels to twips is enough for the model to find the cell: pixel 20 becomes 300 twips.
    void mouseReleaseEvent(QMouseEvent* event) override {
        model_.MouseUp(twips(event->position().x()), twips(event->position().y()));
        update();
    }

private:
    // Borrowed, not owned: the model must outlive the form, since the caller reads the result from
    // it afterwards.
    SpecialCharacterDialog& model_;
};

// Option dialog whose layout depends on the width of its texts: the model computes the places, and
// the form lends it the font's measurements.
class ShortChoiceForm final : public QDialog {
public:
    ShortChoiceForm(ShortChoiceDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("wqshortchoice");
        setWindowTitle("Choose Option:");
        const QFontMetrics metrics(font());
        const ShortChoiceDialog::Layout layout =
            model_.LayOut([&](const std::string& text) { return twips(metrics.horizontalAdvance(ToQtText(text))); });
        for (int k = 0; k < 3; ++k) {
            auto* option = new QRadioButton(ToQtText(model_.ChoiceOptionTexts[static_cast<std::size_t>(k)]), this);
            option->setObjectName(QStringLiteral("Option%1").arg(k + 1));
            option->setGeometry(px(240), px(layout.optionTops[static_cast<std::size_t>(k)]), px(layout.optionWidth),
                                px(300));
            // The third button is made in any case and merely hidden when the model has no third
            // option, so the loop treats the three alike.
            option->setVisible(k < 2 || model_.ThirdVisible());
            connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
                // A switch sends two signals, one for the button going off and one for the button
                // going on; only the latter may write. Selected counts from 1, so the middle
                // button (k = 1) stores 2.
                if (on) model_.Selected = k + 1;
            });
        }
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        // lineRight is an edge, not a width, so the left start of 120 is taken off: 3720 would
        // give 3600 twips, or 240 pixels. The height of 2 is already in pixels.
        line->setGeometry(px(120), px(layout.lineTop), px(layout.lineRight - 120), 2);
        auto* ok = new QPushButton("&OK", this);
        ok->setObjectName("OkButton");
        auto* cancel = new QPushButton("&Cancel", this);
        cancel->setObjectName("CancelButton");
        ok->setGeometry(px(layout.okLeft), px(layout.buttonTop), px(ShortChoiceDialog::ButtonWidth), px(375));
        cancel->setGeometry(px(layout.cancelLeft), px(layout.buttonTop), px(ShortChoiceDialog::ButtonWidth), px(375));
        connect(ok, &QPushButton::clicked, this, [this] {
            model_.Ok();
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        PlaceDialog(*this, nullptr, layout.width, layout.height);
    }
    void reject() override {
        model_.Cancel();
        QDialog::reject();
    }

private:
    ShortChoiceDialog& model_;
};

// List dialog in which the model may refuse to close: after Accept() and closeBox() the form ends
// only if the model's Closed flag is set.
class ShortListForm final : public QDialog {
public:
    ShortListForm(ShortListDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("wqshort");
        setWindowTitle(ToQtText(model_.Caption));
        // With these flags the title bar is asked for without a close button; Escape and a close
        // request from the window system still reach reject().
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        QFont bold("Courier New", 10);
        bold.setBold(true);
        setFont(bold);
        list_ = new QListWidget(this);
        list_->setObjectName("List1");
        list_->setFont(QFont("Courier New", 10));
        // The entries come sorted; the marker after the text stays out of sight.
        for (const std::string& entry : model_.Entries) list_->addItem(ToQtText(ShortListDialog::ShownText(entry)));
        // On an empty list this selects nothing, and currentRow() then gives -1, which is what the
        // model receives as Selected.
        list_->setCurrentRow(0);
        list_->setGeometry(px(120), px(120), px(model_.ListWidth), px(1950));
        auto* info = new QLabel(ToQtText(model_.ShortInfo), this);
        info->setObjectName("ShortInfo");
        info->setFrameShape(QFrame::Panel);
        info->setFrameShadow(QFrame::Sunken);
        // The label starts at 120 and stops 100 twips before the Accept button, but is never
        // narrower than 600: AcceptLeft 3000 gives 2780, while 800 would give 580 and is raised to
        // 600.
        info->setGeometry(px(120), px(2190), px(std::max(600.0, model_.AcceptLeft - 100 - 120)), px(300));
        auto* accept = new QPushButton("&Accept", this);
        accept->setObjectName("AcceptButton");
        auto* cancel = new QPushButton("&Cancel", this);
        cancel->setObjectName("CancelButton");
        accept->setGeometry(px(model_.AcceptLeft), px(2190), px(1215), px(375));
        cancel->setGeometry(px(model_.CancelLeft), px(2190), px(1215), px(375));
        // Shared by the Accept button and a double click. The row is stored before Accept()
        // because that call takes no argument. QDialog::accept is written out in full since the
        // local button named accept hides the method.
        const auto take = [this] {
            model_.Selected = list_->currentRow();
            model_.Accept();
            if (model_.Closed) QDialog::accept();
        };
        connect(accept, &QPushButton::clicked, this, take);
        connect(list_, &QListWidget::itemDoubleClicked, this, take);
        // Calls the base reject() directly: going through the override would also run closeBox(),
        // which belongs to the other ways of closing.
        connect(cancel, &QPushButton::clicked, this, [this] {
            model_.Cancel();
            QDialog::reject();
        });
        PlaceDialog(*this, parent, model_.Width, 3100);
    }
    // The frame's close asks whether the program is shutting down.
    void reject() override {
        // If the model stays open the dialog stays visible, and Qt then ignores the close event
        // that led here.
        model_.closeBox();
        if (model_.Closed) QDialog::reject();
    }

private:
    ShortListDialog& model_;
    QListWidget* list_;
};

}  // namespace

// A form made without a parent is the caller's to delete; with one, Qt deletes it along with the
// parent.
QDialog* MakeSpecialCharacterForm(SpecialCharacterDialog& model, QWidget* parent) {
    return new SpecialCharacterGrid(model, parent);
}
QDialog* MakeShortChoiceForm(ShortChoiceDialog& model, QWidget* parent) { return new ShortChoiceForm(model, parent); }
QDialog* MakeShortListForm(ShortListDialog& model, QWidget* parent) { return new ShortListForm(model, parent); }

void RegisterAnswerDialogs() {
    QtUi::registerWindow("SPCHR", [](ModalWindow& window, QWidget* parent) {
        // The reference cast throws std::bad_cast if the name is opened with a model of another
        // type. The unique_ptr deletes the form as soon as exec() is over, even though it has a
        // parent that would otherwise keep it.
        std::unique_ptr<QDialog> form(MakeSpecialCharacterForm(dynamic_cast<SpecialCharacterDialog&>(window), parent));
        form->exec();
    });
    QtUi::registerWindow("wqshortchoice", [](ModalWindow& window, QWidget* parent) {
        std::unique_ptr<QDialog> form(MakeShortChoiceForm(dynamic_cast<ShortChoiceDialog&>(window), parent));
        form->exec();
    });
    QtUi::registerWindow("wqshort", [](ModalWindow& window, QWidget* parent) {
        std::unique_ptr<QDialog> form(MakeShortListForm(dynamic_cast<ShortListDialog&>(window), parent));
        form->exec();
    });
}

}  // namespace torvaline
