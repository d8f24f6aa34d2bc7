// The drawn-form calls for callers that hold the engine, each handing on to the forms, the
// form pages or the margin notes.
#include "printing/forms/form_calls.h"

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "engine/engine.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/output/margin_notes.h"
#include "printing/printing.h"

namespace torvaline {

void DrawFormFile(Engine& engine, const std::string& file, const std::string& sectionKey) {
    // The painters place a form page's part by its offsets and instance; other drawings
    // (page designs, letterheads) are drawn where their forms put them.
    DocumentView& view = engine.documentView();
    DrawnForms& forms = engine.printing().forms();
    forms.FormTopOffset = view.FormOffsetX;
    forms.FormBottomOffset = view.FormOffsetY;
    forms.FormInstanceOffset = view.FormInstance;
    forms.DrawFormFile(file, sectionKey);
    forms.FormTopOffset = forms.FormBottomOffset = 0;
    forms.FormInstanceOffset = 0;
}

void DrawForm(Engine& engine, int pass) { engine.printing().forms().draw_form(pass, 0); }

void LoadPageImage(Engine& engine, int image, int mode) { engine.printing().formPages().load_image(image, mode); }

void PrintMarginText(Engine& engine, const std::string& text, int y, int picture) {
    engine.printing().marginNotes().PrintMarginText(y, text, picture);
}

std::string ResolvePrinterFont(Engine& engine, const std::string& fontName) {
    std::string name = fontName;
    return engine.printing().formPages().ResolvePrinterFont(name);
}

}  // namespace torvaline
