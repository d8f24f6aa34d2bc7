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
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cctype>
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
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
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
    {"WP96", "A"},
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
    screenshot(&window(), "page and document view.png");

    // The client's name changed on the page: the view offers the update, whose click
    // brings the new name into the will.
    engine().page().FocusedQuestion = 1;
    menu("MnuViewQuestionnaire");  // the page closed beside the view ...
    EXPECT_FALSE(engine().sessions().QuestionnaireOpen);
    EXPECT_TRUE(window().menuAction("MnuEditDoc")->isEnabled()) << "Edit Document with the page closed";
    menu("MnuViewQuestionnaire");  // ... and opened again
    ASSERT_TRUE(engine().sessions().QuestionnaireOpen);
    answer({{"CL12", "John Albert Smythe"}});
    window().refresh();
    QToolButton* marker = window().documentView()->updateMarker();
    ASSERT_TRUE(marker->isVisible()) << "the update marker over the changed document";
    QTest::mouseClick(marker, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(viewText().contains("John Albert Smythe")) << viewText().toStdString();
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

    // The document view: the testator, the executor, the gift and the residue's shares.
    menu("MnuViewDocument");
    ASSERT_NE(window().documentView(), nullptr);
    ASSERT_TRUE(window().documentView()->isVisible());
    const QString will = viewText();
    for (const char* part :
         {"John Albert Smith", "Mary Jane Smith to be the sole executor", "my gold watch to Peter John Smith",
          "Mary Jane Smith as to 60%", "Anne Mary Smith as to 40"})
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

// The married client's will, every question answered, printed on the PDF queue.
// Waits for the sample's last question before the print ("Check the answers given so far",
// whose only item is an action button): while it stays unanswered the print list marks the
// will "O/S Data" and offers nothing to print.
TEST_F(DesktopRoadTest, DISABLED_AMarriedClientsWillPrintsOnThePdfQueue) {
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
    ASSERT_TRUE(WithModals([&] { menu("MnuPrint"); }, {Press("Print")}));
    std::string printed;
    for (int wait = 0; wait < 300 && printed.empty(); ++wait) {
        QTest::qWait(100);
        for (const std::filesystem::path& pdf : testing::PdfsIn(out))
            if (!before.contains(pdf)) printed = testing::PdfText(pdf);
    }
    ASSERT_FALSE(printed.empty()) << "no PDF came out of the queue";
    const std::string flat = FlatText(printed);
    for (const char* part : {"John Albert Smith", "Mary Jane Smith", "my gold watch", "Peter John Smith", "60%"})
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
