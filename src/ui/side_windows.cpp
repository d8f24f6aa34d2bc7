// The side windows' Qt forms: About, welcome and help-note dialogs from their recorded
// pictures, the ATL debug window, and the build, client view and voice tool windows.
#include "ui/side_windows.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "app/voice/voice_commander.h"
#include "app/windows/about_window.h"
#include "app/windows/build_window.h"
#include "app/windows/client_view.h"
#include "app/windows/help_note_window.h"
#include "app/windows/welcome_panel.h"
#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_painting.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"
#include "ui/script_window_forms.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;
// Turns the models' twips into pixels at a fixed 15 to the pixel, dropping the remainder: 4470
// twips give 298 pixels, and 400 give 26.
int px(int twips) { return twips / TwipsPerPixel; }

// A model's recorded picture, from `top` down, drawn into a widget of its own size.
class RecordedPicture final : public QWidget {
public:
    // Keeps references to the engine and the recording and copies neither, so both must outlive
    // the widget. The dialogs below meet this by running modally while their model, which hands
    // out the recording, is held by the caller.
    RecordedPicture(Engine& engine, const RecordingCanvas& recording, Colour back, QWidget* parent)
        : QWidget(parent), engine_(engine), recording_(recording), back_(back) {}
    // Takes the distance from the recording's top in twips, not pixels. The repaint is queued, so
    // several quick scroll steps may end in one paint.
    void scrollTo(int twips) {
        top_ = twips;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The recording is played from its top each time, so the canvas must reach down to the
        // last visible row. With top_ at 1500 twips and a widget 200 pixels high, the canvas is
        // 300 high and is drawn 100 pixels up, which leaves rows 100 to 299 in view. The lower
        // bounds of 1 avoid an empty image.
        PagePictureCanvas picture(engine_.fonts(), "Picture", std::max(1, width()), std::max(1, height()) + px(top_));
        picture.SetBackColor(back_);
        picture.Cls();
        PaintStripRecording(recording_, picture, engine_.presentation().Pictures());
        QPainter painter(this);
        painter.drawImage(0, -px(top_), picture.image());
    }

private:
    Engine& engine_;
    const RecordingCanvas& recording_;
    Colour back_;
    int top_ = 0;
};

// Lays the About window out at the model's own places and runs it modally. The model hears of the
// end once: ok() from the button, or closeBox() when the dialog ends in another way.
void showAbout(AboutWindow& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("AboutFrm");
    dialog.setWindowTitle(ToQtText(model.caption));
    dialog.setFixedSize(px(model.window.width), px(model.window.height));
    dialog.move(px(model.window.left), px(model.window.top));
    // Widgets made later lie above their earlier siblings, so the back picture has to be made
    // before the labels and the button. With an empty picture name the dialog keeps its plain
    // background.
    if (!model.picture.empty()) {
        auto* back = new QLabel(&dialog);
        back->setPixmap(QPixmap(QString::fromStdString(model.picture)));
        back->setGeometry(0, 0, dialog.width(), dialog.height());
    }
    // Makes one bold label at a place given in twips. The font is set before adjustSize, which
    // measures the text in the font the label has at that moment; the place's width and height are
    // not used.
    const auto label = [&](const std::string& text, const WindowPlace& place, const char* name) {
        auto* shown = new QLabel(ToQtText(text), &dialog);
        shown->setObjectName(name);
        QFont font = shown->font();
        font.setBold(true);
        shown->setFont(font);
        shown->move(px(place.left), px(place.top));
        shown->adjustSize();
        return shown;
    };
    label(model.appTitle, model.appTitleLabel, "appTitle");
    label(model.version, model.versionLabel, "version");
    if (model.buildShown) {
        label(model.buildNo, model.buildNoLabel, "BldNo");
        label(model.buildDate, model.buildDateLabel, "BldDate");
    }
    label(model.upper, model.upperLabel, "Upper");
    // The text names and the place names are one step apart from here: middle goes to the place
    // lowerLabel, and lower to bottomLabel.
    label(model.middle, model.lowerLabel, "Lower");
    label(model.lower, model.bottomLabel, "Bottom");
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("OKButton");
    ok->setGeometry(px(model.okButton.left), px(model.okButton.top), px(model.okButton.width),
                    px(model.okButton.height));
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        model.ok();
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) model.closeBox();
}

// The title bar has no close button, but Escape still ends the dialog, and closeBox() is then what
// tells the model. Continue and Exit both end it as accepted, so closeBox() does not follow their
// own calls.
void showWelcome(Engine& engine, WelcomePanel& model, QWidget* parent) {
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName("Wqpresel");
    dialog.setStyleSheet("QDialog { background: #ffff80; }");
    dialog.move(px(model.window.left), px(model.window.top));
    auto* layout = new QGridLayout(&dialog);
    auto* title = new QLabel(ToQtText(model.welcomeTitle));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(new QLabel("Please Read This:"), 1, 0);
    // The dialog is the picture's parent and destroys it on return, while the recording stays with
    // the model.
    auto* text = new RecordedPicture(engine, model.text(), ColourWhite, &dialog);
    text->setObjectName("Intext");
    text->setFixedSize(px(WelcomePanel::TextWidth), px(WelcomePanel::ViewportHeight));
    auto* scroll = new QScrollBar(Qt::Vertical);
    scroll->setRange(0, model.scrollMax);
    scroll->setSingleStep(model.lineHeight);
    scroll->setPageStep(model.lineHeight);
    // The bar's value goes to the model first, and the picture moves to the scrollValue the model
    // then holds. If the model settles on another position than the bar asked for, the picture
    // follows the model.
    QObject::connect(scroll, &QScrollBar::valueChanged, &dialog, [&model, text](int value) {
        model.scrollTo(value);
        text->scrollTo(model.scrollValue);
    });
    layout->addWidget(text, 2, 0);
    layout->addWidget(scroll, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(new QLabel("Please Select:"));
    auto* read = new QPushButton("Read &Getting Started");
    auto* goOn = new QPushButton("&Continue");
    auto* leave = new QPushButton("&Exit");
    for (QPushButton* button : {read, goOn, leave}) buttons->addWidget(button);
    layout->addLayout(buttons, 2, 2);
    // The contact lines take one grid row apiece from row 3 on, and the tick box the row after
    // them: two lines fill rows 3 and 4 and put the box in row 5. Without lines the box is in row
    // 3.
    int row = 3;
    for (const std::string& line : model.contactLines) layout->addWidget(new QLabel(ToQtText(line)), row++, 0, 1, 3);
    auto* showMe = new QCheckBox(ToQtText(model.showMeCaption));
    showMe->setObjectName("ShowMe");
    showMe->setChecked(model.showMeTicked);
    layout->addWidget(showMe, row, 0, 1, 3);
    // Reading the guide does not accept the dialog, so the user comes back to the same choice.
    QObject::connect(read, &QPushButton::clicked, &dialog, [&model] { model.readGettingStarted(); });
    QObject::connect(goOn, &QPushButton::clicked, &dialog, [&] {
        model.continueOn();
        dialog.accept();
    });
    QObject::connect(leave, &QPushButton::clicked, &dialog, [&] {
        model.exit();
        dialog.accept();
    });
    // Connected after setChecked above, so putting up the model's own tick is not reported to it
    // as a click.
    QObject::connect(showMe, &QCheckBox::toggled, &dialog, [&model](bool ticked) { model.showMeClick(ticked); });
    if (dialog.exec() != QDialog::Accepted) model.closeBox();
}

// Shows a help note as two recorded pictures, a title strip that stays still and a body that
// scrolls beneath it. Close is the one button that ends the dialog; help sheets, copy and print
// act on the model and leave the note open.
void showHelpNote(Engine& engine, HelpNoteWindow& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("Level1Help");
    dialog.setWindowTitle(ToQtText(model.caption));
    dialog.move(px(model.window.left), px(model.window.top));
    auto* layout = new QGridLayout(&dialog);
    auto* title = new RecordedPicture(engine, model.title(), model.titleBack, &dialog);
    title->setObjectName("TitleImage");
    title->setFixedSize(px(model.viewport.width), px(400));
    layout->addWidget(title, 0, 0, 1, 2);
    auto* body = new RecordedPicture(engine, model.body(), model.bodyBack, &dialog);
    body->setObjectName("HelpImage");
    // A viewport less than 15 twips high would come to 0 pixels, so the body keeps at least one.
    body->setFixedSize(px(model.viewport.width), std::max(1, px(model.viewport.height)));
    layout->addWidget(body, 1, 0);
    auto* scroll = new QScrollBar(Qt::Vertical);
    scroll->setObjectName("VScroll1");
    scroll->setEnabled(model.scrollEnabled);
    scroll->setRange(0, model.scrollMax);
    // The steps are held at 1 or more, so that the bar still moves when the model gives a change
    // of 0.
    scroll->setSingleStep(std::max(1, model.smallChange));
    scroll->setPageStep(std::max(1, model.largeChange));
    // The body moves to the scrollValue the model holds after the call, not to the bar's raw
    // value, so the model has the last word on the position.
    QObject::connect(scroll, &QScrollBar::valueChanged, &dialog, [&model, body](int value) {
        model.scrollTo(value);
        body->scrollTo(model.scrollValue);
    });
    layout->addWidget(scroll, 1, 1);
    auto* row = new QHBoxLayout;
    auto* sheetLabel = new QLabel(ToQtText(model.sheetLabel));
    sheetLabel->setObjectName("Label1");
    row->addWidget(sheetLabel, 1);
    auto* sheets = new QPushButton("&Help Sheets");
    sheets->setVisible(model.helpSheetsShown);
    auto* copy = new QPushButton("C&opy Help");
    copy->setToolTip("Copy whole help note to the copy buffer.");
    copy->setVisible(model.copyShown);
    auto* print = new QPushButton("&Print Help");
    print->setToolTip("Print this help entry.");
    print->setVisible(model.printShown);
    auto* close = new QPushButton("&Close");
    close->setToolTip("Close this help dialog.");
    for (QPushButton* button : {print, copy, sheets, close}) row->addWidget(button);
    layout->addLayout(row, 2, 0, 1, 2);
    QObject::connect(sheets, &QPushButton::clicked, &dialog, [&model] { model.openHelpSheet(); });
    QObject::connect(copy, &QPushButton::clicked, &dialog, [&model] { model.copy(); });
    QObject::connect(print, &QPushButton::clicked, &dialog, [&model] { model.print(); });
    QObject::connect(close, &QPushButton::clicked, &dialog, [&] {
        model.close();
        dialog.accept();
    });
    // The Close button has already told the model through close(); closeBox() covers Escape and
    // the window frame.
    if (dialog.exec() != QDialog::Accepted) model.closeBox();
}

// Asks for a file name and offers three ways to read it. Whichever button is pressed, its action
// runs while the dialog is still up, and the dialog closes after it.
void showAtlDebug(AtlDebugWindow& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("ATLDebug");
    dialog.setWindowTitle("Debug ATL");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Filename to be read:"));
    auto* name = new QLineEdit(ToQtText(model.fileName));
    layout->addWidget(name);
    auto* row = new QHBoxLayout;
    auto* file = new QPushButton("File Read");
    auto* atl = new QPushButton("ATL Read");
    auto* vbAtl = new QPushButton("vbATL Read");
    for (QPushButton* button : {file, atl, vbAtl}) row->addWidget(button);
    layout->addLayout(row);
    // Shared by the three buttons. The typed name is stored before the action runs, so the action
    // works on what is in the box now. When the dialog is closed without a button, model.fileName
    // keeps its earlier value.
    const auto choose = [&](auto action) {
        model.fileName = FromQtText(name->text());
        action();
        dialog.accept();
    };
    QObject::connect(file, &QPushButton::clicked, &dialog, [&] { choose([&] { model.fileRead(); }); });
    QObject::connect(atl, &QPushButton::clicked, &dialog, [&] { choose([&] { model.atlRead(); }); });
    QObject::connect(vbAtl, &QPushButton::clicked, &dialog, [&] { choose([&] { model.vbAtlRead(); }); });
    if (dialog.exec() != QDialog::Accepted) model.closeBox();
}

// The build-information window: floats above the others without taking the focus.
class BuildForm final : public QWidget {
public:
    // Fills the form from the engine's build window model and ties the boxes and buttons to it.
    // The handlers keep the model's pointer and references to its strings, so the model has to
    // live as long as the form's widgets can send signals.
    BuildForm(Engine& engine, QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), engine_(engine) {
        setObjectName("Build");
        setAttribute(Qt::WA_ShowWithoutActivating);
        BuildWindow* model = OpenBuildWindow(engine);
        // Without a model the form stays empty: info_ remains null, and no timer is started that
        // would use it.
        if (!model) return;
        setWindowTitle(ToQtText(model->caption));
        auto* layout = new QGridLayout(this);
        // Makes a caption and its edit box in two neighbouring grid columns, bound to one string
        // of the model. It listens to textEdited, which comes from typing and not from setText or
        // clear, so text the form puts in itself is not written back. The value is taken by
        // reference and must not be a temporary.
        const auto field = [&](const char* caption, std::string& value, int row, int column) {
            layout->addWidget(new QLabel(caption), row, column);
            auto* box = new QLineEdit(ToQtText(value));
            connect(box, &QLineEdit::textEdited, this, [&value](const QString& text) { value = FromQtText(text); });
            layout->addWidget(box, row, column + 1);
            return box;
        };
        field("Question:", model->questRef, 0, 0);
        field("Store:", model->storeRef, 0, 2);
        field("Count ID:", model->countRef, 0, 4);
        QLineEdit* show = field("Show Info:", model->showVariable, 1, 0);
        auto* contains = field("Contains:", model->showData, 1, 2);
        // Qt runs handlers in the order they were connected, so the one made in field() has stored
        // the new name before this one calls showVariableChanged. The shown content belonged to
        // the old name and is cleared.
        connect(show, &QLineEdit::textEdited, this, [model, contains] {
            model->showVariableChanged();
            contains->clear();
        });
        // Enter has the model work out showData for the typed name, and the box is then refilled
        // from it, as nothing else carries model changes to the box.
        connect(show, &QLineEdit::returnPressed, this, [model, contains] {
            model->showVariableEnter();
            contains->setText(ToQtText(model->showData));
        });
        field("Script:", model->scriptName, 2, 0);
        auto* run = new QPushButton("Run Script");
        auto* gotoQ = new QPushButton("Goto Q");
        auto* dev = new QPushButton("Dev");
        auto* list = new QPushButton(ToQtText(model->listCaption));
        layout->addWidget(new QLabel("Commentary mode:"), 2, 2);
        auto* commentary = new QPushButton(ToQtText(model->commentaryCaption));
        layout->addWidget(commentary, 2, 3);
        layout->addWidget(run, 2, 4);
        layout->addWidget(gotoQ, 1, 4);
        layout->addWidget(dev, 0, 6);
        layout->addWidget(list, 1, 6);
        info_ = new QPlainTextEdit;
        info_->setReadOnly(true);
        info_->setVisible(false);
        layout->addWidget(info_, 3, 0, 1, 7);
        connect(run, &QPushButton::clicked, this, [model] { model->runScript(); });
        connect(gotoQ, &QPushButton::clicked, this, [model] { model->gotoQuestion(); });
        connect(dev, &QPushButton::clicked, this, [model] { model->developmentTool(); });
        // The caption is read again after the click, because the model changes its state and the
        // button shows it.
        connect(commentary, &QPushButton::clicked, this, [model, commentary] {
            model->commentaryClick();
            commentary->setText(ToQtText(model->commentaryCaption));
        });
        // Whether the list is visible is read from the engine's commands after the click, not
        // flipped here, so the form and the engine agree.
        connect(list, &QPushButton::clicked, this, [this, model, list] {
            model->showListClick();
            list->setText(ToQtText(model->listCaption));
            info_->setVisible(engine_.commands().BuildInfoListShown);
        });
        // The information text is polled twice a second, since the form gets no signal when the
        // engine changes it. The timer is a child of the form and ends with it.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            if (!info_->isVisible()) return;
            const QString text = ToQtText(engine_.commands().BuildInfoText);
            // Setting the same text again would lose the user's selection and scroll position, so
            // unchanged text is left alone. New text replaces the old, and the cursor goes to the
            // end to bring the latest lines into view.
            if (text == info_->toPlainText()) return;
            info_->setPlainText(text);
            info_->moveCursor(QTextCursor::End);
        });
        timer->start(500);
        move(px(model->window.left), px(model->window.top));
    }
    // The form can be destroyed while the engine still counts the build window as open, so the
    // engine is told here. The test skips the call when OpenBuildWindow gives no window.
    ~BuildForm() override {
        if (OpenBuildWindow(engine_)) ShowBuildWindow(engine_, false);
    }

private:
    Engine& engine_;
    QPlainTextEdit* info_ = nullptr;
};

// The client view: "Your Interview" until the first copy, then the main window's picture
// once a second, stretched to the view.
class ClientViewForm final : public QWidget {
public:
    // Takes its place from the engine's commands, in twips, and starts the copying timer. The
    // first copy comes a second later at the earliest, and the greeting fills the view until then.
    ClientViewForm(Engine& engine, QWidget* mainWindow)
        : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), engine_(engine), main_(mainWindow) {
        setObjectName("ClientView");
        const WindowPlace& place = engine.commands().ClientView;
        setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { copyMainWindow(); });
        timer->start(1000);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xc0, 0xff, 0xff));
        if (!copy_.isNull()) {
            // Scales the copy to the view without keeping its proportions: a main window of 800 by
            // 600 in a view of 400 by 400 is halved across and cut to two thirds down.
            painter.drawPixmap(rect(), copy_);
            return;
        }
        QFont font("Arial", 20);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, "Your Interview");
    }

private:
    // Runs once a second. The place is compared first, so the view follows a change in the
    // engine's commands but is not set again without one. When ClientViewCopies refuses, the last
    // copy stays on view.
    void copyMainWindow() {
        const WindowPlace& place = engine_.commands().ClientView;
        const QRect wanted(px(place.left), px(place.top), px(place.width), px(place.height));
        if (geometry() != wanted) setGeometry(wanted);
        if (!main_ || !ClientViewCopies(engine_, false)) return;
        // grab() renders the main window and its child widgets into a pixmap, so other windows
        // lying over it do not appear in the copy.
        copy_ = main_->grab();
        update();
    }
    Engine& engine_;
    QWidget* main_;
    QPixmap copy_;
};

// The voice commander's small window: what was heard and done, what can be said.
class VoiceCommandForm final : public QWidget {
public:
    // Shows the voice commander's state by polling it four times a second, as showModel reads the
    // texts afresh on each call. One call at the end of the constructor fills the labels before
    // the first tick.
    VoiceCommandForm(Engine& engine, QWidget* parent)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), engine_(engine) {
        setObjectName("VCommand");
        setStyleSheet("QWidget#VCommand { background: black; } QLabel { color: #000080; background: white; }");
        auto* layout = new QVBoxLayout(this);
        interact_ = new QCheckBox("Interact");
        interact_->setStyleSheet("color: white;");
        status_ = new QLabel;
        youCanSay_ = new QLabel;
        for (QLabel* label : {status_, youCanSay_}) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
        }
        layout->addWidget(interact_);
        layout->addWidget(status_);
        layout->addWidget(youCanSay_);
        // The tick is written straight into the commander. The other direction goes through
        // showModel, which blocks this signal.
        connect(interact_, &QCheckBox::toggled, this, [this](bool on) { Voice(engine_).Interact = on; });
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { showModel(); });
        timer->start(250);
        resize(px(4470), px(1875));
        move(0, 0);
        showModel();
    }

protected:
    // The window is dragged by a press anywhere on it, kept on the screen.
    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Moves without the left button held do not drag the window.
        if (!(event->buttons() & Qt::LeftButton)) return;
        // Keeps the pressed point under the pointer: with the window at 100, the press at 10 and
        // the pointer now at 25 inside the window, the new position is 115. Since the window has
        // moved along, the next event is measured from its new place.
        QPoint to = pos() + event->position().toPoint() - pressed_;
        // A position below 0 is raised to 0: a window at 5 dragged 20 to the left stops at the
        // edge.
        to.setX(std::max(0, to.x()));
        to.setY(std::max(0, to.y()));
        move(to);
    }

private:
    void showModel() {
        VoiceCommander& voice = Voice(engine_);
        // setChecked would otherwise emit toggled and write the value just read back into
        // Interact.
        const QSignalBlocker quiet(interact_);
        interact_->setChecked(voice.Interact);
        status_->setText(ToQtText(voice.VStatus));
        youCanSay_->setText(ToQtText(voice.VYouCanSay));
    }
    Engine& engine_;
    QCheckBox* interact_;
    QLabel* status_;
    QLabel* youCanSay_;
    // The press position inside the window, in pixels, from which the drag is measured.
    QPoint pressed_;
};

}  // namespace

// Registers the modal windows that need nothing but their model. A model of another type than the
// name promises is closed through closeBox(), so that its opener is not left with a window that
// was never answered.
void RegisterSideWindows() {
    QtUi::registerWindow("AboutFrm", [](ModalWindow& window, QWidget* parent) {
        if (auto* model = dynamic_cast<AboutWindow*>(&window))
            showAbout(*model, parent);
        else
            window.closeBox();
    });
    QtUi::registerWindow("ATLDebug", [](ModalWindow& window, QWidget* parent) {
        if (auto* model = dynamic_cast<AtlDebugWindow*>(&window))
            showAtlDebug(*model, parent);
        else
            window.closeBox();
    });
}

// Registers the windows that need the engine for drawing or for its state. The factories keep a
// reference to the engine, so it must stay alive for as long as QtUi may call them.
void RegisterSideToolWindows(Engine& engine) {
    QtUi::registerWindow("Wqpresel", [&engine](ModalWindow& window, QWidget* parent) {
        if (auto* model = dynamic_cast<WelcomePanel*>(&window))
            showWelcome(engine, *model, parent);
        else
            window.closeBox();
    });
    QtUi::registerWindow("Level1Help", [&engine](ModalWindow& window, QWidget* parent) {
        if (auto* model = dynamic_cast<HelpNoteWindow*>(&window))
            showHelpNote(engine, *model, parent);
        else
            window.closeBox();
    });
    // Tool windows are made on the heap and returned, unlike the modal forms, which live inside
    // one call. Their Qt parent, when there is one, destroys them with itself.
    QtUi::registerToolWindow("Build", [&engine](QWidget* parent) -> QWidget* { return new BuildForm(engine, parent); });
    QtUi::registerToolWindow("VCommand",
                             [&engine](QWidget* parent) -> QWidget* { return new VoiceCommandForm(engine, parent); });
    QtUi::registerToolWindow("ClientView",
                             [&engine](QWidget* parent) -> QWidget* { return new ClientViewForm(engine, parent); });
    RegisterScriptReportWindow(engine);
}

}  // namespace torvaline
