// The Torvaline program. For now it opens an edition's folder, reports what the engine
// reads there (the edition's settings and the members of its knowledge-base data files),
// runs a sample will interview (the questions asked, then saved and loaded back) and
// drafts the sample client's will from the will's precedents.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/edition_report.h"
#include "app/sample_interview.h"
#include "app/sample_will.h"
#include "foundation/codepage.h"
#include "engine/engine.h"
#include "foundation/path_mapper.h"
#include "ui/document_pdf.h"

int main(int argc, char** argv) {
    std::filesystem::path home;
    if (const char* set = std::getenv("TORVALINE_HOME"); set && *set) home = set;
    std::string edition;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (arg == "--edition" && i + 1 < argc) {
            edition = argv[++i];
        } else {
            std::fprintf(stderr, "usage: torvaline [--home FOLDER] [--edition CODE]\n");
            return 2;
        }
    }
    torvaline::EngineOptions options;
    options.home = home;
    torvaline::Engine engine(options);
    const torvaline::EditionReport report = torvaline::MakeEditionReport(engine, edition);
    std::fputs(report.text.c_str(), stdout);
    if (!report.ok) return 1;
    const torvaline::SampleInterviewReport interview = torvaline::RunSampleInterview(engine);
    std::fputs(interview.text.c_str(), stdout);
    if (!interview.ok) return 1;
    torvaline::DraftWill(engine, torvaline::SampleWillAnswers(engine));
    const std::string will = torvaline::DocumentAsPlainText(engine);
    std::fputs("\nThe drafted will of the sample client (the document table's rows, as plain text):\n\n", stdout);
    std::fputs(torvaline::Cp1252ToUtf8(will).c_str(), stdout);
    const std::filesystem::path pdf = engine.paths().toHost(engine.session().SourcePath + "Sample Will.pdf");
    const int pages = torvaline::WriteDocumentPdf(engine, pdf, "Sample Will");
    std::printf("\nThe will laid out and printed on the PDF writer: %d pages in %s\n", pages, pdf.string().c_str());
    return will.empty() || pages < 1 ? 1 : 0;
}
