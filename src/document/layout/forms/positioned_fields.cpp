// A field's items are split at the commas of its parentheses; the text, the sixth item, runs
// to the ")" that balances the opening one, so it may hold commas and parentheses of its
// own. The items convert from the knowledge base's form units to twips (x and widths
// x 5.06, y and heights x 4.863, y + 30). A field is drawn only on the page image it names;
// on the printer its box moves up and left by the paper's 280-twip margin.
#include "document/layout/forms/positioned_fields.h"

#include <cmath>
#include <vector>

#include "document/assembly/document_build.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/layout/document_layout.h"
#include "document/layout/forms/view_drawing.h"
#include "document/layout/row_text.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"

namespace torvaline {

namespace {

// Editions whose printed field underlines are drawn heavy.
constexpr CodeList heavyFieldLineEditions = "a9";

constexpr double XUnit = 5.06, YUnit = 4.863;
constexpr int YOffset = 30;
constexpr int PaperMargin = 280;
constexpr int ViewTextShift = 45;
constexpr const char* DefaultFieldFont = "Times New Roman";
constexpr double DefaultFieldSize = 12;

struct Field {
    int page = 0;
    double x = 0, y = 0, width = 0, height = 0;
    bool check = false, line = false;
    std::string text;
    int alignment = 0;
    std::string hotspot;
};

// The ")" that balances the "(" at `open` (1-based); 0 when none does.
int balancingClose(const std::string& text, int open) {
    int depth = 0;
    for (int at = open; at <= static_cast<int>(text.size()); ++at) {
        const char c = text[static_cast<std::size_t>(at - 1)];
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return at;
    }
    return 0;
}

// The six items; the last takes the rest, commas and all. Missing items are empty.
std::vector<std::string> fieldItems(const std::string& inside) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (items.size() < 5) {
        const std::size_t comma = inside.find(',', from);
        if (comma == std::string::npos) break;
        items.push_back(inside.substr(from, comma - from));
        from = comma + 1;
    }
    items.push_back(from <= inside.size() ? inside.substr(from) : std::string{});
    items.resize(6);
    return items;
}

// "text:a:b": b characters from a past the text's "}"; empty when the cut starts at or after
// the first colon or a count is not above 0.
std::string cutText(const std::string& text) {
    const int first = InStr(text, ":");
    const int second = first > 0 ? InStr(text, ":", first + 1) : 0;
    if (second == 0) return text;
    const int a = static_cast<int>(Val(Mid(text, first + 1, second - first - 1)));
    const int b = static_cast<int>(Val(Mid(text, second + 1)));
    const int start = a + InStr(text, "}");
    if (a <= 0 || b <= 0 || start >= first) return {};
    return Mid(text, start, b);
}

// The braced groups go; the first one's name is the field's hotspot.
std::string withoutBraces(std::string text, std::string& firstName) {
    for (int open = InStr(text, "{"); open > 0; open = InStr(text, "{", open)) {
        const int close = InStr(text, "}", open);
        if (close == 0) break;
        if (firstName.empty()) firstName = Mid(text, open + 1, close - open - 1);
        text = Left(text, open - 1) + Mid(text, close + 1);
    }
    return text;
}

Field readField(DocumentLayout& layout, const std::vector<std::string>& items) {
    Canvas& printer = layout.engine().surfaces().OutputDevice();
    Field field;
    field.alignment = layout.FieldAlignment;
    field.page = static_cast<int>(Val(items[0]));
    field.x = Val(items[1]) * XUnit;
    const std::string y = Trim(items[2]);
    if (y == "*")
        field.y = printer.CurrentY() + PaperMargin - YOffset;
    else if (y == "+")
        field.y = printer.CurrentY() + PaperMargin + printer.TextHeight("H") - YOffset;
    else
        field.y = Val(y) * YUnit + YOffset;
    field.check = Trim(items[3]).starts_with("CHECK");
    field.width = field.check ? 0 : Val(items[3]) * XUnit;
    field.line = Trim(items[4]).starts_with("LINE");
    field.height = field.line ? 0 : Val(items[4]) * YUnit;

    // The marks around a typed answer are the document's, not the form's.
    std::string text = RTrim(items[5]);
    std::erase(text, AnswerStart);
    std::erase(text, AnswerEnd);
    text = cutText(text);
    if (InStr(text, "?.") > 0) text.clear();
    std::string name;
    text = withoutBraces(text, name);
    if (!name.empty()) field.hotspot = EncodeNumber2(layout.FieldCondition(name, false)) + Left(name + Space(8), 8);
    text = LTrim(text);
    for (const auto& [code, alignment] : {std::pair{"LFT", 0}, {"CTR", 2}, {"RGT", 1}})
        if (text.starts_with(code)) {
            field.alignment = alignment;
            text.erase(0, 3);
            break;
        }
    FixFieldText(text);
    if (InStr(text, "\r\n") > 0) text += " \r\n";
    field.text = text;
    return field;
}

class FieldPainter {
public:
    explicit FieldPainter(DocumentLayout& layout) : layout_(layout), engine_(layout.engine()) {
        printing_ = engine_.surfaces().ToPrinter();
        FormPages& pages = engine_.printing().formPages();
        const int count = pages.FormPageCount > 0 ? pages.FormPageCount : 1;
        pageInView_ = ((pages.ImageIndex - 1) % count + count) % count + pages.FirstFormPage;
        // The page in view stands on the view's picture of its side (odd pages on picture 0),
        // where the fitted text draws and keeps its hotspots.
        DocumentView& view = engine_.documentView();
        keptParity_ = view.ColumnParity;
        picture_ = ((pageInView_ - 1) % 2 + 2) % 2;
        view.ColumnParity = picture_;
        if (!printing_ && !layout.Hosted())
            if (Canvas* part = engine_.surfaces().Part(picture_)) part->SetDrawMode(DrawModeCopyPen);
    }
    ~FieldPainter() { engine_.documentView().ColumnParity = keptParity_; }
    FieldPainter(const FieldPainter&) = delete;
    FieldPainter& operator=(const FieldPainter&) = delete;

    void draw(const Field& field) {
        if (field.page != pageInView_) return;
        if (!printing_ && layout_.Hosted()) return;
        Canvas& surface = printing_ ? engine_.surfaces().OutputDevice() : *engine_.surfaces().Part(picture_);
        surface.SetFontUnderline(false);
        surface.SetFontItalic(layout_.FieldItalic);
        if (field.line) return underline(field, surface);
        if (field.check) return tick(field);
        if (!field.text.empty()) text(field);
    }

private:
    void underline(const Field& field, Canvas& surface) {
        if (printing_) {
            surface.SetDrawWidth(CodeIsOneOf(engine_.session().CompanyCode, heavyFieldLineEditions) ? 10 : 5);
            const double y = field.y - PaperMargin - 25;
            engine_.printing().output().PrintLineOut(2, field.x - PaperMargin, y, field.x + field.width - PaperMargin,
                                                     y, ColourBlack, "");
        } else {
            surface.SetDrawWidth(2);
            DrawViewRule(engine_, picture_, field.x + ViewTextShift, field.y - 25, field.width, ViewMarkColour);
        }
        surface.SetDrawWidth(1);
    }

    void tick(const Field& field) {
        if (printing_)
            DrawTickOnPrinter(engine_, field.x, field.y, PaperMargin, PaperMargin);
        else
            DrawTickOnView(engine_, picture_, field.x + ViewTextShift, field.y);
    }

    void text(const Field& field) {
        std::string words = field.text;
        const std::string font = layout_.FieldFontName.empty() ? DefaultFieldFont : layout_.FieldFontName;
        double size = layout_.FieldFontSize > 0 ? layout_.FieldFontSize : DefaultFieldSize;
        const int x = static_cast<int>(printing_ ? field.x - PaperMargin : field.x + ViewTextShift);
        const int y = static_cast<int>(printing_ ? field.y - PaperMargin : field.y);
        FormPages& pages = engine_.printing().formPages();
        pages.FieldHotspotCode = field.hotspot;
        pages.DrawFittedText(words, font, size, x, y, static_cast<int>(std::lround(field.width * 1.15)),
                             static_cast<int>(field.height), layout_.FieldNoCompress ? 1 : 0, field.alignment,
                             field.page);
        pages.FieldHotspotCode.clear();
    }

    DocumentLayout& layout_;
    Engine& engine_;
    bool printing_ = false;
    int pageInView_ = 1;
    int picture_ = 0;
    int keptParity_ = 0;
};

}  // namespace

bool LayPositionedFields(DocumentLayout& layout, std::string& text) {
    layout.PositionedFieldRow = true;
    FieldPainter painter(layout);
    int from = 1;
    for (int at = InStr(text, "@("); at > 0; at = InStr(text, "@(", from)) {
        if (Mid(text, at, 3) == "@()") break;
        const int close = balancingClose(text, at + 1);
        const int end = close == 0 ? static_cast<int>(text.size()) : close;
        const Field field = readField(layout, fieldItems(Mid(text, at + 2, end - at - 2)));
        painter.draw(field);
        text = Left(text, at - 1) + Mid(text, end + 1);
        from = at;
    }
    return Trim(text).empty();
}

bool LayoutExtensions::LayPositionedField(DocumentLayout& layout, std::string& row) {
    return LayPositionedFields(layout, row);
}

}  // namespace torvaline
