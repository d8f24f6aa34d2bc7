/*
 * Runs two modal forms, the print list and the printer set-up, over models that hold the state and
 * take the decisions. A form builds its widgets, then its handlers pass the user's input to the
 * model and a local show() copies the model's answer back to the widgets. Both functions block in
 * exec() until the dialog ends, and tell the model through closeBox() when the user left without
 * giving an answer. RegisterPrintWindows() ties the two functions to the window names under which
 * QtUi opens them.
 */
#include "ui/print_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "printing/print_list.h"
#include "printing/run/classic_print.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

// The handlers capture this function's locals by reference, so they rely on exec() holding the
// frame until the dialog ends. Moving to a non-blocking open() or show() would leave them with
// dangling references.
void RunPrintForm(PrintDialog& model, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Print");
    auto* layout = new QVBoxLayout(&dialog);
    // Widgets made without a parent become children of the dialog once their layout belongs to it,
    // and are deleted with it.
    auto* rows = new QTreeWidget;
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
        // The validator admits 0 to 999 because a number passes through partial states while
        // typed; the real limit, RangeMaximum, is tested in the handlers below.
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
    auto* exit = new QPushButton("&Exit");
    for (QPushButton* button : {print, pdf, email, sms, exit}) buttons->addWidget(button);
    layout->addLayout(buttons);

    PrintList& list = model.list();
    // True while show() writes to the widgets. Disabling a box that has the focus moves the focus
    // on and can emit editingFinished, which must not be taken as the user's edit.
    bool filling = false;
    // Redraws the whole form from the model. It runs after each handled input, because one change
    // can alter row states, texts and buttons together.
    const auto show = [&] {
        filling = true;
        // The number of descriptions sets the number of rows; ranges and labels are read at the
        // same index, so they need at least as many entries.
        const PrintList::Columns columns = list.DrawPrintList();
        rows->clear();
        for (std::size_t n = 0; n < columns.descriptions.size(); ++n) {
            auto* item = new QTreeWidgetItem({ToQtText(columns.descriptions[n]), ToQtText(columns.ranges[n]),
                                              ToQtText(columns.labels[n])});
            // The list counts its rows from 1 while the columns count from 0: n = 0 reads row 1.
            const std::string& status = list.row(static_cast<int>(n) + 1).Status;
            const bool blocked = status == "8" || status == "9";
            const QColor darkRed(128, 0, 0);
            if (blocked) {
                item->setForeground(0, darkRed);
                item->setForeground(1, darkRed);
            }
            // The label's colour follows the status: "0" grey, "1" the default colour in bold, the
            // rest dark red. With "8" or "9" the other two columns are dark red as well, so the
            // whole row stands out.
            if (status == "0") item->setForeground(2, QColor(128, 128, 128));
            else if (status != "1") item->setForeground(2, darkRed);
            QFont font = item->font(2);
            font.setBold(status == "1");
            item->setFont(2, font);
            rows->addTopLevelItem(item);
        }
        // CurrentPrintRow also counts from 1: 3 selects the item at index 2. A value outside the
        // tree, such as 0, leaves no row selected.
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
        // Whether these three buttons appear comes from the dialog model, while whether they can
        // be pressed comes from the list, so the two are set apart.
        pdf->setVisible(model.PdfShown);
        email->setVisible(model.EmailShown);
        sms->setVisible(model.SmsShown);
        filling = false;
    };
    show();

    // The position is read before show(), which clears the tree and deletes the clicked item. The
    // first item is passed as row 1.
    QObject::connect(rows, &QTreeWidget::itemClicked, &dialog, [&](QTreeWidgetItem* item) {
        model.ClickRow(rows->indexOfTopLevelItem(item) + 1);
        show();
    });
    // textEdited follows the user's typing and not setText(), so the refill in show() does not
    // call this again. Each keystroke is tested: with RangeMaximum 12, "1" and then "12" pass,
    // while "13" beeps and puts the start back to page 1. An emptied box reads as 0 and is refused
    // the same way.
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
    // The end page is tested when editing finishes, not at each key: with a start of 5, the "1"
    // typed on the way to "12" would be refused. A value below the start or above the maximum
    // becomes the maximum, so with 5 and 12 both 3 and 20 give 12. An empty box does not satisfy
    // the validator, so Qt holds this signal back.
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
    // Copies and duplex have no handlers of their own; they are handed over here, before the
    // action runs, so that it sees the current input. An empty copies box counts as "1". The
    // action decides whether the form ends: it sets closed, or the form is redrawn and stays open.
    const auto act = [&](void (PrintDialog::*action)()) {
        model.CopiesText = copies->text().isEmpty() ? "1" : FromQtText(copies->text());
        model.DuplexTicked = duplex->isChecked();
        (model.*action)();
        if (model.closed) dialog.accept();
        else show();
    };
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Print); });
    QObject::connect(pdf, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Pdf); });
    QObject::connect(email, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Email); });
    QObject::connect(sms, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Sms); });
    QObject::connect(exit, &QPushButton::clicked, &dialog, [&] { act(&PrintDialog::Exit); });
    // Escape or the title bar ends exec() without Accepted. The model is then told, unless it is
    // closed already.
    if (dialog.exec() != QDialog::Accepted && !model.closed) model.closeBox();
}

namespace {

// The printer set-up sees keys first: Ctrl and a letter goes to the model's developer switches.
class PrinterSelectDialog final : public QDialog {
public:
    // The model is borrowed and must outlive the dialog.
    PrinterSelectDialog(PrinterSelect& model, QWidget* parent) : QDialog(parent), model_(model) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        // Qt's letter keys are consecutive and carry the same code with or without Shift, so
        // Ctrl+D gives 'A' + 3 = 'D'. A letter the model does not take goes on to QDialog, which
        // also handles Enter and Escape.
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
    // Done before currentRowChanged is connected, so that showing the model's present choice does
    // not call Choose().
    names->setCurrentRow(model.Selected);
    layout->addWidget(names);
    QLabel* details[3];
    const char* captions[3] = {"Port:", "Paper:", "Orientation:"};
    const char* objectNames[3] = {"PrinterPort", "PrinterPaper", "PrinterOrient"};
    // The index k ties captions, object names and labels together, and show() relies on the same
    // order: 0 port, 1 paper, 2 orientation.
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
    // Fires for the arrow keys as well as the mouse. Rows count from 0 here, unlike those of the
    // print list. Choose() comes first, since show() reads the details from the model.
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
    // Cancel and Escape both end exec() with Rejected, so the result cannot tell them apart. This
    // flag can: closeBox() runs just when neither button was pressed.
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

// The static casts check nothing, so a model opened under one of these names must be of the type
// its handler casts to.
void RegisterPrintWindows() {
    QtUi::registerWindow("PrinterSelect", [](ModalWindow& window, QWidget* parent) {
        RunPrinterSelectForm(static_cast<PrinterSelect&>(window), parent);
    });
    QtUi::registerWindow("PrintV2", [](ModalWindow& window, QWidget* parent) {
        RunPrintForm(static_cast<PrintDialog&>(window), parent);
    });
}

}  // namespace torvaline
