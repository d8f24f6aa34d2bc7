// Random walks over the real main window: each step is one thing a user can do (answer the
// focused question, pick its answer from its list window, give a share through the share
// window, type into a cell of the assets table, move between questions, scroll, click a
// question, take the update, open and close the views, start, save and open interviews,
// choose another product, switch to the other client of a mirror pair), drawn from a seeded generator and driven with
// QTest keys and clicks under the offscreen platform. After every step the walk checks its model of the interview:
// every answer it gave is held by the question (or the table's cell) it was given to and by no other, and the will in
// view names the client as answered. A walk that breaks the model prints its seed and a shortest replay of its steps.
//
// ctest walks a few fixed seeds; TORVALINE_WALK_SECONDS (set by `make fuzz` from
// FUZZ_SECONDS) walks fresh seeds for that long, of the steady kinds, or of every kind with
// TORVALINE_WALK_ALL set.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/file_details.h"
#include "foundation/config/path_mapper.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/commands/records/matrix_lists.h"
#include "ui/desktop_road.h"
#include "ui/session/select_window.h"

namespace torvaline {
namespace {

using testing::TypeFileName;

enum class Act {
    Answer,
    Next,
    Back,
    PageDown,
    PageUp,
    First,
    Last,
    ClickQuestion,
    Update,
    ToggleDocument,
    TogglePage,
    New,
    SaveAs,
    Save,
    Open,
    Activity,
    GridCell,
    Share,
    ListPick,
    Mirror,
};

// The steps a walk draws from, with how often each is drawn: mostly answers and moves, now
// and then a view, a file or a product. The steady kinds keep the model in every walk so
// far and make the fixed walks; the others break it (see the replays beside them) and are
// drawn only by the long walks until they are mended.
struct ActRow {
    Act act;
    const char* name;
    int weight;
    bool steady;
};
constexpr ActRow Acts[] = {
    {Act::Answer, "Answer", 30, true},
    {Act::Next, "Next", 10, true},
    {Act::Back, "Back", 5, true},
    {Act::PageDown, "PageDown", 3, true},
    {Act::PageUp, "PageUp", 3, true},
    {Act::First, "First", 2, true},
    {Act::Last, "Last", 2, true},
    {Act::ClickQuestion, "ClickQuestion", 8, true},
    {Act::Update, "Update", 4, true},
    {Act::ToggleDocument, "ToggleDocument", 3, true},
    {Act::TogglePage, "TogglePage", 1, true},
    {Act::New, "New", 1, true},
    {Act::SaveAs, "SaveAs", 2, true},
    // Seed 6008 of the long walks broke at its step 67: after a Save, the lasting power's
    // restrictions ("RESTEXT", typed earlier) were held by no cell. The program was right:
    // the walk had answered "No" to "Does the donor restrict what the attorneys may do?"
    // (its step 47), which takes the restrictions' question off the route, and a save frees
    // the answers of questions no longer asked. The model now forgets them at a save too.
    {Act::Save, "Save", 2, true},
    {Act::Open, "Open", 2, true},
    {Act::Activity, "Activity", 1, true},
    // Seed 23 with the table's cells drawn ("Wk4z" typed over the client's title after a
    // cell of the table was typed into and the interview opened again stored as "WWk4z"):
    // a key into a cell left the page's typing state set, and a later strip's redraw moved
    // its box's caret on by one (DesktopReopenTest walks it by hand). Seed 5002 of the long
    // walks ({Save 282, Share 287, Open 9797, GridCell 1616}: after the open, the click on
    // "At the practice" not held by the question): the walk took a hidden strip past the
    // shorter interview's end for the question's own and clicked nothing.
    {Act::GridCell, "GridCell", 3, true},
    {Act::Share, "Share", 2, true},
    // Seed 70026 of the long walks broke at its step 77: "A simple service without flowers"
    // picked from the funeral wishes' list of a question not yet answered was stored as the
    // unanswered marker, which had stood in the list's composition box
    // (AnswersLandTest walks it by hand).
    {Act::ListPick, "ListPick", 3, true},
    // The mirror switch. Seed 8000 of the long walks ({Answer 6154, Next 6570, Answer 2415,
    // Save 2247, Mirror 8769, SaveAs 7919}): the second client saved under a new name was
    // saved as a first client's file ("Walk2.wq1"); the Save As dialog now names the current
    // client's (AnswersLandTest walks it by hand). Seed 30005: a will started from the
    // Activity list kept the file details of the interview before it, and its second client
    // was made from them. Seed 9009: the model's own. Both replays below.
    {Act::Mirror, "Mirror", 2, true},
};
struct Step {
    Act act;
    unsigned pick;  // which answer, question, file or product the step takes
};

std::string nameOf(Act act) {
    for (const ActRow& row : Acts)
        if (row.act == act) return row.name;
    return "?";
}

std::string replayText(const std::vector<Step>& steps) {
    std::ostringstream out;
    out << "{";
    for (std::size_t n = 0; n < steps.size(); ++n)
        out << (n > 0 ? ", " : "") << "{Act::" << nameOf(steps[n].act) << ", " << steps[n].pick << "}";
    out << "}";
    return out.str();
}

std::vector<Step> drawSteps(unsigned seed, std::size_t count, bool steadyOnly) {
    std::mt19937 random(seed);
    const auto weightOf = [steadyOnly](const ActRow& row) { return steadyOnly && !row.steady ? 0 : row.weight; };
    int total = 0;
    for (const ActRow& row : Acts) total += weightOf(row);
    std::vector<Step> steps;
    for (std::size_t n = 0; n < count; ++n) {
        int at = static_cast<int>(random() % static_cast<unsigned>(total));
        const ActRow* chosen = &Acts[0];
        for (const ActRow& row : Acts) {
            if (at < weightOf(row)) {
                chosen = &row;
                break;
            }
            at -= weightOf(row);
        }
        steps.push_back({chosen->act, static_cast<unsigned>(random() % 10000)});
    }
    return steps;
}

// The products of the Activity list, by their codes.
constexpr std::pair<const char*, const char*> Products[] = {
    {"wq", "Create/Modify Will"},
    {"cq", "Create/Modify Codicil"},
    {"pa", "Power of Attorney"},
    {"pw", "LPA Lasting Power of Attorney"},
};

// The sample will's mirror rules as a couple's wills meet them. A save keeps the client's
// answers as the file's details (a text without its prefix when answered; a choice by the
// word for its letter); the other client made from those details gets each detail as the
// answer the loading rules name.
struct SavedDetail {
    const char* detail;
    const char* code;
    std::vector<std::pair<std::string, std::string>> words;  // letter -> word; none for a text
};
const std::vector<SavedDetail> SavedDetails = {
    {"ClientName", "ANSIN12", {}},
    {"ClientForenames", "GNAMES", {}},
    {"ClientSurname", "SURNAME", {}},
    {"ClientTitle", "ANSIN13", {}},
    {"ClientSex", "ANSIN11", {{"A", "Male"}, {"B", "Female"}}},
    {"ClientBorn", "DOB1", {}},
    {"PartnerName", "ANSIN22", {}},
    {"PartnerSurname", "SPSURN", {}},
    {"PartnerBorn", "DOB2", {}},
    {"Street", "ADDA1", {}},
    {"Town", "ADDC1", {}},
    {"Postcode", "ADDF1", {}},
    {"Marital",
     "ANSIN24",
     {{"A", "Single"}, {"B", "Married"}, {"C", "Civil Partnership"}, {"D", "Divorced"}, {"E", "Widowed"}}},
};
// The other client's answer from a detail: a text is given as the detail, unanswered when the
// detail is empty; the partner's name becomes the client's and the client's the partner's.
const std::vector<std::pair<const char*, const char*>> LoadedTexts = {
    {"ANSIN12", "PartnerName"}, {"SURNAME", "PartnerSurname"}, {"ANSIN22", "ClientName"}, {"SPSURN", "ClientSurname"},
    {"DOB1", "PartnerBorn"},    {"DOB2", "ClientBorn"},        {"ADDA1", "Street"},       {"ADDC1", "Town"},
    {"ADDF1", "Postcode"},
};
// A choice's word back to a letter: the partner of a man is a woman and the other way round;
// the marital status is the couple's.
const std::vector<std::pair<std::string, std::string>> LoadedSex = {{"Male", "B"}, {"Female", "A"}};
const std::vector<std::pair<std::string, std::string>> LoadedMarital = {
    {"Single", "A"}, {"Married", "B"}, {"Civil Partnership", "C"}, {"Divorced", "D"}, {"Widowed", "E"}};
// The title: the other client's for the usual ones, else the detail as it is.
const std::vector<std::pair<std::string, std::string>> LoadedTitles = {
    {"Mrs", "Mr"}, {"Ms", "Mr"}, {"Miss", "Mr"}, {"Mr", "Mrs"}};
constexpr std::string_view Unanswered = "?........?";

// The file name with its last character (the client's digit) made `person`'s.
std::string withPerson(std::string name, int person) {
    if (!name.empty()) name.back() = static_cast<char>('0' + person);
    return name;
}

struct Break {
    std::size_t step;
    std::string what;
};

// A cell as the store finds it: a code beginning "_" by its code and instance, any other by
// its 8-character code whatever the instance (the mirror rules write a cell of no instance,
// which the question of that code reads).
std::string codeKey(const std::string& cell) { return cell.starts_with('_') ? cell : Left(cell, 8); }

// The entry of `cells` for the cell of that key, if any.
template <class Cells>
auto findByKey(Cells& cells, const std::string& cell) {
    auto found = cells.find(cell);
    if (found != cells.end()) return found;
    return std::ranges::find_if(cells, [&](const auto& entry) { return codeKey(entry.first) == codeKey(cell); });
}

// What the walk believes the interview holds: the texts it typed (each a token found nowhere
// else) and the dates and choice letters it gave, by the store cell that must hold them.
struct Model {
    std::map<std::string, std::string> texts;  // cell -> text
    std::map<std::string, std::string> dates;
    std::map<std::string, std::string> picked;  // a share or a list's entry given through its window
    std::map<std::string, std::string> choices;
    // cell -> (column, row) -> the text typed into that cell of a table
    std::map<std::string, std::map<std::pair<int, int>, std::string>> grids;
    // A later field's cell (an address's town) -> the cell of the question it belongs to.
    std::map<std::string, std::string> owners;
    // The file details that the mirror rules read (detail name -> value): what the last save
    // kept of the client's answers, or what the file opened or the client switched from had.
    std::map<std::string, std::string> details;
    void forget(const std::string& cell) {
        const auto same = [&](const auto& entry) { return codeKey(entry.first) == codeKey(cell); };
        for (auto* kind : {&texts, &dates, &picked, &choices}) std::erase_if(*kind, same);
        std::erase_if(grids, same);
    }
    bool operator==(const Model&) const = default;
};

class DesktopWalkTest : public testing::DesktopRoad {
protected:
    void SetUp() override {
        DesktopRoad::SetUp();
        watch_.setInterval(50);
        QObject::connect(&watch_, &QTimer::timeout, [this] { answerModal(); });
    }

    // A fresh program on a fresh copy of the sample, for each walk.
    void relaunch() {
        SetSaveEnabled(engine(), false);
        desktop_.reset();
        std::filesystem::remove_all(home_);
        std::filesystem::remove_all(temp_.path() / "config");
        std::filesystem::copy(testing::KbDir() / "zz", home_, std::filesystem::copy_options::recursive);
        desktop_ = std::make_unique<testing::Desktop>(home_, temp_.path() / "config");
        ASSERT_TRUE(desktop_->launch());
    }

    // Walks the steps on a fresh program; the first break of the model, if any.
    std::optional<Break> walk(const std::vector<Step>& steps) {
        relaunch();
        model_ = {};
        saved_.clear();
        tokens_ = 0;
        files_ = 0;
        watch_.start();
        trigger("MnuNew");
        std::optional<Break> broken;
        for (std::size_t n = 0; n < steps.size() && !broken; ++n) {
            told_.clear();
            if (std::optional<std::string> what = take(steps[n]); what) broken = Break{n, *what};
            if (!broken)
                if (std::optional<std::string> what = check(steps[n]); what) broken = Break{n, *what};
        }
        watch_.stop();
        return broken;
    }

    // The steps up to the break, made as short as they can be while the walk still breaks.
    std::vector<Step> shrink(std::vector<Step> steps, std::chrono::steady_clock::time_point deadline) {
        for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= steps.size() && steps.size() > 1;) {
                if (std::chrono::steady_clock::now() > deadline) return steps;
                std::vector<Step> shorter = steps;
                shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                              shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
                if (std::optional<Break> broken = walk(shorter); broken) {
                    shorter.resize(broken->step + 1);
                    steps = shorter;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1) break;
        }
        return steps;
    }

    // One walk of that seed; a break is reported with its shortest replay.
    void walkSeed(unsigned seed, std::size_t count, bool steadyOnly, std::chrono::seconds shrinkFor) {
        std::vector<Step> steps = drawSteps(seed, count, steadyOnly);
        const std::optional<Break> broken = walk(steps);
        stepsWalked_ += broken ? broken->step + 1 : steps.size();
        if (!broken) return;
        steps.resize(broken->step + 1);
        const std::vector<Step> shortest = shrink(steps, std::chrono::steady_clock::now() + shrinkFor);
        const std::optional<Break> again = walk(shortest);
        ADD_FAILURE() << "seed " << seed << " broke the model at step " << broken->step + 1 << ": " << broken->what
                      << "\nshortest replay (" << shortest.size() << " steps"
                      << (again ? ", breaking with: " + again->what : std::string(", which no longer breaks")) << "):\n"
                      << replayText(shortest);
    }

    std::size_t stepsWalked_ = 0;
    std::size_t switches_ = 0;         // mirror switches taken
    std::size_t madeFromPartner_ = 0;  // of them, clients made from the partner's file

private:
    // Every window that opens meanwhile is answered: the file dialog the step planned, a
    // message read (the user was told) and answered No where it asks, OK otherwise; any
    // other window closed.
    void answerModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == lastModal_) return;
        lastModal_ = modal;
        if (auto* percentage = modal->findChild<QLineEdit*>("Shareptg"); percentage != nullptr && !share_.empty()) {
            percentage->selectAll();
            QTest::keyClicks(percentage, QString::fromStdString(share_));
            share_.clear();
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text().remove('&') == "OK") QTimer::singleShot(0, button, &QPushButton::click);
            return;
        }
        if (auto* list = qobject_cast<SelectWindow*>(modal); list != nullptr && listPick_ > 0) {
            QTreeWidget* entries = list->list();
            int count = entries->isVisible() ? entries->topLevelItemCount() : 0;
            // A list of the persons named so far copies a person's answers into the
            // question's cells: the walk keeps to lists of fixed entries.
            for (int row = 0; row < count; ++row)
                if (entries->topLevelItem(row)->text(0).contains(QRegularExpression("Wk[0-9]+z"))) count = 0;
            if (count == 0) {
                QTimer::singleShot(0, list, &QDialog::reject);
                return;
            }
            QTreeWidgetItem* item = entries->topLevelItem(listPick_ % count);
            listPicked_ = item->text(0).toStdString();
            QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier,
                              entries->visualItemRect(item).center());
            // A list that joins its picks into one answer (the funeral wishes) shows the
            // answer given so far in its composition box, and OK gives that box: the pick is
            // added to it first.
            if (list->richBox()->isVisible() && !list->richBox()->toPlainText().isEmpty()) {
                QTest::mouseClick(list->addButton(), Qt::LeftButton);
                listPicked_ = list->richBox()->toPlainText().toStdString();
            }
            QTimer::singleShot(0, list->okButton(), &QPushButton::click);
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (plan_) {
                auto plan = std::move(plan_);
                plan_ = nullptr;
                plan(modal);
            } else {
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
            return;
        }
        QString text = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + box->text();
        told_.push_back(text.toStdString());
        // The offer to make a client's interview from the other client's file: Yes where the
        // step means to take it.
        const bool offer = modal->windowTitle().startsWith("Loading Document for the");
        if (offer) ++offers_;
        QPushButton* chosen = nullptr;
        for (const char* caption : {offer && takeOffer_ ? "Yes" : "No", "OK", "Cancel"})
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (chosen == nullptr && button->isVisible() && button->text().remove('&') == caption) chosen = button;
        if (chosen != nullptr)
            QTimer::singleShot(0, chosen, &QPushButton::click);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            QTimer::singleShot(0, dialog, &QDialog::reject);
        else
            modal->close();
    }

    bool trigger(const char* name) {
        QAction* action = window().menuAction(name);
        if (action == nullptr || !action->isEnabled()) return false;
        action->trigger();
        settle();
        return true;
    }
    bool pageShown() {
        return engine().sessions().QuestionnaireOpen && window().paperView() != nullptr &&
               window().paperView()->isVisible();
    }
    std::optional<std::string> keyOnPage(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!pageShown()) return std::nullopt;
        QTest::keyClick(focusTarget(), code, modifiers);
        settle();
        return std::nullopt;
    }
    // The store cell of the answer to that question.
    std::string cellOf(int question) {
        Session& session = engine().session();
        const int kept = session.CurrentQuestion;
        session.CurrentQuestion = question;
        std::string slot = AccessQuestionTable(engine(), 2, {});
        std::string op = "STORENAM2", option;
        const std::string cell = engine().store().AccessStore(slot, op, option);
        session.CurrentQuestion = kept;
        return cell;
    }
    int focusedStrip() {
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip)
            if (page.StripQuestionTable[static_cast<std::size_t>(strip)] == page.FocusedQuestion &&
                window().paperView()->strip(strip)->isVisible())
                return strip;
        return -1;
    }
    std::string nextToken() { return "Wk" + std::to_string(++tokens_) + "z"; }
    static std::string dateOf(unsigned pick) {
        char text[16];
        std::snprintf(text, sizeof text, "%02u/%02u/%04u", pick % 28 + 1, pick / 28 % 12 + 1, 1930 + pick % 90);
        return text;
    }

    // The step taken; a text when the program broke the model in a way the model cannot
    // follow.
    std::optional<std::string> take(const Step& step) {
        switch (step.act) {
            case Act::Answer: return answerFocused(step.pick);
            case Act::Next: return keyOnPage(Qt::Key_Return);
            case Act::Back: return keyOnPage(Qt::Key_Return, Qt::ShiftModifier);
            case Act::PageDown: return keyOnPage(Qt::Key_PageDown);
            case Act::PageUp: return keyOnPage(Qt::Key_PageUp);
            case Act::First: return keyOnPage(Qt::Key_Home, Qt::ControlModifier);
            case Act::Last: return keyOnPage(Qt::Key_End, Qt::ControlModifier);
            case Act::ClickQuestion: clickQuestion(step.pick); return std::nullopt;
            case Act::Update: return takeUpdate();
            case Act::ToggleDocument: trigger("MnuViewDocument"); return std::nullopt;
            case Act::TogglePage: trigger("MnuViewQuestionnaire"); return std::nullopt;
            case Act::New:
                if (trigger("MnuNew")) model_ = {};
                return std::nullopt;
            case Act::SaveAs: return saveAs();
            case Act::Save: return save();
            case Act::Open: return open(step.pick);
            case Act::Activity: return chooseProduct(step.pick);
            case Act::GridCell: return typeIntoGridCell(step.pick);
            case Act::Share: return shareOnPage(step.pick);
            case Act::ListPick: return pickFromList(step.pick);
            case Act::Mirror: return switchClient(step.pick);
        }
        return std::nullopt;
    }

    // The focused question answered as its strip asks: its boxes typed into (a date where
    // the box's mask wants one, else a token of the walk), or one of its choices clicked.
    std::optional<std::string> answerFocused(unsigned pick) {
        if (!pageShown()) return std::nullopt;
        const int strip = focusedStrip();
        if (strip < 0) return std::nullopt;
        PageModel& page = engine().page();
        if (page.GridCellTable[static_cast<std::size_t>(strip)].Kind == "Standard Table") return std::nullopt;
        const int question = page.FocusedQuestion;
        if (page.StripMask[static_cast<std::size_t>(strip)] == "%") return giveShare(strip, question, pick);
        std::vector<int> boxes;
        for (int k = 0; k < 10; ++k) {
            QLineEdit* box = window().paperView()->answerBox(strip * 10 + k);
            if (box != nullptr && box->isVisible() && box->isEnabled() && !box->isReadOnly())
                boxes.push_back(strip * 10 + k);
        }
        if (!boxes.empty()) return typeAnswer(question, boxes, pick);
        std::vector<std::string> letters;
        for (int code = strip * 10; code < strip * 10 + 10; ++code) {
            const std::string& letter = page.AnswerPositionTable[static_cast<std::size_t>(code)].Letter;
            // The sample's "N" items are its lists, help and action buttons, not answers.
            if (!letter.empty() && letter != "N" && std::find(letters.begin(), letters.end(), letter) == letters.end())
                letters.push_back(letter);
        }
        if (letters.empty()) return std::nullopt;
        const std::string cell = cellOf(question);
        const std::string letter = letters[pick % letters.size()];
        clickChoiceOnStrip(strip, letter);
        if (!told_.empty()) return std::nullopt;
        if (cell.empty()) return std::nullopt;
        model_.forget(cell);
        model_.choices[cell] = letter;
        return std::nullopt;
    }

    // The strip's list button clicked while `arm` readies the window it opens; `given` tells
    // afterwards what that window gave, which the question must then hold (after its status
    // prefix). False when the strip shows no list button.
    bool throughListButton(int strip, int question, const std::function<void()>& arm,
                           const std::function<std::string()>& given, std::optional<std::string>& broken) {
        const PageModel& page = engine().page();
        for (int code = strip * 10; code < strip * 10 + 10; ++code) {
            const StripButton& button = page.StripButtonTable[static_cast<std::size_t>(code)];
            if (button.Present == 0 || button.Left <= 0) continue;
            const std::string cell = cellOf(question);
            arm();
            QTest::mouseClick(
                window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier,
                QPoint(static_cast<int>((button.Left + 300) / 15), static_cast<int>((button.Top + 140) / 15)));
            settle();
            const std::string value = given();
            if (value.empty() || !told_.empty() || cell.empty()) return true;
            const std::map<std::string, std::string> held = storeCells();
            const std::string holds = held.contains(cell) ? held.at(cell) : std::string("(none)");
            if (Mid(holds, 3) != value) {
                broken = "\"" + value + "\" given through the window of " + currentLabelOf(question) +
                         " is not held by " + cell + " (" + holds + ")";
                return true;
            }
            model_.forget(cell);
            model_.picked[cell] = value;
            return true;
        }
        return false;
    }
    // A share given as a user gives it: the strip's list button opens the share window, the
    // percentage is typed into it and OK pressed.
    std::optional<std::string> giveShare(int strip, int question, unsigned pick) {
        const std::string share = std::to_string(pick % 100 + 1);
        std::optional<std::string> broken;
        throughListButton(
            strip, question, [&] { share_ = share; },
            [&] { return std::exchange(share_, {}).empty() ? share : std::string(); }, broken);
        return broken;
    }

    std::optional<std::string> typeAnswer(int question, const std::vector<int>& boxes, unsigned pick) {
        const std::string cell = cellOf(question);
        std::vector<std::pair<std::string, bool>> typed;  // text, is a date
        for (std::size_t n = 0; n < boxes.size(); ++n) {
            const AnswerBox& box = engine().page().Qtxt(boxes[n]);
            const bool date = box.Mask.find('/') != std::string::npos;
            // Shares are given through their window; other masked or short boxes take no token.
            if ((!box.Mask.empty() && !date) || (box.MaxLength > 0 && box.MaxLength < 10)) return std::nullopt;
            typed.emplace_back(date ? dateOf(pick + static_cast<unsigned>(n)) : nextToken(), date);
        }
        QLineEdit* first = window().paperView()->answerBox(boxes[0]);
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::qWait(10);
        for (std::size_t n = 0; n < typed.size(); ++n) {
            if (n > 0) press(Qt::Key_Tab);
            // The old answer selected, then typed over.
            press(Qt::Key_Home);
            QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ShiftModifier);
            keys(QString::fromStdString(typed[n].first));
        }
        press(Qt::Key_Return);
        settle();
        const std::map<std::string, std::string> held = storeCells();
        for (std::size_t n = 0; n < typed.size(); ++n) {
            const auto& [text, date] = typed[n];
            // The cell that holds it: the question's own for the first box.
            std::vector<std::string> holders;
            for (const auto& [name, value] : held)
                if (Mid(value, 3) == text) holders.push_back(name);
            if (!told_.empty()) {
                if (holders.size() == 1) (date ? model_.dates : model_.texts)[holders[0]] = text;
                continue;
            }
            if (date && n > 0) continue;
            const std::string& own = n == 0 ? cell : (holders.empty() ? cell : holders[0]);
            if (std::find(holders.begin(), holders.end(), own) == holders.end())
                return "\"" + text + "\" typed into box " + std::to_string(n + 1) + " of " + currentLabelOf(question) +
                       " is not held by " + own + " (" + (held.contains(own) ? held.at(own) : "none") + ")";
            model_.forget(own);
            (date ? model_.dates : model_.texts)[own] = text;
            if (own != cell) model_.owners[own] = cell;
        }
        return std::nullopt;
    }

    // The strip `shown` finds brought on the page from the end of the interview, where the
    // question of that label asks for it: that question answered with `letter` when it does
    // not hold it (the model learns it), then the page moved down to the strip.
    void bringOnPage(const std::function<int()>& shown, const std::string& label, const std::string& letter) {
        if (shown() >= 0) return;
        QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ControlModifier);
        settle();
        for (int up = 0; up < 30 && shown() < 0 && stripOf(label) < 0; ++up) press(Qt::Key_PageUp);
        settle();
        const int asking = stripOf(label);
        if (shown() >= 0 || asking < 0) return;
        const std::string cell = cellOf(engine().page().StripQuestionTable[static_cast<std::size_t>(asking)]);
        if (cell.empty() || storeCells()[cell] == letter) return;
        clickChoiceOnStrip(asking, letter);
        // A window that comes up beside the page (the will's declaration) is left for it.
        window().activateWindow();
        settle();
        if (!told_.empty()) return;
        model_.forget(cell);
        model_.choices[cell] = letter;
        for (int down = 0; down < 5 && shown() < 0; ++down) press(Qt::Key_PageDown);
        settle();
    }
    // A share on the page given through its window: a residue shared among named
    // beneficiaries brought on the page when none is there.
    std::optional<std::string> shareOnPage(unsigned pick) {
        if (!pageShown()) return std::nullopt;
        const auto shareStrip = [this] {
            for (int strip = 0; strip < StripCount; ++strip)
                if (engine().page().StripMask[static_cast<std::size_t>(strip)] == "%" &&
                    engine().page().StripQuestionTable[static_cast<std::size_t>(strip)] > 0 &&
                    window().paperView()->strip(strip)->isVisible())
                    return strip;
            return -1;
        };
        if (engine().session().ProductCode == "wq") bringOnPage(shareStrip, "RE60", "C");
        const int strip = shareStrip();
        if (strip < 0) return std::nullopt;
        QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        settle();
        if (focusedStrip() != strip) return std::nullopt;
        return giveShare(strip, engine().page().FocusedQuestion, pick);
    }
    // The focused question answered from its list: the strip's list button opens the list
    // window, an entry of it is clicked and OK pressed.
    std::optional<std::string> pickFromList(unsigned pick) {
        if (!pageShown()) return std::nullopt;
        const int strip = focusedStrip();
        const PageModel& page = engine().page();
        if (strip < 0 || page.StripMask[static_cast<std::size_t>(strip)] == "%") return std::nullopt;
        std::optional<std::string> broken;
        throughListButton(
            strip, page.FocusedQuestion,
            [&] {
                listPick_ = static_cast<int>(pick % 1000) + 1;
                listPicked_.clear();
            },
            [&] {
                listPick_ = 0;
                return std::exchange(listPicked_, {});
            },
            broken);
        return broken;
    }
    // The strip that shows a table, -1 when none does.
    int tableStrip() {
        for (int strip = 0; strip < StripCount; ++strip)
            if (engine().page().GridCellTable[static_cast<std::size_t>(strip)].Kind == "Standard Table" &&
                window().paperView()->strip(strip)->isVisible())
                return strip;
        return -1;
    }
    // A text cell of the will's assets table typed into as a user does: the table brought
    // on the page from the end of the interview (the original will kept at the practice, so
    // that the table is asked), the cell clicked, a token typed and entered.
    std::optional<std::string> typeIntoGridCell(unsigned pick) {
        if (!pageShown() || engine().session().ProductCode != "wq") return std::nullopt;
        bringOnPage([this] { return tableStrip(); }, "WP95", "A");
        const int strip = tableStrip();
        if (strip < 0) return std::nullopt;
        // The cells that take a text of the walk's tokens, with their places on the strip.
        const GridCells& grid = engine().page().GridCellTable[static_cast<std::size_t>(strip)];
        const int line = engine().presentation().StripLineHeight;
        struct Place {
            int column, row;
            QPoint at;
        };
        std::vector<Place> places;
        double top = grid.Top + (grid.Heading.empty() ? 0 : 300);
        for (int row = 1; row <= 10; ++row) {
            double left = 360;
            for (int column = 1; column <= 10; ++column) {
                const auto i = static_cast<std::size_t>(column), j = static_cast<std::size_t>(row);
                const double width = grid.ColumnWidth[i];
                if (grid.CellKind[i][j].starts_with('D') && !grid.CellKind[i][j].starts_with("DCHECK") &&
                    grid.CellMask[i][j].empty() && grid.CellMaxLength[i][j] >= 20)
                    places.push_back(
                        {column, row,
                         QPoint(static_cast<int>((left + width / 2) / 15), static_cast<int>((top + line / 2.0) / 15))});
                left += width;
            }
            top += line + 30 + 75;
        }
        if (places.empty()) return std::nullopt;
        const Place& place = places[pick % places.size()];
        const std::string cell = cellOf(engine().page().StripQuestionTable[static_cast<std::size_t>(strip)]);
        QTest::mouseClick(window().paperView()->strip(strip), Qt::LeftButton, Qt::NoModifier, place.at);
        settle();
        const std::string text = nextToken();
        press(Qt::Key_Home);
        QTest::keyClick(focusTarget(), Qt::Key_End, Qt::ShiftModifier);
        keys(QString::fromStdString(text));
        press(Qt::Key_Return);
        settle();
        const std::map<std::string, std::string> cells = storeCells();
        const std::string held = cells.contains(cell) ? cells.at(cell) : std::string();
        if (GetCellInList(held, place.column, place.row) != text) {
            if (!told_.empty()) return std::nullopt;
            return "\"" + text + "\" typed into cell " + std::to_string(place.column) + "," +
                   std::to_string(place.row) + " of the table is not held by " + cell + " (" + held + ")";
        }
        model_.texts.erase(cell);
        model_.grids[cell][{place.column, place.row}] = text;
        return std::nullopt;
    }

    // Every cell of the store with its value, answered or not.
    std::map<std::string, std::string> storeCells() {
        std::map<std::string, std::string> cells;
        const StoreCells& store = engine().store().cells();
        for (int slot = 1; slot <= store.StoreSize() - StoreCells::HousekeepingSlots; ++slot)
            if (!store.IsFree(slot)) cells[store.Cell(slot)] = store.Value(slot);
        return cells;
    }
    std::string currentLabelOf(int question) { return Trim(EntryLabel(engine().flow().QuestionEntries, question)); }

    // A question on the page clicked at its strip's left edge, which makes it current.
    void clickQuestion(unsigned pick) {
        if (!pageShown()) return;
        std::vector<int> shown;
        const PageModel& page = engine().page();
        for (int strip = 0; strip < StripCount; ++strip) {
            const int question = page.StripQuestionTable[static_cast<std::size_t>(strip)];
            StripWidget* widget = window().paperView()->strip(strip);
            if (question >= 1 && question <= engine().session().QuestionCount && widget->isVisible() &&
                widget->height() > 10 && widget->y() + 10 < window().paperView()->height())
                shown.push_back(strip);
        }
        if (shown.empty()) return;
        QTest::mouseClick(window().paperView()->strip(shown[pick % shown.size()]), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, 6));
        settle();
    }

    std::optional<std::string> takeUpdate() {
        DocumentViewWindow* view = window().documentView();
        window().refresh();
        if (view == nullptr || !view->isVisible() || !view->updateMarker()->isVisible()) return std::nullopt;
        QTest::mouseClick(view->updateMarker(), Qt::LeftButton);
        settle();
        return std::nullopt;
    }

    std::string fileFolder() { return (home_ / "files").string(); }
    std::string savedName(const std::string& name) {
        return name + "." + engine().session().ProductCode + std::to_string(engine().sessions().CurrentPerson);
    }

    // A save frees the answers of the questions the interview no longer asks (an earlier
    // choice took them off its road): the model forgets them too, and keeps every other.
    void forgetUnasked() {
        std::set<std::string> asked;
        for (int question = 1; question <= engine().session().QuestionCount; ++question)
            asked.insert(codeKey(cellOf(question)));
        const auto unasked = [&](const std::string& cell) {
            const auto owner = model_.owners.find(cell);
            return !asked.contains(codeKey(owner == model_.owners.end() ? cell : owner->second));
        };
        for (auto* kind : {&model_.texts, &model_.dates, &model_.picked, &model_.choices})
            std::erase_if(*kind, [&](const auto& entry) { return unasked(entry.first); });
        std::erase_if(model_.grids, [&](const auto& entry) { return unasked(entry.first); });
    }

    std::optional<std::string> saveAs() {
        const std::string name = "Walk" + std::to_string(++files_);
        plan_ = TypeFileName(QString::fromStdString(fileFolder()), QString::fromStdString(name));
        if (!trigger("MnuSaveAs")) return std::nullopt;
        plan_ = nullptr;
        const std::string file = savedName(name);
        if (std::filesystem::exists(home_ / "files" / file)) {
            forgetUnasked();
            keepDetails();
            saved_[file] = {engine().session().ProductCode, model_};
        }
        return std::nullopt;
    }

    std::optional<std::string> save() {
        const std::string current = engine().session().CurrentFileName;
        if (LCase(current).starts_with("unnamed")) return saveAs();
        if (!trigger("MnuSave")) return std::nullopt;
        if (told_.empty()) {
            forgetUnasked();
            keepDetails();
            saved_[current] = {engine().session().ProductCode, model_};
        }
        return std::nullopt;
    }

    std::optional<std::string> open(unsigned pick) {
        std::vector<std::string> mine;
        for (const auto& [file, kept] : saved_)
            if (kept.first == engine().session().ProductCode) mine.push_back(file);
        if (mine.empty()) return std::nullopt;
        const std::string file = mine[pick % mine.size()];
        plan_ = TypeFileName(QString::fromStdString(fileFolder()), QString::fromStdString(file));
        const bool opened = trigger("MnuOpen");
        plan_ = nullptr;
        if (opened && engine().session().CurrentFileName == file) model_ = saved_[file].second;
        return std::nullopt;
    }

    std::optional<std::string> chooseProduct(unsigned pick) {
        const auto& [code, text] = Products[pick % std::size(Products)];
        if (engine().session().ProductCode == code) return std::nullopt;
        chooseActivity(text);
        if (engine().session().ProductCode != code) return std::nullopt;
        // The client keeps its name under the new product: the interview saved under that
        // name for the product is opened, else a new one starts.
        const auto kept = saved_.find(engine().session().CurrentFileName);
        model_ = kept != saved_.end() && kept->second.first == code ? kept->second.second : Model{};
        return std::nullopt;
    }

    // The store's cell of that code (its first instance).
    static std::string cellNamed(const std::string& code) { return Left(code + std::string(10, ' '), 10); }

    // What a save keeps as the file's details, from the answers it saved (which the check
    // after the step holds to the model): a detail whose answer is empty keeps its value.
    void keepDetails() {
        if (engine().session().ProductCode != "wq") return;
        const std::map<std::string, std::string> held = storeCells();
        for (const SavedDetail& rule : SavedDetails) {
            const auto found = findByKey(held, cellNamed(rule.code));
            if (found == held.end() || found->second.empty()) continue;
            const std::string& value = found->second;
            if (rule.words.empty()) {
                const std::string text = Mid(value, 3);
                if (!text.empty() && text != Unanswered) model_.details[rule.detail] = text;
                continue;
            }
            const std::string letter = value.size() > 1 ? value.substr(1, 1) : value;
            for (const auto& [first, word] : rule.words)
                if (first == letter || first == value) {
                    model_.details[rule.detail] = word;
                    break;
                }
        }
    }

    // The other client made from `details` over the answers of `base` (nothing for a client
    // new to the pair, the partner's file when the offer to make it from that was taken).
    static Model madeFrom(const Model& base, const std::map<std::string, std::string>& details) {
        Model made = base;
        made.details = details;
        const auto forget = [&](const std::string& cell) { made.forget(cell); };
        const auto detail = [&](const char* name) {
            const auto found = details.find(name);
            return found == details.end() ? std::string() : found->second;
        };
        const auto text = [&](const char* code, const std::string& value) {
            const std::string cell = cellNamed(code);
            forget(cell);
            if (!value.empty()) made.texts[cell] = value;
        };
        const auto choice = [&](const char* code, const std::string& value,
                                const std::vector<std::pair<std::string, std::string>>& letters) {
            for (const auto& [word, letter] : letters)
                if (word == value) {
                    forget(cellNamed(code));
                    made.choices[cellNamed(code)] = letter;
                }
        };
        for (const auto& [code, name] : LoadedTexts) text(code, detail(name));
        const std::string title = detail("ClientTitle");
        if (!title.empty()) {
            std::string given = title;
            for (const auto& [from, to] : LoadedTitles)
                if (from == title) given = to;
            text("ANSIN13", given);
        }
        const auto letterOf = [&](const char* code) {
            const auto found = findByKey(made.choices, cellNamed(code));
            return found == made.choices.end() ? std::string() : found->second;
        };
        if (letterOf("SSEX") != "B") choice("ANSIN11", detail("ClientSex"), LoadedSex);
        choice("ANSIN24", detail("Marital"), LoadedMarital);
        // The forenames and the practice's reference are asked anew.
        forget(cellNamed("GNAMES"));
        forget(cellNamed("PRACREF"));
        // A same-sex couple's second client keeps the other sex answer.
        const std::string sex = letterOf("ANSIN11");
        if (letterOf(sex == "B" ? "ANSIN24A" : "ANSIN24") == "D" && letterOf("SSEX") == "B") {
            forget(cellNamed("ANSIN11"));
            made.choices[cellNamed("ANSIN11")] = sex == "B" ? "A" : "B";
        }
        return made;
    }

    // "Switch to 1st Person" or "Switch to 2nd Person" from the Options menu: mostly the other
    // client of the pair, now and then the one shown. The question whether to save is answered
    // No (the changes since the last save are dropped); the offer to make the client's
    // interview from the partner's newer file is taken now and then. Afterwards the program
    // shows the target client: the interview saved for it, or one made from the details of
    // the client switched from (the partner's file's when the offer was taken).
    std::optional<std::string> switchClient(unsigned pick) {
        Session& session = engine().session();
        const int from = engine().sessions().CurrentPerson;
        const int target = pick % 5 == 0 ? from : 3 - from;
        QAction* action = window().menuAction(target == 1 ? "Mnu1stPerson" : "Mnu2ndPerson");
        if (action == nullptr || !action->isEnabled() || !action->isVisible()) return std::nullopt;
        // Now and then the client's button on the toolbar instead of the menu: the pressed
        // button of the client shown is only released.
        auto* button = window().findChild<QToolButton*>(target == 1 ? "P_Person1" : "P_Person2");
        const bool onToolbar = pick / 10 % 2 == 0 && button != nullptr && button->isVisible() && button->isEnabled();
        if (onToolbar && target == from) {
            const std::string shown = session.CurrentFileName;
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            if (session.CurrentFileName != shown || engine().sessions().CurrentPerson != from)
                return "the pressed button of client " + std::to_string(from) + " switched to " +
                       session.CurrentFileName;
            return std::nullopt;
        }
        const std::string name = withPerson(session.CurrentFileName, target);
        const std::string partner = withPerson(name, 3 - target);
        const auto host = [&](const std::string& file) { return engine().paths().toHost(session.SourcePath + file); };
        const auto seconds = [&](const std::string& file) {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::filesystem::last_write_time(host(file)).time_since_epoch())
                .count();
        };
        const bool own = LCase(name).find("unnamed") == std::string::npos && std::filesystem::exists(host(name));
        const bool partnerKept = std::filesystem::exists(host(partner));
        const bool offered = IsWillProduct(session) && partnerKept && (!own || seconds(partner) > seconds(name));
        const bool asked = HasUnsavedChanges(engine());
        takeOffer_ = offered && saved_.contains(partner) && pick / 5 % 2 == 0;
        offers_ = 0;
        const Model before = model_;
        ++switches_;
        if (onToolbar)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
        settle();
        const bool took = std::exchange(takeOffer_, false);
        // The messages the switch shows on its way.
        std::erase_if(told_, [&](const std::string& text) {
            return (asked && text.starts_with("Questionnaire/Document has Changes")) ||
                   text.starts_with("Loading Document for the") || (took && text.starts_with("Important Note"));
        });
        const std::string whom = "switching to client " + std::to_string(target);
        if (session.CurrentFileName != name || engine().sessions().CurrentPerson != target)
            return "after " + whom + ", the interview shown is " + session.CurrentFileName + " of client " +
                   std::to_string(engine().sessions().CurrentPerson) + ", not " + name;
        if ((offers_ > 0) != offered)
            return "after " + whom + ", the offer to make " + name + " from " + partner + " was " +
                   (offered ? "not made" : "made");
        if (took) {
            ++madeFromPartner_;
            const Model& base = saved_[partner].second;
            model_ = madeFrom(base, base.details);
        } else if (own) {
            const auto kept = saved_.find(name);
            model_ = kept != saved_.end() ? kept->second.second : Model{};
        } else {
            model_ = madeFrom(Model{}, before.details);
        }
        return std::nullopt;
    }

    // The model against the program after a step.
    std::optional<std::string> check(const Step& step) {
        const std::map<std::string, std::string> held = storeCells();
        const auto heldBy = [&](const std::string& cell) {
            const auto found = findByKey(held, cell);
            return found == held.end() ? std::string("(none)") : found->second;
        };
        // After a message the user knows what did not land: the model follows the program.
        if (!told_.empty()) {
            for (auto* kind : {&model_.texts, &model_.dates, &model_.picked})
                std::erase_if(*kind, [&](const auto& entry) { return Mid(heldBy(entry.first), 3) != entry.second; });
            std::erase_if(model_.choices, [&](const auto& entry) { return heldBy(entry.first) != entry.second; });
            for (auto& [cell, cells] : model_.grids)
                std::erase_if(cells, [&](const auto& entry) {
                    return GetCellInList(heldBy(cell), entry.first.first, entry.first.second) != entry.second;
                });
        }
        for (const auto* kind : {&model_.texts, &model_.dates, &model_.picked})
            for (const auto& [cell, value] : *kind)
                if (Mid(heldBy(cell), 3) != value)
                    return "after " + nameOf(step.act) + ", " + cell + " holds " + heldBy(cell) + ", not " + value;
        for (const auto& [cell, letter] : model_.choices)
            if (heldBy(cell) != letter)
                return "after " + nameOf(step.act) + ", " + cell + " holds " + heldBy(cell) + ", not " + letter;
        for (const auto& [cell, cells] : model_.grids)
            for (const auto& [place, text] : cells)
                if (GetCellInList(heldBy(cell), place.first, place.second) != text)
                    return "after " + nameOf(step.act) + ", " + cell + " holds " + heldBy(cell) + ", not " + text +
                           " in cell " + std::to_string(place.first) + "," + std::to_string(place.second);
        // No token of the walk in a cell it was not given to.
        static const std::regex token("Wk[0-9]+z", std::regex::icase);
        for (const auto& [cell, value] : held) {
            // The scripts' temporaries ("TMPST...") and the answers a script made (marked
            // ">*", such as full names left unanswered made from forenames and surname) come
            // from the answers, not from what was typed there.
            const auto owner = findByKey(model_.texts, cell);
            if (cell.starts_with("TMPST") || (value.starts_with(">*") && owner == model_.texts.end())) continue;
            for (std::sregex_iterator at(value.begin(), value.end(), token), end; at != end; ++at) {
                const auto grid = findByKey(model_.grids, cell);
                const bool inGrid =
                    grid != model_.grids.end() &&
                    std::ranges::any_of(grid->second, [&](const auto& entry) { return entry.second == at->str(); });
                if (!inGrid && (owner == model_.texts.end() || owner->second.find(at->str()) == std::string::npos))
                    return "after " + nameOf(step.act) + ", " + cell + " holds " + value + ", whose " + at->str() +
                           " the walk never gave it";
            }
        }
        return checkDocument(step);
    }

    // The text the walk typed for that question's code, if it typed one.
    const std::string* typedFor(const std::string& code) const {
        for (const auto& [cell, text] : model_.texts)
            if (Trim(cell) == code) return &text;
        return nullptr;
    }
    bool answered(const std::string& code) {
        const std::string value = Mid(engine().store().Look(code, "ANY"), 3);
        return !value.empty() && value.find("?.") == std::string::npos;
    }
    // How the document in view names the client from the answers the walk gave: the codicil
    // by the full names; the will by the forenames and the surname, the full names standing
    // in when either is not answered (as on a partner's mirror will). Nothing where the walk
    // did not give the names it takes.
    std::optional<std::string> clientNameInView() {
        const std::string& product = engine().session().ProductCode;
        const std::string* full = typedFor("ANSIN12");
        if (product == "cq" && full != nullptr) return *full;
        if (product != "wq") return std::nullopt;
        const std::string* forenames = typedFor("GNAMES");
        const std::string* surname = typedFor("SURNAME");
        if (forenames != nullptr && surname != nullptr) return *forenames + " " + *surname;
        if (full != nullptr && (!answered("GNAMES") || !answered("SURNAME"))) return *full;
        return std::nullopt;
    }

    // The will or codicil in view names the client as answered once it is up to date.
    std::optional<std::string> checkDocument(const Step& step) {
        DocumentViewWindow* view = window().documentView();
        if (step.act != Act::Update && step.act != Act::ToggleDocument) return std::nullopt;
        if (view == nullptr || !view->isVisible()) return std::nullopt;
        window().refresh();
        if (view->updateMarker()->isVisible()) return std::nullopt;
        const std::optional<std::string> name = clientNameInView();
        if (name && !viewText().contains(QString::fromStdString(*name)))
            return "after " + nameOf(step.act) + ", the document in view does not name the client " + *name;
        return std::nullopt;
    }

    QTimer watch_;
    QPointer<QWidget> lastModal_;
    std::function<void(QWidget*)> plan_;
    std::string share_;       // the percentage the share window opening is to take
    int listPick_ = 0;        // not 0: the list window opening is to give its entry of that number
    std::string listPicked_;  // the entry it gave
    std::vector<std::string> told_;
    Model model_;
    std::map<std::string, std::pair<std::string, Model>> saved_;  // file -> product, model
    int tokens_ = 0;
    int files_ = 0;
    bool takeOffer_ = false;  // the offer to make a client from the partner's file is to be taken
    int offers_ = 0;          // how often it was made
};

// The replays of the walks that broke the model, each kept once its fault was mended.
TEST_F(DesktopWalkTest, ReplaysOfEarlierBreaksKeepTheModel) {
    const std::vector<std::vector<Step>> replays = {
        // Ctrl+Home left Ctrl held: the Home that selects a box's old answer jumped to the
        // first question and the text typed went to the page.
        {{Act::Next, 5020}, {Act::First, 3847}, {Act::Next, 3611}, {Act::Answer, 9945}},
        {{Act::ClickQuestion, 246}, {Act::First, 7912}, {Act::Answer, 7741}, {Act::Answer, 4827}},
        // The load's script wrote the client's full names anew from the forenames and the
        // surname, over the names typed.
        {{Act::ClickQuestion, 8439}, {Act::Answer, 2023}, {Act::Answer, 1404}, {Act::SaveAs, 1568}, {Act::Open, 1568}},
        {{Act::Answer, 1307},
         {Act::Answer, 427},
         {Act::Update, 6485},
         {Act::Answer, 2250},
         {Act::Next, 3246},
         {Act::PageDown, 8712},
         {Act::Update, 4540},
         {Act::Answer, 8225},
         {Act::Save, 3242},
         {Act::SaveAs, 9016},
         {Act::Next, 3425},
         {Act::Open, 8371}},
        // The will names its client by the forenames and the surname, the full names only
        // standing in when either is missing: the walk took the full names typed for the
        // will's (seed 11, and seed 1002 after an open).
        {{Act::Next, 2027},
         {Act::Answer, 3847},
         {Act::Answer, 8760},
         {Act::Answer, 4204},
         {Act::Answer, 1885},
         {Act::ToggleDocument, 3543}},
        {{Act::ClickQuestion, 9363},
         {Act::Answer, 3517},
         {Act::Answer, 7175},
         {Act::SaveAs, 5239},
         {Act::Open, 6098},
         {Act::Answer, 5369},
         {Act::Next, 2904},
         {Act::Answer, 5243},
         {Act::ToggleDocument, 7119}},
        // Seed 2012: the client keeps its name under another product, and choosing the will
        // again opens the will saved under that name; the walk expected a new one.
        {{Act::Answer, 7832}, {Act::Answer, 1071}, {Act::Save, 4083}, {Act::Activity, 3551}, {Act::Activity, 9744}},
        // Seed 11 with the table's cells: a click on a tick box of the documents table ticked
        // nothing, its place never entered in the page's table of answer places.
        {{Act::GridCell, 247}, {Act::Next, 5020}, {Act::Answer, 3847}},
        // Seed 2026: the lasting power asked the date of signing under the store's own
        // signing date, which holds no answer: the date typed went nowhere.
        {{Act::Activity, 6319}, {Act::Last, 1749}, {Act::Answer, 1235}, {Act::Answer, 3198}},
        // Seed 4018: a list of the persons named so far copied a person's answers; the walk
        // now keeps to lists of fixed entries.
        {{Act::Answer, 3704},
         {Act::Answer, 8044},
         {Act::Answer, 2250},
         {Act::ClickQuestion, 1038},
         {Act::Next, 4641},
         {Act::Answer, 6457},
         {Act::Answer, 8281},
         {Act::Answer, 2284},
         {Act::Next, 1079},
         {Act::Next, 1010},
         {Act::Answer, 5575},
         {Act::ListPick, 5355}},
        // Seed 9009: the client's sex answered, the interview saved and the second client made
        // from it (the offer taken): the merge's answer sits in a cell of no instance, which
        // the question reads and the next answer replaces; the model held the two apart.
        {{Act::Answer, 9618}, {Act::Save, 6415}, {Act::Mirror, 5374}, {Act::Answer, 9736}},
        // Seed 30005: a will saved, a lasting power started from the Activity list and saved
        // under another name, then a will for that name: the new will kept the first will's
        // file details, and the switch made its second client's title and names from them
        // (AnswersLandTest walks it by hand).
        {{Act::Next, 2814},
         {Act::Answer, 755},
         {Act::Save, 4499},
         {Act::Answer, 7230},
         {Act::ClickQuestion, 1125},
         {Act::ListPick, 614},
         {Act::Activity, 3155},
         {Act::Answer, 3810},
         {Act::Answer, 9109},
         {Act::Next, 6252},
         {Act::SaveAs, 6410},
         {Act::Open, 180},
         {Act::ListPick, 2550},
         {Act::Activity, 4284},
         {Act::Answer, 3186},
         {Act::Mirror, 1021}},
        // Seed 1009: a date typed over the date a masked box holds, the old one selected with
        // Home and Shift+End, was stored shifted ("02/01/9618" for "02/10/1961").
        {{Act::ClickQuestion, 367},  {Act::Answer, 5046}, {Act::Answer, 76},   {Act::Next, 4065},
         {Act::PageDown, 8004},      {Act::Answer, 1026}, {Act::Answer, 5183}, {Act::Next, 4943},
         {Act::Answer, 4639},        {Act::Next, 9330},   {Act::Back, 9216},   {Act::PageDown, 2257},
         {Act::Answer, 7153},        {Act::First, 5219},  {Act::Answer, 2287}, {Act::Next, 4420},
         {Act::Next, 9203},          {Act::Answer, 915},  {Act::Next, 573},    {Act::Answer, 7578},
         {Act::ClickQuestion, 3789}, {Act::Update, 634},  {Act::Answer, 8270}, {Act::Answer, 1101},
         {Act::Next, 7768},          {Act::Next, 1178},   {Act::Answer, 4621}},
    };
    for (const std::vector<Step>& replay : replays) {
        const std::optional<Break> broken = walk(replay);
        EXPECT_FALSE(broken) << replayText(replay) << " breaks at step " << broken->step + 1 << ": " << broken->what;
    }
}

TEST_F(DesktopWalkTest, FixedSeedsKeepEveryAnswerWhereItWasGiven) {
    // Each switches the mirror pair once or twice: 37 makes the second client from the saved
    // first client's file, 40 saves the second client under a name of its own.
    for (const unsigned seed : {11u, 23u, 37u, 40u}) walkSeed(seed, 40, true, std::chrono::seconds(90));
}

// Seed 6008 answers the lasting power's restrictions, then takes them off the route and
// saves: the save frees them, and the model with it.
TEST_F(DesktopWalkTest, ASaveThatFreesTheAnswersOfQuestionsNoLongerAskedKeepsTheModel) {
    walkSeed(6008, 80, true, std::chrono::seconds(300));
}

// Walks fresh seeds for TORVALINE_WALK_SECONDS (none unless it is set).
TEST_F(DesktopWalkTest, FreshSeedsForAsLongAsAsked) {
    const char* seconds = std::getenv("TORVALINE_WALK_SECONDS");
    if (seconds == nullptr || std::atoi(seconds) <= 0) GTEST_SKIP() << "TORVALINE_WALK_SECONDS is not set";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    const char* first = std::getenv("TORVALINE_WALK_SEED");
    unsigned seed = first != nullptr ? static_cast<unsigned>(std::atoi(first)) : 1000u;
    int walks = 0;
    while (std::chrono::steady_clock::now() < until && !HasFailure()) {
        walkSeed(seed++, 80, std::getenv("TORVALINE_WALK_ALL") == nullptr, std::chrono::seconds(300));
        ++walks;
    }
    std::printf("walked %d seeds, %zu steps, %zu mirror switches (%zu made from the partner's file)\n", walks,
                stepsWalked_, switches_, madeFromPartner_);
}

}  // namespace
}  // namespace torvaline
