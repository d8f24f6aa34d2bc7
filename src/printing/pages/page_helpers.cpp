// The printed pages' helpers: answers without their prefix, the retried step, the device and
// font, text and filled shapes at a place, and the edition's wording.
#include "printing/pages/page_helpers.h"

#include <cmath>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "foundation/config/company_config.h"
#include "foundation/config/system_options.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/pages/page_state.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

namespace torvaline {

// Gathers the small steps the printed pages share: reading an answer without its two-character
// prefix, retrying a printer step, choosing the font, and drawing at a place on the output device.
// Text and shapes go through the printing output, and a circle is built from filled boxes. The
// edition's wording is loaded into the pages' shared state, to be read from there afterwards.
std::string AnswerWithoutPrefix(Engine& engine, const std::string& name, const std::string& option) {
    const std::string value = engine.store().Look(name, option);
    return Mid(value, 3);
}

// Runs the step until it succeeds or the user declines another try; a refusal sets the abort flag
// and returns false. The step may run several times, so it must be fit to repeat from its start.
bool RetryPrintStep(Engine& engine, const std::string& routine, const std::function<void()>& step) {
    for (;;) {
        const int error = RunPrinterStep(step);
        if (error == 0) return true;
        if (!engine.printing().AskPrinterError(error, routine)) {
            engine.printing().PrintAborted() = true;
            return false;
        }
    }
}

Canvas& PrintDevice(Engine& engine) { return engine.surfaces().OutputDevice(); }

void SetEditorFont(Engine& engine) {
    Canvas& device = PrintDevice(engine);
    const SystemOptions& options = engine.systemOptions();
    // The fallback is used both when no font is configured and when the device refuses the
    // configured one.
    if (options.EditFontName.empty() || !device.SetFontName(options.EditFontName))
        (void)device.SetFontName("Times New Roman");
    device.SetFontSize(options.FontSize);
    device.SetFontBold(false);
    device.SetFontUnderline(false);
}

PrintedPagesState& PagesState(Engine& engine) { return engine.printing().pages(); }

// The text call takes no position, so the device's current point must be set first.
void PrintAt(Engine& engine, double x, double y, const std::string& text) {
    Canvas& device = PrintDevice(engine);
    device.SetCurrentX(x);
    device.SetCurrentY(y);
    engine.printing().output().PrintTextOut(2, text, true);
}

void FillBox(Engine& engine, double x1, double y1, double x2, double y2, Colour colour) {
    // "BF" asks for a filled box between the two corners, as in Visual Basic's Line method.
    engine.printing().output().PrintLineOut(2, x1, y1, x2, y2, colour, "BF");
}

// Approximates the circle by eight strips above the centre and eight mirrored below. With r = 80
// each strip is 10 high: the first is measured at 5 from the centre and is about 79.8 wide to each
// side, the last at 75 and about 27.8.
void FillCircle(Engine& engine, double x, double y, double r, Colour colour) {
    constexpr int bands = 8;
    for (int k = 0; k < bands; ++k) {
        const double dy = r * (k + 0.5) / bands;
        // The floor of zero keeps rounding from handing a negative number to the square root.
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        const double step = r / bands;
        FillBox(engine, x - half, y - dy - step / 2, x + half, y - dy + step / 2, colour);
        FillBox(engine, x - half, y + dy - step / 2, x + half, y + dy + step / 2, colour);
    }
}

void ReadEditionWording(Engine& engine) {
    EditionWording& wording = PagesState(engine).wording;
    // Starts again from the built-in wording, so a key since removed from the ini file does not
    // leave its old value behind.
    wording = EditionWording{};
    const std::string ini = engine.company().GetCompanyIniPath();
    Messages& messages = engine.messages();
    const auto read = [&](const std::string& key, std::string& value) {
        const std::string found = messages.ReadIniValue("Printed Pages", key, ini);
        // A missing or empty key keeps the default.
        if (!found.empty()) value = found;
    };
    read("Attribution Line", wording.AttributionLine);
    for (std::size_t k = 0; k < wording.SaInstitutionLines.size(); ++k)
        read("Institution Line " + std::to_string(k + 1), wording.SaInstitutionLines[k]);
    read("ACT Institution Line", wording.ActInstitutionLine);
    read("Other Institution Line", wording.OtherInstitutionLine);
    read("Reference Prefix", wording.ReferencePrefix);
    for (std::size_t k = 0; k < wording.BacksheetInstitution.size(); ++k)
        read("Backsheet Institution Line " + std::to_string(k + 1), wording.BacksheetInstitution[k]);
    read("Backsheet Office Line", wording.BacksheetOfficeLine);
}

}  // namespace torvaline
