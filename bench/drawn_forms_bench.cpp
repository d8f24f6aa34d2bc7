/*
 * Times two ways of drawing on printed forms: a whole section drawn from a form file, and single
 * answers fitted into boxes. Both start from an engine on a fresh home with a data folder. The
 * section benchmark writes its own form file there and draws it once before timing, so that the
 * loop measures drawing and not reading. The fitting benchmark needs no form file: it calls the
 * form pages directly and clears the rider table at the start of each round.
 */
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_home.h"
#include "engine/session.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"

namespace {

// An engine on an empty home with a data folder, its character widths from the font files.
torvaline::Engine& formEngine(torvaline::bench::BenchHome& home) {
    std::filesystem::create_directories(home.home() / "data");
    torvaline::Engine& engine = home.startEngine();
    engine.session().CompanyCode = "zz";
    engine.session().ProductCode = "wq";
    engine.session().NewDataPath = "data\\";
    return engine;
}

// A section of 400 items (text frames with a field, boxes, circles and lines) read from
// the cache and drawn on the screen picture, each round.
void BM_DrawCachedSection(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = formEngine(home);
    {
        // The block around this stream closes the file before the first draw reads it. Binary mode
        // keeps each "\r\n" as written.
        std::ofstream form(home.home() / "data" / "zzqef001.wqf", std::ios::binary);
        form << "<S1\r\n";
        const char* const items[] = {
            "TextFrame 1,%,8,1,Arial,10,L,B,6,0,&H000000,&H000000,,Client $TMPSTNM of the parish, county and town",
            "RectangleFrame 1,%,8,1,,0,,,0.3,0,&H000000,&H000000,,",
            "CircleFrame 10,%,0.5,0.5,,0,,,0.3,0,&H000000,&H000000,,",
            "RightAngleLine 1,%,18,%,,0,,,0.3,0,&H000000,&H000000,,"};
        // The four kinds take turns, 100 of each. The top goes from 1 to 25 and starts again: n =
        // 24 gives 25, n = 25 gives 1.
        for (int n = 0; n < 400; ++n) {
            std::string line = items[n % 4];
            const std::string top = std::to_string(1 + (n % 25));
            // Replaces each '%', of which the line item has two. The search ends because the
            // digits put in hold no '%'.
            for (std::size_t at = line.find('%'); at != std::string::npos; at = line.find('%'))
                line.replace(at, 1, top);
            form << line << "\r\n";
        }
    }
    engine.store().Write("TMPSTNM", ">*Margaret Jones");
    torvaline::DrawnForms& forms = engine.printing().forms();
    forms.DrawFormFile("zzqef001.wqf", "<S1");
    for (auto _ : state) {
        forms.DrawFormFile("zzqef001.wqf", "<S1");
        benchmark::DoNotOptimize(forms.FormBottom);
    }
    state.counters["items"] = forms.FormItemCount;
    // Shows whether the cache was used: a figure that grows with the passes would mean the file is
    // being read again.
    state.counters["reads"] = forms.FormFileReads;
}
BENCHMARK(BM_DrawCachedSection)->Unit(benchmark::kMillisecond);

// 1,000 answers fitted into their boxes, some shrinking, the longest going to riders.
void BM_DrawFittedText(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = formEngine(home);
    torvaline::FormPages& pages = engine.printing().formPages();
    pages.FormPageCount = 1;
    pages.ImageIndex = 1;
    const std::string words = "The attorneys may make gifts on customary occasions to persons related to the donor ";
    for (auto _ : state) {
        // Empties the riders of the round before, so that they do not pile up and each round does
        // the same work.
        pages.RiderTextTable.fill({});
        for (int field = 0; field < 1000; ++field) {
            std::string text;
            // Gives one to six copies of the sentence: field 0 has one, field 5 has six, field 6
            // has one again.
            for (int n = 0; n <= field % 6; ++n) text += words;
            // Set afresh for each answer, so a size shrunk for one does not carry over to the
            // next.
            double size = 10;
            pages.DrawFittedText(text, "Arial", size, 500, 500 + field % 40 * 300, 4000, 600, 0, field % 3, 1);
            benchmark::DoNotOptimize(size);
        }
    }
}
BENCHMARK(BM_DrawFittedText)->Unit(benchmark::kMillisecond);

}  // namespace
