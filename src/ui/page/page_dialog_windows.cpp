// The page's dialog forms, one class each (share, calendar, spelling, notes, comments,
// locator, previous responses), drawn from their models and registered with the Qt Ui.
#include "ui/page/page_dialog_windows.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "app/commands/locator_commands.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "questionnaire/page/aids/notes.h"
#include "questionnaire/page/aids/overview_locator.h"
#include "questionnaire/page/aids/previous_response_panel.h"
#include "questionnaire/page/answers/calendar_dialog.h"
#include "questionnaire/page/answers/share_dialog.h"
#include "questionnaire/page/answers/spelling.h"
#include "questionnaire/page/page_model.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/qt_dialog_placement.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Turns the page dialogs' models into Qt widgets and feeds the user's input back to them.
// Typically a handler calls the model and refresh() then writes the model's state into the
// controls; a refreshing_ flag keeps the signals raised by that writing from being taken for
// input. Modal forms borrow a model, run under exec() and leave their result in it. The notes,
// comments and previous-responses windows instead work on the shared engine's page state and are
// made by registered factories.
constexpr double TwipsPerPixel = 15;
// Nearest pixel for values from zero up: 890 twips give 59.33 + 0.5, cut to 59. Neighbouring edges
// are rounded separately, so gaps may differ by a pixel.
int px(double twips) { return static_cast<int>(twips / TwipsPerPixel + 0.5); }
// A Colour holds red in its lowest byte, then green, then blue, the reverse of the usual RRGGBB
// notation: 0x00FFFF gives red 255, green 255, blue 0, which is yellow.
QColor qtColour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Makes a button at a place given in twips. The parent owns it; the returned pointer is for
// connecting and later updates. The object name is the handle by which findChild() can find it.
QPushButton* button(QWidget* parent, const char* name, const char* caption, double x, double y, double w, double h) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(x), px(y), px(w), px(h));
    return b;
}

// Sets a line edit's text from the model without its edit signal.
void showText(QLineEdit* box, const std::string& text) {
    const QString shown = ToQtText(text);
    // An unchanged text is left alone because setText() moves the cursor to the end, which would
    // disturb someone typing in the middle of the box.
    if (box->text() != shown) box->setText(shown);
}

// Lets a share be entered as a percentage, as numerator and denominator, from a list or with the
// scroll bar. Each way changes the model, and refresh() then brings the other controls into line,
// so none of them talks to another directly.
class ShareForm final : public QDialog {
public:
    ShareForm(ShareDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("wqshare");
        setWindowTitle("% Select Share");
        max_ = new QLabel(this);
        max_->setObjectName("ShareMax");
        max_->setGeometry(px(120), px(120), px(3600), px(255));
        part_ = box("SharePart", 120, 480, 5);
        // The "/" stands between the numerator and the denominator.
        auto* over = new QLabel("/", this);
        over->setAlignment(Qt::AlignCenter);
        over->setGeometry(px(735), px(480), px(105), px(285));
        parts_ = box("ShareParts", 840, 480, 5);
        percentage_ = box("Shareptg", 120, 840, 10);
        scroll_ = new QScrollBar(Qt::Vertical, this);
        scroll_->setObjectName("PtgScroll");
        // These settings are made before valueChanged is connected, so building the form does not
        // reach the model. The page step equals the top of the range, so one click beside the
        // slider runs to the end.
        scroll_->setRange(1, 100);
        scroll_->setPageStep(100);
        scroll_->setGeometry(px(1560), px(480), px(255), px(1335));
        list_ = new QListWidget(this);
        list_->setObjectName("List1");
        list_->setGeometry(px(1920), px(480), px(735), px(1335));
        for (const std::string& f : model_.Fractions) list_->addItem(ToQtText(f));
        cake_ = new QLabel(this);
        cake_->setObjectName("cake");
        cake_->setGeometry(px(2760), px(480), px(ShareDialog::CakeWidth), px(ShareDialog::CakeHeight));
        caption_ = new QLabel(this);
        caption_->setObjectName("ShareasPart");
        caption_->setAlignment(Qt::AlignCenter);
        caption_->setGeometry(px(2760), px(480 + ShareDialog::CakeHeight - 255), px(ShareDialog::CakeWidth), px(255));
        fractions_ = new QRadioButton("Fractions", this);
        fractions_->setObjectName("Option1");
        decimal_ = new QRadioButton("Decimal", this);
        decimal_->setObjectName("Option2");
        // Each choice as wide as its own text, the second right of the first.
        const auto fitted = [](QRadioButton* choice, int left, int top) {
            // The size hint covers the button's text and its round mark in the current font; the
            // height is at least 255 twips, which is 17 pixels.
            const QSize size = choice->sizeHint();
            choice->setGeometry(left, top, size.width(), std::max(size.height(), px(255)));
        };
        fitted(fractions_, px(2760), px(1560));
        // right() is the last pixel inside the button, so adding 8 leaves 7 free: a first button
        // at 184 that is 80 wide ends at 263, and the second starts at 271.
        fitted(decimal_, fractions_->geometry().right() + 8, px(1560));
        ok_ = button(this, "AcceptButton", "&OK", 2760, 1920, 975, 375);
        ok_->setDefault(true);
        auto* cancel = button(this, "CancelButton", "&Cancel", 3840, 1920, 975, 375);
        connect(percentage_, &QLineEdit::textEdited, this, [this](const QString& text) {
            const std::string typed = FromQtText(text);
            // The whole text is checked, not just the newest character, so pasted text is covered
            // too. One refused character drops the entire edit: refresh() puts the model's last
            // text back. An emptied box passes the loop and reaches the model as an empty string.
            for (char c : typed)
                if (!model_.PercentageKey(c)) return refresh();
            model_.PercentageChanged(typed);
            refresh();
        });
        // Wires either half of the fraction with the same checks as the percentage; the flag is
        // copied into the handler and picks which half of the model changes.
        const auto number = [this](QLineEdit* edit, bool numerator) {
            connect(edit, &QLineEdit::textEdited, this, [this, numerator](const QString& text) {
                const std::string typed = FromQtText(text);
                for (char c : typed)
                    if (!ShareDialog::NumberKey(c)) return refresh();
                if (numerator)
                    model_.NumeratorChanged(typed);
                else
                    model_.DenominatorChanged(typed);
                refresh();
            });
        };
        number(part_, true);
        number(parts_, false);
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            model_.PickFraction(list_->row(item));
            refresh();
        });
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
            // Needed here because valueChanged also fires when refresh() sets the bar. The edit,
            // list and radio signals used in this form come from user actions only and need no
            // such check.
            if (refreshing_) return;
            model_.Scrolled(value);
            refresh();
        });
        connect(fractions_, &QRadioButton::clicked, this, [this] {
            model_.ChooseFractions();
            refresh();
        });
        connect(decimal_, &QRadioButton::clicked, this, [this] {
            model_.ChooseDecimal();
            refresh();
        });
        connect(ok_, &QPushButton::clicked, this, [this] {
            model_.Ok();
            // The model may decline the share; the form then stays open.
            if (model_.Closed) accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        refresh();
        // Wide enough for both choices in the window's own font.
        PlaceDialog(*this, parent, std::max(4935.0, (decimal_->geometry().right() + 8) * TwipsPerPixel), 2760);
    }
    // Cancel, Escape and the frame's close box pass through here, so the model is told before the
    // dialog ends.
    void reject() override {
        model_.Cancel();
        QDialog::reject();
    }

private:
    // The permitted length also picks the width: 10 characters get 1335 twips (89 pixels), other
    // lengths 615 (41 pixels).
    QLineEdit* box(const char* name, double x, double y, int length) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(length);
        edit->setGeometry(px(x), px(y), px(length == 10 ? 1335 : 615), px(285));
        return edit;
    }
    // Copies the model into the controls. The bar limits what it is given to 1 to 100, and such a
    // correction raises valueChanged; the flag stops it from flowing back into the model.
    void refresh() {
        refreshing_ = true;
        max_->setText(ToQtText(model_.MaxCaption));
        showText(percentage_, model_.Percentage);
        showText(part_, model_.Numerator);
        showText(parts_, model_.Denominator);
        scroll_->setValue(model_.Scroll);
        list_->setCurrentRow(model_.FractionSelected);
        caption_->setText(ToQtText(model_.Caption));
        // Qt does not let the checked button of an exclusive pair be unchecked. When FractionsOn
        // turns false this call therefore changes nothing, and it is the next one, checking the
        // decimal button, that switches this one off.
        fractions_->setChecked(model_.FractionsOn);
        decimal_->setChecked(!model_.FractionsOn);
        fractions_->setEnabled(model_.FractionsEnabled);
        fractions_->setVisible(model_.OptionsVisible);
        decimal_->setVisible(model_.OptionsVisible);
        ok_->setEnabled(model_.OkEnabled);
        // The picture is drawn afresh each time on a grey ground. It follows the model's Scroll
        // value, not the bar's, and the label receives a finished pixmap.
        PagePictureCanvas picture(fonts_, "cake", px(ShareDialog::CakeWidth), px(ShareDialog::CakeHeight));
        picture.SetBackColor(Rgb(192, 192, 192));
        DrawShareCake(picture, model_.Scroll);
        cake_->setPixmap(QPixmap::fromImage(picture.image()));
        refreshing_ = false;
    }

    ShareDialog& model_;
    FontMetrics fonts_;
    QLabel *max_, *cake_, *caption_;
    QLineEdit *part_, *parts_, *percentage_;
    QScrollBar* scroll_;
    QListWidget* list_;
    QRadioButton *fractions_, *decimal_;
    QPushButton* ok_;
    bool refreshing_ = false;
};

// The month chart and the row of day names, painted from the model.
class CalendarChart final : public QWidget {
public:
    // One class serves both the row of day names and the month grid: with names true it paints a
    // single row and ignores clicks.
    CalendarChart(CalendarDialog& model, QWidget* parent, bool names) : QWidget(parent), model_(model), names_(names) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The cell size is rounded once and then multiplied, so the cells join without gaps.
        // Rounding each edge on its own could leave some a pixel wider than others.
        const int w = px(CalendarDialog::CellWidth), h = px(CalendarDialog::CellHeight);
        painter.setPen(Qt::black);
        if (names_) {
            for (int c = 0; c < CalendarDialog::Columns; ++c) {
                painter.fillRect(c * w, 0, w, h, qtColour(CalendarDialog::DayNameFill(c)));
                painter.drawRect(c * w, 0, w, h);
                painter.drawText(QRect(c * w, 0, w, h), Qt::AlignHCenter | Qt::AlignTop,
                                 ToQtText(CalendarDialog::DayName(c)));
            }
            return;
        }
        for (int r = 0; r < CalendarDialog::Rows; ++r)
            for (int c = 0; c < CalendarDialog::Columns; ++c) {
                const QRect cell(c * w, r * h, w, h);
                painter.fillRect(cell, qtColour(model_.CellFill(r, c)));
                painter.drawRect(cell);
                // A zero marks a cell without a day: it keeps its fill and border but shows no
                // number.
                const int day = model_.Grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (day) painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, QString::number(day));
            }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (names_) return;
        // The position is relative to the chart, so in twips it can be matched to a row and column
        // directly by the model.
        model_.ChartClick(event->position().x() * TwipsPerPixel, event->position().y() * TwipsPerPixel);
        if (auto* form = parentWidget()) form->update();
        update();
        // Tells the owning form that the selection may have changed, after the model has taken the
        // click; the form then renews its month and selection labels.
        emit_();
    }

public:
    // Starts as a function that does nothing, because calling an empty std::function throws; a
    // chart nobody listens to can still be clicked.
    std::function<void()> emit_ = [] {};

private:
    CalendarDialog& model_;
    bool names_;
};

// Date picker made of a scroll bar, the painted chart and two labels. The bar, the chart and the
// Today button change the model, and refresh() shows the month and selection that result.
class CalendarForm final : public QDialog {
public:
    CalendarForm(CalendarDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("Calendar");
        setWindowTitle("Calendar");
        bar_ = new QScrollBar(Qt::Horizontal, this);
        bar_->setObjectName("HScroll1");
        bar_->setRange(0, CalendarDialog::BarMax);
        // Set before the signal is connected, so the starting position is not reported to the
        // model as a move.
        bar_->setValue(CalendarDialog::BarMiddle);
        bar_->setGeometry(px(120), px(120), px(3375), px(255));
        month_ = new QLabel(this);
        month_->setObjectName("MonthDisplay");
        month_->setAlignment(Qt::AlignCenter);
        month_->setStyleSheet("background: #80FFFF");
        // The label lies over the middle of the bar, created later and so stacked above it. The
        // bar runs from 120 to 3495 and the label from 360 to 3255, which leaves 240 twips, 16
        // pixels, free at either end for the bar's arrows.
        month_->setGeometry(px(360), px(120), px(2895), px(285));
        auto* days = new CalendarChart(model_, this, true);
        days->setObjectName("Days");
        days->setGeometry(px(120), px(360), px(3375), px(255));
        chart_ = new CalendarChart(model_, this, false);
        chart_->setObjectName("Chart");
        chart_->setGeometry(px(120), px(600), px(3375), px(1536));
        chart_->emit_ = [this] { refresh(); };
        auto* selectedLabel = new QLabel("Selected:", this);
        selectedLabel->setGeometry(px(120), px(2280), px(840), px(255));
        selected_ = new QLabel(this);
        selected_->setObjectName("Label1");
        selected_->setGeometry(px(960), px(2280), px(2535), px(255));
        auto* today = button(this, "Today", "&Today", 120, 2640, 1095, 375);
        auto* accept = button(this, "AcceptButton", "&Accept", 1320, 2640, 1095, 375);
        auto* cancel = button(this, "CancelButton", "&Cancel", 2520, 2640, 975, 375);
        // Enter cancels unless another button has the focus, since Qt makes a focused button in a
        // dialog the default one.
        cancel->setDefault(true);
        connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
            // refresh() may move the bar to where the model wants it; without this check that move
            // would count as another scroll by the user.
            if (refreshing_) return;
            model_.BarChanged(value);
            refresh();
        });
        connect(today, &QPushButton::clicked, this, [this] {
            model_.TodayClick();
            refresh();
        });
        connect(accept, &QPushButton::clicked, this, [this] {
            // The model takes the date before the dialog ends; unlike the share form, this one
            // closes without asking whether the model agrees.
            model_.Accept();
            QDialog::accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        refresh();
        PlaceDialog(*this, parent, 3720, 3480);
    }
    void reject() override {
        model_.Cancel();
        QDialog::reject();
    }

private:
    void refresh() {
        refreshing_ = true;
        bar_->setValue(model_.Bar);
        month_->setText(ToQtText(model_.MonthText));
        selected_->setText(ToQtText(model_.SelectedText));
        chart_->update();
        refreshing_ = false;
    }
    CalendarDialog& model_;
    QScrollBar* bar_;
    QLabel *month_, *selected_;
    CalendarChart* chart_;
    bool refreshing_ = false;
};

// Asks what to do with one misspelt word. The two suggestion buttons refill the list and keep the
// form open; the five choice buttons call their model method and close it.
class SpellPopupForm final : public QDialog {
public:
    SpellPopupForm(SpellPopup& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("spellpop");
        setWindowTitle("Spell Check");
        new QLabel("Checking:", this);
        // The text around the word in its frame: the picture is drawn 5000 twips high and
        // moved so that the word's line sits in the middle of the frame.
        auto* frame = new QFrame(this);
        frame->setObjectName("showtextframe");
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(px(3000), px(120), px(ContextWidth), px(ContextFrameHeight));
        auto* words = new QLabel(frame);
        words->setObjectName("ShowWords");
        PagePictureCanvas picture(fonts_, "ShowWords", px(ContextWidth), px(ContextHeight));
        picture.SetBackColor(ColourWhite);
        // The offset comes out of the drawing itself, so the picture must be painted before its
        // label can be placed. The frame clips the label and shows 1095 of its 5000 twips.
        const double top =
            DrawSpellingContext(picture, model_.Checking, model_.WordStart, model_.WordLength, ContextFrameHeight);
        words->setPixmap(QPixmap::fromImage(picture.image()));
        words->setGeometry(0, px(top), px(ContextWidth), px(ContextHeight));
        auto* misspell = new QLineEdit(ToQtText(model_.Misspell), this);
        misspell->setObjectName("Misspell");
        misspell->setReadOnly(true);
        misspell->setGeometry(px(3000), px(1350), px(4515), px(285));
        replace_ = new QLineEdit(ToQtText(model_.ReplaceWith), this);
        replace_->setObjectName("ReplaceWith");
        replace_->setGeometry(px(3000), px(1725), px(4515), px(285));
        list_ = new QListWidget(this);
        list_->setObjectName("SuggestList");
        list_->setGeometry(px(150), px(2175), px(2415), px(1425));
        // Filled before the list's signal is connected, so the first filling reports no selection
        // to the model.
        fill();
        connect(replace_, &QLineEdit::textEdited, this,
                [this](const QString& t) { model_.ReplaceWith = FromQtText(t); });
        // Picking a suggestion lets the model set the replacement, which is then shown in the box.
        // Clearing a list that has a current row also reports a change, to row -1, so
        // SuggestClick() can receive -1 when fill() runs again.
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            model_.SuggestClick(row);
            replace_->setText(ToQtText(model_.ReplaceWith));
        });
        // Takes the model's method as a member pointer, so buttons that differ in nothing but the
        // call share one handler. The choice is made before the dialog ends, because the caller
        // goes on as soon as exec() returns.
        const auto act = [this](QPushButton* b, void (SpellPopup::*choice)()) {
            connect(b, &QPushButton::clicked, this, [this, choice] {
                (model_.*choice)();
                QDialog::accept();
            });
        };
        connect(button(this, "Suggestions", "&Suggestions", 150, 1350, 1515, 315), &QPushButton::clicked, this, [this] {
            model_.Suggestions();
            fill();
        });
        connect(button(this, "RepSuggestions", "S&uggestions", 150, 1725, 1515, 315), &QPushButton::clicked, this,
                [this] {
                    model_.RepSuggestions();
                    fill();
                });
        act(button(this, "Ignore", "&Ignore", 2700, 2175, 1515, 315), &SpellPopup::Ignore);
        act(button(this, "IgnoreAll", "I&gnore All", 4350, 2175, 1515, 315), &SpellPopup::IgnoreAll);
        act(button(this, "Replace", "&Replace", 2700, 2550, 1515, 315), &SpellPopup::Replace);
        act(button(this, "ReplaceAll", "R&eplace All", 4350, 2550, 1515, 315), &SpellPopup::ReplaceAll);
        act(button(this, "AddTo", "&Add To Custom", 2700, 3075, 1515, 315), &SpellPopup::AddTo);
        connect(button(this, "Cancel", "Cancel Spellcheck", 6000, 3075, 1515, 315), &QPushButton::clicked, this,
                [this] { reject(); });
        PlaceDialog(*this, parent, 7665, 3720);
    }
    void reject() override {
        model_.Cancel();
        QDialog::reject();
    }

private:
    static constexpr double ContextWidth = 4515, ContextHeight = 5000, ContextFrameHeight = 1095;
    void fill() {
        list_->clear();
        for (const std::string& s : model_.SuggestList) list_->addItem(ToQtText(s));
    }
    FontMetrics fonts_;
    SpellPopup& model_;
    QLineEdit* replace_;
    QListWidget* list_;
};

// The notes window: modeless, kept on top of the main window.
class NotesForm final : public QWidget {
public:
    NotesForm(Engine& engine, QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), engine_(engine) {
        setObjectName("wqCnote");
        setWindowTitle("Notes");
        setFixedSize(px(7095), px(3255));
        list_ = new QListWidget(this);
        list_->setObjectName("List1");
        list_->setGeometry(px(120), px(120), px(615), px(2175));
        text_ = new QPlainTextEdit(this);
        text_->setObjectName("Text1");
        text_->setGeometry(px(840), px(120), px(6135), px(2175));
        auto* print = button(this, "PrintButton", "Print", 3960, 2640, 855, 375);
        delete_ = button(this, "Command2", "&Delete", 4920, 2640, 975, 375);
        close_ = button(this, "Command1", "&Close", 6000, 2640, 975, 375);
        auto* key = new QLabel("Key:   Q## = Question Note   D## = Document Note   G## = General Note", this);
        key->setStyleSheet("color: green");
        key->setGeometry(px(120), px(2400), px(3800), px(255));
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            // A negative row means that no entry is current, so there is no note to show. The flag
            // covers the row changes that refresh() causes by rebuilding the list.
            if (refreshing_ || row < 0) return;
            NotesListClick(engine_, row);
            refresh();
        });
        connect(text_, &QPlainTextEdit::textChanged, this, [this] {
            if (refreshing_) return;
            std::string text = FromQtText(text_->toPlainText());
            std::string withBreaks;
            // The edit box separates lines with "\n" while the model keeps "\r\n": "a\nb" is
            // passed on as "a\r\nb". refresh() does the reverse.
            for (char c : text) withBreaks += c == '\n' ? std::string("\r\n") : std::string(1, c);
            NotesTextChanged(engine_, withBreaks);
            // Only the caption is renewed. A full refresh() would set the text again, and that
            // puts the cursor back to the start and empties the undo history at each typed
            // character.
            close_->setText(ToQtText(engine_.page().NotesWindow.CloseCaption));
        });
        connect(delete_, &QPushButton::clicked, this, [this] {
            NotesDeleteClick(engine_);
            refresh();
        });
        connect(close_, &QPushButton::clicked, this, [this] {
            if (!NotesCloseClick(engine_)) refresh();
        });
        connect(print, &QPushButton::clicked, this, [this] { NotesPrintClick(engine_); });
        refresh();
    }
    // Rebuilds the window from the page's notes state. Clearing the list, choosing a row and
    // setting the text all raise signals, hence the flag around them. The row is set after the
    // entries, since it cannot be selected before they exist.
    void refresh() {
        refreshing_ = true;
        const NotesWindowState& state = engine_.page().NotesWindow;
        list_->clear();
        for (const std::string& tag : state.List) list_->addItem(ToQtText(tag));
        list_->setCurrentRow(state.ListIndex);
        list_->setEnabled(state.ListEnabled);
        QString text = ToQtText(state.Text);
        text.replace("\r\n", "\n");
        text_->setPlainText(text);
        text_->setEnabled(state.TextEnabled);
        delete_->setEnabled(state.DeleteEnabled);
        close_->setText(ToQtText(state.CloseCaption));
        refreshing_ = false;
    }

protected:
    // The state may have changed while the window was hidden, so it is read again before the
    // window appears.
    void showEvent(QShowEvent* event) override {
        refresh();
        QWidget::showEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // The close box closes as "&Close" does; the engine hides the window.
        if (engine_.page().NotesWindowOpen) (void)NotesCloseClick(engine_);  // the widget closes either way
        QWidget::closeEvent(event);
    }

private:
    Engine& engine_;
    QListWidget* list_;
    QPlainTextEdit* text_;
    QPushButton *delete_, *close_;
    bool refreshing_ = false;
};

// The comments window of edition a4.
class CommentsForm final : public QWidget {
public:
    // The window keeps no comment data of its own: handlers pass the row or text to the engine and
    // then show the engine's comments state again.
    CommentsForm(Engine& engine, QWidget* parent)
        : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), engine_(engine) {
        setObjectName("wqComments");
        setWindowTitle("Comments");
        setFixedSize(px(7965), px(5025));
        (new QLabel("Item/Date:", this))->setGeometry(px(120), px(120), px(1695), px(240));
        (new QLabel("Comment Area:", this))->setGeometry(px(1920), px(120), px(2000), px(240));
        list_ = new QListWidget(this);
        list_->setObjectName("List1");
        list_->setGeometry(px(120), px(360), px(1695), px(2130));
        list_->setFont(QFont("Courier New", 8));
        text_ = new QPlainTextEdit(this);
        text_->setObjectName("CommentArea");
        text_->setGeometry(px(1920), px(360), px(5895), px(3015));
        add_ = button(this, "AddButton", "&Add", 120, 3600, 1695, 375);
        add_->setToolTip("Add a new comment");
        delete_ = button(this, "DeleteButton", "&Delete", 1920, 3600, 1695, 375);
        delete_->setToolTip("Delete a comment");
        auto* print = button(this, "PrintButton", "&Print Comments", 3840, 3600, 1575, 375);
        print->setToolTip("Print all existing comments");
        cancel_ = button(this, "CancelButton", "&Cancel", 5640, 3600, 975, 375);
        cancel_->setToolTip("Cancel changes.");
        update_ = button(this, "UpdateButton", "&Close", 6840, 3600, 975, 375);
        update_->setToolTip("Update changes");
        const char* help[][2] = {
            {"Add:", "To add a comment, select an unused item and click on the 'Add' button."},
            {"Modify:", "To modify a comment, select the required item and click on the 'Modify' button."},
            {"Delete:", "To delete a comment, select the required item and click on the 'Delete' button."}};
        for (int line = 0; line < 3; ++line) {
            // The help lines are 270 twips apart: 4080, 4350 and 4620 become pixels 272, 290 and
            // 308.
            const int top = px(4080 + line * 270);
            (new QLabel(help[line][0], this))->setGeometry(px(120), top, px(800), px(240));
            (new QLabel(help[line][1], this))->setGeometry(px(960), top, px(6855), px(240));
        }
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (refreshing_ || row < 0) return;
            CommentsListClick(engine_, row);
            refresh();
        });
        connect(text_, &QPlainTextEdit::textChanged, this, [this] {
            if (refreshing_) return;
            QString text = text_->toPlainText();
            text.replace("\n", "\r\n");
            CommentsTextChanged(engine_, FromQtText(text));
            // Typing may change which buttons are available and what the update button says, so
            // these are renewed, but the text is left out to keep the cursor where the user is
            // writing.
            refresh(false);
        });
        connect(add_, &QPushButton::clicked, this, [this] {
            CommentsAddClick(engine_);
            refresh();
        });
        connect(delete_, &QPushButton::clicked, this, [this] {
            CommentsDeleteClick(engine_);
            refresh();
        });
        connect(cancel_, &QPushButton::clicked, this, [this] { CommentsCancelClick(engine_); });
        connect(update_, &QPushButton::clicked, this, [this] { CommentsUpdateClick(engine_); });
        connect(print, &QPushButton::clicked, this, [this] { CommentsPrintClick(engine_); });
        refresh();
    }
    // Shows the model; the text box is left alone while the user types in it.
    void refresh(bool withText = true) {
        refreshing_ = true;
        // Not const, unlike in the notes window, because a request to select the text is cleared
        // once it has been met.
        CommentsWindowState& state = engine_.page().CommentsWindow;
        list_->clear();
        for (const std::string& entry : state.Entries) list_->addItem(ToQtText(entry));
        list_->setCurrentRow(state.ListIndex);
        if (withText) {
            QString text = ToQtText(state.Text);
            text.replace("\r\n", "\n");
            text_->setPlainText(text);
        }
        text_->setEnabled(state.TextEnabled);
        // A one-time request from the engine. It has to follow the new text and the enabling of
        // the box: a disabled box cannot take the focus, and setting the text afterwards would
        // lose the selection. Clearing the flag keeps later refreshes from selecting again.
        if (state.SelectWholeText) {
            state.SelectWholeText = false;
            text_->setFocus();
            text_->selectAll();
        }
        add_->setEnabled(state.AddEnabled);
        delete_->setEnabled(state.DeleteEnabled);
        cancel_->setEnabled(state.CancelEnabled);
        update_->setEnabled(state.UpdateEnabled);
        update_->setText(ToQtText(state.UpdateCaption));
        refreshing_ = false;
    }

protected:
    void showEvent(QShowEvent* event) override {
        refresh();
        QWidget::showEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Told to the engine only while its state still counts the window as shown.
        if (engine_.page().CommentsWindow.Shown) CommentsQueryUnload(engine_);
        QWidget::closeEvent(event);
    }

private:
    Engine& engine_;
    QListWidget* list_;
    QPlainTextEdit* text_;
    QPushButton *add_, *delete_, *cancel_, *update_;
    bool refreshing_ = false;
};

// The overview/locator's drawn list: banners, sub-headings and answer lines in twips, with
// the swinging marker on the selected line.
class LocatorArea final : public QWidget {
public:
    // Paints its own grey ground, so it needs the fill switched on and the colour in its palette;
    // paintEvent() then draws nothing but the lines and the marker.
    LocatorArea(OverviewLocatorWindow& model, QWidget* parent) : QWidget(parent), model_(model) {
        setObjectName("showarea");
        setAutoFillBackground(true);
        QPalette grey = palette();
        grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        setPalette(grey);
    }
    // Receives the height of a click in twips from the top of the list, not of the visible part:
    // scrolling moves this whole widget, so the offset is already included.
    std::function<void(double)> pressed;
    std::function<void()> doubleClicked;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The right edge for banners and the "Incomplete" mark, 245 twips inside the widget: at
        // 400 pixels wide it is 6000 - 245 = 5755.
        const double right = width() * TwipsPerPixel - 245;
        for (const LocatorLine& line : model_.Lines) {
            const QColor colour = qtColour(line.colour);
            const double y = line.y;
            const bool end = line.kind == LocatorLine::Kind::EndBanner;
            if (line.kind == LocatorLine::Kind::Banner || end) {
                // A line takes 230 twips and a banner's bar 185 of them. At y = 1000 an opening
                // banner fills 1000 to 1185 and a closing one 1045 to 1230, so the free 45 lies
                // above the closing bar, where the strip comes down to it.
                const double top = end ? y + 45 : y, bottom = end ? y + 230 : y + 185;
                painter.fillRect(QRectF(px(440), px(top), px(right - 440), px(bottom - top)), colour);
                painter.setBrush(colour);
                painter.setPen(Qt::NoPen);
                const double centre = end ? y + 140 : y + 90;
                // Rounds off the bar's left end with a circle about its middle, 6 pixels in
                // radius.
                painter.drawEllipse(QPointF(px(445), px(centre)), px(90), px(90));
                // The upright strip that ties a section together. An opening banner draws its part
                // from the middle of the bar down, a closing one from the top to the middle: at y
                // = 1000 that is 1090 to 1230 and 1000 to 1140.
                painter.fillRect(QRectF(px(345), px(end ? y : y + 90), px(45), px(140)), colour);
                text(painter, line.text, 480, end ? y + 50 : y, Qt::white, true, false);
                continue;
            }
            // Ordinary lines carry the strip through their full 230 twips, so it runs on unbroken
            // when the next line starts 230 lower.
            painter.fillRect(QRectF(px(345), px(y), px(45), px(230)), colour);
            if (line.kind == LocatorLine::Kind::SubHeading) {
                text(painter, line.text, 680, y, Qt::black, true, false);
                continue;
            }
            // The returned end of the text is where the rating starts, so the two can have
            // different colours and still read as one line.
            const double after = text(painter, line.text, 880, y, Qt::black, true, line.italic);
            if (!line.rating.empty())
                text(painter, line.rating, after, y, qtColour(line.ratingColour), true, line.italic);
            if (line.incomplete) {
                const QColor red(188, 0, 0);
                text(painter, "!", 820, y, red, true, false);
                QFont font = painter.font();
                // The painter still has the bold font that text() set for the exclamation mark, so
                // the measured width fits the word drawn next. With right at 5755 and a width of
                // 900 it starts at 5755 + 45 - 200 - 900 = 4700 and ends at 5600.
                const double wide = QFontMetricsF(font).horizontalAdvance("Incomplete") * TwipsPerPixel;
                text(painter, "Incomplete", right + 45 - 200 - wide, y, red, true, false);
            }
        }
        // Painted last so that no line covers it. The model moves it on its timer, and each tick
        // repaints the area.
        painter.fillRect(QRectF(px(model_.MarkerLeft), px(model_.MarkerTop), px(250), px(200)), QColor(255, 255, 0));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The callback is empty until the form sets it, and calling an empty std::function would
        // throw.
        if (pressed) pressed(event->position().y() * TwipsPerPixel);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (doubleClicked) doubleClicked();
    }

private:
    // Draws a text at (x, y) twips and gives the x where it ends.
    double text(QPainter& painter, const std::string& what, double x, double y, const QColor& colour, bool bold,
                bool italic) {
        QFont font("MS Sans Serif");
        font.setPointSizeF(8.25);
        font.setBold(bold);
        font.setItalic(italic);
        painter.setFont(font);
        painter.setPen(colour);
        const QString shown = ToQtText(what);
        const QFontMetricsF metrics(font);
        // y is the top of the line, but drawText() at a point expects the baseline, so the font's
        // ascent is added. That value is in pixels already and must stay outside px().
        painter.drawText(QPointF(px(x), px(y) + metrics.ascent()), shown);
        return x + metrics.horizontalAdvance(shown) * TwipsPerPixel;
    }
    OverviewLocatorWindow& model_;
};

// Shows the section list in a clipped frame and scrolls it by moving the tall list widget inside.
// Places, sizes and limits come ready from the model, which also decides on keys, clicks and
// scrolling.
class LocatorForm final : public QDialog {
public:
    LocatorForm(OverviewLocatorWindow& model, QWidget* parent) : QDialog(parent), model_(model) {
        setObjectName("wqwhere");
        setWindowTitle("Overview/Locator");
        setFixedSize(px(model.WindowWidth), px(model.WindowHeight));
        move(px(model.WindowLeft), px(model.WindowTop));
        frame_ = new QWidget(this);
        frame_->setGeometry(px(model.FrameLeft), px(model.FrameTop), px(model.FrameWidth), px(model.FrameHeight));
        area_ = new LocatorArea(model, frame_);
        // Placed relative to the frame, which cuts off whatever part of the list reaches beyond
        // it.
        area_->setGeometry(0, px(model.ShowAreaTop), px(model.FrameWidth - 240), px(model.ShowAreaHeight));
        scroll_ = new QScrollBar(Qt::Vertical, this);
        scroll_->setObjectName("VScroll1");
        scroll_->setGeometry(px(model.WindowWidth - model.ScrollWidth - 120), px(model.FrameTop), px(model.ScrollWidth),
                             px(model.FrameHeight));
        // The range precedes the value, because the bar would otherwise limit the value to its
        // default range. The signal is connected further down, so opening the form does not count
        // as scrolling.
        scroll_->setRange(0, model.ScrollMax);
        scroll_->setSingleStep(model.SmallChange);
        scroll_->setPageStep(model.LargeChange);
        scroll_->setValue(model.ScrollValue);
        scroll_->setVisible(model.ScrollVisible);
        auto* go =
            button(this, "GotoButton", "&Goto", model.GotoLeft, model.ButtonTop, model.ButtonWidth, model.ButtonHeight);
        go->setDefault(true);
        auto* print = button(this, "PrintButton", "&Print", model.PrintLeft, model.ButtonTop, model.ButtonWidth,
                             model.ButtonHeight);
        auto* cancel = button(this, "CancelButton", "&Cancel", model.CancelLeft, model.ButtonTop, model.ButtonWidth,
                              model.ButtonHeight);
        connect(go, &QPushButton::clicked, this, [this] {
            model_.GotoClick();
            accept();
        });
        connect(print, &QPushButton::clicked, this, [this] { model_.PrintClick(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            model_.CancelClick();
            // The base method is called so that the override does not add closeBox() to a cancel
            // the model already knows about.
            QDialog::reject();
        });
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
            // The model turns the bar's value into a new top for the list; the widget is then
            // moved there. The order matters, since ShowAreaTop is read right after the call.
            model_.ScrollChange(value);
            area_->move(0, px(model_.ShowAreaTop));
        });
        area_->pressed = [this](double y) {
            model_.MouseDown(y);
            area_->update();
        };
        // Qt delivers a normal press before the double click, so MouseDown() has already run for
        // the line under the pointer when GotoClick() is called.
        area_->doubleClicked = [this] {
            model_.GotoClick();
            accept();
        };
        auto* timer = new QTimer(this);
        timer->setObjectName("Timer1");
        connect(timer, &QTimer::timeout, this, [this] {
            model_.TimerTick();
            area_->update();
        });
        // Ticks every 100 ms while the dialog lives. The timer is a child of the form and stops
        // with it.
        if (model.TimerEnabled) timer->start(100);
    }
    void reject() override {
        // Reached through Escape or the frame; the model is asked to close only if it has not done
        // so already.
        if (!model_.Closed) model_.closeBox();
        QDialog::reject();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Translates Qt's keys into the codes the model expects; Return and the keypad's Enter
        // both become 13. A key not in the table falls through to QDialog's own handling.
        static const std::map<int, int> codes = {{Qt::Key_Down, 40},   {Qt::Key_PageDown, 34}, {Qt::Key_Up, 38},
                                                 {Qt::Key_PageUp, 33}, {Qt::Key_Escape, 27},   {Qt::Key_Return, 13},
                                                 {Qt::Key_Enter, 13}};
        const auto code = codes.find(event->key());
        if (code == codes.end()) return QDialog::keyPressEvent(event);
        int key = code->second;
        model_.KeyDown(key);
        // The model closes itself on some keys. accept() serves for whatever the key meant, since
        // the outcome is kept in the model.
        if (model_.Closed) {
            accept();
            return;
        }
        // If the key changed the scroll value, setting the bar raises valueChanged, and that
        // handler moves the list. If it did not, there is no signal, and the repaint alone shows
        // the marker's new line.
        scroll_->setValue(model_.ScrollValue);
        area_->update();
    }

private:
    OverviewLocatorWindow& model_;
    QWidget* frame_;
    LocatorArea* area_;
    QScrollBar* scroll_;
};

// The previous-responses panel beside the main window: the offer for the question at the
// page position with its adopt and decline buttons; every 300 ms it follows the page.
class PreviousResponsesForm final : public QWidget {
public:
    // The panel must not take the keyboard from the page: the window flags refuse the focus, and
    // the attribute below keeps showing it from activating it.
    PreviousResponsesForm(Engine& engine, QWidget* parent)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
          engine_(engine) {
        setObjectName("PreviousResponses");
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(px(3720), px(1840));
        offer_ = new QTextBrowser(this);
        offer_->setObjectName("PreviousInputandOptionDisplay");
        offer_->setGeometry(px(330), px(330), px(3330), px(890));
        const char* names[2][4] = {{"OKEntryButton", "OkItemButton", "OKSectionButton", "OKAllButton"},
                                   {"ClearEntryButton", "ClearItemButton", "ClearSectionButton", "ClearAllButton"}};
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 4; ++k) {
                // Four columns 840 twips apart, starting at 330, 1170, 2010 and 2850; a width of
                // 820 leaves 20 between them. The adopt row is at 1240 and the clear row 290
                // lower, directly beneath.
                QPushButton* b = button(this, names[row][k], "", 330 + k * 840, row == 0 ? 1240 : 1530, 820, 290);
                buttons_[row][k] = b;
                if (k == 3) continue;
                const std::string mode = row == 0 ? "adopt" : "clear";
                // The column and the mode are copied into the handler, as both are loop locals
                // that are gone by the time of a click. The row decides the mode and the column
                // how much is updated: entry, item or section.
                connect(b, &QPushButton::clicked, this, [this, k, mode] {
                    if (k == 0)
                        update_Entry(engine_, mode);
                    else if (k == 1)
                        Update_Item(engine_, mode);
                    else
                        Update_Section(engine_, mode);
                    refresh();
                });
            }
        auto* timer = new QTimer(this);
        timer->setObjectName("Timer1");
        connect(timer, &QTimer::timeout, this, [this] {
            // The Qt timer keeps running; while the panel's own TimerOn is off a tick does
            // nothing. Otherwise the place is worked out first, because refresh() moves the window
            // to it.
            if (!engine_.page().PreviousResponses.TimerOn) return;
            PlacePreviousResponses(engine_);
            refresh();
        });
        timer->start(PreviousResponsePanel::TimerMillis);
        refresh();
    }
    void refresh() {
        const PreviousResponsePanel& panel = engine_.page().PreviousResponses;
        const QString rich = ToQtText(panel.ShownRichText);
        // Setting the same text again would throw the reader back to the top and drop a selection
        // on each tick, so it is set only when it differs from what was last shown.
        if (shown_ != rich) {
            offer_->setHtml(rich);
            shown_ = rich;
        }
        // The order here must match the columns of the button names: entry, item, section, all.
        const bool ok[4] = {panel.OkEntry, panel.OkItem, panel.OkSection, panel.OkAll};
        const bool clear[4] = {panel.ClearEntry, panel.ClearItem, panel.ClearSection, panel.ClearAll};
        for (int k = 0; k < 4; ++k) {
            buttons_[0][k]->setEnabled(ok[k]);
            buttons_[1][k]->setEnabled(clear[k]);
        }
        // The place is kept by the engine's commands in twips, and the window goes there on every
        // refresh.
        const WindowPlace& place = engine_.commands().PreviousResponses;
        move(px(place.left), px(place.top));
    }

protected:
    void showEvent(QShowEvent* event) override {
        refresh();
        QWidget::showEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Closed from outside (the desktop's window list): the panel is switched off as its
        // ribbon does it.
        if (engine_.commands().PreviousResponsesOpen == -1) PreviousResponsesClose(engine_);
        QWidget::closeEvent(event);
    }

private:
    Engine& engine_;
    QTextBrowser* offer_;
    QPushButton* buttons_[2][4] = {};
    QString shown_;
};

// Registers a modal form under its window name. The form lives on the stack and is gone when
// exec() returns, while the model stays with the caller. The reference cast throws std::bad_cast
// if the name is opened with another kind of model.
template <class Form, class Model>
void registerModal(const char* name) {
    QtUi::registerWindow(name, [](ModalWindow& window, QWidget* parent) {
        Form form(dynamic_cast<Model&>(window), parent);
        form.exec();
    });
}

}  // namespace

// These functions return the forms without running them. Without a parent the caller has to delete
// the result; with one, the parent does. The model or engine must outlive the form.
QDialog* MakeShareForm(ShareDialog& model, QWidget* parent) { return new ShareForm(model, parent); }
QDialog* MakeCalendarForm(CalendarDialog& model, QWidget* parent) { return new CalendarForm(model, parent); }
QDialog* MakeSpellPopupForm(SpellPopup& model, QWidget* parent) { return new SpellPopupForm(model, parent); }
QDialog* MakeLocatorForm(OverviewLocatorWindow& model, QWidget* parent) { return new LocatorForm(model, parent); }
QWidget* MakeNotesWindow(Engine& engine, QWidget* parent) { return new NotesForm(engine, parent); }
QWidget* MakeCommentsWindow(Engine& engine, QWidget* parent) { return new CommentsForm(engine, parent); }
QWidget* MakePreviousResponsesWindow(Engine& engine, QWidget* parent) {
    return new PreviousResponsesForm(engine, parent);
}

// The tool window factories keep a reference to the engine, so it has to live as long as they may
// be called. The modal forms need none, since their model arrives with each opening.
void RegisterPageDialogs(Engine& engine) {
    registerModal<ShareForm, ShareDialog>("wqshare");
    registerModal<CalendarForm, CalendarDialog>("Calendar");
    registerModal<SpellPopupForm, SpellPopup>("spellpop");
    registerModal<LocatorForm, OverviewLocatorWindow>("wqwhere");
    QtUi::registerToolWindow("wqCnote",
                             [&engine](QWidget* parent) -> QWidget* { return new NotesForm(engine, parent); });
    QtUi::registerToolWindow("PreviousResponses", [&engine](QWidget* parent) -> QWidget* {
        return new PreviousResponsesForm(engine, parent);
    });
    QtUi::registerToolWindow("wqComments",
                             [&engine](QWidget* parent) -> QWidget* { return new CommentsForm(engine, parent); });
}

}  // namespace torvaline
