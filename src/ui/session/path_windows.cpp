// The folder picker and product path forms: fields shown from the models, edits converted and
// forwarded, run by window name.
#include "ui/session/path_windows.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/text/codepage.h"
#include "session/dialogs/path_dialogs.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Runs two modal dialogs over window models whose strings are code page 1252 bytes, so model text
// is converted on its way to Qt and back. Each Run function fills its widgets from the model,
// connects signals that call the model and then blocks in exec(); the lambdas capture locals by
// reference, which holds because the dialog dies with the same stack frame. The registration at
// the end ties each function to a window name, and its unchecked casts rely on that name being
// opened with the matching model type.
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string fromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace

void RunDrivePathForm(DrivePathWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(window.caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(toQt(window.label)));
    auto* drives = new QComboBox;
    for (char letter : window.drives) drives->addItem(QString(QChar(letter)) + ":", QVariant(letter));
    // The drive letter is kept as item data, so the lookup does not depend on the shown "C:" text.
    // A drive that is not in the list gives index -1, which leaves the box without a selection.
    drives->setCurrentIndex(drives->findData(QVariant(window.drive)));
    layout->addWidget(drives);
    auto* model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model->setRootPath("/");
    auto* tree = new QTreeView;
    tree->setModel(model);
    // Starts at 1 to keep the name column and hide the remaining details of the file system model.
    for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
    // Set before currentChanged is connected below, so showing the starting folder does not call
    // changeFolder().
    tree->setCurrentIndex(model->index(toQt(window.folder)));
    layout->addWidget(tree);
    auto* found = new QLabel;
    found->setVisible(window.documentsCountVisible);
    const auto showCount = [&] { found->setText("Documents found: " + QString::number(window.documentsFound)); };
    showCount();
    layout->addWidget(found);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* setDefault = buttons->addButton("&Set As Default", QDialogButtonBox::ActionRole);
    setDefault->setVisible(window.setAsDefaultVisible);
    layout->addWidget(buttons);

    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [&](const QModelIndex& index) {
                         window.changeFolder(fromQt(model->filePath(index)));
                         showCount();
                     });
    QObject::connect(drives, &QComboBox::activated, &dialog, [&](int index) {
        window.changeDrive(drives->itemData(index).toChar().toLatin1());
        // The model may settle on another drive than the one picked, so the box is set from
        // window.drive again. This cannot loop, as activated is emitted for the user's choices and
        // not for setCurrentIndex().
        drives->setCurrentIndex(drives->findData(QVariant(window.drive)));
        // Moving the tree's current index fires currentChanged, and that handler passes the folder
        // to the model and refreshes the count.
        tree->setCurrentIndex(model->index(toQt(window.folder)));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        window.ok();
        dialog.accept();
    });
    QObject::connect(setDefault, &QPushButton::clicked, &dialog, [&] {
        window.setAsDefault();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel, Escape and the title bar's close box all leave exec() without Accepted. The model is
    // then told through closeBox(), unless it has already marked itself closed.
    if (dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

// The rows given a type method send each edit to the model as it is typed. The company INI path,
// the sub path and the two product paths stay in their widgets until OK copies them over.
void RunProductPathForm(ProductPathWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Set Product Path");
    auto* form = new QFormLayout(&dialog);
    auto* companyIni = new QLineEdit(toQt(window.companyIniPath));
    form->addRow("Company INI Path", companyIni);

    struct Row {
        const char* label;
        const char* kind;
        QLineEdit* edit;
    };
    std::vector<Row> rows;
    const auto addRow = [&](const char* label, const char* kind, const std::string& value, bool visible,
                            void (ProductPathWindow::*type)(const std::string&)) {
        auto* edit = new QLineEdit(toQt(value));
        auto* browse = new QPushButton("Browse...");
        auto* line = new QWidget;
        auto* box = new QHBoxLayout(line);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(edit);
        box->addWidget(browse);
        form->addRow(label, line);
        // Hides the row's label together with its field; hiding the line widget alone would leave
        // the label behind.
        form->setRowVisible(line, visible);
        // The product rows pass null here and get no live link. textEdited reports the user's
        // typing but not setText(), so a path put in by Browse is not sent to the model a second
        // time.
        if (type)
            QObject::connect(edit, &QLineEdit::textEdited, &dialog,
                             [&window, type](const QString& text) { (window.*type)(fromQt(text)); });
        // The edit and kind pointers are captured by value because addRow's parameters are gone
        // when the button is clicked; kind points to a string literal, which lives as long as the
        // program.
        QObject::connect(browse, &QPushButton::clicked, &dialog, [&window, edit, kind] {
            window.browse(kind);
            // The same kind that was given to browse() selects the path to show again: "source"
            // reads documentPath(), for instance, and a kind that matches none of the five tests
            // reads charityPath().
            const std::string shown = std::string(kind) == "prodsource"     ? window.productDocumentPath
                                      : std::string(kind) == "proddatabase" ? window.productDatabasePath
                                      : std::string(kind) == "source"       ? window.documentPath()
                                      : std::string(kind) == "database"     ? window.databasePath()
                                      : std::string(kind) == "datapath"     ? window.knowledgeBasePath()
                                                                            : window.charityPath();
            edit->setText(toQt(shown));
        });
        rows.push_back({label, kind, edit});
        return edit;
    };
    addRow("Knowledge Base Data Path", "datapath", window.knowledgeBasePath(), true,
           &ProductPathWindow::typeKnowledgeBasePath);
    addRow("Document Path", "source", window.documentPath(), true, &ProductPathWindow::typeDocumentPath);
    addRow("Database Path", "database", window.databasePath(), window.databaseRowVisible,
           &ProductPathWindow::typeDatabasePath);
    addRow("Charity Database Path", "charity", window.charityPath(), window.charityRowVisible,
           &ProductPathWindow::typeCharityPath);
    auto* subPath = new QComboBox;
    for (const char* entry : {"None", "YYYYMM", "MMYYYY", "YYYYMMM", "MMMMYYYY"}) subPath->addItem(entry);
    // The box is not editable, so a sub path outside the five entries changes nothing and "None",
    // the first entry, stays selected.
    subPath->setCurrentText(toQt(window.subPath));
    form->addRow("Sub Path:  ", subPath);
    form->setRowVisible(subPath, window.subPathVisible);
    form->addRow(new QLabel(toQt(window.productNote)));
    QLineEdit* productDocuments = addRow("Document Path", "prodsource", window.productDocumentPath, true, nullptr);
    QLineEdit* productDatabase = addRow("Database Path", "proddatabase", window.productDatabasePath, true, nullptr);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);

    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // The widgets are copied before ok() runs, since ok() sees the model and not the fields.
        // When it returns false the dialog stays open with what the user entered.
        window.companyIniPath = fromQt(companyIni->text());
        window.subPath = fromQt(subPath->currentText());
        window.productDocumentPath = fromQt(productDocuments->text());
        window.productDatabasePath = fromQt(productDatabase->text());
        if (window.ok()) dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    for (char letter : {'A', 'B', 'D', 'F', 'S', 'T'}) {
        // The letter's distance from 'A' is added to Qt::Key_A: for 'D' that is 3, which gives
        // Ctrl+D. The lambda takes the letter by value, because the loop variable changes with
        // each turn.
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'))), &dialog);
        QObject::connect(shortcut, &QShortcut::activated, &dialog, [&window, letter] { window.ctrlKey(letter); });
    }
    if (dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

void RegisterPathWindows() {
    QtUi::registerWindow("drivepath", [](ModalWindow& window, QWidget* parent) {
        RunDrivePathForm(static_cast<DrivePathWindow&>(window), parent);
    });
    QtUi::registerWindow("ProductPath", [](ModalWindow& window, QWidget* parent) {
        RunProductPathForm(static_cast<ProductPathWindow&>(window), parent);
    });
}

}  // namespace torvaline
