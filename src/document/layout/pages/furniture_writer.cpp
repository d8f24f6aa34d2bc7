// The furniture writer's words: answers and labels read, widths measured, runs put in rows
// and columns at the page line, and spacer lines.
#include "document/layout/pages/furniture_writer.h"

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"

namespace torvaline {

// Holds references to the layout, its engine and session, so a writer must not outlive the layout.
// It also means the const methods can still move the layout's page line.
FurnitureWriter::FurnitureWriter(DocumentLayout& layout)
    : l(layout), engine(layout.engine()), s(layout.engine().session()) {}

// Never below 1, so callers can divide by it or step through a page even when the layout reports
// no lines.
int FurnitureWriter::lines() const { return std::max(1, l.LinesPerPage()); }

std::string FurnitureWriter::look(const std::string& code, const std::string& option) const {
    return l.Answer(code, option);
}

std::string FurnitureWriter::text(const std::string& code, const std::string& option) const {
    std::string value = l.Answer(code, option);
    // Drops the ">" and the character after it: ">AJohn" becomes "John". A lone ">" is too short
    // and stays.
    if (value.size() >= 2 && value[0] == '>') value.erase(0, 2);
    return value;
}

int FurnitureWriter::W(const std::string& words) const { return l.PrinterWidth(words); }

int FurnitureWriter::boldWidth(const std::string& words) const {
    Canvas& printer = engine.surfaces().OutputDevice();
    const bool saved = printer.FontBold();
    printer.SetFontBold(true);
    const int width = l.PrinterWidth(words);
    // The previous setting goes back at once; otherwise later measurements on the same printer
    // would use bold widths.
    printer.SetFontBold(saved);
    return width;
}

std::string FurnitureWriter::T(const std::string& phrase) const { return TranslateDocumentPhrase(engine, phrase); }

void FurnitureWriter::put(int line, int mode, std::int32_t x, const std::string& words, int bold, int lineCode) const {
    std::int32_t printerX = x, viewX = x;
    l.buffer().WritePageLine(line, mode, printerX, viewX, bold, 0, lineCode, "", words, 0);
}

void FurnitureWriter::put(int line, int mode, std::int32_t printerX, std::int32_t viewX, const std::string& words,
                          int bold) const {
    l.buffer().WritePageLine(line, mode, printerX, viewX, bold, 0, 0, "", words, 0);
}

void FurnitureWriter::clear(int line) const { put(line, 1, 0, ""); }

// A line written by clear() holds one run without words and counts as empty, whereas a run of
// blanks counts as words.
bool FurnitureWriter::hasWords(int line) const {
    for (const PageRun& run : DecodePageRuns(l.buffer().Line(line)))
        if (!run.words.empty()) return true;
    return false;
}

void FurnitureWriter::empty(int count) const {
    for (int i = 0; i < count; ++i) clear(l.CurrentPageLine++);
}

// Replaces the whole line and then moves on. Text that shares a line with another run needs put()
// with mode 0 before the page line advances.
void FurnitureWriter::row(std::int32_t x, const std::string& words, int bold, int lineCode) const {
    put(l.CurrentPageLine++, 1, x, words, bold, lineCode);
}

void FurnitureWriter::columns(const std::string& left, const std::string& right, int bold) const {
    // The left text goes first because mode 1 starts the line afresh; written second, it would
    // wipe out the right column.
    put(l.CurrentPageLine, 1, l.SignatureColumnX, left, bold);
    put(l.CurrentPageLine, 0, l.SignatureRightX, right, bold);
    ++l.CurrentPageLine;
}

std::string FurnitureWriter::spacer(int index, int number) const {
    // Border style 1 starts the spacer 150 further left than the margin.
    const std::int32_t x = engine.systemOptions().DocumentBorderStyle == 1 ? l.LeftMargin - 150 : l.LeftMargin;
    // A position that cannot be encoded becomes three NULs, so the word "Spacer" keeps its place
    // in the entry.
    return EncodeNumber3(x).value_or(std::string(3, '\0')) +
           EncodeNumber3(l.PageRightLimit).value_or(std::string(3, '\0')) + "Spacer" + Str(index) + Str(number);
}

// The run itself sits at 0, since the real left and right edges travel inside the entry. Anything
// already on the line is replaced.
void FurnitureWriter::writeSpacer(int line, int index, int number) const { put(line, 1, 0, spacer(index, number)); }

}  // namespace torvaline
