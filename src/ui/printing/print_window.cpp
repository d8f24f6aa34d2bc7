// The print dialog's form over the print list model, and the printer set-up, classic options
// and preview forms, each registered with the Qt Ui.
#include "ui/printing/print_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/engine.h"
#include "printing/print_list.h"
#include "printing/run/classic_print.h"
#include "ui/platform/page_picture_canvas.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// Builds four modal forms over the engine's models and runs each until it is answered or closed.
// In the print, printer and set-up forms a local show copies the model into the widgets; handlers
// pass the user's acts to the model and, where other widgets may depend on them, run show again.
// The preview redraws its picture instead. Where refilling could set handlers off, a filling flag
// holds them back. A window closed without an answer ends in the model's closeBox.
// RegisterPrintWindows ties each form to its name and has to run before the first request.
void RunPrintForm(PrintDialog& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PrintV2");
    dialog.setWindowTitle("Print");
    auto* layout = new QVBoxLayout(&dialog);
    auto* rows = new QTreeWidget;
    rows->setObjectName("ListImg");
    rows->setColumnCount(3);
    rows->setHeaderLabels({" Description and reference:", " From/To:", " Selected:"});
    rows->setRootIsDecorated(false);
    rows->header()->setStretchLastSection(false);
    rows->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(rows);
    auto* note = new QLabel;
    auto* noItems = new QLabel(">>> No Items to Print <<<");
    noItems->setStyleSheet("color: red");
    layout->addWidget(noItems);
    layout->addWidget(note);

    auto* options = new QHBoxLayout;
    auto* rangeLabel = new QLabel;
    auto* from = new QLineEdit;
    auto* to = new QLineEdit;
    for (QLineEdit* box : {from, to}) {
        box->setMaxLength(3);
        // The validator holds an empty box to be unfinished, not wrong, and Qt sends
        // editingFinished only for finished input. So emptying the To box and leaving it changes
        // nothing in the list, while From, which listens to each edit, reads the empty text as 0.
        box->setValidator(new QIntValidator(0, 999, box));
    }
    auto* copies = new QLineEdit(ToQtText(model.CopiesText));
    copies->setMaxLength(2);
    copies->setValidator(new QIntValidator(0, 99, copies));
    auto* duplex = new QCheckBox("Duplex");
    options->addWidget(rangeLabel);
    options->addWidget(from);
    options->addWidget(new QLabel("to"));
    options->addWidget(to);
    options->addWidget(new QLabel("Copies:"));
    options->addWidget(copies);
    options->addWidget(duplex);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("&Print");
    auto* pdf = new QPushButton("Export to  PDF");
    auto* email = new QPushButton("Email");
    auto* sms = new QPushButton("SMS");
    auto* preview = new QPushButton("Preview");
    auto* exit = new QPushButton("&Exit");
    print->setObjectName("OKButton");
    pdf->setObjectName("PDFButton");
    email->setObjectName("EmailButton");
    sms->setObjectName("SMSButton");
    preview->setObjectName("Preview");
    exit->setObjectName("CancelButton");
    for (QPushButton* button : {print, pdf, email, sms, preview, exit}) buttons->addWidget(button);
    layout->addLayout(buttons);

    PrintList& list = model.list();
    // Set while show writes to the widgets. Disabling a box that has the focus takes the focus
    // away, which can send editingFinished; without the flag that handler would change the list in
    // the middle of a redraw.
    bool filling = false;
    // Rebuilds the whole form, since one act can alter rows, range, note and buttons together.
    // clear deletes the old row items, so a handler must not use an item pointer after calling
    // this.
    const auto show = [&] {
        filling = true;
        const PrintList::Columns columns = list.DrawPrintList();
        rows->clear();
        for (std::size_t n = 0; n < columns.descriptions.size(); ++n) {
            auto* item = new QTreeWidgetItem(
                {ToQtText(columns.descriptions[n]), ToQtText(columns.ranges[n]), ToQtText(columns.labels[n])});
            const std::string& status = list.row(static_cast<int>(n) + 1).Status;
            // Status 8 or 9 turns all three columns dark red: the first two here, the third in the
            // chain below, where a status other than 0 and 1 ends in dark red. A status of 5 would
            // redden the third column only; 0 greys it, and 1 keeps its colour but makes it bold.
            const bool blocked = status == "8" || status == "9";
            const QColor darkRed(128, 0, 0);
            if (blocked) {
                item->setForeground(0, darkRed);
                item->setForeground(1, darkRed);
            }
            if (status == "0")
                item->setForeground(2, QColor(128, 128, 128));
            else if (status != "1")
                item->setForeground(2, darkRed);
            QFont font = item->font(2);
            font.setBold(status == "1");
            item->setFont(2, font);
            rows->addTopLevelItem(item);
        }
        // The list counts rows from 1 and the tree from 0, so row 3 selects item 2. A current row
        // outside the rows drawn, such as 0, selects nothing.
        if (list.CurrentPrintRow >= 1 && list.CurrentPrintRow <= rows->topLevelItemCount())
            rows->setCurrentItem(rows->topLevelItem(list.CurrentPrintRow - 1));
        note->setText(ToQtText(list.PrintNote));
        noItems->setVisible(list.NoItemsShown);
        rangeLabel->setText(ToQtText(list.RangeLabel));
        from->setText(ToQtText(list.FromText));
        to->setText(ToQtText(list.ToText));
        from->setEnabled(list.RangeEnabled);
        to->setEnabled(list.RangeEnabled);
        print->setEnabled(list.OkEnabled);
        pdf->setEnabled(list.PdfEnabled);
        email->setEnabled(list.EmailEnabled);
        sms->setEnabled(list.SmsEnabled);
        pdf->setVisible(model.PdfShown);
        email->setVisible(model.EmailShown);
        sms->setVisible(model.SmsShown);
        preview->setVisible(model.PreviewShown);
        filling = false;
    };
    show();

    QObject::connect(rows, &QTreeWidget::itemClicked, &dialog, [&](QTreeWidgetItem* item) {
        model.ClickRow(rows->indexOfTopLevelItem(item) + 1);
        show();
    });
    // Each keystroke is checked and stored at once, and show then writes the box again from the
    // list. With a maximum of 12, typing 1 is taken; a 5 after it makes 15, which beeps and sets
    // the From page to 1. setText does not send textEdited, so the refill does not come back here.
    QObject::connect(from, &QLineEdit::textEdited, &dialog, [&](const QString& text) {
        if (filling) return;
        const int value = text.toInt();
        if (value < 1 || value > list.RangeMaximum) {
            QApplication::beep();
            list.SetRowFromPage("1");
        } else {
            list.SetRowFromPage(FromQtText(text.trimmed()));
        }
        list.ShowPageRange(true);
        show();
    });
    // To is checked when the box is left or Enter is pressed, because a half-typed number can be
    // below From: with From 10, the 1 of 12 would be refused. A value over the maximum or below
    // From becomes the maximum, so From 4, maximum 12 and a typed 3 give 12.
    QObject::connect(to, &QLineEdit::editingFinished, &dialog, [&] {
        if (filling) return;
        const int value = to->text().toInt();
        if (value > list.RangeMaximum || value < from->text().toInt()) {
            QApplication::beep();
            list.SetRowToPage(std::to_string(list.RangeMaximum));
        } else {
            list.SetRowToPage(FromQtText(to->text().trimmed()));
        }
        list.ShowPageRange(true);
        show();
    });
    // The six buttons all come through here. Copies and Duplex are written to the model first,
    // because the action takes no arguments and neither is passed on while it is edited; an empty
    // copies box counts as 1. An action that closes the model ends the dialog, and after one that
    // does not, the form is refilled and stays open.
    const auto act = [&](void (PrintDialog::*action)()) {
        model.CopiesText = copies->text().isEmpty() ? "1" : FromQtText(copies->text());
        model.DuplexTicked = duplex->isChecked();
        (model.*action)();
        if (model.closed)
            dialog.accept();
        else
            show();
    };
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Print); });
    QObject::connect(pdf, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Pdf); });
    QObject::connect(email, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Email); });
    QObject::connect(sms, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Sms); });
    QObject::connect(preview, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Preview); });
    QObject::connect(exit, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Exit); });
    // Only act accepts the dialog, and by then the model is closed. Any other ending is Esc or the
    // title bar, which the model learns of through closeBox.
    if (dialog.exec() != QDialog::Accepted && !model.closed) model.closeBox();
}

namespace {

// The printer set-up sees keys first: Ctrl and a letter goes to the model's developer switches.
class PrinterSelectDialog final : public QDialog {
public:
    PrinterSelectDialog(PrinterSelect& model, QWidget* parent) : QDialog(parent), model_(model) {}

protected:
    // Qt's letter key codes follow each other as the characters A to Z do, so the distance from
    // Key_A gives the capital: Ctrl+D is 3 steps on and passes 'D', with Shift or without. If
    // ControlKey returns true the key ends here; otherwise the base class gets it, which keeps
    // Enter and Esc working.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z &&
            model_.ControlKey(static_cast<char>('A' + (key - Qt::Key_A))))
            return;
        QDialog::keyPressEvent(event);
    }

private:
    PrinterSelect& model_;
};

}  // namespace

void RunPrinterSelectForm(PrinterSelect& model, QWidget* parent) {
    PrinterSelectDialog dialog(model, parent);
    dialog.setObjectName("PrinterSelect");
    dialog.setWindowTitle("Printer Setup");
    auto* layout = new QVBoxLayout(&dialog);
    auto* names = new QListWidget;
    names->setObjectName("PrinterName");
    for (const std::string& name : model.PrinterName) names->addItem(ToQtText(name));
    // Selected counts from 0, as the list does. It is set before currentRowChanged is connected,
    // so opening the form does not call Choose.
    names->setCurrentRow(model.Selected);
    layout->addWidget(names);
    QLabel* details[3];
    const char* captions[3] = {"Port:", "Paper:", "Orientation:"};
    const char* objectNames[3] = {"PrinterPort", "PrinterPaper", "PrinterOrient"};
    for (int k = 0; k < 3; ++k) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(captions[k]));
        details[k] = new QLabel;
        details[k]->setObjectName(objectNames[k]);
        row->addWidget(details[k], 1);
        layout->addLayout(row);
    }
    const auto show = [&] {
        details[0]->setText(ToQtText(model.PrinterPort));
        details[1]->setText(ToQtText(model.PrinterPaper));
        details[2]->setText(ToQtText(model.PrinterOrient));
    };
    show();
    QObject::connect(names, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        model.Choose(row);
        show();
    });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Cancel and a closed window both end exec with Rejected, so its result can't tell them apart.
    // With this flag closeBox is called only when neither button has answered.
    bool answered = false;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        model.Ok();
        answered = true;
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        model.Cancel();
        answered = true;
        dialog.reject();
    });
    dialog.exec();
    if (!answered) model.closeBox();
}

namespace {

// Enter and Esc typed in a page box do nothing (they would end the dialog).
class SwallowEnterAndEscape final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the key before the box sees it, so Enter neither sends editingFinished
    // nor presses a dialog button, and Esc does not reject the dialog. The page boxes are thus
    // checked when the focus leaves them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QLineEdit* numberBox(int value, QWidget* owner) {
    auto* box = new QLineEdit(QString::number(value), owner);
    box->setMaxLength(4);
    box->setValidator(new QIntValidator(0, 9999, box));
    return box;
}

}  // namespace

// The widgets work on model.options directly, so values change while the form is still open,
// before Ok or Cancel is called. Four of the ticks go through a Tick method and a full refill, as
// they may change what else is shown or enabled; the number boxes go through a Leave method that
// checks them.
void RunPrintSetupForm(PrintSetup& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PrintSetup");
    dialog.setWindowTitle("Print");
    auto* layout = new QVBoxLayout(&dialog);
    auto* printer = new QLabel(ToQtText(model.PrinterLine));
    layout->addWidget(printer);
    ClassicPrintOptions& o = model.options;
    auto* cover = new QCheckBox("Include Cover Sheet");
    auto* document = new QCheckBox("Include Document");
    auto* draft = new QCheckBox(ToQtText(model.DraftCaption));
    auto* checking = new QCheckBox("Print for Checking");
    auto* memo = new QCheckBox("Include Memo for Signing");
    auto* questionnaire = new QCheckBox("Include Questionnaire");
    for (QCheckBox* box : {cover, document, draft, checking, memo}) layout->addWidget(box);
    auto* pages = new QHBoxLayout;
    auto* firstPage = numberBox(o.FirstPage, &dialog);
    auto* lastPage = numberBox(o.LastPage, &dialog);
    auto* swallow = new SwallowEnterAndEscape(&dialog);
    firstPage->installEventFilter(swallow);
    lastPage->installEventFilter(swallow);
    pages->addWidget(new QLabel("Pages:"));
    pages->addWidget(firstPage);
    pages->addWidget(new QLabel("to"));
    pages->addWidget(lastPage);
    layout->addLayout(pages);
    auto* noDocument = new QLabel("No Document Print!");
    auto* outstanding = new QLabel(ToQtText(model.OutstandingLine));
    for (QLabel* label : {noDocument, outstanding}) {
        label->setStyleSheet("color: red");
        layout->addWidget(label);
    }
    layout->addWidget(questionnaire);
    auto* questions = new QHBoxLayout;
    auto* firstQuestion = numberBox(o.FirstQuestion, &dialog);
    auto* lastQuestion = numberBox(o.LastQuestion, &dialog);
    questions->addWidget(new QLabel("Questions:"));
    questions->addWidget(firstQuestion);
    questions->addWidget(new QLabel("to"));
    questions->addWidget(lastQuestion);
    layout->addLayout(questions);
    auto* copiesRow = new QHBoxLayout;
    auto* copies = numberBox(o.Copies, &dialog);
    copiesRow->addWidget(new QLabel("Copies:"));
    copiesRow->addWidget(copies);
    layout->addLayout(copiesRow);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // setChecked sends toggled when it changes a tick, just as a click does. Without this flag a
    // refill would call the Tick methods, and show again from inside show.
    bool filling = false;
    const auto show = [&] {
        filling = true;
        const std::pair<QCheckBox*, bool> ticks[] = {{cover, o.CoverSheet},    {document, o.IncludeDocument},
                                                     {draft, o.PrintAsDraft},  {checking, o.PrintForChecking},
                                                     {memo, o.MemoForSigning}, {questionnaire, o.IncludeQuestionnaire}};
        for (const auto& [box, ticked] : ticks) box->setChecked(ticked);
        cover->setVisible(model.CoverShown);
        cover->setEnabled(model.CoverEnabled);
        document->setVisible(!model.NoDocumentShown);
        document->setEnabled(model.DocumentEnabled);
        draft->setVisible(model.DraftShown);
        draft->setEnabled(model.DraftEnabled);
        checking->setVisible(model.CheckingShown);
        checking->setEnabled(model.CheckingEnabled);
        memo->setVisible(model.MemoShown);
        memo->setEnabled(model.MemoEnabled);
        questionnaire->setEnabled(model.QuestionnaireEnabled);
        for (QLineEdit* box : {firstPage, lastPage}) {
            box->setEnabled(model.PagesEnabled);
            box->setVisible(!model.NoDocumentShown);
        }
        firstQuestion->setEnabled(model.QuestionsEnabled);
        lastQuestion->setEnabled(model.QuestionsEnabled);
        noDocument->setVisible(model.NoDocumentShown);
        outstanding->setVisible(model.NoDocumentShown);
        firstPage->setText(QString::number(o.FirstPage));
        lastPage->setText(QString::number(o.LastPage));
        firstQuestion->setText(QString::number(o.FirstQuestion));
        lastQuestion->setText(QString::number(o.LastQuestion));
        copies->setText(QString::number(o.Copies));
        filling = false;
    };
    show();
    const auto tick = [&](QCheckBox* box, void (PrintSetup::*action)(bool)) {
        QObject::connect(box, &QCheckBox::toggled, &dialog, [&, action](bool ticked) {
            if (filling) return;
            (model.*action)(ticked);
            show();
        });
    };
    tick(document, &PrintSetup::TickDocument);
    tick(draft, &PrintSetup::TickDraft);
    tick(checking, &PrintSetup::TickChecking);
    tick(questionnaire, &PrintSetup::TickQuestionnaire);
    // Cover and memo write their option with no redraw. They need no filling check: when show sets
    // the tick, the handler writes back the value the option already has.
    QObject::connect(cover, &QCheckBox::toggled, &dialog, [&](bool ticked) { o.CoverSheet = ticked; });
    QObject::connect(memo, &QCheckBox::toggled, &dialog, [&](bool ticked) { o.MemoForSigning = ticked; });
    // Leaving a box corrects a value out of range, with a beep, and keeps the focus there.
    const auto leave = [&](QLineEdit* box, int& value, bool (PrintSetup::*check)()) {
        // box and check are parameters of leave, gone before the signal comes, so they are copied.
        // value is a reference parameter; capturing it by reference binds the option itself, such
        // as o.Copies, which lives on in the model.
        QObject::connect(box, &QLineEdit::editingFinished, &dialog, [&, box, check] {
            if (filling) return;
            // The number goes into the option first, because the check takes no argument and can
            // find it only in the model. When the check returns true, show replaces the typed text
            // with the option's value; on false the box stays as typed. The focus comes last,
            // after show has enabled or disabled the boxes.
            value = box->text().toInt();
            if ((model.*check)()) {
                QApplication::beep();
                show();
                box->setFocus();
            }
        });
    };
    leave(copies, o.Copies, &PrintSetup::LeaveCopies);
    leave(firstPage, o.FirstPage, &PrintSetup::LeavePages);
    leave(lastPage, o.LastPage, &PrintSetup::LeavePages);
    leave(firstQuestion, o.FirstQuestion, &PrintSetup::LeaveQuestions);
    leave(lastQuestion, o.LastQuestion, &PrintSetup::LeaveQuestions);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        model.Ok();
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        model.Cancel();
        dialog.reject();
    });
    if (dialog.exec() != QDialog::Accepted && !model.closed) model.closeBox();
}

namespace {

// The preview's picture box: the page drawn for the window's size, zoom and page.
class PreviewArea final : public QScrollArea {
public:
    PreviewArea(PrintPreview& model, QWidget* parent) : QScrollArea(parent), model_(model) {
        setObjectName("PreviewArea");
        picture_ = new QLabel;
        picture_->setObjectName("PreviewPicture");
        setWidget(picture_);
        setAlignment(Qt::AlignCenter);
        verticalScrollBar()->setSingleStep(1);
        horizontalScrollBar()->setSingleStep(1);
    }

    // The order matters: the area's size goes to the model in twips, PlacePreviewPicture runs, and
    // only then is the picture's size read and the page drawn. An area 800 pixels wide is passed
    // as 12000; a picture width of 9010 gives 600 pixels, the fraction cut off, and a width of 0
    // still gives 1. Zoom and page must be in the model before the call.
    void redraw() {
        model_.WindowWidth = width() * TwipsPerScreenPixel;
        model_.WindowHeight = height() * TwipsPerScreenPixel;
        model_.PlacePreviewPicture();
        const int across = std::max(1, static_cast<int>(model_.PictureWidth / TwipsPerScreenPixel));
        const int down = std::max(1, static_cast<int>(model_.PictureHeight / TwipsPerScreenPixel));
        PagePictureCanvas picture(model_.engine().fonts(), "Preview", across, down);
        picture.SetBackColor(0xFFFFFF);
        picture.Cls();
        model_.DrawPreviewImage(picture);
        picture_->setPixmap(QPixmap::fromImage(picture.image()));
        // By default a scroll area leaves its widget's size alone, so the label is fitted to the
        // new picture here; the scroll bars follow from this size.
        picture_->resize(across, down);
    }

protected:
    // The first drawing comes from here, when the dialog is laid out; nothing else draws on
    // opening. Qt also sends this when a scroll bar narrows the viewport. redraw measures the
    // whole area, bars included, so that call starts from the same size and the two do not chase
    // each other.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        redraw();
    }

private:
    static constexpr double TwipsPerScreenPixel = 15;
    PrintPreview& model_;
    QLabel* picture_ = nullptr;
};

}  // namespace

// The zoom and page boxes pass positions in the model's lists, not the values shown: with Pages 2,
// 3 and 5, choosing 3 sets PageIndex to 1. The signals are connected after the area is made,
// because both handlers redraw it. A box with nothing chosen reports -1, which is stored as 0.
void RunPrintPreviewForm(PrintPreview& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle("Print Preview");
    auto* layout = new QVBoxLayout(&dialog);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(ToQtText(model.Title));
    title->setObjectName("PreviewTitle");
    auto* zoom = new QComboBox;
    zoom->setObjectName("PreviewZoom");
    for (const std::string& entry : model.Zooms) zoom->addItem(ToQtText(entry));
    zoom->setCurrentIndex(model.ZoomIndex);
    auto* page = new QComboBox;
    page->setObjectName("PreviewPage");
    for (int number : model.Pages) page->addItem(QString::number(number));
    page->setCurrentIndex(model.PageIndex);
    top->addWidget(title, 1);
    top->addWidget(new QLabel("Zoom:"));
    top->addWidget(zoom);
    top->addWidget(new QLabel("Page:"));
    top->addWidget(page);
    layout->addLayout(top);
    auto* area = new PreviewArea(model, &dialog);
    layout->addWidget(area, 1);
    QObject::connect(zoom, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        model.ZoomIndex = std::max(0, index);
        area->redraw();
    });
    QObject::connect(page, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        model.PageIndex = std::max(0, index);
        area->redraw();
    });
    dialog.resize(800, 1000);
    dialog.exec();
    if (!model.closed) model.closeBox();
}

// The casts are unchecked: only the name says which model arrives, so a window asked for as
// "PrintSetup" has to be a PrintSetup object.
void RegisterPrintWindows() {
    QtUi::registerWindow("PrinterSelect", [](ModalWindow& window, QWidget* parent) {
        RunPrinterSelectForm(static_cast<PrinterSelect&>(window), parent);
    });
    QtUi::registerWindow("PrintV2", [](ModalWindow& window, QWidget* parent) {
        RunPrintForm(static_cast<PrintDialog&>(window), parent);
    });
    QtUi::registerWindow("PrintSetup", [](ModalWindow& window, QWidget* parent) {
        RunPrintSetupForm(static_cast<PrintSetup&>(window), parent);
    });
    QtUi::registerWindow("PrintPreview", [](ModalWindow& window, QWidget* parent) {
        RunPrintPreviewForm(static_cast<PrintPreview&>(window), parent);
    });
}

}  // namespace torvaline
