// The desktop road as a will writer walks it, in this process under the offscreen platform:
// the real main window started on a copy of the sample edition, then only its menus, its
// file dialogs, the page's answer boxes and the keyboard: New shows the page, answers are
// typed into their questions, the document view shows the will, an answer changed shows
// after the update marker's click, Save As writes the file with the product's extension,
// Open lists it and brings every answer back, and Print sends the will to the PDF queue.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/commands/main_commands.h"
#include "app/form1.h"
#include "engine/engine.h"
#include "explorer/status/document_status.h"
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

namespace torvaline {
namespace {

using testing::FlatText;
using testing::OpenListedFile;
using testing::Press;
using testing::TypeFileName;
using testing::WithModals;

using DesktopRoadTest = testing::DesktopRoad;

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
    for (const auto& [name, value] : landed) {
        const std::string stored = answerOf(name);
        EXPECT_EQ(stored.size() == 1 ? stored : Mid(stored, 3), value) << name << " holds " << stored;
    }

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

}  // namespace
}  // namespace torvaline
