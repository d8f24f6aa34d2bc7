// The desktop steps read from their file and run one a turn of the event loop, waiting while a
// click works or a menu is open, and reported at the end.
#include "ui/desktop_steps.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "ui/document/document_view_window.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace torvaline {

namespace {

constexpr int StepPause = 400;  // ms between steps, for the window to settle

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

DesktopSteps::DesktopSteps(MainWindow& window, Engine& engine, const QString& file)
    : window_(window), engine_(engine), file_(file) {}

bool DesktopSteps::start() {
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().isEmpty()) steps_ << line.trimmed();
    QTimer::singleShot(StepPause, this, [this] { next(); });
    return true;
}

void DesktopSteps::next() {
    if (steps_.isEmpty()) return;
    // A click still at work serves events (long loads do) without waiting for the user:
    // the next step waits for it, unless a window it opened asks for an answer.
    if (clicksRunning_ > 0 && QApplication::activeModalWidget() == nullptr) {
        QTimer::singleShot(StepPause, this, [this] { next(); });
        return;
    }
    const QString step = steps_.takeFirst();
    say("step: " + step);
    if (!run(step)) {
        say("step failed: " + step);
        if (QWidget* modal = QApplication::activeModalWidget()) say("modal window: " + modal->windowTitle());
        // Modal windows run loops of their own: the program ends here, whatever is open.
        std::_Exit(3);
    }
    QTimer::singleShot(StepPause, this, [this] { next(); });
}

bool DesktopSteps::run(const QString& step) {
    const QString verb = step.section(' ', 0, 0);
    const QString argument = step.section(' ', 1);
    if (verb == "menu") {
        QAction* action = window_.menuAction(argument.toStdString());
        if (action == nullptr || !action->isEnabled()) return false;
        // A click that opens a modal window runs on after this step returns.
        QTimer::singleShot(0, action, [this, action] {
            ++clicksRunning_;
            action->trigger();
            --clicksRunning_;
        });
        return true;
    }
    if (verb == "choose") {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return false;
        // As a user does: the folder, then the name typed into the name box.
        const QFileInfo chosen(argument);
        dialog->setDirectory(chosen.absolutePath());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr) return false;
        name->setText(chosen.fileName());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    }
    if (verb == "row") {
        // Clicks the row of the open window's list whose first column starts with the text.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return false;
        for (QTreeWidget* tree : modal->findChildren<QTreeWidget*>()) {
            const QList<QTreeWidgetItem*> found = tree->findItems(argument, Qt::MatchStartsWith, 0);
            if (found.isEmpty()) continue;
            tree->setCurrentItem(found.front());
            emit tree->itemClicked(found.front(), 0);
            return true;
        }
        return false;
    }
    if (verb == "press") {
        // Presses the open window's button of that caption, its "&" left out; what the press
        // runs goes on after this step, as a menu click does.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return false;
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text().remove('&') != argument || !button->isEnabled()) continue;
            QTimer::singleShot(0, button, [this, button] {
                ++clicksRunning_;
                button->click();
                --clicksRunning_;
            });
            return true;
        }
        return false;
    }
    if (verb == "report") {
        report();
        return true;
    }
    if (verb == "screenshot") {
        window_.refresh();
        QApplication::processEvents();
        return SaveWindowScreenshot(window_, argument.toLocal8Bit().constData());
    }
    if (verb == "quit") {
        // A window still waiting for an answer would keep its own loop running.
        if (QApplication::activeModalWidget() != nullptr) return false;
        QApplication::quit();
        return true;
    }
    return false;
}

void DesktopSteps::report() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
        say("modal window: " + modal->windowTitle() + ": " + text);
    }
    say("file: " + ToQtText(engine_.commands().FileNameCaption));
    // The questions on the page: each shown strip's question and the texts drawn on it.
    PageModel& page = engine_.page();
    const std::string& entries = engine_.flow().QuestionEntries;
    for (int strip = 0; strip < StripCount; ++strip) {
        const QuestStrip& shown = page.Quest(strip);
        const int question = page.StripQuestionTable[static_cast<std::size_t>(strip)];
        if (!shown.Visible || question <= 0 || question > engine_.session().QuestionCount) continue;
        QStringList texts;
        for (const std::string& text : shown.picture->texts()) texts << ToQtText(text);
        say("question " + ToQtText(Trim(EntryLabel(entries, question))) + ": " + texts.join(" | "));
    }
    for (int code = 0; code < BoxCodeCount; ++code) {
        const AnswerBox& box = page.Qtxt(code);
        if (box.Loaded && !box.Text.empty()) say("answer box " + QString::number(code) + ": " + ToQtText(box.Text));
    }
    DocumentViewWindow* view = window_.documentView();
    if (view == nullptr || !view->isVisible()) {
        say("document view: closed");
        return;
    }
    say("document view: " + QString::number(view->pageCount()) + " pages");
    for (const QString& line : view->shownLines()) say("document line: " + line);
}

}  // namespace torvaline
