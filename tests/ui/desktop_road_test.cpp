// The desktop road as a will writer walks it, in this process under the offscreen platform:
// the real main window started on a copy of the sample edition, then only its menus, its
// file dialogs, the page's answer boxes and the keyboard: New shows the page, answers are
// typed into their questions, the document view shows the will, an answer changed shows
// after the update marker's click, Save As writes the file with the product's extension,
// Open lists it and brings every answer back, and Print sends the will to the PDF queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/form1.h"
#include "document/editing/edit_tools.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "document/layout/pages/page_line_buffer.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/file_details.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/text.h"
#include "platform/printing/printers.h"
#include "platform/printing/recording_canvas.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_pictures.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "ui/desktop_road.h"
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
#include "ui/session/signature_window.h"

namespace torvaline {
namespace {

using testing::FlatText;
using testing::OpenListedFile;
using testing::Press;
using testing::TypeFileName;
using testing::WithModals;

class DesktopRoadTest : public testing::DesktopRoad {
protected:
    // Each answer as stored: a choice's letter alone, a text without its prefix.
    void expectStored(const std::vector<std::pair<std::string, std::string>>& answers) {
        for (const auto& [name, value] : answers) {
            const std::string stored = answerOf(name);
            EXPECT_EQ(stored.size() == 1 ? stored : Mid(stored, 3), value) << name << " holds " << stored;
        }
    }
    // The married client's will answered up to the question of that label (one of the last
    // few, past the letter of wishes), which then has the focus.
    void answerUpTo(const std::string& label);
    void expectTheCurrentQuestionInViewBesideTheDocumentAt(QSize size);
};

const std::vector<std::pair<std::string, std::string>> ClientAnswers = {
    {"CL11", "A"},           {"CL1T", "Mr"},    {"CL12", "John Albert Smith"},
    {"CL13", "John Albert"}, {"CL14", "Smith"}, {"CL15", "12/03/1960"},
};

// A married client with two children, the younger under eighteen, as a will writer answers
// for him: names, a date typed with its slashes, addresses, guardians, executors, a gift with
// its share and the residue in shares.
const std::vector<std::pair<std::string, std::string>> MarriedClientAnswers = [] {
    std::vector<std::pair<std::string, std::string>> answers = ClientAnswers;
    answers.insert(answers.end(), {
                                      {"CL16", "1 High Street"},
                                      {"CL16T", "Oxford"},
                                      {"CL16P", "OX1 1AA"},
                                      {"CL17", "A"},
                                      {"CL18", "SMI/2024/7"},
                                      {"MS24", "B"},
                                      {"MS22", "Mary Jane Smith"},
                                      {"MS23", "Smith"},
                                      {"MS25", "05/07/1962"},
                                      {"CH30", "B"},
                                      {"CH31", "Peter John Smith"},
                                      {"CH32", "A"},
                                      {"CH33", "01/05/1990"},
                                      {"CH34", "B"},
                                      {"CH31", "Anne Mary Smith"},
                                      {"CH32", "B"},
                                      {"CH33", "02/06/2012"},
                                      {"CH34", "A"},
                                      {"GU50", "A"},
                                      {"GU51", "Robert Brown"},
                                      {"GU52", "Uncle"},
                                      {"GU53", "2 Low Road|Leeds|LS1 1AA"},
                                      {"EX40", "B"},
                                      {"EX41", "Mary Jane Smith"},
                                      {"EX42", "Wife"},
                                      {"EX43", "1 High Street|Oxford|OX1 1AA"},
                                      {"EX44", "Robert Brown"},
                                      {"EX45", "Brother-in-law"},
                                      {"GF90", "B"},
                                      {"GF91", "Peter John Smith"},
                                      {"GF92", "Son"},
                                      {"GF93", "B"},
                                      {"GF94", "my gold watch"},
                                      {"GF95", "%100"},
                                      {"GF96", "A"},
                                      {"RE60", "C"},
                                      {"RE61", "Mary Jane Smith"},
                                      {"RE62", "%60"},
                                      {"RE64", "Anne Mary Smith"},
                                      {"RE65", "%40"},
                                      {"RE63", "B"},
                                      {"FU70", "B"},
                                  });
    return answers;
}();

// The questions the will still needs before it prints: the funeral wish, the signing and
// the letter of wishes.
const std::vector<std::pair<std::string, std::string>> SigningAnswers = {
    {"FU71", "A simple service without flowers"},
    {"SG80", "01/02/2027"},
    {"SG81", "Robert Green"},
    {"SG82", "Susan White"},
    {"WP90", "B"},
    {"WP91", "None"},
    {"WP92", "Robert Brown"},
    {"WP93", "B"},
    {"WP94", "Mr"},
    {"WP95", "A"},
    {"WP96", "!Every required answer has been given."},
};

TEST_F(DesktopRoadTest, NewShowsThePage) {
    menu("MnuNew");
    PaperWindow* page = window().paperView();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible()) << "File New shows the questionnaire page";
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_GT(page->width(), 600) << "the page takes the window's width";
    screenshot(&window(), "page after New.png");
    EXPECT_EQ(engine().status().Menu.caption, "&Status: Instructions Taken") << "the status's description";
    // The file's menu item names its place as paths are written here.
    QStringList fileItems;
    for (const QAction* action : window().findChildren<QAction*>())
        if (action->text().contains("FILE: ")) fileItems << action->text().trimmed();
    ASSERT_EQ(fileItems.size(), 1) << fileItems.join(" | ").toStdString();
    EXPECT_TRUE(fileItems.front().startsWith("FILE: files/")) << fileItems.front().toStdString();
    EXPECT_FALSE(fileItems.front().contains('\\')) << fileItems.front().toStdString();
}

TEST_F(DesktopRoadTest, TheAnswersTypedLandInTheirQuestions) {
    menu("MnuNew");
    answer(ClientAnswers);
    EXPECT_EQ(given("ANSIN12"), "John Albert Smith");
    EXPECT_EQ(given("SURNAME"), "Smith");
    EXPECT_EQ(given("GNAMES"), "John Albert");
    screenshot(&window(), "page answered.png");
    // The caption names the client once: surname, forenames, date of birth.
    EXPECT_EQ(Trim(engine().commands().CurrentCaption).rfind("Smith, John Albert", 0), 0u)
        << engine().commands().CurrentCaption;
    EXPECT_TRUE(window().menuAction("MnuViewDocument")->isEnabled());
}

TEST_F(DesktopRoadTest, TheDocumentViewShowsTheWillAndAChangedAnswerAfterTheUpdate) {
    menu("MnuNew");
    answer(ClientAnswers);
    menu("MnuViewDocument");
    ASSERT_TRUE(window().documentView()->isVisible());
    EXPECT_TRUE(viewText().contains("John Albert Smith")) << viewText().toStdString();
    EXPECT_FALSE(viewText().contains("Smythe"));
    screenshot(&window(), "page and document view.png");

    // The client's surname changed on the page: the view offers the update, whose click
    // brings the new name into the will.
    engine().page().FocusedQuestion = 1;
    menu("MnuViewQuestionnaire");  // the page closed beside the view ...
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
    EXPECT_TRUE(window().menuAction("MnuEditDoc")->isEnabled()) << "Edit Document with the page closed";
    menu("MnuViewQuestionnaire");  // ... and opened again
    ASSERT_TRUE(engine().sessions().QuestionnaireOpen);
    answer({{"CL14", "Smythe"}});
    window().refresh();
    QToolButton* marker = window().documentView()->updateMarker();
    ASSERT_TRUE(marker->isVisible()) << "the update marker over the changed document";
    QTest::mouseClick(marker, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(viewText().contains("Smythe")) << viewText().toStdString();
    screenshot(window().documentView(), "document view updated.png");
}

TEST_F(DesktopRoadTest, SaveAsWritesTheProductsExtensionAndOpenBringsEveryAnswerBack) {
    menu("MnuNew");
    answer(ClientAnswers);
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    const std::filesystem::path saved = home_ / "files" / "Smith Will.wq1";
    ASSERT_TRUE(std::filesystem::exists(saved)) << engine().session().CurrentFileName;
    EXPECT_EQ(engine().session().CurrentFileName, "Smith Will.wq1");

    // New: the caption drops the client; Open lists the saved file and brings it back.
    menu("MnuNew");
    EXPECT_EQ(Trim(engine().commands().CurrentCaption).find("Smith"), std::string::npos)
        << engine().commands().CurrentCaption;
    EXPECT_EQ(answerOf("ANSIN12").find("Smith"), std::string::npos);
    bool listed = false;
    ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, "Smith Will.wq1", listed)}));
    EXPECT_TRUE(listed) << "the open dialog lists the saved interview";
    EXPECT_EQ(given("ANSIN12"), "John Albert Smith");
    EXPECT_EQ(given("SURNAME"), "Smith");
    EXPECT_EQ(given("DOB1"), "12/03/1960");
    EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    EXPECT_NE(engine().commands().CurrentCaption.find("Smith, John Albert"), std::string::npos)
        << "the caption shows the file opened: " << engine().commands().CurrentCaption;
    EXPECT_FALSE(IsCommandEnabled(engine(), "save")) << "nothing changed since the open";

    // Open again at once: no question about saving unchanged answers, only the dialog.
    ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {[&](QWidget* modal) {
                               EXPECT_NE(qobject_cast<QFileDialog*>(modal), nullptr)
                                   << modal->windowTitle().toStdString();
                               Press("Cancel")(modal);
                           }}));
}

// The whole road of one interview: the answers land in their own questions, the document
// view shows the will and then a changed answer, Save As names the file with the product's
// extension, and Open brings every answer back.
TEST_F(DesktopRoadTest, AMarriedClientsWillIsDraftedSavedAndOpenedAgain) {
    menu("MnuNew");
    ASSERT_TRUE(window().paperView()->isVisible());
    answer(MarriedClientAnswers);
    screenshot(&window(), "road page answered.png");
    const std::vector<std::pair<std::string, std::string>> landed = {
        {"ANSIN11", "A"},
        {"ANSIN13", "Mr"},
        {"ANSIN12", "John Albert Smith"},
        {"GNAMES", "John Albert"},
        {"SURNAME", "Smith"},
        {"DOB1", "12/03/1960"},
        {"ADDA1", "1 High Street"},
        {"ADDC1", "Oxford"},
        {"ADDF1", "OX1 1AA"},
        {"PRACREF", "SMI/2024/7"},
        {"ANSIN24", "B"},
        {"ANSIN22", "Mary Jane Smith"},
        {"DOB2", "05/07/1962"},
        {"GUNAME1", "Robert Brown"},
        {"GUREL1", "Uncle"},
        {"GUADDR1", "2 Low Road"},
        {"GUADB1", "Leeds"},
        {"GUADD1", "LS1 1AA"},
        {"EXNAME1", "Mary Jane Smith"},
        {"EXREL1", "Wife"},
        {"EXADDR1", "1 High Street"},
        {"EXADB1", "Oxford"},
        {"EXADD1", "OX1 1AA"},
        {"EXNAME2", "Robert Brown"},
        {"EXREL2", "Brother-in-law"},
        {"RESBEN1", "Mary Jane Smith"},
        {"RESSHR1", "60"},
        {"RESBEN2", "Anne Mary Smith"},
        {"RESSHR2", "40"},
    };
    expectStored(landed);

    // The document view: the testator, the executors, the gift and the residue's shares.
    menu("MnuViewDocument");
    ASSERT_NE(window().documentView(), nullptr);
    ASSERT_TRUE(window().documentView()->isVisible());
    const QString will = viewText();
    for (const char* part :
         {"John Albert Smith", "my wife Mary Jane Smith and Robert Brown to be the",
          "my gold watch to Peter John Smith", "Mary Jane Smith as to 60%", "Anne Mary Smith as to 40"})
        EXPECT_TRUE(will.contains(part)) << part << " is not in\n" << will.toStdString();
    screenshot(&window(), "road document view.png");

    // The gift changed on the page: its strip's box clicked, the new text typed; the view
    // offers the update, whose click brings the change into the will.
    // Page Up scrolls the page back, three questions at a time, to the gift.
    for (int up = 0; up < 20 && stripOf("GF94") < 0; ++up) press(Qt::Key_PageUp);
    const int gift = stripOf("GF94");
    ASSERT_GE(gift, 0) << "the gift's question is on the page";
    QLineEdit* giftBox = window().paperView()->answerBox(gift * 10);
    ASSERT_TRUE(giftBox->isVisible());
    QTest::mouseClick(giftBox, Qt::LeftButton);
    // Home, then Shift+End, selects the old text (Ctrl+A is the page's Save As).
    QTest::keyClick(giftBox, Qt::Key_Home);
    QTest::keyClick(giftBox, Qt::Key_End, Qt::ShiftModifier);
    keys("my silver watch");
    press(Qt::Key_Return);
    window().refresh();
    QToolButton* marker = window().documentView()->updateMarker();
    ASSERT_TRUE(marker->isVisible()) << "the update marker over the changed document";
    QTest::mouseClick(marker, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(viewText().contains("my silver watch to Peter John Smith")) << viewText().toStdString();

    // Save As "Smith Will" in the interview folder.
    const std::map<std::string, std::string> saved = allAnswers();
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    ASSERT_TRUE(std::filesystem::exists(home_ / "files" / "Smith Will.wq1")) << engine().session().CurrentFileName;
    EXPECT_EQ(engine().session().CurrentFileName, "Smith Will.wq1");

    // New, then Open: the dialog lists the file and every answer comes back.
    menu("MnuNew");
    EXPECT_EQ(answerOf("ANSIN12").find("Smith"), std::string::npos);
    bool listed = false;
    ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, "Smith Will.wq1", listed)}));
    EXPECT_TRUE(listed) << "the open dialog lists the saved interview";
    // Every answer given comes back with its text (the load may mark a text answer anew).
    const std::map<std::string, std::string> opened = allAnswers();
    for (const auto& [cell, value] : saved) {
        const auto found = opened.find(cell);
        EXPECT_EQ(found == opened.end() ? std::string("(none)") : Mid(found->second, 3), Mid(value, 3)) << cell;
    }
    EXPECT_EQ(given("PRACREF"), "SMI/2024/7");
    EXPECT_EQ(given("EXREL1"), "Wife");
}

// The button faces on the answered page, as the page's strips show them: each button is its
// picture's cell (the percentage sign on the shares, the document and hand on the funeral
// list, the information sign on help) in the button column right of its question's text,
// and the more-gifts question shows no stray money mark.
TEST_F(DesktopRoadTest, TheButtonsOnThePageShowTheirPicturesBesideTheirQuestions) {
    menu("MnuNew");
    answer(MarriedClientAnswers);
    const PixelPicture& faces = engine().presentation().Pictures().PowerButs();
    // The pixels of the strip's widget under each of its buttons against the picture's cell.
    const auto buttonsOf = [&](const std::string& label) {
        std::vector<StripButton> buttons;
        const int strip = stripOf(label);
        EXPECT_GE(strip, 0) << label << " is not on the page";
        if (strip < 0) return buttons;
        const QImage shown = window().paperView()->strip(strip)->grab().toImage();
        for (int code = strip * 10; code < strip * 10 + 10; ++code) {
            const StripButton& button = engine().page().StripButtonTable[static_cast<std::size_t>(code)];
            if (button.Present == 0 || button.Left <= 0) continue;
            buttons.push_back(button);
            const int x = static_cast<int>(std::lround(button.Left / 15 + 1)), y = static_cast<int>(button.Top / 15);
            // The pixels that differ from the row's normal (0) or pressed (1) look.
            const auto differing = [&](int look) {
                const int cellX = look * ButtonCellWidth, cellY = (button.ImageCell / 2) * ButtonCellHeight;
                int count = 0;
                for (int dy = 0; dy < ButtonCellHeight; ++dy)
                    for (int dx = 0; dx < ButtonCellWidth; ++dx)
                        if ((shown.pixel(x + dx, y + dy) & 0xFFFFFF) != (faces.at(cellX + dx, cellY + dy) & 0xFFFFFF))
                            ++count;
                return count;
            };
            EXPECT_EQ(differing(0), 0) << label << ": the button at " << button.Left << " is not its picture "
                                       << button.ImageCell << " (" << differing(1) << " pixels from its pressed look)";
            // Right of the question's text: nothing of the text lies under the button.
            const RecordingCanvas& drawn = *engine().page().Quest(strip).picture;
            for (const CanvasCall& call : drawn.callsOf(CanvasCall::Kind::Text)) {
                const bool sameRow = call.y < button.Top + button.Height && call.y + 200 > button.Top;
                if (sameRow && call.x < button.Left + button.Width) {
                    EXPECT_LE(call.x + engine().page().Quest(strip).canvas().TextWidth(call.text), button.Left)
                        << label << ": \"" << call.text << "\" runs under the button";
                }
            }
        }
        return buttons;
    };
    // The ink of a button row's icon: the rows of the normal cell that hold a dark pixel.
    const auto iconHeight = [&](int row) {
        int top = ButtonCellHeight, bottom = -1;
        for (int y = 2; y < ButtonCellHeight - 2; ++y)
            for (int x = 2; x < ButtonCellWidth - 2; ++x)
                if ((faces.at(x, row * ButtonCellHeight + y) & 0xFFFFFF) == 0x102060) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    EXPECT_GE(iconHeight(4), 9) << "the percentage sign is drawn, not a letter 5 pixels high";
    EXPECT_GE(iconHeight(0), 9) << "the coins are drawn, not letters";
    EXPECT_GE(iconHeight(9), 9) << "the information sign is drawn, not a letter";
    const struct {
        const char* label;
        int cell;  // twice the button's picture row
    } expected[] = {{"RE62", 8}, {"RE65", 8}, {"RE60", 18}, {"FU71", 16}};
    for (const auto& [label, cell] : expected) {
        const std::vector<StripButton> buttons = buttonsOf(label);
        EXPECT_TRUE(
            std::any_of(buttons.begin(), buttons.end(), [cell](const StripButton& b) { return b.ImageCell == cell; }))
            << label << " shows no button of picture " << cell;
        for (const StripButton& button : buttons)
            EXPECT_TRUE(button.Caption.empty()) << label << ": " << button.Caption;
    }
    const int more = stripOf("GF96");
    ASSERT_GE(more, 0);
    for (const std::string& text : engine().page().Quest(more).picture->texts())
        EXPECT_EQ(text.find('\xF7'), std::string::npos) << text;
    screenshot(&window(), "page buttons.png");
}

// The spelling check of the whole questionnaire (the toolbar's "Spell All Questionnaire
// Text Entries" runs it): the window that questions the funeral wish's misspelt word shows
// the text under check with the word underlined in red.
TEST_F(DesktopRoadTest, TheSpellingWindowShowsTheWordInItsText) {
    menu("MnuNew");
    answer(MarriedClientAnswers);
    ASSERT_EQ(currentLabel(), "FU71");
    give("I wish to be cremted");
    // Every other word questioned is ignored; the misspelt one ends the check.
    bool questioned = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != "spellpop" || !modal->isVisible()) return;
        auto* misspell = modal->findChild<QLineEdit*>("Misspell");
        ASSERT_NE(misspell, nullptr);
        if (misspell->text() != "cremted") {
            Press("Ignore")(modal);
            return;
        }
        watch.stop();
        questioned = true;
        auto* words = modal->findChild<QLabel*>("ShowWords");
        ASSERT_NE(words, nullptr);
        const QImage picture = words->pixmap().toImage();
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0xC00000) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(right, 0) << "no red zig-zag under the word";
        // Under the last word only: "I wish to be " stands before it.
        EXPECT_GT(left, 40);
        ASSERT_NE(words->parentWidget(), nullptr);
        EXPECT_EQ(words->parentWidget()->objectName(), "showtextframe");
        EXPECT_EQ(words->y(), 0) << "a first line stays at the frame's top";
        screenshot(modal, "spelling window.png");
        Press("Cancel Spellcheck")(modal);
    });
    watch.start();
    // The sample's will product turns the spelling commands on: the toolbar button and
    // "Spell Current Text" in the menu are offered.
    QAction* current = window().menuAction("mnuCurSpell");
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isVisible() && current->isEnabled()) << "Spell Current Text is not offered";
    QToolButton* spell = window().ribbonButton("p_Spell");
    ASSERT_NE(spell, nullptr);
    ASSERT_TRUE(spell->isVisible() && spell->isEnabled()) << "no spelling button on the toolbar";
    QTest::mouseClick(spell, Qt::LeftButton);
    EXPECT_TRUE(questioned) << "the spelling window did not question the misspelt word";
}

// The married client's will, every question answered, printed on the PDF queue. The
// sample's last check ("Check the answers given so far", an action button alone) asks for
// no answer: its button reports every required answer given, and the print list offers the
// will.
TEST_F(DesktopRoadTest, AMarriedClientsWillPrintsOnThePdfQueue) {
    TORVALINE_NEED_SERVICE("TORVALINE_PRINT_OUT");
    menu("MnuNew");
    answer(MarriedClientAnswers);
    answer(SigningAnswers);
    menu("MnuViewDocument");
    ASSERT_TRUE(window().documentView()->isVisible());
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    // File Print to the PDF queue: the printed will has the answers.
    const std::filesystem::path out = testing::ServiceValue("TORVALINE_PRINT_OUT");
    const std::set<std::filesystem::path> before = testing::PdfsIn(out);
    std::string outstanding = "OSQUEST ", op, option;
    EXPECT_EQ(engine().store().AccessStore(outstanding, op, option), "0") << "no question outstanding";
    // File Print: the will's row chosen by a click, then Print.
    ASSERT_TRUE(WithModals([&] { menu("MnuPrint"); }, {[&](QWidget* modal) {
                               auto* rows = modal->findChild<QTreeWidget*>("ListImg");
                               ASSERT_NE(rows, nullptr);
                               const auto willRow = [rows] {
                                   for (int n = 0; n < rows->topLevelItemCount(); ++n)
                                       if (rows->topLevelItem(n)->text(0).contains("WILL"))
                                           return rows->topLevelItem(n);
                                   return static_cast<QTreeWidgetItem*>(nullptr);
                               };
                               ASSERT_NE(willRow(), nullptr) << "the print list offers the will";
                               EXPECT_EQ(willRow()->text(2).trimmed(), "---- No ----") << "printable, not chosen yet";
                               QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                 rows->visualItemRect(willRow()).center());
                               EXPECT_EQ(willRow()->text(2).trimmed(), "-- Yes --");
                               screenshot(modal, "print dialog.png");
                               auto* print = modal->findChild<QPushButton*>("OKButton");
                               ASSERT_NE(print, nullptr);
                               EXPECT_TRUE(print->isEnabled());
                               Press("Print")(modal);
                           }}));
    std::string printed;
    for (int wait = 0; wait < 300 && printed.empty(); ++wait) {
        QTest::qWait(100);
        for (const std::filesystem::path& pdf : testing::PdfsIn(out))
            if (!before.contains(pdf)) printed = testing::PdfText(pdf);
    }
    ASSERT_FALSE(printed.empty()) << "no PDF came out of the queue";
    const std::string flat = FlatText(printed);
    // The testator, the executors, the gift and the residue's shares.
    for (const char* part :
         {"John Albert Smith", "Mary Jane Smith", "Robert Brown", "my gold watch to Peter John Smith",
          "Mary Jane Smith as to 60%", "Anne Mary Smith as to 40%"})
        EXPECT_NE(flat.find(part), std::string::npos) << part << " is not in the printed will:\n" << printed;
}

// Printing a never-saved interview asks for its name: declined, nothing is printed and no
// file is written under a name made up for it.
TEST_F(DesktopRoadTest, PrintingANeverSavedInterviewSavesItOnlyUnderTheNameChosen) {
    menu("MnuNew");
    answer(ClientAnswers);
    menu("MnuViewDocument");
    // The interview files in the interview folder.
    const auto filesHeld = [this] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home_ / "files"))
            if (entry.path().extension().string().starts_with(".wq")) names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> before = filesHeld();
    // Save changes? No; Save Now? Yes; the Save As dialog, cancelled.
    ASSERT_TRUE(WithModals([&] { menu("MnuPrint"); }, {Press("No"), Press("Yes"), [](QWidget* modal) {
                                                           EXPECT_NE(qobject_cast<QFileDialog*>(modal), nullptr)
                                                               << modal->windowTitle().toStdString();
                                                           Press("Cancel")(modal);
                                                       }}));
    EXPECT_EQ(filesHeld(), before);
    EXPECT_EQ(LCase(engine().session().CurrentFileName).rfind("unnamed.", 0), 0u) << engine().session().CurrentFileName;
}

// The titles of the modal windows that open while `act` runs and for a second after it, each
// answered with the button of that text.
std::vector<std::string> ModalsAnswered(const std::function<void()>& act, const QString& button) {
    std::vector<std::string> titles;
    QWidget* last = nullptr;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last) return;
        last = modal;
        titles.push_back(modal->windowTitle().toStdString());
        Press(button)(modal);
    });
    watch.start();
    act();
    QTest::qWait(1000);
    return titles;
}

// The couple's first will: the wife's answers, her husband named as her spouse.
const std::vector<std::pair<std::string, std::string>> WifeAnswers = {
    {"CL11", "B"},          {"CL1T", "Mrs"},        {"CL12", "Margaret Rose Taylor"}, {"CL13", "Margaret Rose"},
    {"CL14", "Taylor"},     {"CL15", "14/02/1958"}, {"CL16", "3 Mill Lane"},          {"CL16T", "Banbury"},
    {"CL16P", "OX16 2BB"},  {"MS24", "B"},          {"MS22", "David John Taylor"},    {"MS23", "Taylor"},
    {"MS25", "09/11/1956"}, {"EX40", "A"},
};

// Mirror wills: the wife's will drafted and saved, then "Switch to 2nd Person" generates her
// husband's from it. Each will names the other as spouse, and the husband's interview has
// his own sex, title and date of birth and their shared address, town included.
TEST_F(DesktopRoadTest, MirrorWillsNameEachPartnerAsTheOthersSpouse) {
    menu("MnuNew");
    answer(WifeAnswers);
    menu("MnuViewDocument");
    EXPECT_TRUE(FlatText(viewText().toStdString()).find("my husband David John Taylor") != std::string::npos)
        << viewText().toStdString();
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Taylor Will")}));
    ASSERT_EQ(engine().session().CurrentFileName, "Taylor Will.wq1");

    // Generate from the first person: yes; the relationship note: OK.
    ASSERT_TRUE(WithModals([&] { menu("Mnu2ndPerson"); }, {Press("Yes"), Press("OK")}));
    EXPECT_EQ(engine().session().CurrentFileName, "Taylor Will.wq2");
    const std::vector<std::pair<std::string, std::string>> husband = {
        {"ANSIN12", "David John Taylor"},
        {"ANSIN22", "Margaret Rose Taylor"},
        {"ANSIN11", "A"},
        {"ANSIN13", "Mr"},
        {"DOB1", "09/11/1956"},
        {"DOB2", "14/02/1958"},
        {"ADDA1", "3 Mill Lane"},
        {"ADDC1", "Banbury"},
        {"ADDF1", "OX16 2BB"},
        {"ANSIN24", "B"},
    };
    expectStored(husband);
    ASSERT_TRUE(window().documentView()->isVisible()) << "the view open before the switch is open after it";
    const std::string will = FlatText(viewText().toStdString());
    for (const char* part : {"my wife Margaret Rose Taylor", "3 Mill Lane", "Banbury"})
        EXPECT_NE(will.find(part), std::string::npos) << part << " is not in\n" << will;
    // The residue is not answered yet: the will has no clause for it.
    EXPECT_EQ(will.find("Residue"), std::string::npos) << will;
    EXPECT_EQ(will.find("husband"), std::string::npos) << will;
    EXPECT_EQ(will.find("Mrs"), std::string::npos) << will;
}

// The sample's user edits the drafted will: Edit Document opens the edit tools on the view,
// a click in the margin picks a paragraph, Review Paragraph rewrites it and Move Paragraph
// Up renumbers it; the view and the printed will show the edit, and Save and Open keep it.
TEST_F(DesktopRoadTest, AParagraphEditedAndMovedShowsInTheViewThePrintAndTheReopenedFile) {
    menu("MnuNew");
    answer(MarriedClientAnswers);
    answer(SigningAnswers);
    menu("MnuViewDocument");
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Smith Will")}));
    menu("MnuViewQuestionnaire");  // editing is offered with the view alone
    ASSERT_FALSE(engine().sessions().QuestionnaireOpen);
    menu("MnuEditDoc");
    EditToolsWindow* tools = window().findChild<EditToolsWindow*>();
    ASSERT_NE(tools, nullptr) << "Edit Document opened no edit tools";
    ASSERT_TRUE(tools->isVisible());
    DocumentViewWindow* view = window().documentView();

    // The guardians' clause, picked by a click in the margin of its numbered line.
    DocumentLayout& layout = engine().layout();
    int line = 0;
    for (int n = 6; n < layout.LinesPerPage() && line == 0; ++n) {
        const std::string& text = layout.buffer().Line(n);
        if (text.find("Guardians") != std::string::npos && text.find("Pn0") != std::string::npos) line = n;
    }
    ASSERT_GT(line, 0) << "the guardians' clause is not on the first page";
    const double y = 150 + (line - 1) * layout.LinePitch + layout.LinePitch / 2.0;
    const QPoint at = view->pointOf(0, 800, y);
    QWidget* sheet = view->childAt(at);
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, sheet->mapFrom(view, at));
    QTest::qWait(50);
    tools->showModel();
    ASSERT_TRUE(tools->button(Tool::Edit)->isEnabled()) << "no paragraph picked";
    const std::string rewritten = "I appoint Robert Brown and his wife Joan Brown to be the guardians of my children";
    ASSERT_TRUE(WithModals([&] { QTest::mouseClick(tools->button(Tool::Edit), Qt::LeftButton); }, {[&](QWidget* modal) {
                               auto* editor = qobject_cast<ParagraphEditWindow*>(modal);
                               ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
                               editor->editArea()->selectAll();
                               QTest::keyClicks(editor->editArea(), QString::fromStdString(rewritten));
                               QTest::mouseClick(editor->acceptButton(), Qt::LeftButton);
                           }}));
    QTest::qWait(50);
    window().refresh();
    const std::string edited = FlatText(viewText().toStdString());
    EXPECT_NE(edited.find(rewritten), std::string::npos) << edited;
    EXPECT_NE(edited.find("I REVOKE all former wills"), std::string::npos) << "another clause was rewritten";
    EXPECT_EQ(edited.find("to be the guardian of any child"), std::string::npos)
        << "the guardians' clause is unchanged";
    const auto numberBefore = [&](const std::string& text) {
        const std::string flat = FlatText(viewText().toStdString());
        const std::size_t found = flat.find(text);
        if (found == std::string::npos) return std::string();
        const std::size_t dot = flat.rfind(". ", found);
        const std::size_t start = dot == std::string::npos ? 0 : flat.rfind(' ', dot - 1);
        return dot == std::string::npos ? std::string() : flat.substr(start + 1, dot - start - 1);
    };
    const std::string before = numberBefore(rewritten);
    QTest::mouseClick(tools->button(Tool::MoveUp), Qt::LeftButton);
    QTest::qWait(50);
    window().refresh();
    const std::string after = numberBefore(rewritten);
    EXPECT_NE(after, before) << "the moved paragraph keeps its number " << before << ": " << viewText().toStdString();
    screenshot(&window(), "document edited.png");

    menu("MnuSave");
    if (!testing::ServiceValue("TORVALINE_PRINT_OUT").empty()) {
        const std::string printed = FlatText(printOnThePdfQueue({"WILL"}));
        EXPECT_NE(printed.find(rewritten), std::string::npos) << printed;
    }
    menu("MnuNew");
    bool listed = false;
    ASSERT_TRUE(WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, "Smith Will.wq1", listed)}));
    menu("MnuViewDocument");
    EXPECT_NE(FlatText(viewText().toStdString()).find(rewritten), std::string::npos) << viewText().toStdString();
    EXPECT_EQ(numberBefore(rewritten), after) << "the new number is kept";
}

// Leaving: a signal from outside keeps the unsaved answers in a recovery copy and asks
// nothing; File > Exit asks once, and the windows the end closes ask nothing more.
TEST_F(DesktopRoadTest, ASignalEndsWithoutAQuestionAndExitAsksOnce) {
    menu("MnuNew");
    answer(ClientAnswers);
    window().endOnTerminateSignal();
    const std::vector<std::string> asked = ModalsAnswered([] { std::raise(SIGTERM); }, "OK");
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_TRUE(engine().endRequested());
    const auto recovery = [this] {
        for (const auto& entry : std::filesystem::directory_iterator(home_ / "files"))
            if (entry.path().extension() == ".recovery") return true;
        return false;
    };
    EXPECT_TRUE(recovery()) << "the unsaved answers are kept beside the interview";
    EXPECT_TRUE(ModalsAnswered([&] { window().close(); }, "OK").empty());
    EXPECT_FALSE(window().isVisible());
}

TEST_F(DesktopRoadTest, ExitAsksOnceAboutUnsavedAnswers) {
    menu("MnuNew");
    answer(ClientAnswers);
    const std::vector<std::string> asked = ModalsAnswered(
        [&] {
            menu("MnuExit");
            // The event loop's quit closes the main window.
            if (engine().endRequested()) window().close();
        },
        "OK");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(engine().endRequested());
    EXPECT_FALSE(window().isVisible());
}

// The wheel turned over the questions moves the page three questions a notch, as over its
// scroll bar; over the document view it scrolls the pages.
TEST_F(DesktopRoadTest, TheWheelScrollsThePageAndTheDocument) {
    menu("MnuNew");
    answer(MarriedClientAnswers);
    menu("MnuViewDocument");
    PaperWindow* page = window().paperView();
    const int top = page->scrollBar()->value();
    ASSERT_GE(top, 3) << "the page has scrolled down while answering";
    const auto turn = [](QWidget* over, int notches) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
        QTest::qWait(50);
    };
    turn(page, 1);
    EXPECT_EQ(page->scrollBar()->value(), top - 3);
    EXPECT_EQ(engine().page().VScroll1.Value, top - 3) << "the page follows its scroll bar";
    turn(page, -1);
    EXPECT_EQ(page->scrollBar()->value(), top);
    DocumentViewWindow* view = window().documentView();
    const int shown = engine().documentView().ScrollValue;
    turn(view, -2);
    EXPECT_GT(engine().documentView().ScrollValue, shown) << "the document scrolls down";
}

void DesktopRoadTest::answerUpTo(const std::string& label) {
    menu("MnuNew");
    answer(MarriedClientAnswers);
    std::vector<std::pair<std::string, std::string>> untilDeclaration = SigningAnswers;
    untilDeclaration.pop_back();
    answer(untilDeclaration);
    for (int step = 0; step < 5 && currentLabel() != label; ++step) {
        press(Qt::Key_Return);
        settle();
    }
}

// The declaration's signature: the ink window over its strip names the client, takes a
// stroke, and once "Signature Complete" is ticked "Confirm Signature" keeps the signature
// with the interview. The window lies inside the main window, so the Save As and Print
// dialogs open over it; "&Cancel" takes it away, and it goes when its strip leaves the page.
TEST_F(DesktopRoadTest, TheSignatureIsConfirmedUnderTheSaveAndPrintDialogs) {
    answerUpTo("WPDEC");
    ASSERT_EQ(currentLabel(), "WPDEC");
    window().refresh();
    SignatureForm* signature = window().signatureWindow();
    ASSERT_NE(signature, nullptr) << "no signature window over the declaration";
    ASSERT_TRUE(signature->isVisible());
    EXPECT_FALSE(signature->isWindow()) << "a window of its own stays over the dialogs";
    EXPECT_EQ(signature->signer()->text(), "Name: John Albert Smith");
    EXPECT_EQ(signature->cancelButton()->text(), "&Cancel");
    EXPECT_FALSE(signature->confirmButton()->isEnabled()) << "nothing written yet";
    screenshot(&window(), "signature window.png");

    InkArea* ink = signature->ink();
    QTest::mousePress(ink, Qt::LeftButton, Qt::NoModifier, QPoint(40, 150));
    for (int x = 50; x <= 300; x += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 150 - (x % 40)), ink->mapToGlobal(QPointF(x, 150 - (x % 40))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ink, &move);
    }
    QTest::mouseRelease(ink, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    ASSERT_TRUE(signature->complete()->isEnabled());
    QTest::mouseClick(signature->complete(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, signature->complete()->height() / 2));
    ASSERT_TRUE(signature->confirmButton()->isEnabled());
    QTest::mouseClick(signature->confirmButton(), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(engine().interviewFiles().SignatureText.size(), 23632u) << "the signature kept as its image text";
    EXPECT_EQ(engine().fileDetails().GetFileDetail("LockedApplication"), "Yes");
    EXPECT_TRUE(IsCommandEnabled(engine(), "save")) << "the signed interview counts as changed";

    // The dialogs open over the window and take their names and clicks.
    const QString files = QString::fromStdString((home_ / "files").string());
    ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, "Signed Will")}));
    EXPECT_TRUE(std::filesystem::exists(home_ / "files" / "Signed Will.wq1"));
    menu("MnuViewDocument");
    ASSERT_TRUE(signature->isVisible()) << "the window is kept over its strip beside the view";
    ASSERT_TRUE(WithModals([&] { menu("MnuPrint"); }, {Press("Cancel")})) << "the print list did not open";

    // Cancel takes the window away while the declaration stays on the page.
    QTest::mouseClick(signature->cancelButton(), Qt::LeftButton);
    QTest::qWait(50);
    window().refresh();
    EXPECT_FALSE(signature->isVisible());
    EXPECT_GE(stripOf("WPDEC"), 0);
}

// The window follows the declaration's strip and goes when the page scrolls it away.
TEST_F(DesktopRoadTest, TheSignatureWindowGoesWhenItsStripLeavesThePage) {
    answerUpTo("WPDEC");
    window().refresh();
    SignatureForm* signature = window().signatureWindow();
    ASSERT_NE(signature, nullptr);
    ASSERT_TRUE(signature->isVisible());
    for (int up = 0; up < 20 && stripOf("WPDEC") >= 0; ++up) press(Qt::Key_PageUp);
    window().refresh();
    ASSERT_LT(stripOf("WPDEC"), 0);
    EXPECT_FALSE(signature->isVisible()) << "the window stays over the page its strip has left";
}

// On a large and on a small screen: after View > Open Document the page beside the view
// still shows the question being answered whole.
void DesktopRoadTest::expectTheCurrentQuestionInViewBesideTheDocumentAt(QSize size) {
    window().resize(size);
    QTest::qWait(100);
    menu("MnuNew");
    answer(MarriedClientAnswers);
    menu("MnuViewDocument");
    QTest::qWait(100);
    window().refresh();
    PageModel& page = engine().page();
    const int strip = stripOf(currentLabel());
    ASSERT_GE(strip, 0) << currentLabel() << " is not on the page";
    const QuestStrip& quest = page.Quest(strip);
    EXPECT_GE(quest.Top, 0);
    EXPECT_LE(quest.Top + quest.Height, page.PageHeight)
        << currentLabel() << " is cut off at the page's bottom (" << quest.Top << " + " << quest.Height << " > "
        << page.PageHeight << ")";
    const std::string shown = std::to_string(size.width()) + "x" + std::to_string(size.height());
    screenshot(&window(), ("page and view at " + shown + ".png").c_str());
}

TEST_F(DesktopRoadTest, TheCurrentQuestionStaysInViewBesideTheDocumentOnALargeScreen) {
    expectTheCurrentQuestionInViewBesideTheDocumentAt({1600, 1000});
}

TEST_F(DesktopRoadTest, TheCurrentQuestionStaysInViewBesideTheDocumentOnASmallScreen) {
    expectTheCurrentQuestionInViewBesideTheDocumentAt({1100, 700});
}

// A row of the documents' table ticked from the keyboard: Space ticks the column that has
// the focus, Tab moves to the next column first.
TEST_F(DesktopRoadTest, SpaceTicksTheFocusedColumnOfATableRow) {
    answerUpTo("WPDH1");
    ASSERT_EQ(currentLabel(), "WPDH1");
    press(Qt::Key_Tab);
    settle();
    ASSERT_EQ(currentLabel(), "WPDH1") << "Tab left the row";
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ(answerOf("DOCBIRTH"), "B") << "Space did not tick Copy";
}

// The colour of the last frame drawn round the choice of that code on its strip: red while
// it has the field focus, the page's colour once it lost it.
Colour lastFrameRound(Engine& engine, int code) {
    PageModel& page = engine.page();
    const auto& area = page.AnswerPositionTable[static_cast<std::size_t>(code)].Field;
    Colour colour = page.BackColour();
    for (const CanvasCall& call : page.Quest(code / 10).picture->calls)
        if (call.kind == CanvasCall::Kind::Box && call.y == area[2] && call.x >= area[1] && call.x <= area[3])
            colour = call.colour;
    return colour;
}

// File > New leaves the sex question current with the field focus on "Male": its text is
// drawn red and "Male" framed, on a fresh start and after another client's answers. The
// count of outstanding questions at the end of the focus positioning rebuilt the question
// list, and that redraw left every strip drawn as not current.
TEST_F(DesktopRoadTest, NewDrawsTheSexQuestionCurrentWithMaleFramed) {
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> cases = {
        {"a fresh start", {}},
        {"after another client's answers", ClientAnswers},
    };
    for (const auto& [when, before] : cases) {
        if (!before.empty()) {
            answer(before);
            SetSaveEnabled(engine(), false);  // New asks nothing about them
        }
        menu("MnuNew");
        settle();
        ASSERT_EQ(currentLabel(), "CL11") << when;
        PageModel& page = engine().page();
        const int strip = stripOf("CL11");
        ASSERT_GE(strip, 0) << when;
        int male = -1;
        for (int code = strip * 10; code < strip * 10 + 10; ++code)
            if (page.AnswerPositionTable[static_cast<std::size_t>(code)].Letter == "A") male = code;
        ASSERT_GE(male, 0) << when;
        EXPECT_EQ(lastFrameRound(engine(), male), Rgb(192, 0, 0)) << when << ": Male is not framed";
        // A current build draws over the plain one: the text drawn last is what shows.
        Colour textColour = ColourWhite;
        for (const CanvasCall& call : page.Quest(strip).picture->calls)
            if (call.kind == CanvasCall::Kind::Text && call.text.find("Sex") != std::string::npos)
                textColour = call.colour;
        EXPECT_EQ(textColour, Rgb(192, 0, 0)) << when << ": the question is not drawn as current";
    }
}

// After New the sex question has the focus on "Male": Tab moves it to "Female", which Space
// ticks, and "Male" is no longer framed. The keys once worked on the field list of the last
// strip the page drew, not of the focused question's.
TEST_F(DesktopRoadTest, TabAfterNewMovesToTheSecondChoiceOfTheFocusedQuestion) {
    menu("MnuNew");
    settle();
    ASSERT_EQ(currentLabel(), "CL11");
    PageModel& page = engine().page();
    const int strip = stripOf("CL11");
    ASSERT_GE(strip, 0);
    int male = -1, female = -1;
    for (int code = strip * 10; code < strip * 10 + 10; ++code) {
        const std::string& letter = page.AnswerPositionTable[static_cast<std::size_t>(code)].Letter;
        if (letter == "A") male = code;
        if (letter == "B") female = code;
    }
    ASSERT_GE(male, 0);
    ASSERT_GE(female, 0);
    const auto focusedCode = [&] {
        const int field = page.CurrentAnswerField;
        return field >= 1 && field <= page.FocusStopCount ? page.FocusStopList[static_cast<std::size_t>(field - 1)]
                                                          : -1;
    };
    EXPECT_EQ(focusedCode(), male) << "New starts on the first choice";
    press(Qt::Key_Tab);
    settle();
    ASSERT_EQ(currentLabel(), "CL11") << "Tab left the question";
    EXPECT_EQ(focusedCode(), female) << "Tab skipped the second choice";
    EXPECT_EQ(lastFrameRound(engine(), female), Rgb(192, 0, 0)) << "Female is not framed after Tab";
    EXPECT_NE(lastFrameRound(engine(), male), Rgb(192, 0, 0)) << "Male stays framed after Tab";
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ(answerOf("ANSIN11"), "B") << "Space did not tick Female";
    EXPECT_NE(lastFrameRound(engine(), male), Rgb(192, 0, 0)) << "Male stays framed after Female is ticked";
}

// What a strip shows, each as the box it takes in twips on the strip: every text drawn (its
// ink: blanks before and after left out; a text drawn again at its place counted once) and
// every answer box shown.
struct ShownThing {
    std::string what;
    double left, top, right, bottom;
    bool box;
    auto operator<=>(const ShownThing&) const = default;
};
std::set<ShownThing> shownOn(Engine& engine, int strip) {
    std::set<ShownThing> shown;
    for (const CanvasCall& call : engine.page().Quest(strip).picture->calls) {
        if (call.kind != CanvasCall::Kind::Text) continue;
        const FontFace* face = engine.fonts().Face(call.font);
        const std::size_t first = call.text.find_first_not_of(' ');
        if (face == nullptr || first == std::string::npos) continue;
        const std::string ink = call.text.substr(first, call.text.find_last_not_of(' ') - first + 1);
        const double left = call.x + FontMetrics::TextWidth(*face, call.font.size, call.text.substr(0, first));
        shown.insert({"\"" + ink + "\"", left, call.y, left + FontMetrics::TextWidth(*face, call.font.size, ink),
                      call.y + FontMetrics::LineHeight(*face, call.font.size), false});
    }
    for (int code = strip * 10; code < strip * 10 + 10; ++code) {
        const AnswerBox& box = engine.page().Qtxt(code);
        if (box.Loaded && box.Visible)
            shown.insert({"answer box " + std::to_string(code), box.Left, box.Top, box.Left + box.Width,
                          box.Top + box.Height, true});
    }
    return shown;
}

// The texts on the strip drawn over another text or under an answer box, as "a over b"; a
// touch is no overlap. (Stacked boxes share their one-pixel border, as they are laid out.)
std::vector<std::string> textsDrawnOverOthers(Engine& engine, int strip) {
    const std::set<ShownThing> shown = shownOn(engine, strip);
    std::vector<std::string> overlaps;
    for (auto a = shown.begin(); a != shown.end(); ++a)
        for (auto b = std::next(a); b != shown.end(); ++b)
            if (!(a->box && b->box) && a->left < b->right && b->left < a->right && a->top < b->bottom &&
                b->top < a->bottom)
                overlaps.push_back(a->what + " over " + b->what);
    return overlaps;
}

// On a wide page the labelled fields stand beside their questions: "Street:" once started
// inside "executor?" and "Name:" inside "wishes?"; the rest of a text with a tab position
// ("kept with the will") was put on a second line, under the answer box.
TEST_F(DesktopRoadTest, NoTextIsDrawnOverAnotherBesideLabelledFieldsOnAWidePage) {
    window().resize(1600, 1000);
    QTest::qWait(100);
    menu("MnuNew");
    std::vector<std::pair<std::string, std::string>> walk = MarriedClientAnswers;
    walk.insert(walk.end(), SigningAnswers.begin(), SigningAnswers.end());
    auto next = walk.begin();
    for (const std::string stop : {"EX43", "WP91", "WP92"}) {
        const auto at = std::find_if(next, walk.end(), [&](const auto& row) { return row.first == stop; });
        answer({next, at});
        next = at;
        ASSERT_EQ(currentLabel(), stop);
        for (int strip = 0; strip < StripCount; ++strip)
            EXPECT_THAT(textsDrawnOverOthers(engine(), strip), ::testing::IsEmpty())
                << "at " << stop << ", on the strip of "
                << EntryLabel(engine().flow().QuestionEntries,
                              engine().page().StripQuestionTable[static_cast<std::size_t>(strip)]);
    }
    screenshot(&window(), "page of labelled fields at 1600x1000.png");
}

}  // namespace
}  // namespace torvaline
