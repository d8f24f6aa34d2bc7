// The document chooser, logon and password forms, with the line box that hands each typed
// character to its model's masked box; run by window name.
#include "ui/session/session_windows.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>

#include "foundation/text/codepage.h"
#include "session/dialogs/document_chooser.h"
#include "session/users/logon.h"
#include "session/users/password_windows.h"
#include "ui/qt_dialog_placement.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Runs four modal forms over models that hold code page 1252 text and decide for themselves when
// they are closed. The logon and change password forms pass typing character by character through
// ModelLineEdit, while the single password form hands over its whole text after each edit. After
// an action, the form copies the model's flags back to the widgets and accepts the dialog once the
// model is closed. Lambdas refer to the model and to locals of the Run function, which stay alive
// because that function waits in exec().
QString toQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string fromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// A line box over a model's MaskedBox: typed characters and Backspace go to the model one
// by one; the box then shows the model's text and caret. Other keys move as usual.
class ModelLineEdit final : public QLineEdit {
public:
    // The box is kept by reference and must outlive the widget. The constructor shows the model
    // but does not call after, which the forms below rely on: their showState is still empty at
    // that point.
    ModelLineEdit(const MaskedBox& box, std::function<void(char)> key, std::function<void()> after, bool masked)
        : box_(box), key_(std::move(key)), after_(std::move(after)) {
        if (masked) setEchoMode(QLineEdit::Password);
        showModel();
    }
    void showModel() {
        setText(toQt(box_.text));
        // Set after setText(), which moves the cursor to the end of the text.
        setCursorPosition(box_.caret);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const std::string typed = fromQt(event->text());
        // Backspace is sent to the model as character 8. It is tested before the printable range,
        // because 8 lies below 32 and QLineEdit would otherwise delete from the box without the
        // model knowing.
        if (event->key() == Qt::Key_Backspace) {
            forward(8);
        } else if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32 && typed[0] != 127 &&
                   !(event->modifiers() & Qt::ControlModifier)) {
            forward(typed[0]);
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

private:
    // The key changes the model, the box shows the result, and after_ comes last because it reads
    // the flags the key may have changed and can end the dialog.
    void forward(char typed) {
        key_(typed);
        showModel();
        after_();
    }
    const MaskedBox& box_;
    std::function<void(char)> key_;
    std::function<void()> after_;
};

QPushButton* addButton(QHBoxLayout* row, const char* caption) {
    auto* button = new QPushButton(caption);
    row->addWidget(button);
    return button;
}

}  // namespace

void RunOpenSelectForm(OpenSelectWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(window.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget;
    for (const std::string& entry : window.entries) list->addItem(toQt(entry));
    // A negative current means no entry is preselected.
    if (window.current >= 0) list->setCurrentRow(window.current);
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    auto* cancel = new QPushButton("&Cancel");
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    const auto showState = [&] { ok->setEnabled(window.okEnabled); };
    showState();

    QObject::connect(list, &QListWidget::itemClicked, &dialog, [&](QListWidgetItem* item) {
        window.click(list->row(item));
        showState();
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
        window.doubleClick(list->row(item));
        // The double click does not close the form by itself; it stays open unless the model has
        // set closed.
        if (window.closed) dialog.accept();
    });
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        window.ok();
        if (window.closed) dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        window.cancel();
        dialog.reject();
    });
    PlaceDialog(dialog, parent, 4000, 3600);
    // A dialog dismissed by Escape or the title bar has not reached the model yet, so closeBox()
    // reports it. If cancel() or another action has already closed the model, it is not told
    // twice.
    if (dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

void RunLogonForm(LogonWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(window.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* info = new QLabel(toQt(window.infoText));
    info->setVisible(window.infoVisible);
    layout->addWidget(info);
    auto* form = new QFormLayout;
    // Declared before the boxes because their lambdas refer to it, and filled once the buttons
    // exist. Calling it while it is still empty would throw std::bad_function_call.
    std::function<void()> showState;
    auto* user = new ModelLineEdit(
        window.user, [&](char typed) { window.userKey(typed); }, [&] { showState(); }, false);
    // The model decides this box's label and whether its characters are hidden, so it need not be
    // a masked password box.
    auto* password = new ModelLineEdit(
        window.password, [&](char typed) { window.passwordKey(typed); }, [&] { showState(); }, window.secondBoxMasked);
    user->setObjectName("UserId");
    password->setObjectName("Password");
    form->addRow("User ID:", user);
    form->addRow(toQt(window.secondLabel), password);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    QPushButton* ok = addButton(row, "&OK");
    QPushButton* change = addButton(row, "C&hange Password");
    QPushButton* cancel = addButton(row, "&Cancel");
    ok->setDefault(true);
    layout->addLayout(row);
    // Repeated after each forwarded key and button, since either can change the info text, the
    // button states or the closed flag.
    showState = [&] {
        ok->setEnabled(window.okEnabled);
        change->setEnabled(window.changeEnabled);
        change->setVisible(window.changeVisible);
        info->setText(toQt(window.infoText));
        info->setVisible(window.infoVisible);
        if (window.closed) dialog.accept();
    };
    showState();
    // Runs one action of the model, given as a member pointer, and then shows both boxes again,
    // since the action may have changed their texts. Cancel takes this path too, so a closed model
    // ends the dialog with accept() and the outcome is left in the model.
    const auto after = [&](void (LogonWindow::*action)()) {
        (window.*action)();
        user->showModel();
        password->showModel();
        showState();
    };
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { after(&LogonWindow::ok); });
    QObject::connect(change, &QPushButton::clicked, &dialog, [&] { after(&LogonWindow::changePassword); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] { after(&LogonWindow::cancel); });
    PlaceDialog(dialog, parent, 4600, window.height);
    // The first test is needed because accept() before exec() does not keep exec() from showing
    // the dialog: a model already closed at the first showState() must skip it. The second reads
    // the flag again, as it may have changed while the dialog ran.
    if (!window.closed && dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

void RunChangePasswordForm(ChangePasswordWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Change Password");
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    std::function<void()> showState;
    auto* user = new ModelLineEdit(
        window.user, [&](char typed) { window.userKey(typed); }, [&] { showState(); }, false);
    std::array<ModelLineEdit*, 3> boxes{};
    // The order is shared by models, labels and the index given to passwordKey(): 0 is the current
    // password, 1 the new one and 2 its confirmation. Changing one of them alone would send typing
    // to the wrong box.
    const std::array<const MaskedBox*, 3> models = {&window.password, &window.newPassword, &window.confirm};
    const std::array<const char*, 3> labels = {"Current Password:", "New Password:", "Confirm Password:"};
    form->addRow("User ID:", user);
    for (int i = 0; i < 3; ++i) {
        boxes[static_cast<std::size_t>(i)] = new ModelLineEdit(
            *models[static_cast<std::size_t>(i)], [&window, i](char typed) { window.passwordKey(i, typed); },
            [&] { showState(); }, true);
        form->addRow(labels[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(i)]);
    }
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    QPushButton* ok = addButton(row, "&OK");
    QPushButton* cancel = addButton(row, "&Cancel");
    ok->setDefault(true);
    layout->addLayout(row);
    showState = [&] {
        ok->setEnabled(window.okEnabled);
        if (window.closed) dialog.accept();
    };
    showState();
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        window.ok();
        // ok() may change the texts, and these boxes do not follow the model by themselves after a
        // button.
        for (ModelLineEdit* box : boxes) box->showModel();
        showState();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        window.cancel();
        showState();
    });
    PlaceDialog(dialog, parent, 4600, 3000);
    if (!window.closed && dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

// Uses an ordinary QLineEdit, so the box edits its own text and the model receives a copy.
void RunPasswordForm(PasswordWindow& window, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Password Required");
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QLineEdit;
    box->setObjectName("Password");
    box->setEchoMode(QLineEdit::Password);
    // QLineEdit itself stops typing and pasting at the model's limit.
    box->setMaxLength(window.maxLength);
    layout->addWidget(box);
    auto* button = new QPushButton(toQt(window.buttonCaption));
    button->setDefault(true);
    layout->addWidget(button);
    const auto showState = [&] {
        box->setEnabled(window.boxEnabled);
        button->setText(toQt(window.buttonCaption));
        if (window.closed) dialog.accept();
    };
    QObject::connect(box, &QLineEdit::textEdited, &dialog, [&](const QString& text) {
        // Sent on each edit and not just with the button, so the model can change the caption,
        // disable the box or close the window while the user types.
        window.setText(fromQt(text));
        showState();
    });
    QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
        window.button();
        showState();
    });
    PlaceDialog(dialog, parent, 3000, 1400);
    if (!window.closed && dialog.exec() != QDialog::Accepted && !window.closed) window.closeBox();
}

// Each name has to be opened with the model type it is cast to here, as static_cast checks nothing
// at run time.
void RegisterSessionWindows() {
    QtUi::registerWindow(
        "Logon", [](ModalWindow& window, QWidget* parent) { RunLogonForm(static_cast<LogonWindow&>(window), parent); });
    QtUi::registerWindow("ChangePassword", [](ModalWindow& window, QWidget* parent) {
        RunChangePasswordForm(static_cast<ChangePasswordWindow&>(window), parent);
    });
    QtUi::registerWindow("Password", [](ModalWindow& window, QWidget* parent) {
        RunPasswordForm(static_cast<PasswordWindow&>(window), parent);
    });
    QtUi::registerWindow("OpenSelect", [](ModalWindow& window, QWidget* parent) {
        RunOpenSelectForm(static_cast<OpenSelectWindow&>(window), parent);
    });
}

}  // namespace torvaline
