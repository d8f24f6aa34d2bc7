// The desktop road's shared steps: the real main window started in this process on a copy of
// the sample edition, and the ways a user reaches it (menus, file dialogs, message boxes,
// the page's answer boxes, choices and list buttons, the keyboard).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/printing/printers.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "ui/document/document_view_window.h"
#include "ui/document/editing_windows.h"
#include "ui/main_window.h"
#include "ui/page/page_dialog_windows.h"
#include "ui/page/paper_window.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"
#include "ui/platform/qt_clipboard.h"
#include "ui/platform/qt_desktop.h"
#include "ui/platform/qt_timers.h"
#include "ui/qt_ui.h"
#include "ui/session/select_window.h"

namespace torvaline::testing {

// The program as apps/torvaline puts it together, started on the edition's folder.
class Desktop {
public:
    explicit Desktop(const std::filesystem::path& home, const std::filesystem::path& config) : timers_(qApp) {
        EngineOptions options;
        options.home = home;
        options.configFolder = config;
        options.ui = &ui_;
        options.clipboard = &clipboard_;
        options.timers = &timers_;
        engine_ = std::make_unique<Engine>(options);
        UseDesktopFonts(*engine_);
        RegisterEditToolsWindow(*engine_);
        RegisterPageDialogs(*engine_);
        printers_ = MakeCupsPrinters();
        pageWriters_ = std::make_unique<PdfPageWriters>(engine_->fonts());
        engine_->printing().SetPrinters(printers_.get());
        engine_->printing().SetPageWriters(pageWriters_.get());
        form_ = std::make_unique<Form1>(*engine_, desktop_, timers_);
        window_ = std::make_unique<MainWindow>(*form_, *engine_);
        ui_.setMainWindow(window_.get());
        form_->onShow = [this] {
            form_->MDI_Resize(0);
            window_->showFromModel();
            window_->startTimer1();
        };
    }
    ~Desktop() {
        ui_.setMainWindow(nullptr);
        window_.reset();
        form_.reset();
    }
    bool launch() {
        if (!form_->Load("")) return false;
        for (int wait = 0; wait < 400 && !form_->timer2Ran; ++wait) QTest::qWait(25);
        window_->activateWindow();
        return form_->timer2Ran;
    }
    Engine& engine() { return *engine_; }
    MainWindow& window() { return *window_; }

private:
    QtUi ui_;
    QtClipboard clipboard_;
    QtTimers timers_;
    QtDesktop desktop_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Printers> printers_;
    std::unique_ptr<PdfPageWriters> pageWriters_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<MainWindow> window_;
};

// Answers each modal window that opens while `act` runs, in turn; false when one of them
// did not open within a few seconds.
inline bool WithModals(const std::function<void()>& act, std::vector<std::function<void(QWidget*)>> answers) {
    std::size_t next = 0;
    QWidget* last = nullptr;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last || next >= answers.size()) return;
        last = modal;
        answers[next++](modal);
    });
    watch.start();
    act();
    for (int wait = 0; wait < 100 && next < answers.size(); ++wait) QTest::qWait(50);
    return next == answers.size();
}

// The file dialog's name box typed into as a user does, and the dialog accepted.
inline std::function<void(QWidget*)> TypeFileName(const QString& folder, const QString& name) {
    return [folder, name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->setDirectory(folder);
        auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(box, nullptr);
        box->clear();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

// The open dialog in `folder`: `listed` tells whether it lists `name`, which is then opened
// as a user types it.
inline std::function<void(QWidget*)> OpenListedFile(const QString& folder, const QString& name, bool& listed) {
    return [folder, name, &listed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder);
        QTest::qWait(300);
        for (QListView* list : dialog->findChildren<QListView*>())
            for (int row = 0; list->model() && row < list->model()->rowCount(list->rootIndex()); ++row)
                if (list->model()->index(row, 0, list->rootIndex()).data().toString() == name) listed = true;
        TypeFileName(folder, name)(modal);
    };
}

// A message box answered with the button of that text ("&" left out).
inline std::function<void(QWidget*)> Press(const QString& caption) {
    return [caption](QWidget* modal) {
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text().remove('&') == caption) {
                QTimer::singleShot(0, button, &QPushButton::click);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString() << " in " << modal->windowTitle().toStdString();
    };
}

// Printed text with every run of blanks and line ends made one blank, so that a phrase
// broken over lines of the page is still found.
inline std::string FlatText(const std::string& printed) {
    std::string text;
    for (const char c : printed) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return text;
}

// The program launched on a fresh copy of the sample edition, and a user's hands on it.
class DesktopRoad : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = temp_.path() / "home";
        std::filesystem::copy(KbDir() / "zz", home_, std::filesystem::copy_options::recursive);
        qputenv("LPDEST", "TorvalinePDF");
        desktop_ = std::make_unique<Desktop>(home_, temp_.path() / "config");
        ASSERT_TRUE(desktop_->launch());
    }
    void TearDown() override {
        // The window closes without asking about the interview it holds.
        SetSaveEnabled(engine(), false);
        desktop_.reset();
    }
    Engine& engine() { return desktop_->engine(); }
    MainWindow& window() { return desktop_->window(); }
    void menu(const char* name) {
        QAction* action = window().menuAction(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name << " is greyed";
        action->trigger();
        QTest::qWait(50);
    }
    // The label of the question that has the page's focus.
    std::string currentLabel() {
        return Trim(EntryLabel(engine().flow().QuestionEntries, engine().page().FocusedQuestion));
    }
    QWidget* focusTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : static_cast<QWidget*>(window().paperView());
    }
    // A user's pause between answers: the page's timers draw the next question meanwhile.
    void settle() { QTest::qWait(250); }
    // Keys as a user types them: each to the widget that has the keyboard focus. A letter
    // outside ASCII ("ë") comes as a keyboard layout sends it: a key event carrying its text.
    void keys(const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(focusTarget(), QString(c));
                continue;
            }
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(focusTarget(), &key);
            }
        }
    }
    void press(Qt::Key key) {
        QTest::keyClick(focusTarget(), key);
        QTest::qWait(10);
    }
    // The answer box at that place (0 the first) on the strip of the focused question.
    QLineEdit* boxAt(int place) {
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip) {
            if (page.StripQuestionTable[static_cast<std::size_t>(strip)] != page.FocusedQuestion) continue;
            QLineEdit* box = window().paperView()->answerBox(strip * 10 + place);
            if (box != nullptr && box->isVisible()) return box;
        }
        return nullptr;
    }
    // The drawn choice of that letter on that strip, clicked; false when the strip shows none.
    bool clickChoiceOnStrip(int strip, const std::string& letter) {
        for (int code = strip * 10; code < strip * 10 + 10; ++code) {
            const AnswerPosition& area = engine().page().AnswerPositionTable[static_cast<std::size_t>(code)];
            if (area.Letter != letter) continue;
            const QPoint at(static_cast<int>((area.Field[1] + area.Field[3]) / 30),
                            static_cast<int>((area.Field[2] + area.Field[4]) / 30));
            QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier, at);
            settle();
            return true;
        }
        return false;
    }
    // The drawn choice of that letter on the focused question's strip, clicked.
    void clickChoice(const std::string& letter) {
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip)
            if (page.StripQuestionTable[static_cast<std::size_t>(strip)] == page.FocusedQuestion &&
                clickChoiceOnStrip(strip, letter))
                return;
        ADD_FAILURE() << currentLabel() << " shows no choice " << letter;
    }
    // The list button of the focused question's strip clicked, while `answers` answer the
    // windows it opens.
    void clickListButton(std::vector<std::function<void(QWidget*)>> answers) {
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip) {
            if (page.StripQuestionTable[static_cast<std::size_t>(strip)] != page.FocusedQuestion) continue;
            for (int code = strip * 10; code < strip * 10 + 10; ++code) {
                const StripButton& button = page.StripButtonTable[static_cast<std::size_t>(code)];
                if (button.Present == 0 || button.Left <= 0) continue;
                const QPoint at(static_cast<int>((button.Left + 300) / 15), static_cast<int>((button.Top + 140) / 15));
                EXPECT_TRUE(WithModals(
                    [&] { QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier, at); },
                    std::move(answers)))
                    << currentLabel() << ": the list button's window did not open";
                settle();
                return;
            }
        }
        ADD_FAILURE() << currentLabel() << " shows no list button";
    }
    // The Activity list opened with a click and the entry of that text clicked.
    void chooseActivity(const char* text) {
        auto* list = window().findChild<QComboBox*>("Activity");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        const int row = list->findText(text);
        ASSERT_GE(row, 0) << "the Activity list offers no " << text;
        QTest::mouseClick(list, Qt::LeftButton);
        // The opened list takes a click only after a double click's time.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QAbstractItemView* rows = list->view();
        ASSERT_TRUE(rows->isVisible()) << "the list did not open";
        const QRect place = rows->visualRect(list->model()->index(row, 0));
        QTest::mouseMove(rows->viewport(), place.center());
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        settle();
    }
    // One answer as a user gives it: a choice letter (A to J) clicked; a share ("%" and the
    // percentage) typed into the share window of the strip's list button; an action ("!"
    // and the message it shows) run by the strip's button, its message read and closed with
    // OK, then the page passed on with Enter; a text typed into the box that has the focus
    // and entered; fields parted by "|" typed from a click on the first box, Tab between them.
    void give(const std::string& reply) {
        if (reply.size() == 1 && reply[0] >= 'A' && reply[0] <= 'J') {
            clickChoice(reply);
            return;
        }
        if (reply.starts_with('!')) {
            const QString message = QString::fromStdString(reply.substr(1));
            clickListButton({[message](QWidget* modal) {
                QStringList shown;
                for (const QLabel* label : modal->findChildren<QLabel*>()) shown << label->text();
                EXPECT_TRUE(shown.join('\n').contains(message)) << shown.join('\n').toStdString();
                Press("OK")(modal);
            }});
            press(Qt::Key_Return);
            settle();
            return;
        }
        if (reply.starts_with('%')) {
            const QString share = QString::fromStdString(reply.substr(1));
            clickListButton({[share](QWidget* modal) {
                auto* box = modal->findChild<QLineEdit*>("Shareptg");
                ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
                box->selectAll();
                QTest::keyClicks(box, share);
                Press("OK")(modal);
            }});
            return;
        }
        const QStringList fields = QString::fromStdString(reply).split('|');
        if (fields.size() > 1) {
            QLineEdit* first = boxAt(0);
            ASSERT_NE(first, nullptr) << currentLabel() << " shows no answer box";
            QTest::mouseClick(first, Qt::LeftButton);
            QTest::qWait(10);
        }
        for (int n = 0; n < fields.size(); ++n) {
            if (n > 0) press(Qt::Key_Tab);
            keys(fields[n]);
        }
        press(Qt::Key_Return);
        settle();
    }
    static std::string joined(const std::vector<std::string>& labels) {
        std::string out;
        for (const std::string& label : labels) out += label + " ";
        return out;
    }
    // Walks the page from its focused question: each question of the table answered as it
    // comes up, in the table's order, until the last row is answered; questions the table
    // does not name are passed by with Enter. The labels seen, in order.
    std::vector<std::string> answer(const std::vector<std::pair<std::string, std::string>>& table) {
        std::vector<std::string> seen;
        std::size_t next = 0;
        for (int step = 0; step < 200 && next < table.size(); ++step) {
            const std::string label = currentLabel();
            seen.push_back(label);
            if (label == table[next].first) {
                give(table[next++].second);
            } else {
                press(Qt::Key_Return);
                settle();
            }
        }
        EXPECT_EQ(next, table.size()) << "the walk did not reach " << (next < table.size() ? table[next].first : "")
                                      << "; seen " << joined(seen);
        return seen;
    }
    std::string answerOf(const std::string& name) { return engine().store().Look(name, "ANY"); }
    // The answer as given, without its two-character prefix.
    std::string given(const std::string& name) { return Mid(answerOf(name), 3); }
    // Every answer the store holds, by its cell's name (code and instance).
    std::map<std::string, std::string> allAnswers() {
        std::map<std::string, std::string> answers;
        const StoreCells& cells = engine().store().cells();
        for (int slot = 1; slot <= cells.StoreSize() - StoreCells::HousekeepingSlots; ++slot)
            if (!cells.IsFree(slot) && cells.Value(slot).starts_with(">"))
                answers[cells.Cell(slot)] = cells.Value(slot);
        return answers;
    }
    // The strip that shows the question of that label, -1 when none does.
    int stripOf(const std::string& label) {
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip) {
            const int question = page.StripQuestionTable[static_cast<std::size_t>(strip)];
            // A strip past the interview's last question is hidden; its number and the
            // question table's row for it can be left from a longer interview.
            if (question > 0 && question <= engine().session().QuestionCount &&
                Trim(EntryLabel(engine().flow().QuestionEntries, question)) == label)
                return strip;
        }
        return -1;
    }
    // Ctrl+End, then Page Up until the question of that label is on the page.
    void scrollToFromTheEnd(const std::string& label) {
        QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ControlModifier);
        settle();
        for (int up = 0; up < 30 && stripOf(label) < 0; ++up) press(Qt::Key_PageUp);
        settle();
        ASSERT_GE(stripOf(label), 0) << label << " did not come on the page";
    }
    void home() {
        QTest::keyClick(focusTarget(), Qt::Key_Home, Qt::ControlModifier);
        settle();
    }
    // The focused question's first box clicked, its old answer selected with Home and
    // Shift+End, the text typed over it and entered.
    void typeOver(const QString& text) {
        QLineEdit* box = boxAt(0);
        ASSERT_NE(box, nullptr) << currentLabel() << " shows no answer box";
        QTest::mouseClick(box, Qt::LeftButton);
        press(Qt::Key_Home);
        QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ShiftModifier);
        keys(text);
        press(Qt::Key_Return);
        settle();
    }
    QString viewText() {
        DocumentViewWindow* view = window().documentView();
        return view == nullptr || !view->isVisible() ? QString() : view->shownLines().join('\n');
    }
    // File > Print, the print list's rows of those codes ticked with a click and Print
    // pressed: the text of every PDF the queue gave out for it, joined; "" when none came
    // within half a minute.
    std::string printOnThePdfQueue(const std::vector<QString>& codes) {
        const std::filesystem::path out = ServiceValue("TORVALINE_PRINT_OUT");
        const std::set<std::filesystem::path> before = PdfsIn(out);
        const int sentBefore = engine().printing().jobsSent;
        const auto tick = [codes](QWidget* modal) {
            auto* rows = modal->findChild<QTreeWidget*>();
            ASSERT_NE(rows, nullptr) << modal->windowTitle().toStdString();
            // The list is drawn anew after each click.
            const auto rowOf = [rows](const QString& code) -> QTreeWidgetItem* {
                for (int n = 0; n < rows->topLevelItemCount(); ++n)
                    if (rows->topLevelItem(n)->text(0).endsWith(" " + code)) return rows->topLevelItem(n);
                return nullptr;
            };
            for (const QString& code : codes) {
                QTreeWidgetItem* row = rowOf(code);
                ASSERT_NE(row, nullptr) << "the print list has no " << code.toStdString();
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(row).center());
                QTest::qWait(50);
                row = rowOf(code);
                ASSERT_NE(row, nullptr);
                EXPECT_TRUE(row->text(2).contains("Yes")) << code.toStdString() << ": " << row->text(2).toStdString();
            }
            Press("Print")(modal);
        };
        EXPECT_TRUE(WithModals([&] { menu("MnuPrint"); }, {tick})) << "the print list did not open";
        const auto jobs = static_cast<std::size_t>(std::max(engine().printing().jobsSent - sentBefore, 1));
        // A job's PDF is read once the queue has finished writing it (pdftotext reads it whole).
        std::map<std::filesystem::path, std::string> printed;
        const auto read = [&] {
            std::size_t done = 0;
            for (const std::filesystem::path& pdf : PdfsIn(out)) {
                if (before.contains(pdf)) continue;
                std::string& text = printed[pdf];
                if (text.empty()) text = PdfText(pdf);
                if (!text.empty()) ++done;
            }
            return done;
        };
        for (int wait = 0; wait < 300 && read() < jobs; ++wait) QTest::qWait(100);
        std::string text;
        for (const auto& [pdf, words] : printed) text += words + "\n";
        return text;
    }
    void screenshot(QWidget* widget, const char* name) {
        // Beside the built sample edition, in the build folder, for a person to look at.
        const std::filesystem::path folder = KbDir().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        widget->grab().save(QString::fromStdString((folder / name).string()), "PNG");
    }

    TempFolder temp_;
    std::filesystem::path home_;
    std::unique_ptr<Desktop> desktop_;
};

}  // namespace torvaline::testing
