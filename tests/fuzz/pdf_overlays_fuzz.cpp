// The PDF forms' overlay definitions: the input replaces the definitions of the sample's
// power-of-attorney template. The template is opened, the definitions read, and an entry
// for each field they define (page by page, with a page copy at the end) is placed on the
// form; a placing that fails has said why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "fuzz/fuzz_engine.h"
#include "platform/ui.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"

namespace {

struct Entry {
    std::string id, data, type;
};

// A page choice for each page the input defines, then an entry for each of its fields.
std::vector<Entry> entriesFor(const std::string& xml) {
    std::vector<Entry> entries;
    pugi::xml_document document;
    if (!document.load_string(xml.c_str())) return entries;
    for (const pugi::xml_node page : document.child("MUQOverlayDefinitions").children("Page")) {
        entries.push_back({"PAGE", page.attribute("Number").value(), "SET"});
        for (const pugi::xml_node field : page.children()) {
            const std::string id = field.attribute("ID").value();
            if (!id.empty()) entries.push_back({id, "Mary Anne Smith 01/02/1960", "TEXT"});
            if (entries.size() >= 200) return entries;
        }
    }
    entries.push_back({"COPY", "1", "DUPLICATE"});
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzEngine fuzz("zz");
    Engine& engine = fuzz.engine();
    engine.session().ProductCode = "pw";
    engine.kbTables().InitProductTables();
    const std::string xml = fuzz::InputText(data, size);
    fuzz.writeFile("data/zz_LPA_PW.xml", xml);
    PdfForms& forms = engine.printing().pdfForms();
    forms.PdfTemplatePath = "data\\zz_LPA_PW.pdf";
    engine.printing().SetPrintingActive(1);
    forms.Load_PDF_Form();
    engine.printing().SetPrintingActive(0);
    // The template is the sample's own: it opens whatever the definitions hold.
    if (!forms.form().IsOpen()) __builtin_trap();
    auto& table = forms.OverlayEntries();
    const std::vector<Entry> entries = entriesFor(xml);
    for (std::size_t k = 0; k < entries.size() && k < PdfForms::EntrySlots; ++k) {
        table[0][k] = entries[k].id;
        table[1][k] = entries[k].data;
        table[2][k] = entries[k].type;
    }
    const std::size_t boxesBefore = engine.headlessUi()->shown.size();
    if (!forms.OverlayPDFForm() && engine.headlessUi()->shown.size() == boxesBefore) __builtin_trap();
    return 0;
}
