// The library's section files matched by the edition's patterns and read three lines an item,
// and the browser's model: search, sections, items, and the clause accepted into the row.
#include "document/editing/libraries/precedent_library.h"

#include <algorithm>
#include <filesystem>

#include "document/editing/document_editing.h"
#include "document/editing/libraries/paragraph_file.h"
#include "document/editing/numbering/numbering_codes.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/messages.h"
#include "foundation/system/shutdown_question.h"
#include "foundation/text/line_helpers.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

// Editions whose library is the plain "Precedent Library".
constexpr CodeList plainLibraryEditions = "a9";
// Editions whose precedents come from two libraries of their own.
constexpr CodeList twoLibraryEditions = "c2";

// Bracketed numerals from 1 to 20 are converted; higher ones stay as they are in the text.
constexpr int RomanReplacements = 20;
constexpr std::size_t ReferenceWidth = 10;

bool isOneOf(const std::string& edition, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* code) { return edition == code; });
}

// The lines of a file's content cut at every CR LF; the piece after the last counts too.
std::vector<std::string> contentLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = content.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(content.substr(at));
            return lines;
        }
        lines.push_back(content.substr(at, end - at));
        at = end + 2;
    }
}

std::string withoutMarks(const std::string& description) { return RemoveCharacters(description, "<>"); }

// Matches by recursion, ignoring case: a star tries every remaining tail of the name, the empty
// one included, and a question mark takes exactly one character. Both name and pattern must be
// used up for a match.
bool globMatch(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    // The test also applies to what is left of a pattern. For "a9Library*.*" and the name
    // "a9Library1" the first nine characters match one by one, then "*.*" is left and accepts "1"
    // although there is no dot.
    if (pattern == "*.*") return true;  // every name, with or without an extension
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (globMatch(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && LCaseChar(pattern.front()) != LCaseChar(name.front())) return false;
    return globMatch(name.substr(1), pattern.substr(1));
}

}  // namespace

// Prepares a stored line for the document. The byte 97 becomes a hyphen, each bracketed numeral
// loses its opening bracket and gets a tab after it, and a star becomes the byte BA.
std::string swapoutBktRoman(const std::string& text) {
    std::string result = Replace(text, "\x97", "-");
    for (int n = 1; n <= RomanReplacements; ++n) {
        const std::string roman = RomanNumeral(n);
        // Both brackets are part of the search, so a short numeral is not found inside a longer
        // one, such as i within (ii).
        result = Replace(result, "(" + roman + ")", roman + ") TAB(800) ");
    }
    // Has to come after the loop: "(9)" is how a library text asks for a literal "(i)", and done
    // earlier the loop could take that for a clause number and add a tab.
    result = Replace(result, "(9)", "(i)");
    return Replace(result, "*", "\xBA");
}

// Gives one pattern or several separated by semicolons; the window's constructor splits them. Each
// starts with the edition code, so files of other editions in the same folder are left out.
std::string PrecedentFilePatterns(const std::string& edition) {
    if (CodeIsOneOf(edition, plainLibraryEditions)) return edition + "Library*.*";
    if (CodeIsOneOf(edition, twoLibraryEditions)) return edition + "Brindlow*.*;" + edition + "Tolbeck*.*";
    return edition + "Brindlow*.*";
}

bool MatchesFilePattern(const std::string& name, const std::string& pattern) { return globMatch(name, pattern); }

// Drops the two-character edition code and everything from the first dot: "a9Library Gifts.txt"
// gives "Library Gifts". The search for the dot starts at the second character, so a name that
// begins with one is not emptied. readItems puts the code and ".txt" around this name again to
// open the file.
std::string PrecedentSectionName(const std::string& fileName) {
    std::string rest = Mid(fileName, 3);
    if (const std::size_t dot = rest.find('.', 1); dot != std::string::npos) rest.erase(dot);
    return rest;
}

std::string PrecedentHelpText(const std::string& edition) {
    const bool library = CodeIsOneOf(edition, plainLibraryEditions);
    const std::vector<std::string> lines = {
        library ? "Considerations when introducing library paragraphs"
                : "Considerations when introducing Brindlow paragraphs",
        "",
        "Ensure the heading of any clause is appropriate and if necessary amend this in the text area.",
        "",
        "  \xB0"
        "    Ensure the correctness of the numbering of any",
        "  \xB0"
        "    sub or sub-sub clause within the paragraph",
        "  \xB0"
        "    any reference within that paragraph to an existing  clause number",
        "",
        "This is best tested by accepting the paragraph and viewing it in the Will document. If further amendment is "
        "required go to the 'Review Paragraph' area to effect those changes.",
        "",
        std::string("If it is wished to use wording from the ") + (library ? "library" : "Brindlow") +
            " paragraphs, as opposed to introducing that whole paragraph, highlight the required section of text and "
            "use the short cut key to copy:",
        "",
        "       CTRL + C",
        "",
        "You will now be able to go to the 'Review Paragraph' area and use the short cut key to paste:",
        "",
        "       CTRL + V",
    };
    std::string help;
    // The line break goes before each line but the first, so the text does not end in an empty
    // line.
    for (std::size_t i = 0; i < lines.size(); ++i) help += (i == 0 ? "" : "\r\n") + lines[i];
    return help;
}

PrecedentLibraryWindow::PrecedentLibraryWindow(Engine& engine) : engine_(engine) {
    Session& session = engine_.session();
    caption = CodeIsOneOf(session.CompanyCode, plainLibraryEditions) ? "Precedent Library"
                                                                     : "Brindlow on Wills Precedent Library";
    // Entry 0 of both lists is a placeholder, so numbering starts at 1 and a section number of 0
    // can mean none. The loops over sections and items that build the visible lists start at 1 for
    // the same reason.
    sections.resize(1);
    items.resize(1);
    std::vector<std::string> names;
    std::error_code error;
    const std::string patterns = PrecedentFilePatterns(session.CompanyCode);
    // The error code form is used so that a folder that cannot be opened ends the loop instead of
    // throwing; the window then opens without sections.
    for (std::filesystem::directory_iterator it(engine_.paths().toHost(session.NewDataPath), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(error)) continue;
        std::size_t at = 0;
        // Tries the patterns one after another. The break after a match keeps a file that fits two
        // patterns from being listed twice. After the last pattern find gives npos, and the start
        // wraps round to 0, but more is already false and the loop ends.
        for (bool more = true; more;) {
            const std::size_t semicolon = patterns.find(';', at);
            more = semicolon != std::string::npos;
            const std::string pattern = patterns.substr(at, more ? semicolon - at : std::string::npos);
            at = semicolon + 1;
            if (!pattern.empty() && MatchesFilePattern(name, pattern)) {
                names.push_back(name);
                break;
            }
        }
    }
    // A directory is read in no defined order, so the names are sorted before they become numbered
    // sections; items refer to their section by that number.
    std::sort(names.begin(), names.end(), SortedListBefore);
    for (const std::string& name : names) sections.push_back({PrecedentSectionName(name), false});
    for (int section = 1; section < static_cast<int>(sections.size()); ++section) readItems(section);
    // An empty search shows all sections and opens the first one, which is why it comes after the
    // items are read. The boxes are then set to their empty state.
    SelectBySearch("");
    session.MarkCancelled();
    acceptEnabled = false;
    text.clear();
    helpText = PrecedentHelpText(session.CompanyCode);
}

void PrecedentLibraryWindow::readItems(int section) {
    const Session& session = engine_.session();
    const std::string fileName = session.CompanyCode + sections[static_cast<std::size_t>(section)].name + ".txt";
    std::string content;
    if (!ReadWholeFile(engine_.paths().toHost(session.NewDataPath + fileName), content)) return;
    const bool checkReferences = !isOneOf(session.CompanyCode, {"c2", "a9"});
    bool warned = false;
    // Each file numbers its items on by itself: its first item never shares a number with
    // the last item of the file before.
    const PrecedentItem& last = items.back();
    // A file that ends in CR LF leaves one empty item behind, because contentLines counts the
    // piece after the last break. Such an item is used again here. With only the placeholder 0 in
    // the list a new item is added, so that 0 stays unused.
    if (items.size() == 1 || !last.reference.empty() || !last.description.empty() || !last.text.empty())
        items.emplace_back();
    int counter = 0;
    bool first = true;
    for (const std::string& line : contentLines(content)) {
        // Runs 1, 2, 3, 1 and so on for reference, description and text.
        counter = counter % 3 + 1;
        if (counter == 1 && !first) items.emplace_back();
        first = false;
        // An empty line still moves the counter on, so an item without a description keeps its
        // text in the right field.
        if (line.empty()) continue;
        // Fetched anew for every line, because adding an item may move the list in memory and
        // leave an older reference dangling.
        PrecedentItem& item = items.back();
        if (counter == 1) {
            item.reference = line;
            item.section = section;
            // Warns once per file, at the first reference that does not begin with "B". The item
            // is kept and reading goes on.
            if (checkReferences && !warned && !line.starts_with("B")) {
                engine_.messages().ShowMessage("Check" + fileName, line, 0);
                warned = true;
            }
        } else if (counter == 2) {
            item.description = swapoutBktRoman(line);
        } else {
            item.text = swapoutBktRoman(line);
        }
    }
}

// Run whenever the list of items changes, so that a clause from the former list cannot be accepted
// any more.
void PrecedentLibraryWindow::emptyBoxes() {
    reference.clear();
    description.clear();
    text.clear();
    acceptEnabled = false;
    selectedItem = -1;
}

// Marks items and sections rather than removing them, so each search starts again from the full
// library. A section is shown when at least one of its items matches in reference, description or
// text. The first shown section is then opened.
void PrecedentLibraryWindow::SelectBySearch(const std::string& search) {
    sectionEntries.clear();
    selectedSection = -1;
    if (search.empty()) {
        for (std::size_t n = 1; n < sections.size(); ++n) {
            sections[n].shown = true;
            // Later searches leave sections out, so a list position does not give the section
            // number; the key carries it instead, and ChooseSection reads "H12" back as 12.
            sectionEntries.push_back({"H" + std::to_string(n), sections[n].name});
        }
        for (PrecedentItem& item : items) item.matched = true;
        if (sections.size() == 1) return;
    } else {
        for (PrecedentSection& section : sections) section.shown = false;
        const std::string wanted = matchCase ? search : LCase(search);
        auto holds = [&](const std::string& field) {
            return (matchCase ? field : LCase(field)).find(wanted) != std::string::npos;
        };
        for (PrecedentItem& item : items) {
            item.matched = holds(item.reference) || holds(item.description) || holds(item.text);
            if (item.matched && item.section > 0) sections[static_cast<std::size_t>(item.section)].shown = true;
        }
        for (std::size_t n = 1; n < sections.size(); ++n)
            if (sections[n].shown) sectionEntries.push_back({"H" + std::to_string(n), sections[n].name});
        if (sectionEntries.empty()) {
            // Nothing matched: no items, and nothing left to accept.
            itemEntries.clear();
            emptyBoxes();
            return;
        }
    }
    ChooseSection(0);
}

void PrecedentLibraryWindow::ChooseSection(int index) {
    if (index < 0 || index >= static_cast<int>(sectionEntries.size())) return;
    selectedSection = index;
    const int section = static_cast<int>(Val(Mid(sectionEntries[static_cast<std::size_t>(index)].key, 2)));
    itemEntries.clear();
    for (std::size_t n = 1; n < items.size(); ++n) {
        const PrecedentItem& item = items[n];
        // Only items that matched the last search are listed, so a section opened after a search
        // shows its hits and not its whole content.
        if (item.section != section || !item.matched) continue;
        std::string shown = item.reference;
        // Pads or cuts the reference to exactly ten characters, so the descriptions start in the
        // same column: "B1" gets eight spaces, then one more as separator.
        shown.resize(ReferenceWidth, ' ');
        itemEntries.push_back({"H" + std::to_string(n), shown + " " + withoutMarks(item.description)});
    }
    emptyBoxes();
}

// Finds the item through the number in its key, as the list holds only part of the items.
void PrecedentLibraryWindow::ChooseItem(int index) {
    if (index < 0 || index >= static_cast<int>(itemEntries.size())) return;
    selectedItem = index;
    const auto number = static_cast<std::size_t>(Val(Mid(itemEntries[static_cast<std::size_t>(index)].key, 2)));
    const PrecedentItem& item = items[number];
    // The text box gets the description as its heading, a line with one space, and then the
    // clause. The description keeps its angle brackets here, while the separate description box
    // shows it without them.
    std::string shown = item.description + "\r\n \r\n" + item.text;
    text = SplitAmpersandLines(shown);
    reference = item.reference;
    description = withoutMarks(item.description);
    acceptEnabled = true;
}

// Gives back the content of the text box, heading included, with its lines joined by ampersands
// into one string. Nothing happens until an item has been chosen, since only ChooseItem switches
// acceptEnabled on.
void PrecedentLibraryWindow::Accept() {
    if (!acceptEnabled) return;
    std::string chosen = text;
    engine_.session().PendingAction = JoinLinesWithAmpersands(chosen);
    closed = true;
}

// The shutdown question comes first; answering "no" keeps the window open and the session as it
// was.
void PrecedentLibraryWindow::Cancel() {
    if (ConfirmShutdown(engine_, 0) == "no") return;
    engine_.session().MarkCancelled();
    closed = true;
}

void ShowPrecedentLibrary(Engine& engine) {
    PrecedentLibraryWindow window(engine);
    engine.ui().showModalWindow("BrindlowbdBase", window);
}

}  // namespace torvaline
