// The editing forms, one class each (paragraph editor, font dialog, placement dialog, edit
// tools palette), showing their models, converting line breaks, and forwarding actions.
#include "ui/document/editing_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <tuple>

#include "document/editing/document_editing.h"
#include "document/editing/libraries/custom_library.h"
#include "document/editing/libraries/document_history.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/libraries/placement_dialog.h"
#include "document/editing/libraries/precedent_library.h"
#include "document/editing/paragraph_editor.h"
#include "engine/engine.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "questionnaire/page/answers/answer_dialogs.h"
#include "ui/document/edit_numbering_window.h"
#include "ui/qt_dialog_placement.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

constexpr double TwipsPerPixel = 15;
// Adding 0.5 before the cut rounds to the nearest pixel for values from zero up: 700 twips are
// 46.67 pixels and give 47, while 4730 are 315.33 and give 315.
int px(double twips) { return static_cast<int>(twips / TwipsPerPixel + 0.5); }
double twips(double pixels) { return pixels * TwipsPerPixel; }

// CR LF of the engine's texts as the editor's line breaks, and back.
QString editorText(const std::string& text) { return ToQtText(text).replace("\r\n", "\n"); }
// `replace` changes the string it is called on, so a copy is made first. Each line break grows
// from one character to two: "a", break, "b" has three characters in the editor and four in the
// engine, which matters wherever lengths are counted.
std::string engineText(const QString& text) { return FromQtText(QString(text).replace("\n", "\r\n")); }

// The palette's button pictures: our own glyph per tool, in three looks.
QIcon toolIcon(Tool tool) {
    // The tool's number is the position in this table, so the order must follow the `Tool` enum. A
    // tool added without a glyph would get a null pointer here and show an empty frame.
    static const std::array<const char*, ToolCount> glyphs = {
        "E",      "R",      "+",      "C",      "P", "T", "\u2191", "\u2193", "\u21BA", "\u2196",
        "\u2199", "\u00F7", "\u2192", "\u2190", "#", "U", "X",      "=",      "V"};
    QIcon icon;
    auto draw = [&](QColor back, QColor ink) {
        QPixmap picture(24, 24);
        picture.fill(back);
        QPainter painter(&picture);
        painter.setPen(ink);
        // The one-pixel pen adds a pixel to the right and below, so 23 by 23 just fills the
        // picture of 24 by 24.
        painter.drawRect(0, 0, 23, 23);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(glyphs[static_cast<std::size_t>(tool)]));
        return picture;
    };
    // The three looks are a raised button, a pressed one (On) and a disabled one. Qt picks between
    // them from the button's checked and enabled state, so the palette never swaps icons itself.
    icon.addPixmap(draw(QColor(230, 230, 230), QColor(0, 0, 128)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(draw(QColor(180, 200, 230), QColor(0, 0, 0)), QIcon::Normal, QIcon::On);
    icon.addPixmap(draw(QColor(240, 240, 240), QColor(160, 160, 160)), QIcon::Disabled, QIcon::Off);
    return icon;
}

}  // namespace

// The form keeps a reference to the model, which must outlive it. The model's values are copied
// into the widgets once here; afterwards each action refreshes just the widgets it can affect.
ParagraphEditWindow::ParagraphEditWindow(ParagraphEditor& model, QWidget* owner)
    : QDialog(owner),
      model_(model),
      id_(new QLabel(this)),
      originalArea_(new QPlainTextEdit(this)),
      editArea_(new QPlainTextEdit(this)),
      clearReview_(new QPushButton("C&lear Review Note", this)),
      accept_(new QPushButton("&Accept", this)) {
    setObjectName("ParaEdit");
    setWindowTitle("Paragraph Edit Area");
    PlaceDialog(*this, owner, model_.width, model_.height);
    id_->setGeometry(8, 4, 300, 18);
    id_->setText(ToQtText(model_.idCaption));
    (new QLabel("Original Text:", this))->setGeometry(8, 22, 200, 16);
    originalArea_->setGeometry(8, 40, 510, 60);
    originalArea_->setReadOnly(true);
    originalArea_->setStyleSheet("background: rgb(192, 192, 192);");
    originalArea_->setPlainText(editorText(model_.originalText));
    (new QLabel("Revised Text:", this))->setGeometry(8, 104, 200, 16);
    editArea_->setGeometry(8, 122, 510, 110);
    editArea_->setPlainText(editorText(model_.editText));
    // The filter on the edit box catches special keys and the focus; the one on the original text
    // serves to send the focus on to the edit box.
    editArea_->installEventFilter(this);
    originalArea_->installEventFilter(this);
    (new QLabel("F12 for Special Chars Map", this))->setGeometry(8, 236, 200, 16);
    auto* spell = new QPushButton("Spell", this);
    spell->setGeometry(220, 236, 70, 24);
    clearReview_->setGeometry(295, 236, 120, 24);
    clearReview_->setEnabled(model_.clearReviewEnabled);
    accept_->setGeometry(420, 236, 48, 24);
    accept_->setEnabled(model_.acceptEnabled);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setGeometry(470, 236, 48, 24);
    // The model checks its own copy of the text, so the box is read first and refilled with the
    // result afterwards. Without `takeText` the words typed since the last action would be
    // overwritten.
    connect(spell, &QPushButton::clicked, this, [this] {
        takeText();
        model_.Spell();
        editArea_->setPlainText(editorText(model_.editText));
    });
    // The edit box is neither read nor refilled here, so typing that the model has not yet seen
    // stays in place.
    connect(clearReview_, &QPushButton::clicked, this, [this] {
        model_.ClearReview();
        clearReview_->setEnabled(model_.clearReviewEnabled);
    });
    connect(accept_, &QPushButton::clicked, this, [this] {
        takeText();
        model_.Accept();
        // The model can stay open after Accept, and then the form stays open too, with the text
        // still in the box.
        if (model_.closed) accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        // The base class is called directly, because the form's own `reject()` would also call
        // `closeBox()` on a model that has just been cancelled.
        QDialog::reject();
    });
    if (model_.historyVisible) {
        (new QLabel("Edit History:", this))->setGeometry(8, 266, 200, 16);
        history_ = new QTreeWidget(this);
        history_->setGeometry(8, 284, 510, 160);
        history_->setHeaderLabels({"Match", "Context", "Date/Time Preserved"});
        history_->setColumnWidth(0, px(700));
        history_->setColumnWidth(1, px(4730));
        // With sorting on, a row's place in the list need not be its place in `model_.history`,
        // and a click on a heading changes it again.
        history_->setSortingEnabled(true);
        for (std::size_t i = 0; i < model_.history.size(); ++i) {
            auto* item = new QTreeWidgetItem(history_);
            item->setText(0, model_.history[i].ticked ? QString::fromUtf8("\u2714") : QString());
            item->setText(1, ToQtText(model_.history[i].context));
            item->setText(2, ToQtText(model_.history[i].when));
            // Keeps the entry's index in the model with the row. Entry 0 may be sorted down to the
            // third row, yet a click on it still selects entry 0.
            item->setData(0, Qt::UserRole, static_cast<int>(i));
            if (static_cast<int>(i) == model_.selectedHistory) {
                history_->setCurrentItem(item);
                history_->scrollToItem(item);
            }
        }
        adopt_ = new QPushButton("Adopt &Selected Version", this);
        adopt_->setGeometry(8, 448, 160, 24);
        // Stays disabled even when a row is preselected above, since `setCurrentItem` does not
        // raise `itemClicked`; a click on a row asks the model whether it may be enabled.
        adopt_->setEnabled(false);
        connect(history_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            model_.SelectHistory(item->data(0, Qt::UserRole).toInt());
            adopt_->setEnabled(model_.adoptEnabled);
        });
        // The box is refilled from the model without being read first, so the text after Adopt is
        // what the model holds, not what was last typed.
        connect(adopt_, &QPushButton::clicked, this, [this] {
            model_.Adopt();
            editArea_->setPlainText(editorText(model_.editText));
        });
    }
}

// Typing alone does not reach the model in this form. Each action that works on the revised text
// must call this first, or the model would work on the text from before the typing.
void ParagraphEditWindow::takeText() {
    model_.editText = engineText(editArea_->toPlainText());
    model_.caret = editArea_->textCursor().position();
}

bool ParagraphEditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == originalArea_ && event->type() == QEvent::FocusIn) {
        // The original text is read-only, so focus is passed straight on to the revised text.
        // Returning false still lets the original box finish its own handling of the event.
        editArea_->setFocus();
        return false;
    }
    // There is no return here: the event goes on to the next test and then to normal handling, so
    // the box still gets its focus and caret.
    if (watched == editArea_ && event->type() == QEvent::FocusIn && model_.SelectsAllOnFocus()) editArea_->selectAll();
    // From here on the event is a key press in the revised text; everything else has left with the
    // default handling.
    if (watched != editArea_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F12) {
        takeText();
        model_.SpecialCharacters();
        editArea_->setPlainText(editorText(model_.editText));
        QTextCursor cursor = editArea_->textCursor();
        // `setPlainText` puts the caret back at the start, so it is placed again from the model.
        // The limit is needed because Qt refuses a position beyond the end: a caret of 12 in a
        // text of 10 characters becomes 10.
        cursor.setPosition(std::min<int>(model_.caret, static_cast<int>(editArea_->toPlainText().size())));
        // `textCursor()` hands out a copy, so moving it has no effect on the box until it is set
        // back.
        editArea_->setTextCursor(cursor);
        return true;
    }
    const QString typed = key->text();
    // These three characters are never inserted by the box itself. `TypedText` says what appears
    // in their place, and an empty answer drops the key. Returning true stops the box from adding
    // the character as well. Pasted text does not pass through here.
    if (typed.size() == 1 && (typed == "$" || typed == "{" || typed == "}")) {
        const std::string shown = ParagraphEditor::TypedText(typed.toLatin1().at(0));
        if (!shown.empty()) editArea_->insertPlainText(ToQtText(shown));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Reached by Escape and the title bar's close button; the Cancel button goes round it. The dialog
// closes whatever the model answers, unlike the library forms further down, which first look at
// `closed`.
void ParagraphEditWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

// The lists are filled once and the model hears nothing while the user picks. Only OK carries the
// choice over, so leaving by any other way keeps the selection the model came with.
DocumentFontWindow::DocumentFontWindow(DocumentFontDialog& model, QWidget* owner)
    : QDialog(owner),
      model_(model),
      fonts_(new QComboBox(this)),
      sizes_(new QComboBox(this)),
      ok_(new QPushButton("&OK", this)) {
    setObjectName("DocFont");
    setWindowTitle("Document Font Selection");
    PlaceDialog(*this, owner, 4200, 2100);
    (new QLabel("Current Font:", this))->setGeometry(10, 10, 90, 20);
    fonts_->setGeometry(100, 10, 160, 22);
    for (const std::string& font : model_.fonts) fonts_->addItem(ToQtText(font));
    fonts_->setCurrentIndex(model_.selectedFont);
    (new QLabel("Current Size:", this))->setGeometry(10, 40, 90, 20);
    sizes_->setGeometry(100, 40, 60, 22);
    for (const std::string& size : model_.sizes) sizes_->addItem(ToQtText(size));
    sizes_->setCurrentIndex(model_.selectedSize);
    ok_->setGeometry(100, 80, 70, 24);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setGeometry(180, 80, 70, 24);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The indexes must be stored before `Ok()`, which has no other way to learn them from this
        // form. An empty list gives -1.
        model_.selectedFont = fonts_->currentIndex();
        model_.selectedSize = sizes_->currentIndex();
        model_.Ok();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        // Goes past the form's own `reject()`, so the model gets `Cancel()` alone and not
        // `closeBox()` too.
        QDialog::reject();
    });
}

// Escape and the title bar's close button are told to the model as `closeBox()`, separately from
// Cancel.
void DocumentFontWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

PlacementWindow::PlacementWindow(PlacementDialog& model, QWidget* owner)
    : QDialog(owner), model_(model), ok_(new QPushButton("OK", this)) {
    setObjectName("NewOneWhere");
    setWindowTitle(ToQtText(model_.caption));
    PlaceDialog(*this, owner, 3600, 3300);
    auto* placeLabel = new QLabel("Place New Paragraph:", this);
    placeLabel->setGeometry(10, 6, 200, 18);
    placeLabel->setVisible(model_.placementVisible);
    auto* typeLabel = new QLabel("Paragraph Type:", this);
    typeLabel->setGeometry(10, 90, 200, 18);
    typeLabel->setVisible(model_.typeVisible);
    // The position in this table is the number of the box in `PlacementDialog::Box`. The first
    // three lie under the "Place New Paragraph" label and the other six under "Paragraph Type", so
    // a change to the enum's order needs the same change here.
    const std::array<QRect, 9> places = {QRect(20, 24, 200, 20),   QRect(20, 44, 200, 20),  QRect(20, 64, 200, 20),
                                         QRect(20, 110, 80, 20),   QRect(100, 110, 80, 20), QRect(20, 130, 100, 20),
                                         QRect(120, 130, 110, 20), QRect(20, 156, 200, 20), QRect(20, 176, 200, 20)};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(this);
        boxes_[i]->setGeometry(places[i]);
        // The check box has already ticked itself when `clicked` arrives, but the model has the
        // last word: it takes the click, and then all boxes are set from it. One click can
        // therefore change other boxes or be undone.
        connect(boxes_[i], &QCheckBox::clicked, this, [this, i] {
            model_.Click(static_cast<PlacementDialog::Box>(i));
            showModel();
        });
    }
    ok_->setGeometry(60, 204, 70, 24);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(140, 204, 70, 24);
    connect(ok_, &QPushButton::clicked, this, [this] {
        model_.Ok();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        QDialog::reject();
    });
    // The boxes have no caption or state until this call, which fills them from the model for the
    // first time.
    showModel();
}

void PlacementWindow::showModel() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const PlacementDialog::CheckBox& box = model_.boxes[i];
        // Keeps the box from signalling while its tick is set from the model, so that only the
        // user's own clicks count as changes.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setText(ToQtText(box.caption));
        boxes_[i]->setChecked(box.ticked);
        boxes_[i]->setEnabled(box.enabled);
        boxes_[i]->setVisible(box.visible);
    }
}

void PlacementWindow::reject() {
    model_.closeBox();
    QDialog::reject();
}

// The hints ask for a title bar with a close button only, with no minimise or maximise. The form
// holds no model of its own: it fetches the tools from the engine at each use.
EditToolsWindow::EditToolsWindow(Engine& engine, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      engine_(engine),
      full_(new QLabel(this)),
      shown_(new QLabel(this)) {
    setObjectName("DeTools");
    EditTools& tools = engine_.editing().tools();
    // Must come before the loop, which takes each button's name and tooltip from the loaded tools.
    tools.Load();
    for (int i = 0; i < ToolCount; ++i) {
        const Tool tool = static_cast<Tool>(i);
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setIcon(toolIcon(tool));
        button->setIconSize(QSize(22, 22));
        button->setObjectName(ToQtText(tools.button(tool).name));
        button->setToolTip(ToQtText(tools.button(tool).tooltip));
        connect(button, &QToolButton::clicked, this, [this, tool] {
            // The flag is shared through the engine's commands. While it is set, the interface is
            // being changed by the program, and a click must not start a tool.
            if (engine_.commands().SuppressUiEvents) return;
            EditTools& palette = engine_.editing().tools();
            // A checkable button has already flipped when `clicked` arrives, so the opposite of
            // its state is the state before the click. If a raised button is clicked,
            // `isChecked()` is true and `pressed` is set to false; `Click` then decides from
            // there, and `showModel` makes the button follow.
            palette.button(tool).pressed = !buttons_[static_cast<std::size_t>(tool)]->isChecked();
            palette.Click(tool);
            showModel();
        });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    full_->setGeometry(px(60), px(970 - 200), px(2630 - 60), 16);
    shown_->setGeometry(px(60), px(1190 - 200), px(2630 - 60), 16);
    full_->setAlignment(Qt::AlignRight);
    shown_->setAlignment(Qt::AlignRight);
    // The tools are refreshed before the first `showModel`, so the palette does not open with the
    // state it had before.
    tools.RefreshEditedDocument();
    showModel();
}

// The only place where the palette's look is set, so it must follow each change to the tools.
// Size, places and states are read anew each time, which lets the model move or hide buttons.
void EditToolsWindow::showModel() {
    const EditTools& tools = engine_.editing().tools();
    setWindowTitle(ToQtText(tools.caption));
    setFixedSize(px(tools.width), px(tools.height));
    MainCommands& commands = engine_.commands();
    // The old value is kept and put back rather than cleared, because this may run while a caller
    // has already set the flag; clearing it would end the caller's suppression too early.
    const bool was = commands.SuppressUiEvents;
    commands.SuppressUiEvents = true;
    for (int i = 0; i < ToolCount; ++i) {
        const ToolButton& model = tools.button(static_cast<Tool>(i));
        QToolButton* button = buttons_[static_cast<std::size_t>(i)];
        button->setGeometry(px(model.left), px(model.top), px(ToolButton::Size), px(ToolButton::Size));
        button->setVisible(model.visible);
        button->setEnabled(model.enabled);
        button->setChecked(model.pressed);
    }
    commands.SuppressUiEvents = was;
    full_->setText("Number (in full): " + ToQtText(tools.NumberInFull));
    shown_->setText("Number in document: " + ToQtText(tools.NumberInDocument));
    // The second label starts at 66 pixels, and a palette of 1000 twips is 67 pixels high, so at
    // that height or less there is no room and both labels are hidden.
    full_->setVisible(tools.labelsVisible && tools.height > 1000);
    shown_->setVisible(tools.labelsVisible && tools.height > 1000);
}

void EditToolsWindow::closeEvent(QCloseEvent* event) {
    // An answer of "no" leaves the palette open, and the tools stay loaded. `Unload` must
    // therefore come after the question, not before it.
    if (ConfirmShutdown(engine_, 0) == "no") {
        event->ignore();
        return;
    }
    engine_.editing().tools().Unload(true);
    QWidget::closeEvent(event);
}

namespace {
// The values are positions in `controls_`, and a plain enum is used so that they serve as an index
// without a cast. The constructor must fill each slot before the first `showModel`, which uses
// them without a test.
enum FileControl { Search, List, Reference, Description, Text, New, Delete, Save, Paste, Spell, Insert, Accept };
}  // namespace

// Edits go to the model at once and the whole form is shown again from it, so the widgets hold no
// state that the model does not know, apart from the search text.
ParagraphFileForm::ParagraphFileForm(ParagraphFileWindow& model, QWidget* owner) : QDialog(owner), model_(model) {
    setObjectName("Pdbase");
    setWindowTitle(ToQtText(model_.caption));
    PlaceDialog(*this, owner, 8400, 5400);
    auto* search = new QLineEdit(this);
    search->setGeometry(8, 8, 200, 22);
    auto* list = new QListWidget(this);
    list->setGeometry(8, 36, 200, 300);
    auto* reference = new QLineEdit(this);
    reference->setMaxLength(8);
    reference->setGeometry(300, 8, 120, 22);
    auto* description = new QLineEdit(this);
    description->setMaxLength(50);
    description->setGeometry(300, 36, 250, 22);
    auto* text = new QPlainTextEdit(this);
    text->setGeometry(220, 66, 330, 230);
    (new QLabel("Reference:", this))->setGeometry(220, 8, 80, 22);
    (new QLabel("Description:", this))->setGeometry(220, 36, 80, 22);
    controls_[Search] = search;
    controls_[List] = list;
    controls_[Reference] = reference;
    controls_[Description] = description;
    controls_[Text] = text;
    const std::array<std::pair<const char*, FileControl>, 7> buttons = {{{"&New", New},
                                                                         {"&Delete", Delete},
                                                                         {"Sa&ve", Save},
                                                                         {"&Paste", Paste},
                                                                         {"&SpellCheck", Spell},
                                                                         {"&Insert", Insert},
                                                                         {"&Accept", Accept}}};
    int x = 220;
    for (const auto& [label, control] : buttons) {
        auto* button = new QPushButton(label, this);
        button->setGeometry(x, 304, 60, 24);
        // Insert and Accept share one place, as `showModel` shows one or the other. Starting at
        // 220 with steps of 62, both stand at 530, and Cancel follows at 592.
        x += control == Insert ? 0 : 62;
        controls_[control] = button;
    }
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setGeometry(x, 304, 60, 24);
    // Common path for each button: run the model's action, then either close or show the result.
    // The dialog ends as `Accepted` even when Cancel closed it, so the outcome has to be read from
    // the model.
    auto run = [this](void (ParagraphFileWindow::*action)()) {
        (model_.*action)();
        if (model_.closed) {
            done(QDialog::Accepted);
            return;
        }
        showModel();
    };
    // `[=]` copies `run` into the connection. A reference would point to a local that is gone when
    // the constructor returns, long before the first click.
    connect(static_cast<QPushButton*>(controls_[New]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::New); });
    connect(static_cast<QPushButton*>(controls_[Delete]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::Delete); });
    connect(static_cast<QPushButton*>(controls_[Save]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::Save); });
    connect(static_cast<QPushButton*>(controls_[Paste]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::Paste); });
    connect(static_cast<QPushButton*>(controls_[Spell]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::SpellCheck); });
    connect(static_cast<QPushButton*>(controls_[Insert]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::Insert); });
    connect(static_cast<QPushButton*>(controls_[Accept]), &QPushButton::clicked, this,
            [=] { run(&ParagraphFileWindow::Accept); });
    connect(cancel, &QPushButton::clicked, this, [=] { run(&ParagraphFileWindow::Cancel); });
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and refilling the list in `showModel` changes its current row. Without this
        // test those changes would be taken for choices by the user and would call `showModel`
        // from within itself.
        if (showing_) return;
        model_.SelectEntry(row);
        showModel();
    });
    // `textEdited` comes only from the user's typing, and `showModel` never writes to the search
    // box, so no test of `showing_` is needed.
    connect(search, &QLineEdit::textEdited, this, [this](const QString& typed) {
        model_.TypeSearch(FromQtText(typed));
        showModel();
    });
    // All three boxes are sent together, whichever one changed. The test of `showing_` matters for
    // the text box, whose `textChanged` also comes when the program sets the text; the
    // `textEdited` of the two line boxes does not.
    auto edited = [this, reference, description, text] {
        if (showing_) return;
        model_.EditBoxes(FromQtText(reference->text()), FromQtText(description->text()),
                         engineText(text->toPlainText()));
        showModel();
    };
    connect(reference, &QLineEdit::textEdited, this, edited);
    connect(description, &QLineEdit::textEdited, this, edited);
    connect(text, &QPlainTextEdit::textChanged, this, edited);
    reference->installEventFilter(this);
    description->installEventFilter(this);
    showModel();
}

// The casts here and below rest on the constructor, which puts a `QLineEdit` in both slots.
QLineEdit* ParagraphFileForm::referenceBox() const { return static_cast<QLineEdit*>(controls_[Reference]); }
QLineEdit* ParagraphFileForm::descriptionBox() const { return static_cast<QLineEdit*>(controls_[Description]); }

// A key that types a character is dropped unless the file takes it; the caret keys and
// Delete type none and pass.
bool ParagraphFileForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != controls_[Reference] && watched != controls_[Description]))
        return QDialog::eventFilter(watched, event);
    const std::string typed = FromQtText(static_cast<QKeyEvent*>(event)->text());
    const bool typesNothing = typed.empty() || typed == "\x7f";
    // One refused character drops the whole key press, since true ends its handling. Backspace
    // types a control character, so it passes only if `AcceptsKey` takes it.
    if (!typesNothing && !std::all_of(typed.begin(), typed.end(), ParagraphFileWindow::AcceptsKey)) return true;
    return QDialog::eventFilter(watched, event);
}

void ParagraphFileForm::showModel() {
    // Set for the whole refill and cleared as the last step. An early return added between the two
    // would leave the form deaf to the user's changes.
    showing_ = true;
    auto* list = static_cast<QListWidget*>(controls_[List]);
    list->clear();
    for (const std::string& entry : model_.entries) list->addItem(ToQtText(entry));
    list->setCurrentRow(model_.selectedEntry);
    list->setEnabled(model_.listEnabled);
    auto* reference = static_cast<QLineEdit*>(controls_[Reference]);
    auto* description = static_cast<QLineEdit*>(controls_[Description]);
    auto* text = static_cast<QPlainTextEdit*>(controls_[Text]);
    // Written only when different, because this runs after each typed character and `setText`
    // moves the caret to the end. Someone typing in the middle of a word would otherwise be thrown
    // to its end each time.
    if (reference->text() != ToQtText(model_.reference)) reference->setText(ToQtText(model_.reference));
    if (description->text() != ToQtText(model_.description)) description->setText(ToQtText(model_.description));
    // Compared in the engine's form, since the model keeps CR LF and the box a single break.
    // Comparing the raw texts would find a difference in any text of several lines and refill the
    // box, moving its caret, at each key.
    if (engineText(text->toPlainText()) != model_.text) text->setPlainText(editorText(model_.text));
    const QString background = model_.boxesWhite ? "background: white;" : "background: rgb(192, 192, 192);";
    for (QWidget* box :
         {static_cast<QWidget*>(reference), static_cast<QWidget*>(description), static_cast<QWidget*>(text)}) {
        box->setEnabled(model_.boxesEnabled);
        box->setStyleSheet(background);
    }
    reference->setVisible(model_.referenceVisible);
    controls_[New]->setEnabled(model_.newEnabled);
    controls_[Delete]->setEnabled(model_.deleteEnabled);
    controls_[Save]->setEnabled(model_.saveEnabled);
    controls_[Spell]->setEnabled(model_.spellEnabled);
    controls_[Accept]->setEnabled(model_.acceptEnabled);
    // Accept and Insert stand in the same place, so exactly one of them may be visible.
    controls_[Accept]->setVisible(!model_.insertVisible);
    controls_[Insert]->setVisible(model_.insertVisible);
    showing_ = false;
}

void ParagraphFileForm::reject() {
    model_.closeBox();
    // The model may stay open after `closeBox()`. The dialog then stays as well, so that the two
    // never disagree about whether the window is closed.
    if (model_.closed) QDialog::reject();
}

CustomParagraphForm::CustomParagraphForm(CustomParagraphWindow& model, QWidget* owner)
    : QDialog(owner),
      model_(model),
      menu_(new QComboBox(this)),
      current_(new QLabel(this)),
      list_(new QListWidget(this)),
      description_(new QLineEdit(this)),
      text_(new QPlainTextEdit(this)) {
    setObjectName("WQpmq");
    setWindowTitle("Custom Paragraph Maintenance");
    PlaceDialog(*this, nullptr, 7935, model_.height);
    // The menu is filled before its signal is connected. The first item added becomes the current
    // one, and this must not reach the model as a choice of category.
    for (const CustomCategory& category : model_.categories) menu_->addItem(ToQtText(category.title));
    menu_->setGeometry(8, 8, 250, 22);
    (new QLabel("Items:", this))->setGeometry(8, 36, 100, 18);
    list_->setGeometry(8, 56, 110, 280);
    (new QLabel("Current Item:", this))->setGeometry(130, 36, 90, 18);
    current_->setGeometry(225, 36, 100, 18);
    (new QLabel("Description:", this))->setGeometry(130, 60, 90, 18);
    description_->setMaxLength(50);
    description_->setGeometry(225, 58, 280, 22);
    (new QLabel("Paragraph Text:", this))->setGeometry(130, 86, 120, 18);
    text_->setGeometry(130, 106, 375, 200);
    int x = 130;
    using Action = void (*)(CustomParagraphWindow&);
    // The third value marks the clipboard buttons, which must not take the focus. The labels also
    // serve as keys for `button()`, so they have to match the ones `showModel` asks for.
    const std::array<std::tuple<const char*, Action, bool>, 7> buttons = {
        {{"Cut", [](CustomParagraphWindow& m) { m.Cut(); }, true},
         {"Copy", [](CustomParagraphWindow& m) { m.Copy(); }, true},
         {"Paste", [](CustomParagraphWindow& m) { m.Paste(); }, true},
         {"&New", [](CustomParagraphWindow& m) { m.New(); }, false},
         {"&Delete", [](CustomParagraphWindow& m) { m.Delete(); }, false},
         {"&Save", [](CustomParagraphWindow& m) { m.Save(); }, false},
         {"E&xit", [](CustomParagraphWindow& m) { m.Exit(); }, false}}};
    for (const auto& [label, action, clipboard] : buttons) {
        auto* button = new QPushButton(label, this);
        button->setGeometry(x, 314, 50, 24);
        // The seven buttons start at 130 and the last at 454; with a width of 50 it ends at 504,
        // just inside the text box's right edge at 505.
        x += 54;
        // The clipboard buttons keep the box remembered; the others clear it when focused.
        if (clipboard)
            button->setFocusPolicy(Qt::NoFocus);
        else
            button->installEventFilter(this);
        // The function pointer is copied because the table is local to the constructor, while the
        // clicks come later.
        const Action run = action;
        connect(button, &QPushButton::clicked, this, [this, run] {
            run(model_);
            if (model_.closed) {
                // Closing through a button ends as `Accepted` whichever button it was; the model
                // holds what was done.
                done(QDialog::Accepted);
                return;
            }
            showModel();
        });
    }
    // Focus on the list clears the remembered box, just as focus on the ordinary buttons does.
    list_->installEventFilter(this);
    // The text box's viewport is watched too, since mouse events in a scrolling text widget go to
    // the viewport and not to the widget itself.
    for (QObject* box :
         {static_cast<QObject*>(description_), static_cast<QObject*>(text_), static_cast<QObject*>(text_->viewport())})
        box->installEventFilter(this);
    connect(menu_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // `showModel` sets the menu's index itself, and this test keeps that from coming back as a
        // new choice.
        if (showing_) return;
        model_.ChooseCategory(index);
        showModel();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_) return;
        model_.ChooseItem(row);
        showModel();
    });
    // Description and text go to the model together. `textChanged` also fires when `showModel`
    // fills the text box, hence the test.
    auto edited = [this] {
        if (showing_) return;
        model_.EditBoxes(FromQtText(description_->text()), engineText(text_->toPlainText()));
        showModel();
    };
    connect(description_, &QLineEdit::textEdited, this, edited);
    connect(text_, &QPlainTextEdit::textChanged, this, edited);
    showModel();
}

// Finds a button by its full label, including the "&" of its shortcut, and gives null if none
// matches. `showModel` relies on finding "&Save" and "&Delete", so a label changed in the
// constructor's table must be changed there too.
QPushButton* CustomParagraphForm::button(const QString& label) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == label) return button;
    return nullptr;
}

// Tells the model which box the clipboard buttons act on, with the start and length of its
// selection. Both are counted in the engine's text, so the part before the selection is converted
// and measured rather than its Qt position used.
void CustomParagraphForm::remember(QWidget* box) {
    if (box == description_) {
        // Without a selection `selectionStart()` is -1, so the caret's position is taken instead
        // and the length comes out as 0.
        const int start =
            description_->hasSelectedText() ? description_->selectionStart() : description_->cursorPosition();
        const QString text = description_->text();
        model_.Remember(CustomParagraphWindow::Box::Description, static_cast<int>(FromQtText(text.left(start)).size()),
                        static_cast<int>(FromQtText(description_->selectedText()).size()));
    } else if (box == text_) {
        const QTextCursor cursor = text_->textCursor();
        const QString text = text_->toPlainText();
        // Line breaks count as two here. In "ab", break, "cd" with the caret after the "c", the
        // editor's position is 4, while the engine's text before it has 5 characters.
        const std::string before = engineText(text.left(cursor.selectionStart()));
        const std::string selected =
            engineText(text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
        model_.Remember(CustomParagraphWindow::Box::Text, static_cast<int>(before.size()),
                        static_cast<int>(selected.size()));
    } else {
        // Focus on any other watched widget means that no box is remembered.
        model_.Remember(CustomParagraphWindow::Box::None, 0, 0);
    }
}

bool CustomParagraphForm::eventFilter(QObject* watched, QEvent* event) {
    // Events of the viewport are treated as those of the text box it belongs to, so `remember` has
    // to know just the two boxes.
    QWidget* box = watched == text_->viewport() ? text_ : qobject_cast<QWidget*>(watched);
    const bool editBox = box == description_ || box == text_;
    switch (event->type()) {
        case QEvent::FocusIn: remember(box); break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
            // Follows the caret and the selection after keys and mouse, on release because the
            // caret has moved by then. While nothing is remembered these events change nothing;
            // only a box gaining the focus starts it again.
            if (editBox && model_.remembered != CustomParagraphWindow::Box::None) remember(box);
            break;
        default: break;
    }
    // The events are only watched. They are passed on so that the boxes still handle them.
    return QDialog::eventFilter(watched, event);
}

void CustomParagraphForm::showModel() {
    // Guards the menu, list and text signals raised below; the handlers return at once while it is
    // set.
    showing_ = true;
    menu_->setCurrentIndex(model_.category);
    menu_->setToolTip(ToQtText(model_.menuCaption));
    list_->clear();
    for (const std::string& entry : model_.entries) list_->addItem(ToQtText(entry));
    list_->setCurrentRow(model_.selectedEntry);
    current_->setText(ToQtText(model_.current));
    // Both boxes are written only when they differ from the model. This runs after each edit, and
    // setting the text again would move the caret away from where the user is typing.
    if (description_->text() != ToQtText(model_.description)) description_->setText(ToQtText(model_.description));
    if (engineText(text_->toPlainText()) != model_.text) text_->setPlainText(editorText(model_.text));
    button("&Save")->setEnabled(model_.saveEnabled);
    // Delete needs a current item, so an empty `current` disables it.
    button("&Delete")->setEnabled(!model_.current.empty());
    showing_ = false;
}

// The close button and Escape ask the model first; if it stays open, so does the form.
void CustomParagraphForm::reject() {
    model_.closeBox();
    if (model_.closed) QDialog::reject();
}

PrecedentLibraryForm::PrecedentLibraryForm(PrecedentLibraryWindow& model, QWidget* owner)
    : QDialog(owner),
      model_(model),
      search_(new QLineEdit(this)),
      searchButton_(new QPushButton("Search", this)),
      matchCase_(new QCheckBox("Match case", this)),
      sections_(new QTreeWidget(this)),
      items_(new QTreeWidget(this)),
      reference_(new QLineEdit(this)),
      description_(new QLineEdit(this)),
      text_(new QPlainTextEdit(this)),
      help_(new QPlainTextEdit(this)),
      accept_(new QPushButton("&Accept", this)) {
    setObjectName("BrindlowbdBase");
    setWindowTitle(ToQtText(model_.caption));
    PlaceDialog(*this, owner, 10800, 7800);
    search_->setGeometry(8, 8, 240, 22);
    searchButton_->setGeometry(254, 7, 70, 24);
    matchCase_->setGeometry(332, 8, 100, 22);
    (new QLabel("Sections:", this))->setGeometry(8, 36, 100, 18);
    (new QLabel("Items:", this))->setGeometry(8, 196, 100, 18);
    sections_->setGeometry(8, 56, 300, 134);
    items_->setGeometry(8, 216, 300, 230);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QTreeWidget* list : {sections_, items_}) {
        list->setHeaderLabels({"HEADING"});
        // The tree widgets are used as flat lists, so the space for expanding branches is taken
        // away.
        list->setRootIsDecorated(false);
        list->header()->setStretchLastSection(true);
    }
    items_->setFont(fixed);
    reference_->setGeometry(320, 56, 100, 22);
    description_->setGeometry(426, 56, 280, 22);
    reference_->setFont(fixed);
    description_->setFont(fixed);
    reference_->setReadOnly(true);
    description_->setReadOnly(true);
    (new QLabel("Text:", this))->setGeometry(320, 84, 100, 18);
    text_->setGeometry(320, 104, 386, 190);
    (new QLabel("Help:", this))->setGeometry(320, 300, 100, 18);
    help_->setGeometry(320, 320, 386, 126);
    help_->setReadOnly(true);
    help_->setFocusPolicy(Qt::NoFocus);  // the help box passes the focus on
    auto* prompt =
        new QLabel("Select your required paragraph using the Sections and Items list, then click on \"Accept\"", this);
    prompt->setGeometry(8, 456, 540, 20);
    accept_->setGeometry(556, 454, 72, 24);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setGeometry(634, 454, 72, 24);
    // The help text is set once. `showModel` does not touch it, so a later change in the model
    // would not appear.
    help_->setPlainText(editorText(model_.helpText));
    connect(searchButton_, &QPushButton::clicked, this, [this] {
        // The search words and the case option are not followed while the user types; they are
        // copied over here and must be there before `Search()` runs.
        model_.searchText = FromQtText(search_->text());
        model_.matchCase = matchCase_->isChecked();
        model_.Search();
        showModel();
    });
    connect(sections_, &QTreeWidget::currentItemChanged, this, [this] {
        if (showing_) return;
        // The lists have top-level rows only, in the model's order, so the row's place is the
        // index into the entries. With no current row the index is -1.
        model_.ChooseSection(sections_->indexOfTopLevelItem(sections_->currentItem()));
        showModel();
    });
    connect(items_, &QTreeWidget::currentItemChanged, this, [this] {
        if (showing_) return;
        model_.ChooseItem(items_->indexOfTopLevelItem(items_->currentItem()));
        showModel();
    });
    // The model gets the new text, but the form is not shown again, so the lists are not rebuilt
    // at each key. The test skips the texts that `showModel` puts in.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) model_.EditText(engineText(text_->toPlainText()));
    });
    connect(accept_, &QPushButton::clicked, this, [this] {
        model_.Accept();
        // If the model does not close, the form stays as it is.
        if (model_.closed) done(QDialog::Accepted);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        // Cancel ends as `Rejected` here, and like Accept only when the model has closed.
        if (model_.closed) done(QDialog::Rejected);
    });
    showModel();
    // Comes last, when the lists are filled, so the keyboard starts in the sections.
    sections_->setFocus();
}

void PrecedentLibraryForm::showModel() {
    showing_ = true;
    // Rebuilds a list from the model. Clearing it and setting the current row both raise
    // `currentItemChanged`, so this may run only while `showing_` is set.
    const auto fill = [](QTreeWidget* list, const std::vector<PrecedentEntry>& entries, int selected) {
        list->clear();
        for (const PrecedentEntry& entry : entries) {
            auto* row = new QTreeWidgetItem(list, {ToQtText(entry.text)});
            row->setData(0, Qt::UserRole, ToQtText(entry.key));
        }
        // A negative index means no selection, and the list is then left without a current row.
        if (selected >= 0) list->setCurrentItem(list->topLevelItem(selected));
    };
    fill(sections_, model_.sectionEntries, model_.selectedSection);
    fill(items_, model_.itemEntries, model_.selectedItem);
    reference_->setText(ToQtText(model_.reference));
    description_->setText(ToQtText(model_.description));
    // The text box is left alone when it already holds the model's text, which keeps its caret and
    // undo history.
    if (engineText(text_->toPlainText()) != model_.text) text_->setPlainText(editorText(model_.text));
    accept_->setEnabled(model_.acceptEnabled);
    showing_ = false;
}

// Closing by Escape or the title bar goes through the model, which may keep the form open.
void PrecedentLibraryForm::reject() {
    model_.closeBox();
    if (model_.closed) QDialog::reject();
}

DocumentHistoryForm::DocumentHistoryForm(DocumentHistoryWindow& model, QWidget* owner)
    : QDialog(owner), model_(model), list_(new QTreeWidget(this)), print_(new QPushButton("&Print", this)) {
    setObjectName("DocHistory");
    setWindowTitle(ToQtText(model_.caption));
    list_->setObjectName("HList");
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headers;
    std::vector<std::size_t> shown;
    // Columns without a width are left out. `shown` keeps the model's index of each visible
    // column: widths of 0, 900, 0 and 1200 give `shown` = 1, 3, so the second visible column takes
    // its width and cells from model column 3.
    for (std::size_t k = 0; k < model_.columns.size(); ++k) {
        if (model_.columns[k].width <= 0) continue;
        headers << ToQtText(model_.columns[k].caption);
        shown.push_back(k);
    }
    list_->setColumnCount(static_cast<int>(shown.size()));
    list_->setHeaderLabels(headers);
    for (std::size_t c = 0; c < shown.size(); ++c)
        list_->setColumnWidth(static_cast<int>(c), px(model_.columns[shown[c]].width));
    for (const std::vector<std::string>& row : model_.rows) {
        QStringList texts;
        // A row may be shorter than the list of columns; its missing cells are left empty instead
        // of being read past the end.
        for (const std::size_t k : shown) texts << (k < row.size() ? ToQtText(row[k]) : QString());
        // The list given as parent takes the row over and deletes it.
        new QTreeWidgetItem(list_, texts);
    }
    // Four pixels are added to the model's width, and the list is never narrower than 300 pixels,
    // which leaves room for the buttons below.
    const int listWidth = std::max(px(model_.listWidth) + 4, 300);
    list_->setGeometry(8, 8, listWidth, 300);
    print_->setGeometry(8, 316, 80, 24);
    auto* close = new QPushButton("&Close", this);
    close->setGeometry(96, 316, 80, 24);
    // `PlaceDialog` takes twips, so the pixel layout is converted back. The narrowest list gives
    // (8 + 300) * 15 + 200 = 4820 twips. The height of 350 pixels leaves 10 below the buttons,
    // which end at 340.
    PlaceDialog(*this, owner, twips(8 + listWidth) + 200, twips(350));
    // Printing leaves the window open, and the list needs no refresh.
    connect(print_, &QPushButton::clicked, this, [this] { model_.Print(); });
    connect(close, &QPushButton::clicked, this, [this] {
        model_.Close();
        // Close ends the dialog without looking at `closed`, unlike `reject()`.
        done(QDialog::Accepted);
    });
}

void DocumentHistoryForm::reject() {
    model_.closeBox();
    if (model_.closed) QDialog::reject();
}

// The function stored here keeps a reference to the engine, which must live as long as the window
// can still be opened. Each call makes a new palette, which a given parent owns.
void RegisterEditToolsWindow(Engine& engine) {
    QtUi::registerToolWindow("DeTools",
                             [&engine](QWidget* parent) -> QWidget* { return new EditToolsWindow(engine, parent); });
}

// Ties each model's window name to the form that shows it. The name must be the one the model is
// shown by, and the model must be of the type in the cast, or `std::bad_cast` is thrown. `exec()`
// returns only when the form is closed, so the form can live on the stack; its result is dropped,
// as the caller reads the outcome from the model.
void RegisterEditingWindows() {
    RegisterEditNumberingWindow();
    QtUi::registerWindow("DocHistory", [](ModalWindow& window, QWidget* parent) {
        DocumentHistoryForm form(dynamic_cast<DocumentHistoryWindow&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("WQpmq", [](ModalWindow& window, QWidget* parent) {
        CustomParagraphForm form(dynamic_cast<CustomParagraphWindow&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("BrindlowbdBase", [](ModalWindow& window, QWidget* parent) {
        PrecedentLibraryForm form(dynamic_cast<PrecedentLibraryWindow&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("Pdbase", [](ModalWindow& window, QWidget* parent) {
        ParagraphFileForm form(dynamic_cast<ParagraphFileWindow&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("ParaEdit", [](ModalWindow& window, QWidget* parent) {
        ParagraphEditWindow form(dynamic_cast<ParagraphEditor&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("DocFont", [](ModalWindow& window, QWidget* parent) {
        DocumentFontWindow form(dynamic_cast<DocumentFontDialog&>(window), parent);
        form.exec();
    });
    QtUi::registerWindow("NewOneWhere", [](ModalWindow& window, QWidget* parent) {
        PlacementWindow form(dynamic_cast<PlacementDialog&>(window), parent);
        form.exec();
    });
}

}  // namespace torvaline
