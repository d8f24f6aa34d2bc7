// The PDF form over qpdf: a template opened, pages deleted, duplicated and appended, objects
// created and drawn on overlay sheets, and the form written.
#include "printing/forms/pdf_form.h"

#include <cmath>
#include <system_error>

#include "foundation/text/text.h"
#include "platform/printing/page_writers.h"
#include "printing/forms/pdf_documents.h"

namespace torvaline {

namespace {

// Page sizes come from the module in points, while objects are placed in twips. PageSize and the
// TextGap attribute both go through this factor: a page 595 points wide is 11900 twips.
constexpr double twipsPerPoint = 20;

// The calls on a form whose document is open: the module that opened it is loaded.
const PdfDocumentCalls& openedDocuments() {
    // PdfDocuments hands back the same table on each call, so once a document has been opened it
    // cannot return null and the message is dropped. Callers must check pdf_ before coming here.
    std::string loaded;
    return *PdfDocuments(loaded);
}
// PlaceOverlayItem in pdf_overlays.cpp writes this same byte for a tick. The two constants must
// agree, or DrawObjects prints the byte as text instead of drawing the mark.
constexpr char wingdingsTick = '\xFC';

// A text font "Name, size, ...": the name and the size.
std::pair<std::string, double> fontOf(const std::string& spec) {
    // InStr counts from 1 and gives 0 for no match. In "Arial, 11, 200, 0, 0" the comma is at 6,
    // the rest is " 11, 200, 0, 0" and its first part gives 11. A spec without a comma is a bare
    // name at size 10.
    const int comma = InStr(spec, ",");
    if (comma == 0) return {Trim(spec), 10};
    const std::string rest = Mid(spec, comma + 1);
    const int next = InStr(rest, ",");
    return {Trim(Left(spec, comma - 1)), Val(next > 0 ? Left(rest, next - 1) : rest)};
}

// Draws the tick as two strokes, so no symbol font is needed. The mark is a square of 0.7 of the
// box's shorter side, centred. In a box 200 by 100 it is 70 wide: from (65, 53.5) down to (89.5,
// 85), then up to (135, 15).
void drawTick(Canvas& canvas, double left, double top, double right, double bottom) {
    const double size = std::min(right - left, bottom - top) * 0.7;
    const double x = (left + right) / 2 - size / 2, y = (top + bottom) / 2 - size / 2;
    canvas.SetDrawWidth(3);
    canvas.Line(x, y + size * 0.55, x + size * 0.35, y + size, ColourBlack);
    canvas.Line(x + size * 0.35, y + size, x + size, y, ColourBlack);
    canvas.SetDrawWidth(1);
}

// Empty parts are kept: "a\n\nb" gives three parts and an empty text gives one empty part. wrapped
// relies on this to keep blank lines.
std::vector<std::string> split(const std::string& text, char mark) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The text's lines in the box's width: its own line breaks, then whole words.
std::vector<std::string> wrapped(Canvas& canvas, const std::string& text, double width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(Replace(text, "\r\n", "\n"), '\n')) {
        std::string line;
        for (const std::string& word : split(paragraph, ' ')) {
            const std::string tried = line.empty() ? word : line + " " + word;
            // A word wider than the box is not broken. The test for an empty line gives it a line
            // of its own instead of pushing an empty line before it.
            if (!line.empty() && canvas.TextWidth(tried) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A missing attribute reads as empty, which DrawObjects uses as a meaning of its own: no VertAlign
// marks a multi-line text.
std::string PdfForm::FormObject::attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

double PdfForm::FormObject::number(const std::string& key) const { return Val(attribute(key)); }

PdfForm::PdfForm() = default;
PdfForm::~PdfForm() = default;

bool PdfForm::Open(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // The overload with an error code does not throw, so an unreadable path ends in the same
    // message as a missing file.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "The form template " + file.filename().string() + " is not there";
        return false;
    }
    const PdfDocumentCalls* pdfs = PdfDocuments(error);
    if (!pdfs) return false;
    int pages = 0;
    std::shared_ptr<void> pdf = pdfs->open(file, pages, error);
    if (!pdf) return false;
    // Nothing of the form changes until the new document is in hand, which is what keeps the old
    // form after a failure. The old main document is let go here, before the appended ones it may
    // still read from are cleared.
    pdf_ = std::move(pdf);
    file_ = file;
    appended_.clear();
    pageIds_.clear();
    // Ids run on from one template to the next, so a page id is not used twice in the life of the
    // form.
    for (int k = 0; k < pages; ++k) pageIds_.push_back(nextPageId_++);
    objects_.clear();
    current_ = 1;
    return true;
}

int PdfForm::PageCount() const { return static_cast<int>(pageIds_.size()); }

void PdfForm::SetCurrentPage(int page) { current_ = page; }

bool PdfForm::DeletePage(int page) {
    if (!pdf_ || page < 1 || page > PageCount()) return false;
    openedDocuments().deletePage(pdf_.get(), page);
    // Objects made on the page stay in objects_, but their id is no longer in the list, so
    // ObjectsOn does not find them. The current page number is left alone and now names whatever
    // page moved into that place.
    pageIds_.erase(pageIds_.begin() + (page - 1));
    return true;
}

bool PdfForm::DuplicatePage(int page) {
    if (!pdf_ || page < 1 || page > PageCount()) return false;
    openedDocuments().duplicatePage(pdf_.get(), page);
    // The copy gets a fresh id and so starts without the objects of its source. Ids 1, 2, 3 with
    // page 2 duplicated become 1, 2, 4, 3.
    pageIds_.insert(pageIds_.begin() + page, nextPageId_++);
    return true;
}

bool PdfForm::Append(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    if (!pdf_) {
        error = "No PDF form is open";
        return false;
    }
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "The PDF file " + file.filename().string() + " is not there";
        return false;
    }
    int pages = 0;
    std::shared_ptr<void> other = openedDocuments().append(pdf_.get(), file, pages, error);
    if (!other) return false;
    for (int k = 0; k < pages; ++k) pageIds_.push_back(nextPageId_++);
    // The main document reads the appended pages as it is written, so this pointer must live as
    // long as pdf_ does.
    appended_.push_back(std::move(other));
    return true;
}

void PdfForm::CreateObject(int kind, const std::string& name) {
    FormObject object;
    object.kind = kind;
    object.name = name;
    // SetCurrentPage takes any number, so the range is checked here. Page ids start at 1, so an
    // object with id 0 is drawn on no page.
    object.pageId = current_ >= 1 && current_ <= PageCount() ? pageIds_[static_cast<std::size_t>(current_ - 1)] : 0;
    objects_.push_back(std::move(object));
}

void PdfForm::SetAttribute(const std::string& name, const std::string& attribute, const std::string& value) {
    // The search runs backwards because a name may be used again on another page; the latest
    // object gets the value. A name with no object is ignored.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->name == name) {
            it->attributes[attribute] = value;
            return;
        }
}

std::vector<const PdfForm::FormObject*> PdfForm::ObjectsOn(int page) const {
    std::vector<const FormObject*> found;
    if (page < 1 || page > PageCount()) return found;
    const int id = pageIds_[static_cast<std::size_t>(page - 1)];
    // The pointers lead into objects_ and go stale when CreateObject or Open changes that vector.
    for (const FormObject& object : objects_)
        if (object.pageId == id) found.push_back(&object);
    return found;
}

std::pair<double, double> PdfForm::PageSize(int page) const {
    if (!pdf_ || page < 1 || page > PageCount()) return {0, 0};
    const auto [width, height] = openedDocuments().pageSize(pdf_.get(), page);
    return {width * twipsPerPoint, height * twipsPerPoint};
}

void PdfForm::DrawObjects(Canvas& canvas, const std::vector<const FormObject*>& objects) {
    for (const FormObject* object : objects) {
        const double left = object->number("Left"), top = object->number("Top");
        const double right = object->number("Right"), bottom = object->number("Bottom");
        if (object->kind == LineObject) {
            // The corners are passed as they stand, so a line whose Top is greater than its Bottom
            // rises from left to right.
            canvas.Line(left, top, right, bottom, ColourBlack);
            continue;
        }
        const std::string text = object->attribute("Text");
        auto [name, size] = fontOf(object->attribute("TextFont"));
        if (name == "Wingdings" && text == std::string(1, wingdingsTick)) {
            drawTick(canvas, left, top, right, bottom);
            continue;
        }
        // "Arial Black" is the bold face of the sans font.
        const bool black = name == "Arial Black";
        if (!canvas.SetFontName(black ? "Arial" : name)) (void)canvas.SetFontName("Arial");
        canvas.SetFontSize(size > 0 ? size : 10);
        canvas.SetFontBold(black);
        canvas.SetForeColor(ColourBlack);
        if (object->number("BorderWidth") > 0) canvas.Line(left, top, right, bottom, ColourBlack, LineShape::Box);
        // TextGap is in points, unlike the box's sides. A gap of 3 is 60 twips, which leaves 880
        // for the text in a box 1000 wide.
        const double gap = object->number("TextGap") * twipsPerPoint;
        const double width = std::max(0.0, right - left - 2 * gap);
        const bool multiLine = object->attribute("VertAlign").empty();
        const std::vector<std::string> lines =
            multiLine ? wrapped(canvas, text, width) : std::vector<std::string>{Replace(text, "\r\n", " ")};
        const double lineHeight = canvas.TextHeight("H");
        double y = top + gap;
        if (!multiLine) {
            const int vertical = static_cast<int>(object->number("VertAlign"));
            // One line is centred on the box's height for either value; other values leave it at
            // the top.
            if (vertical == 1 || vertical == 2) y = (top + bottom) / 2 - lineHeight / 2;
        }
        const int horizontal = static_cast<int>(object->number("HorzAlign"));
        for (const std::string& line : lines) {
            double x = left + gap;
            // Centring uses the whole box and not the gap. Other alignments start at the left gap.
            if (horizontal == 2) x = (left + right) / 2 - canvas.TextWidth(line) / 2;
            canvas.SetCurrentX(x);
            canvas.SetCurrentY(y);
            canvas.Print(line, true);
            y += lineHeight;
        }
        // The canvas is shared by the objects that follow, so bold must not carry over to them.
        canvas.SetFontBold(false);
    }
}

bool PdfForm::Write(const std::filesystem::path& file, PageWriters& writers, std::string& error) const {
    if (!pdf_) {
        error = "No form is loaded";
        return false;
    }
    // The overlay sheets, one a page, the size of the first.
    std::filesystem::path sheets = file;
    // The sheets lie beside the output: "form.pdf" gets "form.pdf.overlay.pdf".
    sheets += ".overlay.pdf";
    const auto [width, height] = PageSize(1);
    {
        // The canvas lives in this block so that it is destroyed before the sheets are looked for
        // and read below.
        std::unique_ptr<Canvas> canvas = writers.openPdfSheet(sheets, width, height);
        if (!canvas) {
            error = "The overlay sheets cannot be written";
            return false;
        }
        // There must be one sheet for each page of the form, empty ones included, because the
        // module pairs sheets and pages by number.
        for (int page = 1; page <= PageCount(); ++page) {
            if (page > 1) canvas->NewPage();
            // An empty sheet still needs a mark to be a page: a blank at the corner.
            canvas->SetCurrentX(0);
            canvas->SetCurrentY(0);
            canvas->Print(" ", true);
            DrawObjects(*canvas, ObjectsOn(page));
        }
        if (!canvas->EndDoc()) {
            error = "The overlay sheets cannot be written";
            return false;
        }
    }
    std::error_code code;
    const bool drawn = std::filesystem::is_regular_file(sheets, code);
    if (!openedDocuments().write(pdf_.get(), file, drawn ? sheets : std::filesystem::path(), error)) return false;
    if (drawn) std::filesystem::remove(sheets, code);
    return true;
}

}  // namespace torvaline
