// The custom categories read, each category file's quoted lines coded and written back, and
// the maintenance window's model: choose, edit, new, save, delete.
#include "document/editing/libraries/custom_library.h"

#include <algorithm>
#include <fstream>

#include "document/editing/libraries/paragraph_file.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "platform/devices/clipboard.h"

namespace torvaline {

namespace {

// Each sum is a button set plus an icon for ShowMessage; the answer is read afterwards from
// MessageResult.
constexpr int YesNoQuestion = 4 + 32;
constexpr int OkCancelQuestion = 1 + 32;
constexpr int ExclamationOk = 48;

// One value of a quoted line as the window writes it.
std::string quotedValue(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    // Only a full pair of quotes is taken off. The size test keeps a line holding a single quote
    // mark from counting as its own pair; such a line comes back as it is.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') return line.substr(1, line.size() - 2);
    return line;
}

// The item number an entry names: characters 5 and 6, "00" being item 100.
int entryNumber(const std::string& entry) {
    const int number = static_cast<int>(Val(Mid(entry, 5, 2)));
    return number == 0 && Mid(entry, 5, 2) == "00" ? CustomCategoryItems : number;
}

}  // namespace

// Coding a coded text again changes nothing, since the result holds no CR, LF, comma or quote.
// Save and writeFile rely on this: an item is coded when stored and once more when written.
std::string CROUT(const std::string& text) {
    // Pairs go first so that CR LF becomes one mark; replacing the single characters first would
    // leave two.
    std::string coded = Replace(text, "\r\n", "\xBF");
    // A lone CR or LF would end the quoted line early; it is kept as a line break too.
    std::replace(coded.begin(), coded.end(), '\r', '\xBF');
    std::replace(coded.begin(), coded.end(), '\n', '\xBF');
    coded = Replace(coded, ",", "\xC0");
    return Replace(coded, "\"", "\xC1");
}

std::vector<CustomCategory> ReadCustomCategories(Engine& engine) {
    const std::string ini = engine.session().CompanyCode + "prod.ini";
    std::vector<CustomCategory> categories;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string title =
            engine.messages().ReadIniValue("Custom Catagories", std::string("Custom") + letter, ini);
        // Letters without a title are skipped, so a position in the result is not a letter's place
        // in the alphabet. With only CustomA and CustomC set, index 1 is letter "C".
        if (!title.empty()) categories.push_back({title, std::string(1, letter)});
    }
    return categories;
}

std::string CustomParagraphFilePath(Engine& engine, const std::string& letter) {
    const Session& session = engine.session();
    // No separator is added, so DatabasePath must end with its own. The result is the stored form,
    // which callers still map with toHost or toHostForWriting before opening it.
    return session.DatabasePath + session.CompanyCode + "Custom" + letter + ".txt";
}

std::array<CustomItem, CustomCategoryItems + 1> ReadCustomItems(Engine& engine, const std::string& letter) {
    std::array<CustomItem, CustomCategoryItems + 1> items{};
    std::ifstream in(engine.paths().toHost(CustomParagraphFilePath(engine, letter)), std::ios::binary);
    std::string description, text;
    for (int n = 1; n <= CustomCategoryItems && in; ++n) {
        // A description whose text line is absent is dropped, and reading ends there.
        if (!std::getline(in, description) || !std::getline(in, text)) break;
        items[static_cast<std::size_t>(n)] = {quotedValue(description), quotedValue(text)};
    }
    return items;
}

std::string CustomItemEntry(const std::string& letter, int number) {
    // Two digits are kept for every number: 7 becomes "07", 42 stays "42", and 100 becomes "00"
    // through the remainder.
    return "CP-" + letter + Right("0" + std::to_string(number % 100), 2);
}

CustomParagraphWindow::CustomParagraphWindow(Engine& engine) : engine_(engine) {
    if (engine_.session().ResizeForms) height += 200;
    categories = ReadCustomCategories(engine_);
    // This entry gives ChooseCategory(0) something to choose when the INI file names no category;
    // its empty letter leads to a file name ending in "Custom.txt".
    if (categories.empty()) categories.push_back({"Catagory1", ""});
    ChooseCategory(0);
}

void CustomParagraphWindow::ChooseCategory(int index) {
    if (engine_.commands().SuppressUiEvents || index < 0 || index >= static_cast<int>(categories.size())) return;
    // Must come before `letter` and `items` change, because a Yes saves the boxes into the
    // category still loaded. It also clears `changed`, so ChooseItem below does not ask a second
    // time.
    if (changed) UpdateNow();
    Suppressed suppressed(engine_.commands());
    category = index;
    entries.clear();
    selectedEntry = -1;
    menuCaption = "Category: " + Replace(categories[static_cast<std::size_t>(index)].title, "&", "");
    letter = categories[static_cast<std::size_t>(index)].letter;
    current.clear();
    description.clear();
    text.clear();
    saveEnabled = false;
    currentItem = 0;
    items = ReadCustomItems(engine_, letter);
    for (int n = 1; n <= CustomCategoryItems; ++n) {
        const CustomItem& item = items[static_cast<std::size_t>(n)];
        // An item with both parts empty is not listed, and New may hand out its number again.
        if (!item.description.empty() || !item.text.empty()) entries.push_back(CustomItemEntry(letter, n));
    }
    std::sort(entries.begin(), entries.end(), SortedListBefore);
    if (!entries.empty()) ChooseItem(0);
}

// Unlike ChooseCategory and EditBoxes, this does not test SuppressUiEvents, so ChooseCategory can
// call it while its own guard is in place.
void CustomParagraphWindow::ChooseItem(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // Asked while `currentItem` still names the old item, since Save stores the boxes under that
    // number.
    if (changed) UpdateNow();
    Suppressed suppressed(engine_.commands());
    selectedEntry = index;
    current = entries[static_cast<std::size_t>(index)];
    currentItem = entryNumber(current);
    const CustomItem& item = items[static_cast<std::size_t>(currentItem)];
    // `items` holds coded text and the boxes hold plain text; Save codes them again on the way
    // back.
    description = RestoreEscapedText(item.description);
    text = RestoreEscapedText(item.text);
}

void CustomParagraphWindow::EditBoxes(const std::string& newDescription, const std::string& newText) {
    // Box changes that arrive while events are suppressed do not count as the user's edits, so
    // they neither alter the boxes nor set `changed`.
    if (engine_.commands().SuppressUiEvents) return;
    // Only the description has a length limit; whatever goes past 50 characters is lost here, also
    // after a Paste.
    description = Left(newDescription, 50);
    text = newText;
    changed = true;
    saveEnabled = true;
}

// Takes the lowest free number: with 01, 02 and 04 listed, the new item is 3. Numbers count as
// used by the list, not by `items`, so a new entry not yet saved keeps its number too.
void CustomParagraphWindow::New() {
    if (changed) UpdateNow();
    std::array<bool, CustomCategoryItems + 1> used{};
    for (const std::string& entry : entries) used[static_cast<std::size_t>(entryNumber(entry))] = true;
    int number = 0;
    for (int n = 1; n <= CustomCategoryItems && number == 0; ++n)
        if (!used[static_cast<std::size_t>(n)]) number = n;
    if (number == 0) {
        engine_.messages().ShowMessage("New", "This category is full: delete an item to make room for a new one.",
                                       ExclamationOk);
        return;
    }
    {
        Suppressed suppressed(engine_.commands());
        current = CustomItemEntry(letter, number);
        entries.push_back(current);
        std::sort(entries.begin(), entries.end(), SortedListBefore);
        // Sorting may have moved the new entry, so its position is looked up afterwards.
        selectedEntry = static_cast<int>(std::find(entries.begin(), entries.end(), current) - entries.begin());
        currentItem = number;
        description.clear();
        text.clear();
    }
    // The new item exists only in the list until Save puts it in `items`; marking it changed makes
    // leaving it ask first.
    changed = true;
    saveEnabled = true;
}

// Writes all 100 items, empty ones as two lines of "", because an item's number is its place in
// the file. Leaving one out would renumber those after it.
bool CustomParagraphWindow::writeFile() {
    std::string content;
    for (int n = 1; n <= CustomCategoryItems; ++n) {
        const CustomItem& item = items[static_cast<std::size_t>(n)];
        content += "\"" + CROUT(item.description) + "\"\r\n\"" + CROUT(item.text) + "\"\r\n";
    }
    const std::string stored = CustomParagraphFilePath(engine_, letter);
    std::string why;
    if (ReplaceFileAtomically(engine_.paths().toHostForWriting(stored), content, &why)) return true;
    engine_.messages().ShowMessage("Save", "The custom paragraphs could not be saved to " + stored + "\r\n" + why,
                                   ExclamationOk);
    return false;
}

void CustomParagraphWindow::Save() {
    // With no current item there is no slot to fill, and the file is written from `items` as it
    // stands.
    if (currentItem > 0) items[static_cast<std::size_t>(currentItem)] = {CROUT(description), CROUT(text)};
    if (!writeFile()) return;  // the changes stay to be saved again
    changed = false;
    saveEnabled = false;
}

void CustomParagraphWindow::Delete() {
    if (current.empty()) return;
    engine_.messages().ShowMessage("Delete", "Delete Current Item?", OkCancelQuestion);
    if (engine_.messages().MessageResult != ButtonOk) return;
    // The name is copied because `current` is cleared before the list entry is removed.
    const std::string deleted = current;
    current.clear();
    description.clear();
    text.clear();
    // The slot is emptied, not closed up, so the other items keep their numbers. This needs
    // `currentItem`, which is reset only afterwards.
    if (currentItem > 0) items[static_cast<std::size_t>(currentItem)] = {};
    currentItem = 0;
    // Unsaved edits go with the deleted item, so the next choice does not ask about them.
    changed = false;
    entries.erase(std::remove(entries.begin(), entries.end(), deleted), entries.end());
    selectedEntry = -1;
    if (writeFile()) saveEnabled = false;
}

// Callers run this before they replace the current item or close. After No, `items` still holds
// the values from before the edit.
void CustomParagraphWindow::UpdateNow() {
    engine_.messages().ShowMessage("Update", "Current item has changes\r\nUpdate changes now?", YesNoQuestion);
    if (engine_.messages().MessageResult == ButtonYes) Save();
    changed = false;
    saveEnabled = false;
}

void CustomParagraphWindow::Exit() {
    // A refused shutdown leaves the window open with its edits untouched, so this question comes
    // before the one about changes.
    if (ConfirmShutdown(engine_, 0) == "no") return;
    if (changed) UpdateNow();
    closed = true;
}

// Box::None would fall through to the text box; Copy, Cut and Paste therefore test for it first.
std::string& CustomParagraphWindow::rememberedText() { return remembered == Box::Description ? description : text; }

void CustomParagraphWindow::Remember(Box box, int start, int length) {
    remembered = box;
    selectionStart = std::max(start, 0);
    selectionLength = std::max(length, 0);
}

void CustomParagraphWindow::Copy() {
    if (remembered == Box::None || selectionLength == 0) return engine_.ui().beep();
    const std::string& box = rememberedText();
    engine_.clipboard().Clear();
    // `selectionStart` counts from 0 and Mid from 1: a selection at the very start has 0 here and
    // asks for character 1.
    engine_.clipboard().SetText(Mid(box, selectionStart + 1, selectionLength));
}

void CustomParagraphWindow::Cut() {
    if (remembered == Box::None || selectionLength == 0) return engine_.ui().beep();
    Copy();
    // Works on a copy and hands it to EditBoxes, so a cut is marked as a change like typing.
    // Cutting 3 characters at 2 from "abcdef" leaves "abf".
    std::string box = rememberedText();
    // The box may have become shorter since Remember, and erase throws when the start lies past
    // the end. A length past the end is allowed.
    const auto start = std::min<std::size_t>(static_cast<std::size_t>(selectionStart), box.size());
    box.erase(start, static_cast<std::size_t>(selectionLength));
    selectionLength = 0;
    if (remembered == Box::Description)
        EditBoxes(box, text);
    else
        EditBoxes(description, box);
}

void CustomParagraphWindow::Paste() {
    if (remembered == Box::None) return engine_.ui().beep();
    std::string box = rememberedText();
    const std::string pasted = engine_.clipboard().GetText();
    const auto start = std::min<std::size_t>(static_cast<std::size_t>(selectionStart), box.size());
    // A selection of length 0 makes this a plain insertion.
    box.replace(start, static_cast<std::size_t>(selectionLength), pasted);
    // The next paste follows this one: 3 characters pasted at 2 leave the position at 5. If the
    // description was cut to 50 characters, the limit on `start` catches a position beyond its
    // end.
    selectionStart = static_cast<int>(start + pasted.size());
    selectionLength = 0;
    if (remembered == Box::Description)
        EditBoxes(box, text);
    else
        EditBoxes(description, box);
}

void ShowCustomParagraphWindow(Engine& engine) {
    CustomParagraphWindow window(engine);
    engine.ui().showModalWindow("WQpmq", window);
}

}  // namespace torvaline
