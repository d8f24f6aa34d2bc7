// The PDF form window's commands: a page duplicated, a file appended from its folder, and the
// power of attorney's forms loaded, filled, overlaid and saved.
#include "script/commands/files/pdf_form_commands.h"

#include <array>
#include <filesystem>
#include <optional>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "printing/forms/pdf_form.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "script/commands/files/pdf_files.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Products whose lasting power forms are the "_LPA_PA" templates, chosen by NW1; the others take
// the "_LPA_PW" ones, chosen by WNW1.
constexpr CodeList paTemplateProducts = "lp";

// Where APPEND PAGE finds the files it appends.
constexpr std::string_view AppendFolder = "c:\\vktzelb\\data\\";

// The first form of the set: the power of attorney for property ("f6") or for health ("lp").
std::string FirstLpaTemplate(Engine& engine) {
    AnswerStore& store = engine.store();
    const bool health = CodeIsOneOf(engine.session().ProductCode, paTemplateProducts);
    if (TextAfterPrefix(store.Look(health ? "NW1" : "WNW1", "ANY")) == "A")
        return health ? "_LPA_PA3.pdf" : "_LPA_PW3.pdf";
    if (Trim(Mid(store.Look("-LPAVER"), 3)) == "B") return health ? "_LPA_PA2.pdf" : "_LPA_PW2.pdf";
    return health ? "_LPA_PA.pdf" : "_LPA_PW.pdf";
}

// Loads, fills and overlays the edition's form `templateName` in the PDF form window.
void FillLpaForm(Engine& engine, const std::string& templateName) {
    Session& session = engine.session();
    PdfForms& forms = engine.printing().pdfForms();
    forms.PdfTemplatePath = session.NewDataPath + session.CompanyCode + templateName;
    forms.PdfFormProduct = session.ProductCode;
    forms.Load_PDF_Form();
    forms.RunPdfFormScripts();
    (void)forms.OverlayPDFForm();
}

}  // namespace

void DuplicatePdfPage(ScriptContext& context, const std::string& argument) {
    PdfForm& form = context.engine.printing().pdfForms().form();
    const int page = static_cast<int>(Val(Trim(argument)));
    form.SetCurrentPage(page);
    if (!form.DuplicatePage(page))
        context.ScriptError("DUPLICATE_PDF_PAGE: the PDF form has no page " + Trim(argument));
}

void AppendPage(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string path = std::string(AppendFolder) + CleanFileNamePart(Trim(argument)) + ".pdf";
    const std::optional<std::filesystem::path> file = ConfinedHostPath(engine, path);
    std::string error = "the file " + path + " is outside the configured folders";
    if (!file || !engine.printing().pdfForms().form().Append(*file, error))
        context.ScriptError("APPEND PAGE: " + error);
}

void LpaSave(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    Printing& printing = engine.printing();
    PdfForms& forms = printing.pdfForms();
    AnswerStore& store = engine.store();
    const std::string output = UnderCurrentFolder(engine, Trim(CleanSubstitutedParts(context, argument)));
    const int dot = InStr(output, ".");
    const std::string base = dot > 0 ? Left(output, dot - 1) : output;
    std::array<std::optional<std::filesystem::path>, 3> temporary;
    for (std::size_t k = 0; k < temporary.size(); ++k)
        temporary[k] = ConfinedHostPath(engine, base + "_Temp" + std::to_string(k + 1) + ".pdf");
    const std::optional<std::filesystem::path> target = ConfinedHostPath(engine, output);
    if (!target || !temporary[0] || !temporary[1] || !temporary[2]) {
        context.ScriptError("LPA SAVE: the file " + output + " is outside the configured folders");
        return;
    }

    printing.SetPrintingActive(1);
    const bool registration = TextAfterPrefix(store.Look("RG1", "ANY")) == "A";
    const bool notice = registration && TextAfterPrefix(store.Look("NO1", "ANY")) == "A";
    const std::string first = FirstLpaTemplate(engine);
    const std::array<std::pair<bool, std::string>, 3> sheets = {
        {{true, first}, {registration, "_LPA_REG.pdf"}, {notice, "_LPA_NOT.pdf"}}};
    std::array<bool, 3> made{};
    std::string error;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (!sheets[k].first) continue;
        FillLpaForm(engine, sheets[k].second);
        made[k] = forms.form().IsOpen() && forms.form().File() == engine.paths().toHost(forms.PdfTemplatePath) &&
                  forms.WriteFilledForm(*temporary[k], error);
    }
    // The set is the first form's file with the others appended, saved whole as the output.
    bool saved = made[0];
    if (saved) {
        PdfForm& form = forms.form();
        saved = form.Open(*temporary[0], error);
        for (std::size_t k = 1; saved && k < made.size(); ++k)
            if (made[k]) saved = form.Append(*temporary[k], error);
        saved = saved && form.Write(*target, printing.pageWriters(), error);
    }
    std::error_code ignored;
    for (const auto& file : temporary) std::filesystem::remove(*file, ignored);
    printing.SetPrintingActive(0);
    if (!saved) context.ScriptError("LPA SAVE could not make " + output + (error.empty() ? "" : ": " + error));
    // The window shows the first form again.
    FillLpaForm(engine, first);
}

}  // namespace torvaline
