// Form pages in documents: a row holding "GETFORM" names a drawn form, or one part of it, to
// be placed on a form page. Parts whose form names agree in characters 6 to 8 stack down one
// page until it is full; a part that does not fit starts a new page headed by repeated parts
// of the page before. The painters draw the pages from the table this fills.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace torvaline {

class DocumentLayout;
class Engine;

// One part placed on a form page.
struct FormPageCell {
    std::string file;  // form name + "." + product code + "f"
    std::string part;  // the section key; empty for a whole form
    std::int32_t repeatOffset = 0;
    std::string sizeMode;      // without its "." characters; "WHOLE" when none was given
    std::int32_t partTop = 0;  // the part's top within its form, twips
    std::int32_t pageY = 0;    // where on the form page that top is placed
};

class FormPageTable {
public:
    static constexpr int Limit = 50;  // parts on a page and form pages, each counted from 1
    // Parts 0 to 50 of pages 0 to 50. The cells are made when one is first taken to be
    // written: until then each reads as an empty one, and a layout without forms neither
    // fills nor clears them.
    FormPageCell& Cell(int part, int page) {
        if (!cells_) cells_ = std::make_unique<Cells>();
        return cells_->at(static_cast<std::size_t>(page)).at(static_cast<std::size_t>(part));
    }
    const FormPageCell& Cell(int part, int page) const {
        if (cells_) return cells_->at(static_cast<std::size_t>(page)).at(static_cast<std::size_t>(part));
        static const FormPageCell empty;
        if (page < 0 || page > Limit || part < 0 || part > Limit) throw std::out_of_range("form page cell");
        return empty;
    }
    // Whether any cell has been taken to be written since the table was made.
    [[nodiscard]] bool CellsMade() const { return cells_ != nullptr; }
    // Empties the table and its counters, as every layout run starts.
    void Reset();

    int PageCount = 0;  // 0: no form page
    int PartIndex = 0;
    std::int32_t PageY = 0;
    std::string PageGroup;
    bool HasFormPages = false;
    // The form names already reported unreadable this run, and whether the page limit was
    // logged.
    std::set<std::string> Reported;
    bool LimitLogged = false;

private:
    using Cells = std::array<std::array<FormPageCell, Limit + 1>, Limit + 1>;
    std::unique_ptr<Cells> cells_;
};

// The current row's GETFORM: the painters' offsets cleared and the form placed.
void LayFormRow(DocumentLayout& layout, const std::string& text);
void PlaceFormPart(DocumentLayout& layout, const std::string& text);
// Numbers runs of parts of one name 0, 10, 20 ... across the pages; "Heading" parts neither
// count nor break a run.
void CountRepeatedGridEntries(DocumentLayout& layout);
// The table handed to the painters: each page's parts as its drawn-form items.
void PublishFormPages(DocumentLayout& layout);
// Every "REMOVE FORM PAGE " row: its page code's entries leave the page-image list, the
// view's scroll range shrinks to the images left, and the picture references to the removed
// page go while those to later pages are renumbered one lower.
void ApplyRemoveFormPage(Engine& engine);

}  // namespace torvaline
