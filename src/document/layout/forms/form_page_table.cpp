// Placing a part: it takes the next cell of the current form page at the running page y and
// is measured by drawing its form section in measuring mode. When it fits above the page's
// foot the page y moves below it; when it does not, it moves to a new page that starts with
// copies of the page before's first parts (or its heading part, for councils), so that a
// continued form keeps its heading. A part taller than a whole page stands alone on a page
// of its own, so the placing always ends.
#include "document/layout/forms/form_page_table.h"

#include <algorithm>
#include <filesystem>

#include "document/assembly/document_assembly.h"
#include "document/assembly/document_table.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/event_log.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"

namespace torvaline {

namespace {

constexpr int FootClearance = 500;  // twips kept free above the page's foot
// Added below a placed part, except in size mode NOSIZEJ, and once more above the first part of a
// page.
constexpr int PartGap = 30;
constexpr int UnmeasuredTop = 99999;  // the drawn forms' top before anything was measured

struct GetFormCode {
    std::string name, part, sizeMode;
};

// The code is what follows GETFORM up to the line's end: name, section, size mode. "GETFORM
// ABCDE123,SEC1,NOSIZE.J" gives ABCDE123, SEC1 and NOSIZEJ. With fewer than two commas the first
// eight characters name a whole form, and place() takes the empty part as the sign of that.
GetFormCode readGetForm(const std::string& text) {
    const int at = InStr(text, "GETFORM");
    std::string code = Mid(text, at + 7);
    if (const int end = InStr(code, "\r\n"); end > 0) code = Left(code, end - 1);
    code = Trim(code);
    const int first = InStr(code, ",");
    const int second = first > 0 ? InStr(code, ",", first + 1) : 0;
    if (second == 0) return {Left(code, 8), "", "WHOLE"};
    return {Left(Left(code, first - 1), 8), Mid(code, first + 1, second - first - 1),
            Replace(Mid(code, second + 1), ".", "")};
}

// One measuring run's result: top and bottom give the height used for fitting, and next becomes
// the provisional partTop of the cell after the part.
struct Measure {
    double top = 0, bottom = 0, next = 0;
};

// Made afresh for each GETFORM row. It holds references into the layout, so it must not outlive
// it, and what has to last from row to row is kept in the FormPageTable.
class Placer {
public:
    Placer(DocumentLayout& layout, const GetFormCode& code)
        : engine_(layout.engine()), table_(layout.FormPages), code_(code) {
        file_ = code.name + "." + engine_.session().ProductCode + "f";
    }

    void place() {
        table_.HasFormPages = true;
        if (!readable()) return report();
        const std::string group = Mid(code_.name, 6, 3);
        // The group is characters 6 to 8 of the name, so ABCDE123 and XXXXX123 share a page. It is
        // stored only after a page was really begun; at the page limit the old group stays.
        if (group != table_.PageGroup || table_.PageCount == 0) {
            if (!newPage()) return;
            table_.PageGroup = group;
        }
        if (code_.part.empty()) return placeWhole();
        placePart();
    }

private:
    // Form names are document text: only a plain name of a file in the data folder is drawn.
    bool readable() const {
        // Separators, colons and ".." are refused before the file system is asked anything.
        if (code_.name.empty() || code_.name.find_first_of("/\\:") != std::string::npos ||
            code_.name.find("..") != std::string::npos)
            return false;
        const std::string& folder = engine_.session().NewDataPath;
        std::error_code error;
        const std::filesystem::path path =
            std::filesystem::weakly_canonical(engine_.paths().toHost(folder + file_), error);
        if (error || !std::filesystem::is_regular_file(path, error)) return false;
        const std::filesystem::path root = std::filesystem::weakly_canonical(engine_.paths().toHost(folder), error);
        if (error) return false;
        // The paths are compared component by component after links are resolved, so a folder
        // /data/forms does not match /data/forms2/x. The file lies under the folder only when
        // every component of the root was matched.
        const auto [end, unused] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
        return end == root.end();
    }

    void report() {
        // insert tells whether the name is new, so a form used in many rows brings one message
        // until Reset empties the set.
        if (!table_.Reported.insert(code_.name).second) return;
        engine_.messages().ShowMessage("Form page error", "The form " + code_.name + " cannot be read or measured", 48);
    }

    // False means the page limit is reached: the counters are unchanged and the caller must stop
    // placing. On success the next part takes cell 1 at y 0.
    bool newPage() {
        if (table_.PageCount >= FormPageTable::Limit) {
            if (!table_.LimitLogged)
                AppendToLog(engine_, "Form pages: more than 50 pages; the form " + code_.name +
                                         " and those after it are not placed");
            table_.LimitLogged = true;
            return false;
        }
        ++table_.PageCount;
        table_.PartIndex = 0;
        table_.PageY = 0;
        return true;
    }

    int page() const { return table_.PageCount; }
    FormPageCell& cell(int part, int onPage) { return table_.Cell(part, onPage); }

    // A whole form is neither measured nor moved to another page, and PageY stays as it was.
    void placeWhole() {
        if (table_.PartIndex >= FormPageTable::Limit) return full();
        const int i = ++table_.PartIndex;
        cell(i, page()) = {file_, "", 0, code_.sizeMode, 0, 0};
    }

    void full() {
        AppendToLog(engine_,
                    "Form pages: page " + std::to_string(page()) + " holds 50 parts; " + code_.name + " is not placed");
    }

    bool measure(Measure& m) {
        DrawnForms& forms = engine_.printing().forms();
        // Measuring is done on the screen's target, so nothing reaches the paper of a run.
        struct Measuring {
            Printing& printing;
            DrawnForms& forms;
            // Members are initialised in declaration order and before the constructor's body, so
            // this reads the state through the bound reference before it is set to 0. It has to
            // stay below printing.
            int printingActive = printing.PrintingActive();
            Measuring(Printing& p, DrawnForms& f) : printing(p), forms(f) {
                printing.SetPrintingActive(0);
                forms.FormMeasureMode = -1;
            }
            ~Measuring() {
                forms.FormMeasureMode = 0;
                printing.SetPrintingActive(printingActive);
            }
        };
        {
            // The inner block ends the measuring state before the results are read, and the
            // destructor restores it even when the drawing throws.
            const Measuring measuring(engine_.printing(), forms);
            forms.GetFormOption = code_.sizeMode;
            forms.FormTopOffset = forms.FormBottomOffset = 0;
            forms.DrawFormFile(file_, code_.part);
        }
        // A top still at the starting value means that nothing was drawn for this section, so
        // there is no height to place.
        if (forms.FormTop >= UnmeasuredTop) return false;
        m = {forms.FormTop, forms.FormBottom, forms.FormShapeBottom};
        // Modes other than the NOSIZE ones get 90 more at the bottom: top 300 and bottom 1200
        // count as a height of 990, under NOSIZE as 900.
        if (!code_.sizeMode.starts_with("NOSIZE")) m.bottom += 90;
        return true;
    }

    // Each pass takes a cell, measures, and either breaks with a place found or prepares a page
    // for the next pass. A part no taller than the usable height fits at the latest on an emptied
    // page, where PageY is 0; a taller one is accepted as soon as it is part 1.
    void placePart() {
        const double usable = engine_.surfaces().OutputDevice().ScaleHeight() - FootClearance;
        Measure m;
        int i = 0;
        bool continued = false;  // the page was just begun with the page before's parts
        for (;;) {
            if (table_.PartIndex >= FormPageTable::Limit) return full();
            i = ++table_.PartIndex;
            FormPageCell& placed = cell(i, page());
            placed.file = file_;
            placed.part = code_.part;
            placed.sizeMode = code_.sizeMode;
            placed.pageY = table_.PageY;
            if (!measure(m)) {
                // The cell and its index are given back, so the next form takes the same place and
                // no half-filled cell is left to be drawn.
                placed = {};
                --table_.PartIndex;
                return report();
            }
            placed.partTop = static_cast<std::int32_t>(m.top);
            const double height = m.bottom - m.top;
            if (table_.PageY + height <= usable) break;
            if (height > usable) {
                // Taller than any page: alone on a page of its own.
                if (i == 1) {
                    AppendToLog(engine_, "Form pages: the part " + code_.part + " of " + code_.name +
                                             " is taller than the page and stands alone");
                    break;
                }
                // The cell is emptied before the page changes, because cell() with the new page
                // number would no longer reach it.
                placed = {};
                if (!newPage()) return;
                continue;
            }
            if (continued) {
                // Not even under the repeated parts: the page takes this part alone.
                for (int part = 1; part <= FormPageTable::Limit; ++part) cell(part, page()) = {};
                table_.PartIndex = 0;
                table_.PageY = 0;
                continued = false;
                continue;
            }
            if (!continueOnNewPage(i)) return;
            continued = true;
        }
        finishPart(i, m);
    }

    // The part at i does not fit: a new page headed by parts repeated from the page before.
    bool continueOnNewPage(int i) {
        // A part whose size mode ends in F or J stays with the part after it and moves along. Part
        // 1 is left out, hence i > 2, since the new page repeats a heading in cell 1 anyway.
        const bool keep =
            i > 2 && (Right(cell(i - 1, page()).sizeMode, 1) == "F" || Right(cell(i - 1, page()).sizeMode, 1) == "J");
        const int k = i - 1;
        FormPageCell& moved = cell(i, page());
        // Only the file, the part and the offset are cleared. The cell's pageY and partTop must
        // stay, as they are read below through cell(2, before), cell(heading + 1, before) or
        // cell(k + 1, before).
        moved.file.clear();
        moved.part.clear();
        moved.repeatOffset = 0;
        const int before = page();
        if (!newPage()) return false;
        const int now = page();
        int heading = 0;
        const bool council = engine_.session().CompanyType == "council";
        // The search runs only when part 1 is not itself a heading, so a heading found here is at
        // least part 2 and PartIndex below never falls to 0.
        if (council && InStr(cell(1, before).part, "Heading") == 0)
            for (int h = 1; h <= FormPageTable::Limit && heading == 0; ++h)
                if (InStr(cell(h, before).part, "Heading") > 0) heading = h;
        if (heading > 0) {
            const FormPageCell& h = cell(heading, before);
            cell(1, now) = {h.file, h.part, 0, h.sizeMode, cell(1, before).pageY - h.pageY, 0};
            if (!keep && heading < FormPageTable::Limit) {
                cell(2, now) = cell(heading + 1, before);
                // The page goes on as far below its top as the following part lay below the
                // heading in the form: tops of 1500 and 1900 give a PageY of 400.
                table_.PageY = cell(1, now).pageY + cell(heading + 1, before).partTop - h.partTop;
            }
        } else {
            const FormPageCell& first = cell(1, before);
            // The two positions change places and sign, which keeps pageY minus partTop: from
            // partTop 300 and pageY 400 come -400 and -300, again a shift of 100.
            cell(1, now) = {first.file, first.part, 0, first.sizeMode, -first.pageY, -first.partTop};
            if (!keep) {
                // With PartIndex 1 the moved part takes cell 2 in place of this copy; what lasts
                // is the y, so it starts where the second part started on the page before.
                cell(2, now) = cell(2, before);
                table_.PageY = cell(2, before).pageY;
            }
        }
        if (keep) {
            const FormPageCell& along = cell(k, before);
            // The part brought along starts 50 above the old second part, and the moved part keeps
            // its distance from it. With the second part at 1200, this one at 14000 and the moved
            // one at 14600, they land at 1150 and 1750.
            cell(2, now) = {along.file, along.part, 0, along.sizeMode, cell(2, before).pageY - 50, along.partTop};
            cell(3, now).pageY = cell(2, now).pageY + (cell(k + 1, before).pageY - along.pageY);
            // Cleared only after the copy above, since along and left are the same cell.
            FormPageCell& left = cell(k, before);
            left.file.clear();
            left.part.clear();
            left.repeatOffset = 0;
            table_.PageY = cell(3, now).pageY;
        }
        table_.PartIndex = keep ? 2 : heading > 0 ? heading - 1 : 1;
        return true;
    }

    void finishPart(int i, const Measure& m) {
        FormPageCell& placed = cell(i, page());
        // The first part of a page stands at its own top within the form. With top 300 and bottom
        // 1290, PageY becomes 330, then 330 + 990 + 30 = 1350.
        if (i == 1 && placed.pageY == 0) {
            placed.pageY = placed.partTop;
            table_.PageY = placed.partTop + PartGap;
        }
        table_.PageY +=
            static_cast<std::int32_t>(m.bottom - m.top) + (Left(code_.sizeMode, 7) == "NOSIZEJ" ? 0 : PartGap);
        if (i < FormPageTable::Limit) {
            // Provisional values, overwritten when a part lands there. A cell may therefore hold
            // positions without a part, so an empty file, not a zero y, marks an unused cell.
            cell(i + 1, page()).pageY = table_.PageY;
            cell(i + 1, page()).partTop = static_cast<std::int32_t>(m.next) + PartGap;
        }
    }

    Engine& engine_;
    FormPageTable& table_;
    GetFormCode code_;
    std::string file_;
};

// "@(" n "," ... ")": where the reference ends (its balancing ")"), 0 when it does not close.
int referenceEnd(const std::string& text, int open) {
    int depth = 0;
    for (int at = open; at <= static_cast<int>(text.size()); ++at) {
        const char c = text[static_cast<std::size_t>(at - 1)];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return at;
    }
    return 0;
}

// The references to page n removed, those to later pages one lower.
std::string renumberReferences(const std::string& text, int removed) {
    // from is the 1-based position up to which the text has been dealt with. With page 2 removed,
    // "A@(1,x)B@(2,y)C@(3,z)" becomes "A@(1,x)BC@(2,z)". A page item that is not all digits is
    // left as it stands.
    std::string out;
    int from = 1;
    for (int at = InStr(text, "@("); at > 0; at = InStr(text, "@(", from)) {
        out += Mid(text, from, at - from);
        const int comma = InStr(text, ",", at + 2);
        const std::string number = comma > 0 ? Mid(text, at + 2, comma - at - 2) : std::string{};
        const bool numbered = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
        const int page = numbered ? static_cast<int>(Val(number)) : 0;
        if (numbered && page == removed) {
            const int end = referenceEnd(text, at + 1);
            // A reference that never closes takes the rest of the text with it.
            from = end > 0 ? end + 1 : static_cast<int>(text.size()) + 1;
            continue;
        }
        if (numbered && page > removed) {
            out += "@(" + std::to_string(page - 1);
            // Copying resumes at the comma, so references nested in this one's text are still
            // found and renumbered.
            from = comma;
            continue;
        }
        out += "@(";
        from = at + 2;
    }
    return out + Mid(text, from);
}

}  // namespace

void FormPageTable::Reset() {
    // The cells are emptied but stay allocated, so CellsMade remains true after the first form.
    if (cells_)
        for (auto& page : *cells_) page.fill({});
    PageCount = PartIndex = 0;
    PageY = 0;
    PageGroup.clear();
    HasFormPages = false;
    Reported.clear();
    LimitLogged = false;
}

void LayFormRow(DocumentLayout& layout, const std::string& text) {
    Engine& engine = layout.engine();
    DocumentView& view = engine.documentView();
    view.FormOffsetX = view.FormOffsetY = 0;
    PlaceFormPart(layout, text);
}

void LayoutExtensions::LayFormPage(DocumentLayout& layout, const std::string& row) { LayFormRow(layout, row); }

void PlaceFormPart(DocumentLayout& layout, const std::string& text) { Placer(layout, readGetForm(text)).place(); }

void CountRepeatedGridEntries(DocumentLayout& layout) {
    FormPageTable& table = layout.FormPages;
    // The table is not const here, so Cell would create all the cells just to find them empty.
    if (!table.CellsMade()) return;  // every cell empty
    std::string last;
    std::int32_t offset = 0;
    for (int page = 1; page <= FormPageTable::Limit; ++page)
        for (int part = 1; part <= FormPageTable::Limit; ++part) {
            FormPageCell& cell = table.Cell(part, page);
            if (cell.file.empty() || cell.part.empty() || InStr(cell.part, "Heading") > 0) continue;
            // The last name and offset carry over from page to page: parts A, A, Heading, A, B get
            // 0, 10, none, 20, 0. Whole forms and emptied cells are passed over without breaking a
            // run.
            offset = cell.part == last ? offset + 10 : 0;
            cell.repeatOffset = offset;
            last = cell.part;
        }
}

void PublishFormPages(DocumentLayout& layout) {
    auto& items = layout.engine().documentView().FormPageItems;
    items.clear();
    // The const reference selects the Cell that reads without creating anything. The offsets are
    // taken as they stand, so CountRepeatedGridEntries has to run before this for them to be
    // numbered.
    const FormPageTable& table = layout.FormPages;
    for (int page = 1; page <= table.PageCount; ++page) {
        auto& onPage = items[page];
        for (int part = 1; part <= FormPageTable::Limit; ++part) {
            const FormPageCell& cell = table.Cell(part, page);
            onPage[static_cast<std::size_t>(part - 1)] = {cell.file,         cell.part,    cell.sizeMode,
                                                          cell.repeatOffset, cell.partTop, cell.pageY};
        }
    }
}

void ApplyRemoveFormPage(Engine& engine) {
    DocumentTables& tables = engine.document().tables();
    auto& document = tables.Document;
    const int rows = std::min<int>(tables.ParagraphCount, static_cast<int>(document.size()));
    const std::string marker = "REMOVE FORM PAGE ";
    auto& images = engine.printing().formPages().FormPageFiles;  // entries 1 to 30
    for (int row = 1; row < rows; ++row) {
        const std::string& text = document[static_cast<std::size_t>(row)][7];
        const int at = InStr(text, marker);
        if (at == 0) continue;
        // The marker is 17 characters long, so the page code is the three after it, compared with
        // characters 6 to 8 of each image name.
        const std::string code = Mid(text, at + 17, 3);
        for (std::size_t entry = 1; entry < images.size();) {
            // After a removal the next image has slid into this entry, so the index stays. The
            // test for an empty entry ends the loop when the row has no code, since an empty code
            // would match the cleared entries again and again.
            if (Mid(images[entry], 6, 3) != code || images[entry].empty()) {
                ++entry;
                continue;
            }
            for (std::size_t later = entry; later + 1 < images.size(); ++later) images[later] = images[later + 1];
            images.back().clear();
        }
    }
    int count = 0;
    for (std::size_t entry = 1; entry < images.size(); ++entry)
        if (!images[entry].empty()) count = static_cast<int>(entry);
    // count is the index of the last filled entry, so a gap before it counts as a page. Two pages
    // of 60 lines give 119, and no image gives -1.
    engine.documentView().ScrollMax = count * engine.layout().LinesPerPage() - 1;
    for (int row = 1; row < rows; ++row) {
        const std::string text = document[static_cast<std::size_t>(row)][7];
        if (InStr(text, marker) == 0) continue;
        const int open = InStr(text, "@(");
        const int comma = open > 0 ? InStr(text, ",", open) : 0;
        if (comma == 0) continue;
        const int removed = static_cast<int>(Val(Mid(text, open + 2, comma - open - 2)));
        // Starts at the marker's own row, so its reference goes too; rows above are untouched. A
        // later marker is read after this renumbering: once page 2 is removed, a later row's
        // "@(4," already says 3 when its turn comes.
        for (int later = row; later < rows; ++later) {
            std::string& words = document[static_cast<std::size_t>(later)][7];
            words = renumberReferences(words, removed);
        }
    }
}

}  // namespace torvaline
