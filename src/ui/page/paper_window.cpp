// The page's widgets: each strip painting its build's picture (repainted when it changes), the
// answer boxes placed in pixels, the scroll bar, and the events forwarded to the engine.
#include "ui/page/paper_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/answers/answer_box_events.h"
#include "questionnaire/page/answers/answer_commit.h"
#include "questionnaire/page/answers/answer_keys.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_keys.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/page/page_scrolling.h"
#include "questionnaire/page/strip_mouse.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_painting.h"
#include "ui/page/page_key_map.h"
#include "ui/page/rich_answer_box.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/platform/qt_canvas.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

constexpr double TwipsPerPixel = 15;
// The strips' background, &H00C0C0C0&.
constexpr Colour StripGrey = 0xC0C0C0;
// The focus sink stands out of sight, left of the page (twips).
constexpr double DeadLeft = -500;
constexpr double DeadSize = 255;

int px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
double twips(double pixels) { return pixels * TwipsPerPixel; }

int buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

}  // namespace

StripWidget::StripWidget(Engine& engine, int strip, QWidget* parent) : QWidget(parent), engine_(engine), strip_(strip) {
    setObjectName(QStringLiteral("Quest%1").arg(strip));
    setAutoFillBackground(false);
}

// What the strip's picture holds: its calls and the widget's size.
std::size_t StripWidget::pictureFingerprint() const {
    std::size_t print = std::hash<int>{}(width()) * 31 + std::hash<int>{}(height());
    const auto mix = [&print](std::size_t value) {
        print ^= value + 0x9e3779b97f4a7c15ULL + (print << 6) + (print >> 2);
    };
    const auto* recording = dynamic_cast<const RecordingCanvas*>(&engine_.page().Quest(strip_).canvas());
    if (recording == nullptr) return print;
    mix(recording->calls.size());
    for (const CanvasCall& call : recording->calls) {
        mix(static_cast<std::size_t>(call.kind));
        for (double at : {call.x, call.y, call.x2, call.y2}) mix(std::hash<double>{}(at));
        mix(std::hash<std::string>{}(call.text));
        mix(static_cast<std::size_t>(call.colour));
    }
    return print;
}

void StripWidget::showModel() {
    if (shown_.isNull() || pictureFingerprint() != shownFingerprint_) update();
}

// The strip shows the picture its build drew, painted through the canvas's own font table
// and the strip pictures it copied from, on the strips' grey; it is drawn again only when
// it changed.
void StripWidget::paintEvent(QPaintEvent*) {
    const std::size_t print = pictureFingerprint();
    if (shown_.isNull() || print != shownFingerprint_) {
        QuestStrip& quest = engine_.page().Quest(strip_);
        PagePictureCanvas picture(engine_.fonts(), "Quest", std::max(1, width()), std::max(1, height()));
        picture.SetBackColor(StripGrey);
        picture.Cls();
        if (const auto* recording = dynamic_cast<const RecordingCanvas*>(&quest.canvas()))
            PaintStripRecording(*recording, picture, engine_.presentation().Pictures());
        shown_ = picture.image();
        shownFingerprint_ = print;
        ++paints_;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}

// The page the strip stands on: inside the main window it is a child window's content,
// not a window of its own.
void StripWidget::refreshPage() {
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* paper = qobject_cast<PaperWindow*>(above)) {
            paper->refresh();
            return;
        }
}

void StripWidget::mousePressEvent(QMouseEvent* event) {
    StripMouseDown(engine_, strip_, buttonOf(event->button()), 0, twips(event->position().x()),
                   twips(event->position().y()));
    refreshPage();
}

void StripWidget::mouseReleaseEvent(QMouseEvent* event) {
    StripMouseUp(engine_, strip_, buttonOf(event->button()), 0, twips(event->position().x()),
                 twips(event->position().y()));
    refreshPage();
}

PaperWindow::PaperWindow(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setObjectName(QStringLiteral("paper"));
    PageModel& page = engine_.page();
    resize(px(page.PageWidth), px(page.PageHeight));
    setPalette(QPalette(Qt::white));
    setAutoFillBackground(true);
    setMouseTracking(true);  // every move over the page hides the section marker
    backing_ = new QWidget(this);
    backing_->setObjectName(QStringLiteral("Backing"));
    for (int s = 0; s < StripCount; ++s) strips_[static_cast<std::size_t>(s)] = new StripWidget(engine_, s, backing_);
    for (int code = 0; code < BoxCodeCount; ++code) {
        auto* box = new QLineEdit(strips_[static_cast<std::size_t>(code / 10)]);
        box->setObjectName(QStringLiteral("Qtxt%1").arg(code));
        box->hide();
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, code](const QString& text) { boxEdited(code, text); });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this, code] { caretMoved(code); });
        connect(box, &QLineEdit::selectionChanged, this, [this, code] { caretMoved(code); });
        boxes_[static_cast<std::size_t>(code)] = box;
    }
    rich_ = new RichAnswerEdit(engine_, backing_);
    popup_ = new PopupListWidget(engine_, backing_);
    connect(rich_, &RichAnswerEdit::changedByUser, this, [this] { refresh(); });
    pointer_ = new QWidget(backing_);
    pointer_->setObjectName(QStringLiteral("fillhere"));
    pointer_->setStyleSheet(QStringLiteral("background: red"));
    // Keys given to the focus sink go on to the page's own key handling.
    dead_ = new QWidget(this);
    dead_->setObjectName(QStringLiteral("Dead"));
    dead_->setFocusPolicy(Qt::StrongFocus);
    dead_->setGeometry(px(DeadLeft), 0, px(DeadSize), px(DeadSize));
    dead_->installEventFilter(this);
    line1_ = new QWidget(this);
    line1_->setObjectName(QStringLiteral("Line1"));
    line1_->setStyleSheet(QStringLiteral("background: grey"));
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("VScroll1"));
    // The value changes when the thumb is let go (the scroll change); while it is dragged
    // the section marker follows it.
    scrollBar_->setTracking(false);
    scrollBar_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        SetScrollValue(engine_, value);
        refresh();
    });
    connect(scrollBar_, &QScrollBar::sliderMoved, this, [this](int value) { thumbMoved(value); });
    const auto modeButton = [this](const char* name, bool forward) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, forward] {
            ModeMoveClick(engine_, forward);
            refresh();
        });
        return button;
    };
    modeBack_ = modeButton("ModeMoveBack", false);
    modeForward_ = modeButton("ModeMoveFwd", true);
    marker_ = new QLabel(this);
    marker_->setObjectName(QStringLiteral("Hereimg"));
    marker_->setAutoFillBackground(true);
    marker_->hide();
    refresh();
}

void PaperWindow::refresh() {
    refreshing_ = true;
    PageModel& page = engine_.page();
    backing_->setGeometry(px(page.BackingLeft), 0, px(page.BackingWidth), px(page.PageHeight));
    backing_->setEnabled(page.BackingEnabled);
    backing_->setVisible(page.BackingVisible);
    for (int s = 0; s < StripCount; ++s) {
        QuestStrip& quest = page.Quest(s);
        StripWidget* widget = strips_[static_cast<std::size_t>(s)];
        widget->setGeometry(0, px(quest.Top), px(page.BackingWidth), std::max(1, px(quest.Height)));
        widget->setVisible(quest.Visible);
        widget->showModel();
    }
    for (int code = 0; code < BoxCodeCount; ++code) {
        AnswerBox& box = page.Qtxt(code);
        QLineEdit* edit = boxes_[static_cast<std::size_t>(code)];
        if (!box.Loaded || !box.Visible) {
            edit->hide();
            continue;
        }
        edit->setGeometry(px(box.Left), px(box.Top), px(box.Width), px(box.Height));
        if (edit->text() != ToQtText(box.Text)) edit->setText(ToQtText(box.Text));
        // A password box shows "*" for every character.
        edit->setEchoMode(box.PasswordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Text, QtColour(box.ForeColor));
        edit->setPalette(colours);
        showCaret(edit, box);
        edit->setEnabled(box.Enabled);
        edit->show();
    }
    showRichBox();
    pointer_->setGeometry(0, px(page.Pictures.PointerTop), px(185), px(360));
    pointer_->setVisible(page.Pictures.PointerVisible);
    pointer_->raise();
    const ScrollBar& bar = page.VScroll1;
    scrollBar_->setGeometry(px(bar.Left), px(bar.Top), px(255), px(bar.Height));
    scrollBar_->setRange(0, std::max(0, bar.Max));
    // A thumb being dragged keeps its place until it is let go.
    if (!scrollBar_->isSliderDown()) scrollBar_->setValue(bar.Value);
    const auto showModeButton = [&](QToolButton* button, double top, bool enabled, bool visible, int picture) {
        button->setGeometry(px(page.ModeMoveLeft), px(top), px(255), px(255));
        button->setArrowType(picture == ModeImageBack      ? Qt::UpArrow
                             : picture == ModeImageForward ? Qt::DownArrow
                                                           : Qt::NoArrow);
        button->setEnabled(enabled);
        button->setVisible(visible);
    };
    showModeButton(modeBack_, page.ModeMoveBackTop, page.ModeMoveBackEnabled, page.ModeMoveBackVisible,
                   page.ModeMoveBackPicture);
    showModeButton(modeForward_, page.ModeMoveFwdTop, page.ModeMoveFwdEnabled, page.ModeMoveFwdVisible,
                   page.ModeMoveFwdPicture);
    line1_->setGeometry(px(page.Line1Left), 0, 1, px(page.PageHeight));
    const PagePictures& pictures = page.Pictures;
    marker_->setText(ToQtText(pictures.HereText));
    QPalette markerColours = marker_->palette();
    markerColours.setColor(QPalette::Window, QtColour(pictures.HereColour));
    markerColours.setColor(QPalette::WindowText, Qt::white);
    marker_->setPalette(markerColours);
    marker_->setGeometry(px(pictures.HereLeft), px(pictures.HereTop), px(2160), px(255));
    marker_->setVisible(pictures.HereVisible);
    marker_->raise();
    refreshing_ = false;
    takeModelFocus();
}

// The keyboard focus goes where the model put it: an answer box, which then runs its own
// focus handling (its mask's skeleton, the caret at the mask's start), or the focus sink.
void PaperWindow::takeModelFocus() {
    const PageModel& page = engine_.page();
    QWidget* wanted = nullptr;
    if (page.FocusedAnswerBox >= 0 && page.FocusedAnswerBox < BoxCodeCount)
        wanted = boxes_[static_cast<std::size_t>(page.FocusedAnswerBox)];
    else if (page.Pictures.DeadFocused)
        wanted = dead_;
    if (wanted != nullptr && !wanted->hasFocus() && wanted->isVisible()) wanted->setFocus();
}

void PaperWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (size() == relaidSize_) return;
    relaidSize_ = size();
    QTimer::singleShot(0, this, [this] { PagePainted(engine_); });
}

void PaperWindow::forwardKey(QKeyEvent* event) {
    const PageKey key = PageKeyOf(*event);
    int code = key.keyCode;
    int shift = key.shift;
    lastKeyCode_ = code;
    if (code != 0) PageKeyDown(engine_, code, shift);
    int character = key.character;
    if (code != 0 && character != 0) PageKeyPress(engine_, character);
    refresh();
}

void PaperWindow::keyPressEvent(QKeyEvent* event) { forwardKey(event); }

void PaperWindow::keyReleaseEvent(QKeyEvent* event) {
    const PageKey key = PageKeyOf(*event);
    int code = key.keyCode;
    PageKeyUp(engine_, code, key.shift);
}

void PaperWindow::mousePressEvent(QMouseEvent* event) {
    PageMouseDown(engine_, buttonOf(event->button()));
    refresh();
}

void PaperWindow::mouseMoveEvent(QMouseEvent*) {
    PageMouseMove(engine_);
    refresh();
}

void PaperWindow::wheelEvent(QWheelEvent* event) {
    // A turn the scroll bar did not take comes back up to this window: it is not sent again.
    if (forwardingWheel_) return;
    const QScopedValueRollback<bool> forwarding(forwardingWheel_, true);
    QCoreApplication::sendEvent(scrollBar_, event);
    event->accept();
}

void PaperWindow::focusInEvent(QFocusEvent*) { PageGotFocus(engine_); }

void PaperWindow::focusOutEvent(QFocusEvent*) {
    PageLostFocus(engine_);
    refresh();
}

void PaperWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmShutdown(engine_, 0) == "no")
        event->ignore();
    else
        event->accept();
}

// Tab belongs to the page's own field moves, not to Qt's focus chain.
bool PaperWindow::focusNextPrevChild(bool) { return false; }

// The rich-text box over its strip's answer box, and its pop-up list.
void PaperWindow::showRichBox() {
    const RichAnswerBox& rich = engine_.page().Entry.Rich;
    if (!rich.Visible || rich.Strip < 0 || rich.Strip >= StripCount) {
        rich_->hide();
        popup_->hide();
        return;
    }
    const double stripTop = engine_.page().Quest(rich.Strip).Top;
    rich_->setGeometry(px(rich.Left), px(stripTop + rich.Top), std::max(1, px(rich.Width)),
                       std::max(1, px(rich.Height)));
    rich_->render();
    rich_->show();
    rich_->raise();
    popup_->refresh();
    if (popup_->isVisible()) popup_->move(popup_->x(), popup_->y() + px(stripTop));
}

int PaperWindow::boxCodeOf(QObject* watched) const {
    for (int code = 0; code < BoxCodeCount; ++code)
        if (boxes_[static_cast<std::size_t>(code)] == watched) return code;
    return -1;
}

// The model's caret and selection on the box.
void PaperWindow::showCaret(QLineEdit* edit, const AnswerBox& box) {
    const int size = static_cast<int>(edit->text().size());
    const int start = std::clamp(box.SelStart, 0, size);
    const int length = std::clamp(box.SelLength, 0, size - start);
    if (length > 0)
        edit->setSelection(start, length);
    else if (edit->cursorPosition() != start || edit->hasSelectedText())
        edit->setCursorPosition(start);
}

// The box's caret as Qt moved it (arrows, Home, End, the mouse) into the model.
void PaperWindow::caretMoved(int code) {
    if (refreshing_) return;
    QLineEdit* edit = boxes_[static_cast<std::size_t>(code)];
    AnswerBox& box = engine_.page().Qtxt(code);
    if (edit->hasSelectedText()) {
        box.SelStart = edit->selectionStart();
        box.SelLength = static_cast<int>(edit->selectedText().size());
    } else {
        box.SelStart = edit->cursorPosition();
        box.SelLength = 0;
    }
}

// The answer boxes pass every key to the engine, which decides what the box shows; only
// the caret keys are left to the box itself.
bool PaperWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBar_) return scrollBarEvent(event);
    // The sink given the focus back by the window system (the child window activated by a
    // click) while the page has put it in an answer box: the box takes it.
    if (watched == dead_) {
        if (event->type() == QEvent::FocusIn && !refreshing_ && engine_.page().FocusedAnswerBox >= 0) takeModelFocus();
        return QWidget::eventFilter(watched, event);
    }
    const int box = boxCodeOf(watched);
    switch (event->type()) {
        case QEvent::KeyPress: break;
        case QEvent::FocusIn:
            if (box >= 0 && !refreshing_) {
                caretMoved(box);
                AnswerBoxGotFocus(engine_, box);
                refresh();
            }
            return QWidget::eventFilter(watched, event);
        case QEvent::FocusOut:
            if (box >= 0 && !refreshing_) {
                AnswerBoxLostFocus(engine_, box,
                                   engine_.page().FocusedAnswerBox == box ? -1 : engine_.page().FocusedAnswerBox);
                refresh();
            }
            return QWidget::eventFilter(watched, event);
        case QEvent::MouseButtonPress:
            if (box >= 0) AnswerBoxMouseDown(engine_, box);
            return QWidget::eventFilter(watched, event);
        case QEvent::MouseButtonRelease:
            if (box >= 0) {
                caretMoved(box);
                AnswerBoxMouseUp(engine_, box);
                AnswerBoxClick(engine_, box);
                refresh();
            }
            return QWidget::eventFilter(watched, event);
        case QEvent::MouseButtonDblClick:
            if (box >= 0) {
                AnswerBoxDblClick(engine_, box);
                refresh();
                return true;
            }
            return QWidget::eventFilter(watched, event);
        default: return QWidget::eventFilter(watched, event);
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const PageKey key = PageKeyOf(*keyEvent);
    int code = key.keyCode;
    int shift = key.shift;
    lastKeyCode_ = code;
    if (box < 0) {
        if (code == 0) return false;
        PageKeyDown(engine_, code, shift);
        refresh();
        return code == 0;
    }
    const bool caretKey = code == keys::Left || code == keys::Right || code == keys::Home || code == keys::End;
    if (caretKey) {
        PageKeyDown(engine_, code, shift);
        if (code == 0) refresh();
        return code == 0;
    }
    if (code == 0 && key.character == 0) return true;
    caretMoved(box);
    TypeAnswerKey(engine_, box, code, shift, key.character);
    refresh();
    return true;
}

// The thumb dragged: the marker names the section at the thumb's value, the page stays.
void PaperWindow::thumbMoved(int value) {
    ScrollBar& bar = engine_.page().VScroll1;
    const int kept = bar.Value;
    bar.Value = value;
    ScrollThumbMoved(engine_);
    bar.Value = kept;
    refresh();
}

// The scroll bar's own focus and keys go to the page's scroll-bar handlers.
bool PaperWindow::scrollBarEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            ScrollBarGotFocus(engine_);
            refresh();
            return false;
        case QEvent::FocusOut:
            if (!engine_.page().SuppressUiEvents) HideHereMarker(engine_);
            refresh();
            return false;
        case QEvent::KeyPress: {
            const PageKey key = PageKeyOf(*static_cast<QKeyEvent*>(event));
            int code = key.keyCode;
            lastKeyCode_ = code;
            ScrollBarKeyDown(engine_, code, key.shift);
            int character = key.character;
            if (code != 0 && character != 0) ScrollBarKeyPress(engine_, character);
            refresh();
            return code == 0 || (key.character != 0 && character == 0);
        }
        case QEvent::KeyRelease: {
            int code = PageKeyOf(*static_cast<QKeyEvent*>(event)).keyCode;
            ScrollBarKeyUp(engine_, code);
            return code == 0;
        }
        default: return false;
    }
}

void PaperWindow::boxEdited(int code, const QString& text) {
    if (refreshing_ || engine_.page().SuppressUiEvents) return;
    PageModel& page = engine_.page();
    page.Qtxt(code).Text = FromQtText(text);
    page.PendingAnswerEdit = std::string("T") + static_cast<char>(code);
    SaveCurrentAnswer(engine_, "TEXT");
}

}  // namespace torvaline
