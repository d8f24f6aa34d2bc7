// Printing a questionnaire of 500 questions onto the recording printer, and placing 500
// overlay entries on a power-of-attorney form.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_home.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/messages.h"
#include "kbc/kb_builder.h"
#include "platform/printing/recording_canvas.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_list.h"

namespace {

constexpr int questions = 500;

std::string questionSet() { return torvaline::bench::TextQuestionChain(questions); }

void BM_PrintQuestionnaire500(benchmark::State& state) {
    torvaline::bench::BenchHome bench;
    torvaline::Engine& engine = bench.startOnMembers({{"zz.qst", questionSet()}});
    torvaline::Session& session = engine.session();
    engine.sessions().QuestionnaireOpen = true;
    torvaline::RebuildQuestionList(engine, "FULL");
    torvaline::PrintedPagesState& pages = engine.printing().pages();
    // The whole questionnaire, numbered from 1; the range is set after the rebuild because only
    // then is the count known.
    pages.PrintQuestionFrom = 1;
    pages.PrintQuestionTo = session.QuestionCount;
    for (auto _ : state) {
        // A new printer for each iteration, so every print starts from the same state; its
        // construction is part of the time.
        torvaline::RecordingCanvas printer(engine.fonts(), {"printer", 11400, 16550, 2.4, 2.4});
        // Without this the figure would include a record of calls growing with the pages.
        printer.keepsNoCalls = true;
        engine.surfaces().SetOutputDevice(&printer);
        engine.printing().SetPrintingActive(1);
        torvaline::print_questionnaire(engine);
        engine.printing().SetPrintingActive(0);
        // The printer is local to the iteration, so the surfaces must let go of it before it is
        // destroyed; otherwise they would keep a dangling pointer.
        engine.surfaces().SetOutputDevice(nullptr);
        benchmark::DoNotOptimize(pages.QuestionnairePage);
    }
    state.counters["questions"] = session.QuestionCount;
    // The page number left by the last iteration.
    state.counters["pages"] = pages.QuestionnairePage;
}
BENCHMARK(BM_PrintQuestionnaire500)->Unit(benchmark::kMillisecond);

void BM_Overlay500Entries(benchmark::State& state) {
    torvaline::bench::BenchHome bench;
    const std::filesystem::path data = bench.home() / "data";
    std::filesystem::create_directories(data);
    // One page of 500 fields, each with its own box.
    {
        std::ofstream xml(data / "zz_LPA_PW.xml");
        xml << "<MUQOverlayDefinitions><Page Number=\"1\">";
        // A grid of ten columns and fifty rows. Boxes are 1000 wide and 250 high with gaps of 100
        // and 50, so none overlap. F499, in column 9 of row 49, runs from 10100 to 11100 across
        // and from 14900 to 15150 down, inside the template's 595 by 842 points, which are 11900
        // by 16840 twips.
        for (int k = 0; k < 500; ++k)
            xml << "<F ID=\"F" << k << "\" Type=\"Text\" LeftTwips=\"" << 200 + (k % 10) * 1100 << "\" RightTwips=\""
                << 1200 + (k % 10) * 1100 << "\" TopTwips=\"" << 200 + (k / 10) * 300 << "\" BottomTwips=\""
                << 450 + (k / 10) * 300 << "\"/>";
        xml << "</Page></MUQOverlayDefinitions>";
    }
    // A one-page template.
    {
        std::ofstream pdf(data / "zz_LPA_PW.pdf", std::ios::binary);
        pdf << "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count "
               "1>>endobj\n"
               "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    }
    torvaline::Engine& engine = bench.startEngine();
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "pw";
    engine.session().NewDataPath = "data\\";
    engine.messages().MessagesSilenced = true;
    torvaline::PdfForms& forms = engine.printing().pdfForms();
    // Loaded once before the loop to make sure that the template opens; a form that did not open
    // would leave nothing to overlay.
    forms.Load_PDF_Form();
    if (!forms.form().IsOpen()) std::abort();
    for (auto _ : state) {
        // Loading the form and filling the table are kept out of the time. The reload gives each
        // overlay the bare template, without the objects the previous iteration placed on it.
        state.PauseTiming();
        forms.Load_PDF_Form();
        auto& table = forms.OverlayEntries();
        // The table is indexed by column and then by entry: name, text, kind. Entry 0 is a SET,
        // and the 499 TEXT entries after it name the fields F1 to F499, which makes the 500.
        table[0][0] = "X";
        table[1][0] = "1";
        table[2][0] = "SET";
        for (int k = 1; k < 500; ++k) {
            table[0][static_cast<std::size_t>(k)] = "F" + std::to_string(k);
            table[1][static_cast<std::size_t>(k)] = "Entry " + std::to_string(k);
            table[2][static_cast<std::size_t>(k)] = "TEXT";
        }
        state.ResumeTiming();
        // Only this call is timed. A failure ends the run, since its time would mean nothing.
        if (!forms.OverlayPDFForm()) std::abort();
        benchmark::DoNotOptimize(forms.form().Objects().size());
    }
    // Taken from the last iteration's form, which is not reloaded after the loop.
    state.counters["objects"] = static_cast<double>(forms.form().Objects().size());
}
BENCHMARK(BM_Overlay500Entries)->Unit(benchmark::kMillisecond);

}  // namespace
