// The SQL Debugger and Actiondata Viewer forms over their models, the busy-component notice,
// and the record library's script report window, registered with the Qt Ui.
#include "ui/database/database_windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "database/database_access.h"
#include "database/debug/sql_trace.h"
#include "engine/engine.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// The dialogs hold no state of their own beyond widgets: a constructor builds them, connects them
// and copies the model in with showModel. A click or scroll goes to the model first, and where
// that can change other fields the form then copies the model back into its widgets. The dialogs
// keep a reference, so a model must outlive its form. Of the registered factories, the modal ones
// run exec on a form over the caller's model, while the tool ones return a form made on the heap.
constexpr int twipsPerPixel = 15;
constexpr int debuggerWidth = 7200;  // twips
constexpr int belowCentre = 500;     // twips below the main window's centre
constexpr int screenMargin = 300;    // twips kept from the screen's right and bottom edges

// Whole-number division drops the remainder: 7200 twips give 480 pixels, 500 give 33 and 300 give
// 20.
int pixels(int twips) { return twips / twipsPerPixel; }

// Writes the colour as six hex digits padded with zeros, red first as a style sheet reads it: 255
// becomes #0000ff. Callers test for a negative value beforehand, since that stands for no colour.
QString colourSheet(const char* widget, int rgb) {
    return QString("%1 { background-color: #%2; }").arg(widget).arg(rgb, 6, 16, QChar('0'));
}

QLineEdit* readOnlyBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

// The available geometry leaves out task bars and docks. The fixed rectangle keeps the placing
// arithmetic working when Qt reports no screen.
QRect screenArea(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// Frame, Stop button and colours are read from the model once, here; showModel later renews just
// the texts and check marks. The signals are connected before the first showModel, which is why
// that call needs the filling_ guard.
SqlDebuggerForm::SqlDebuggerForm(SqlDebuggerWindow& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("SQLdebug");
    setWindowTitle("SQL Debugger");
    if (parent) setWindowIcon(parent->window()->windowIcon());
    auto* layout = new QVBoxLayout(this);
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    layout->addWidget(text1_);

    frame_ = new QGroupBox("TOBRU", this);
    frame_->setObjectName("TOBRU");
    auto* grid = new QGridLayout(frame_);
    funcName_ = new QLabel(frame_);
    funcName_->setObjectName("FuncName");
    result_ = readOnlyBox(frame_);
    result_->setObjectName("Result");
    grid->addWidget(funcName_, 0, 0, 1, 3);
    grid->addWidget(result_, 0, 3, 1, 2);
    // The order matters: the index of a caption is also the index given to Check1Click and the one
    // read from the model's Check1. The number of captions must match the size of check1_.
    const char* captions[] = {"1st Parameter", "2nd Parameter", "3rd Parameter", "Tobru_Return", "Tobru_Error"};
    for (int index = 0; index < 5; ++index) {
        auto* box = new QCheckBox(captions[index], frame_);
        box->setObjectName(QString("Check1_%1").arg(index));
        check1_[static_cast<std::size_t>(index)] = box;
        grid->addWidget(box, 1, index);
        // Qt has already toggled the box when this runs, but the model has the last word:
        // showModel sets the five marks again from Check1. Listening to clicked rather than
        // toggled matters too, because setChecked does not emit clicked.
        connect(box, &QCheckBox::clicked, this, [this, index] {
            if (filling_) return;
            model_.Check1Click(index);
            showModel();
        });
    }
    layout->addWidget(frame_);

    auto* row = new QHBoxLayout;
    continue_ = new QPushButton("Continue", this);
    continue_->setDefault(true);
    stop_ = new QPushButton("Stop", this);
    row->addStretch();
    row->addWidget(continue_);
    row->addWidget(stop_);
    layout->addLayout(row);
    // The model takes the answer before accept ends the dialog's loop, so it is in place when exec
    // returns. Accept does not pass through reject, so closeBox is not called on top of it.
    connect(continue_, &QPushButton::clicked, this, [this] {
        model_.Continue();
        accept();
    });
    connect(stop_, &QPushButton::clicked, this, [this] {
        model_.Stop();
        accept();
    });
    // Passes the user's typing on at once, so the model holds the edited statement by the time
    // Continue is pressed. Text set by showModel is kept out, as it came from the model.
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) model_.Text1Change(FromQtText(text1_->toPlainText()));
    });

    frame_->setVisible(model_.FrameVisible);
    stop_->setVisible(model_.StopVisible);
    // A negative colour leaves the platform's own look. The sheet names widget types, so the
    // result box is untouched by it and takes its colour separately.
    if (model_.Colour >= 0) {
        setStyleSheet(colourSheet("QDialog", model_.Colour) + colourSheet("QGroupBox", model_.Colour) +
                      colourSheet("QCheckBox", model_.Colour));
    }
    if (model_.ResultColour >= 0) result_->setStyleSheet(colourSheet("QLineEdit", model_.ResultColour));
    showModel();
    place(parent);
}

// Escape and the window frame's close button both end up here. The model is told to close unless
// it already has, and then the dialog's loop ends.
void SqlDebuggerForm::reject() {
    if (!model_.Closed) model_.closeBox();
    QDialog::reject();
}

void SqlDebuggerForm::showModel() {
    filling_ = true;
    // Setting the text again would put the cursor back at the start and clear the undo history, so
    // equal text is left alone, as after a click on a check box.
    if (FromQtText(text1_->toPlainText()) != model_.Text1) text1_->setPlainText(ToQtText(model_.Text1));
    funcName_->setText(ToQtText(model_.FuncName));
    result_->setText(ToQtText(model_.Result));
    for (std::size_t index = 0; index < check1_.size(); ++index) check1_[index]->setChecked(model_.Check1[index]);
    filling_ = false;
}

// Centred across the main window, 500 twips below its middle, kept inside the screen.
void SqlDebuggerForm::place(QWidget* parent) {
    // The size is set first because the sums below use width() and height(). A main window 1000
    // pixels wide at left 100 puts the 480 pixel form at 100 + 520 / 2 = 360.
    resize(pixels(debuggerWidth), pixels(model_.Height));
    const QRect screen = screenArea(parent);
    const QRect main = parent ? parent->window()->frameGeometry() : screen;
    int left = main.left() + (main.width() - width()) / 2;
    int top = main.top() + main.height() / 2 + pixels(belowCentre);
    left = std::min(left, screen.right() - pixels(screenMargin) - width());
    top = std::min(top, screen.bottom() - pixels(screenMargin) - height());
    // The left and top limits are applied last, so on a screen too small for the form its upper
    // left corner stays in view and the overflow goes right and down.
    move(std::max(left, screen.left()), std::max(top, screen.top()));
}

ActionDataViewerForm::ActionDataViewerForm(ActionDataViewer& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("ActiondataViewer");
    setWindowTitle(ToQtText(model_.Caption));
    auto* layout = new QVBoxLayout(this);
    // Builds one half of the window and fills the member pointers through the references it is
    // given. In the grid, the label is on row 0, the four boxes on rows 1 to 4 with the vertical
    // bar beside them, the row and column boxes on row 5 and the horizontal bar on row 6.
    const auto half = [this, layout](QLabel*& label, std::array<QLineEdit*, 4>& boxes, QLineEdit*& rowBox,
                                     QLineEdit*& columnBox, QScrollBar*& vertical, QScrollBar*& horizontal) {
        auto* grid = new QGridLayout;
        label = new QLabel(this);
        grid->addWidget(label, 0, 0, 1, 4);
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            boxes[k] = readOnlyBox(this);
            grid->addWidget(boxes[k], 1 + static_cast<int>(k), 0, 1, 3);
        }
        rowBox = readOnlyBox(this);
        columnBox = readOnlyBox(this);
        grid->addWidget(rowBox, 5, 0);
        grid->addWidget(columnBox, 5, 1);
        vertical = new QScrollBar(Qt::Vertical, this);
        horizontal = new QScrollBar(Qt::Horizontal, this);
        grid->addWidget(vertical, 1, 3, 4, 1);
        grid->addWidget(horizontal, 6, 0, 1, 3);
        layout->addLayout(grid);
    };
    half(label5_, text1_, text2_, text3_, vScroll1_, hScroll1_);
    half(label6_, sText1_, sText2_, sText3_, sVScroll1_, sHScroll1_);
    // The ranges are set before the bars are connected: a new bar stands at 0 and moves to 1 here,
    // and the model must not take that for a scroll by the user.
    vScroll1_->setRange(1, 50);
    // Read once, so the range does not follow a later change of RecordMax. A value below 1 leaves
    // the bar with 1 as its sole position.
    hScroll1_->setRange(1, model_.RecordMax);
    sVScroll1_->setRange(1, SearchRowCount);
    sHScroll1_->setRange(1, 6);
    auto* close = new QPushButton("&Close", this);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] {
        model_.CloseButtonClick();
        accept();
    });
    const std::pair<QScrollBar*, std::function<void(int)>> bars[] = {
        {vScroll1_, [this](int value) { model_.VScroll1Change(value); }},
        {hScroll1_, [this](int value) { model_.HScroll1Change(value); }},
        {sVScroll1_, [this](int value) { model_.sVScroll1Change(value); }},
        {sHScroll1_, [this](int value) { model_.sHScroll1Change(value); }}};
    for (const auto& [bar, change] : bars) {
        // The function is copied into the connection, since the bars array is gone when the
        // constructor returns. The model works out the new cell first, then the boxes are filled
        // from it.
        connect(bar, &QScrollBar::valueChanged, this, [this, change = change](int value) {
            change(value);
            showModel();
        });
    }
    showModel();
    // The form takes its size from the filled labels before it is centred, because the move
    // depends on width() and height().
    adjustSize();
    const QRect screen = screenArea(parent);
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

// Escape or the window frame closes the model as well; the Close button goes through
// CloseButtonClick and accept instead.
void ActionDataViewerForm::reject() {
    model_.closeBox();
    QDialog::reject();
}

void ActionDataViewerForm::showModel() {
    for (std::size_t k = 0; k < text1_.size(); ++k) {
        text1_[k]->setText(ToQtText(model_.Text1[k]));
        sText1_[k]->setText(ToQtText(model_.sText1[k]));
    }
    text2_->setText(ToQtText(model_.Text2));
    text3_->setText(ToQtText(model_.Text3));
    sText2_->setText(ToQtText(model_.sText2));
    sText3_->setText(ToQtText(model_.sText3));
    label5_->setText(ToQtText(model_.Label5));
    label6_->setText(ToQtText(model_.Label6));
}

// The hints give a title bar without a close button, so the user cannot dismiss the notice from
// its frame. Title and text are copied once, when the window is made.
ComponentBusyForm::ComponentBusyForm(Engine& engine, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("ComponentBusy");
    const ComponentBusyNotice& notice = engine.database().ComponentBusy;
    setWindowTitle(ToQtText(notice.Title));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(ToQtText(notice.Text), this);
    layout->addWidget(text_);
}

// Each handler blocks in exec until its form is closed, so the form can live on the stack over the
// caller's model. A window whose type does not match its name is closed at once, with no form
// shown.
void RegisterDatabaseWindows() {
    QtUi::registerWindow("SQLdebug", [](ModalWindow& window, QWidget* parent) {
        auto* model = dynamic_cast<SqlDebuggerWindow*>(&window);
        if (!model) return window.closeBox();
        SqlDebuggerForm form(*model, parent);
        form.exec();
    });
    QtUi::registerWindow("ActiondataViewer", [](ModalWindow& window, QWidget* parent) {
        auto* model = dynamic_cast<ActionDataViewer*>(&window);
        if (!model) return window.closeBox();
        ActionDataViewerForm form(*model, parent);
        form.exec();
    });
}

// The factories keep a reference to the engine and run later, when a window is opened, so the
// engine must outlive their registration.
void RegisterDatabaseToolWindows(Engine& engine) {
    QtUi::registerToolWindow("ComponentBusy",
                             [&engine](QWidget* parent) -> QWidget* { return new ComponentBusyForm(engine, parent); });
    // Opened from the menu nobody waits on the viewer, so it keeps its own model for as long
    // as it stays open.
    QtUi::registerToolWindow("ActiondataViewer", [&engine](QWidget* parent) -> QWidget* {
        auto* model = new ActionDataViewer(engine.database());
        auto* form = new ActionDataViewerForm(*model, parent);
        // The destroyed signal comes from QObject's destructor, after the form's own has run, so
        // the model lives until the form no longer uses its reference.
        QObject::connect(form, &QObject::destroyed, [model] { delete model; });
        return form;
    });
}

}  // namespace torvaline
