// The window keeps its lists in PickLists, which the charity reader fills and the writer
// reads; every change is written before the next is taken.
#include "picklists/charity/charity_maintenance.h"
#include "foundation/system/main_commands.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/charity/charity_files.h"
#include "picklists/charity/charity_lists.h"
#include "picklists/pick_lists.h"

namespace torvaline {

namespace {

constexpr int YesNoQuestion = 4 + 32;
constexpr int YesAnswer = 6;

// Both the sort in loadCharities and the binary search in addSorted use this ordering. They must
// share it, because upper_bound on a list sorted by another rule would put an entry in the wrong
// place.
bool lessNoCase(const std::string& a, const std::string& b) { return LCase(a) < LCase(b); }

// An entry made from three empty boxes is not an empty string, since MakeCharityEntry still writes
// the gaps and marks. The parts are therefore split out and tested one by one.
bool isBlank(const std::string& entry) {
    const Charity c = SplitCharityEntry(entry);
    return Trim(c.name).empty() && Trim(c.address).empty() && Trim(c.number).empty();
}

// PendingAction carries the request in and the answer out. The CharityEdit constructor reads the
// request and replaces it with "Cancel", and ok() writes an entry text over that.
std::string askEditDialog(Engine& engine, const std::string& request) {
    engine.session().PendingAction = request;
    CharityEdit dialog(engine);
    engine.ui().showModalWindow("CharityEdit", dialog);
    return engine.session().PendingAction;
}

}  // namespace

CharityEdit::CharityEdit(Engine& engine) : engine_(engine) {
    std::string& pending = engine.session().PendingAction;
    if (pending != "Insert") {
        const Charity c = SplitCharityEntry(pending);
        Name = c.name;
        Address = c.address;
        Number = c.number;
    }
    // `pending` refers to the session's own string, so this overwrites the request and must come
    // after the boxes are filled from it.
    pending = "Cancel";
}

void CharityEdit::ok() {
    engine_.session().PendingAction = MakeCharityEntry({Name, Address, Number});
    Closed = true;
}

void CharityEdit::cancel() {
    engine_.session().MarkCancelled();
    Closed = true;
}

// The first section is loaded at once, so its key has to be set before loadCharities reads it.
// Insert, Edit and Delete stay disabled until clickSection picks a later section.
CharityFrm::CharityFrm(Engine& engine) : engine_(engine) {
    const CharityTitles titles = ReadCharityTitles(engine);
    if (!titles.listType.empty()) Caption = titles.listType;
    Sections = titles.sections;
    PickLists& lists = engine.pickLists();
    lists.SelectedSection = 0;
    lists.SelectedSectionKey = 'A';
    SectionScrollMax = std::max(0, static_cast<int>(Sections.size()) - PageRows);
    loadCharities();
}

int CharityFrm::selectedSection() const { return engine_.pickLists().SelectedSection; }

bool CharityFrm::isAllTitle(const std::string& title) { return title.starts_with("(All "); }

// With an offset of 30 and rows of 195, y = 620 gives 590 / 195, which is row 3. A negative row is
// refused by the click handlers.
int CharityFrm::rowAt(double y) { return static_cast<int>(Int((y - RowOffset) / RowHeight)); }

// The letter goes to the reader through CharityLetter and the entries come back in
// CharityWindowList. The window sorts its own copy, entries equal but for case keeping the order
// they were read in, and returns to the first row.
void CharityFrm::loadCharities() {
    PickLists& lists = engine_.pickLists();
    lists.CharityLetter = lists.SelectedSectionKey;
    ReadCharityFile(engine_);
    Charities = lists.CharityWindowList;
    std::stable_sort(Charities.begin(), Charities.end(), lessNoCase);
    SelectedCharity = 0;
    CharityTop = 0;
    const int count = static_cast<int>(Charities.size());
    // With 23 entries the last page starts at 13. With ten or fewer the range is zero and the
    // scroll bar is disabled.
    CharityScrollMax = std::max(0, count - PageRows);
    CharityScrollEnabled = count > PageRows;
}

void CharityFrm::clickSection(int pageRow) {
    // The page row is added to the scroll position: row 2 with SectionTop at 3 is section 5. The
    // same index picks the letter from CharitySectionKeys, so titles and keys must stay in the
    // same order.
    const int section = SectionTop + pageRow;
    if (pageRow < 0 || section < 0 || section >= static_cast<int>(Sections.size())) return;
    PickLists& lists = engine_.pickLists();
    lists.SelectedSection = section;
    lists.SelectedSectionKey = CharitySectionKeys[static_cast<std::size_t>(section)];
    // The first section can only be viewed; its entries cannot be changed here.
    InsertEnabled = EditEnabled = DeleteEnabled = section != 0;
    loadCharities();
}

void CharityFrm::clickCharity(int pageRow) {
    if (pageRow < 0) return;
    // A click below the last entry is stored as it is. The methods that use the selection call
    // hasSelection before they index the list.
    SelectedCharity = CharityTop + pageRow;
}

bool CharityFrm::hasSelection() const {
    return SelectedCharity >= 0 && SelectedCharity < static_cast<int>(Charities.size());
}

void CharityFrm::doubleClickCharity() {
    if (!hasSelection()) {
        SoundBeep(engine_);
        return;
    }
    engine_.session().PendingAction = Charities[static_cast<std::size_t>(SelectedCharity)];
    Closed = true;
}

// Because the list is sorted without regard to case, the first match is the start of that letter's
// run. If nothing matches, the selection and the scroll position stay.
void CharityFrm::keyPress(char key) {
    const char wanted = LCaseChar(key);
    for (std::size_t k = 0; k < Charities.size(); ++k) {
        if (Charities[k].empty() || LCaseChar(Charities[k][0]) != wanted) continue;
        SelectedCharity = static_cast<int>(k);
        const int count = static_cast<int>(Charities.size());
        // The match becomes the top row unless that would scroll beyond the last page: entry 20 of
        // 23 gives a top of 13.
        if (count > PageRows - 1) CharityTop = std::max(0, std::min(SelectedCharity, count - PageRows));
        return;
    }
}

void CharityFrm::scrollSections(int value) { SectionTop = std::clamp(value, 0, SectionScrollMax); }
void CharityFrm::scrollCharities(int value) { CharityTop = std::clamp(value, 0, CharityScrollMax); }

void CharityFrm::addSorted(const std::string& entry) {
    const auto at = std::upper_bound(Charities.begin(), Charities.end(), entry, lessNoCase);
    Charities.insert(at, entry);
}

// The whole file is written from Charities under the selected key, so the two must belong to the
// same section. clickSection keeps them together by reloading whenever it changes the key.
bool CharityFrm::writeSection() { return WriteCharityFile(engine_, engine_.pickLists().SelectedSectionKey, Charities); }

void CharityFrm::insert() {
    if (!InsertEnabled) return;
    const std::string answer = askEditDialog(engine_, "Insert");
    if (answer == "Cancel" || isBlank(answer)) return;
    addSorted(answer);
    // A file that could not be written said so ("Error updating charity file").
    (void)writeSection();
    // Reading the file back shows the list as the reader returns it, and also moves the selection
    // to the first entry.
    loadCharities();
}

void CharityFrm::edit() {
    if (!EditEnabled) return;
    if (!hasSelection()) {
        SoundBeep(engine_);
        return;
    }
    const std::string answer = askEditDialog(engine_, Charities[static_cast<std::size_t>(SelectedCharity)]);
    if (answer == "Cancel" || isBlank(answer)) return;
    // The old entry is erased before the new one is added, since the insertion could shift the
    // index. It is placed afresh because a changed name may sort elsewhere.
    Charities.erase(Charities.begin() + SelectedCharity);
    addSorted(answer);
    // A file that could not be written said so ("Error updating charity file").
    (void)writeSection();
}

void CharityFrm::remove() {
    if (!DeleteEnabled) return;
    if (!hasSelection()) {
        SoundBeep(engine_);
        return;
    }
    Messages& messages = engine_.messages();
    // Cleared first, so that a Yes left from an earlier message cannot count as the answer to this
    // one.
    messages.MessageResult = 0;
    messages.ShowMessage("Delete Charity", "Are you sure?", YesNoQuestion);
    if (messages.MessageResult != YesAnswer) return;
    Charities.erase(Charities.begin() + SelectedCharity);
    // A file that could not be written said so ("Error updating charity file").
    (void)writeSection();
    loadCharities();
}

void CharityFrm::quit() { Closed = true; }

void OpenCharityMaintenance(Engine& engine) {
    engine.commands().SetCurrentFileCaption(" Charity File Maintenence");
    engine.SetMousePointer(1);
    engine.session().ProductCode = "ch";
    // This must be lowered before the window is constructed, because the constructor already reads
    // a file and the route decides where the entries go. RunItemAction raises it again for the
    // question buttons.
    engine.pickLists().SelectionRoute = false;
    CharityFrm window(engine);
    engine.ui().showModalWindow("CharityFrm", window);
}

}  // namespace torvaline
