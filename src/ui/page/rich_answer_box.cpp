// The rich answer box rendered from the engine's runs and marker pictures, with the character
// under a click found and every key, click and paste handed to the engine.
#include "ui/page/rich_answer_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QToolTip>
#include <QUrl>

#include "engine/engine.h"
#include "questionnaire/page/answers/popup_list.h"
#include "questionnaire/page/answers/rich_answers.h"
#include "questionnaire/page/marker_pictures.h"
#include "questionnaire/page/page_model.h"
#include "ui/page/page_key_map.h"
#include "ui/platform/qt_canvas.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

constexpr double TwipsPerPixel = 15;
// Rounds to the nearest pixel for values from zero up: 100 twips is 6.67 pixels and gives 7.
int px(double twips) { return static_cast<int>(twips / TwipsPerPixel + 0.5); }

RichAnswerBox& richOf(Engine& engine) { return engine.page().Entry.Rich; }

// The marker's picture from its fragment; a small square of the field's colour when the
// fragment is missing or damaged.
QImage markerImage(const MarkerFragments& markers, FieldKind kind, bool end) {
    const std::optional<MarkerPicture> picture =
        ReadMarkerPicture(markers.text[static_cast<std::size_t>(MarkerSlot(kind, end))]);
    // Stays null both when there is no picture and when its bytes fail to load, so the test below
    // catches the two cases. A picture that was read but did not load still lends its own size to
    // the coloured square.
    QImage image;
    QSize size(px(end ? 165 : 90), px(165));
    if (picture) {
        size = QSize(std::max(1, px(picture->ShownWidth())), std::max(1, px(picture->ShownHeight())));
        // A bare DIB has no file header for QImage to recognise, so it is wrapped as a bitmap file
        // first; other formats are loaded as they are.
        const std::vector<unsigned char> bytes =
            picture->format == MarkerPicture::Format::Dib ? DibAsBitmapFile(picture->data) : picture->data;
        image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    }
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(QtColour(FieldColour(kind)));
    }
    // Stretches to exactly this size, without keeping the proportions.
    return image.scaled(size);
}

}  // namespace

RichAnswerEdit::RichAnswerEdit(Engine& engine, QWidget* parent) : QTextEdit(parent), engine_(engine) {
    setObjectName("IntRTF");
    setAcceptRichText(false);
    // Move events must arrive with no button held, or the tooltip could not follow the pointer.
    setMouseTracking(true);
    setTabChangesFocus(false);
    hide();
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        // render() also moves the selection; without this check its own setTextCursor would come
        // back here and could start another render.
        if (!rendering_) takeSelection();
    });
}

// Rebuilds the whole document from the engine's runs, so whatever the widget held before is
// dropped. A field becomes a start marker, its text and an end marker, and each marker takes one
// caret position: plain "ab" followed by a field "xyz" puts the markers at 2 and 6 and gives a
// length of 7.
void RichAnswerEdit::render() {
    rendering_ = true;
    const RichAnswerBox& box = richOf(engine_);
    QTextDocument* document = this->document();
    document->clear();
    QTextCursor cursor(document);
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    QFont font = this->font();
    font.setPointSizeF(box.FontSize > 0 ? box.FontSize : 8.25);
    plain.setFont(font);
    int picture = 0;
    for (const RichRun& run : box.Answer.runs) {
        if (!run.IsField()) {
            cursor.insertText(ToQtText(run.DisplayText()), plain);
            continue;
        }
        QTextCharFormat coloured = plain;
        coloured.setForeground(QtColour(FieldColour(run.kind)));
        for (bool end : {false, true}) {
            // The number runs on through all fields, so each marker has its own resource name and
            // no picture replaces another.
            const QString name = QStringLiteral("marker%1").arg(picture++);
            document->addResource(QTextDocument::ImageResource, QUrl(name), markerImage(box.Markers, run.kind, end));
            QTextImageFormat image;
            image.setName(name);
            cursor.insertImage(image);
            if (!end) cursor.insertText(ToQtText(run.DisplayText()), coloured);
        }
    }
    QTextCursor selection(document);
    // Qt counts the closing paragraph separator as a character, so an empty document gives 0 here.
    // The clamps keep both ends inside the text: with size 10, start 8 and length 5, the selection
    // runs from 8 to 10.
    const int size = document->characterCount() - 1;
    selection.setPosition(std::clamp(box.SelStart, 0, size));
    selection.setPosition(std::clamp(box.SelStart + box.SelLength, 0, size), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    rendering_ = false;
}

int RichAnswerEdit::charIndexAt(const QPoint& point) const { return cursorForPosition(point).position(); }

// Offers the widget's selection to the engine, then reads back what the engine kept. If the two
// differ, the engine's selection wins and render() puts it on the widget.
void RichAnswerEdit::takeSelection() {
    const QTextCursor cursor = textCursor();
    RichSelectionChanged(engine_, cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    const RichAnswerBox& box = richOf(engine_);
    if (box.SelStart != cursor.selectionStart() || box.SelLength != cursor.selectionEnd() - cursor.selectionStart())
        render();
}

void RichAnswerEdit::keyPressEvent(QKeyEvent* event) {
    const PageKey key = PageKeyOf(*event);
    const bool arrow = key.keyCode >= 37 && key.keyCode <= 40;
    // Arrows, End (35) and Home (36) are left to Qt, which knows the line layout; the engine
    // learns the resulting caret afterwards.
    if (arrow || key.keyCode == 35 || key.keyCode == 36) {
        QTextEdit::keyPressEvent(event);
        takeSelection();
        return;
    }
    // The engine edits at its own selection, so that must match the widget before the key is
    // handed over. The key never reaches QTextEdit: the typed text appears only through the
    // render() below. A true result from RichKeyDown drops the character.
    takeSelection();
    if (!RichKeyDown(engine_, key.keyCode, key.shift)) {
        int character = key.character;
        if (character != 0) RichKeyPress(engine_, character);
    }
    render();
    emit changedByUser();
}

void RichAnswerEdit::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the caret is already placed when the engine hears of the
    // press.
    QTextEdit::mousePressEvent(event);
    const QPointF at = event->position();
    RichMouseDown(engine_, at.x() * TwipsPerPixel, at.y() * TwipsPerPixel, charIndexAt(at.toPoint()));
    emit changedByUser();
}

void RichAnswerEdit::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const int index = charIndexAt(at);
    // Left is 1 and right is 2, so both held give 3; the middle button is not reported.
    int buttons = 0;
    if (event->buttons() & Qt::LeftButton) buttons |= 1;
    if (event->buttons() & Qt::RightButton) buttons |= 2;
    RichMouseMove(engine_, buttons, at.x() * TwipsPerPixel, at.y() * TwipsPerPixel, index);
    const QString tip = ToQtText(RichAnswerBox::TooltipFor(richOf(engine_).ColourAt(index)));
    if (!tip.isEmpty()) setToolTip(tip);
}

void RichAnswerEdit::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    takeSelection();
    const QPoint at = event->position().toPoint();
    // The character under the press: the one left of the caret the click placed.
    const QTextCursor cursor = cursorForPosition(at);
    const QRect caret = cursorRect(cursor);
    // cursorForPosition picks the nearest gap between characters, not the character itself. A
    // click on the right half of character 4 gives gap 5, whose caret lies right of the click, so
    // 1 is taken off; a click on the left half gives gap 4 directly.
    const int index = at.x() < caret.x() ? cursor.position() - 1 : cursor.position();
    OpenPopupList(engine_, index, caret.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    emit changedByUser();
}

// Dropped or pasted text goes through the engine's typing, key by key.
void RichAnswerEdit::insertFromMimeData(const QMimeData*) {}
bool RichAnswerEdit::canInsertFromMimeData(const QMimeData*) const { return false; }

PopupListWidget::PopupListWidget(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setObjectName("PopListHost");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    setPalette(colours);
    list_ = new QListWidget(this);
    list_->setObjectName("DropList");
    list_->setFont(QFont("MS Sans Serif", 8));
    accept_ = new QPushButton("Accept", this);
    accept_->setObjectName("ListAccept");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("ListCancel");
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) return;
        PopupList& popup = engine_.page().Entry.Popup;
        const int row = list_->row(item);
        // Rows match DropList indexes because refresh() adds one item per entry, in order.
        if (row >= 0 && row < static_cast<int>(popup.DropList.size()))
            popup.DropList[static_cast<std::size_t>(row)].ticked = item->checkState() == Qt::Checked;
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { engine_.page().Entry.Popup.MoveTo(row); });
    connect(accept_, &QPushButton::clicked, this, [this] {
        returnSelected(engine_);
        // The list closes only if the engine has cleared popup.Visible by now.
        refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        HidePopupList(engine_);
        refresh();
    });
    hide();
}

void PopupListWidget::refresh() {
    const PopupList& popup = engine_.page().Entry.Popup;
    if (!popup.Visible) {
        hide();
        return;
    }
    // Setting an item's flags already emits itemChanged while the item is still unticked. Without
    // this guard the handler would write that back and wipe the entry's tick before it is read.
    filling_ = true;
    list_->clear();
    for (const PopupEntry& entry : popup.DropList) {
        auto* item = new QListWidgetItem(ToQtText(entry.text), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    const int width = px(popup.Width);
    const int buttons = px(300);
    list_->setGeometry(0, px(popup.Top), width, px(popup.Height));
    // The buttons stack under the list, 20 pixels each: with Top 0 and Height 1500 the list ends
    // at 100, Accept starts there, Cancel at 120, and the host is 140 high.
    accept_->setGeometry(0, px(popup.Top + popup.Height), width, buttons);
    cancel_->setGeometry(0, px(popup.Top + popup.Height) + buttons, width, buttons);
    // HostTop is used here without the strip's offset; PaperWindow::showRichBox adds the strip's
    // top after each refresh it makes.
    setGeometry(px(popup.HostLeft), px(popup.HostTop), width, px(popup.Top + popup.Height) + 2 * buttons);
    raise();
    show();
    list_->setFocus();
}

}  // namespace torvaline
