// The unattended run's form: shown, then the model's activation run, then closed.
#include "ui/session/unattended_run_window.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "exchange/crm/unattended_run.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

constexpr int TwipsPerPixel = 15;

}  // namespace

UnattendedRunForm::UnattendedRunForm(UnattendedRunWindow& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setObjectName("ORCOMS");
    setWindowTitle(UnattendedRunWindow::Caption);
    if (parent) setWindowIcon(parent->windowIcon());
    auto* layout = new QVBoxLayout(this);
    auto* label3 = new QLabel(ToQtText(model.Label3));
    QFont bold = label3->font();
    bold.setBold(true);
    label3->setFont(bold);
    auto* label2 = new QLabel(ToQtText(model.Label2));
    label2->setWordWrap(true);
    label1_ = new QLabel(ToQtText(model.Label1));
    label1_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {label3, label2, label1_}) layout->addWidget(label);
    // The model's place is in twips: a Left of 1500 becomes pixel 100.
    setGeometry(model.Left / TwipsPerPixel, model.Top / TwipsPerPixel, model.Width / TwipsPerPixel,
                model.Height / TwipsPerPixel);
    // Activate() keeps the event loop waiting while it runs, so this hook repaints the label and
    // handles pending events itself. It captures the form and must not be called once the form is
    // gone.
    model_.repaint = [this] {
        label1_->setText(ToQtText(model_.Label1));
        repaint();
        QApplication::processEvents();
    };
}

void UnattendedRunForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can get more than one show event, for example after being hidden; the flag keeps
    // the run to one per form.
    if (started_) return;
    started_ = true;
    // The run starts once the window is painted, and the window closes when it is done.
    QTimer::singleShot(0, this, [this] {
        model_.Activate();
        // The model outlives the form, so the hook that points to the form is taken out before the
        // dialog closes.
        model_.repaint = nullptr;
        accept();
    });
}

void RegisterUnattendedRunWindow() {
    QtUi::registerWindow("ORCOMS", [](ModalWindow& window, QWidget* parent) {
        // A model of another type makes this reference cast throw std::bad_cast before any form is
        // built.
        UnattendedRunForm form(dynamic_cast<UnattendedRunWindow&>(window), parent);
        form.exec();
    });
}

}  // namespace torvaline
