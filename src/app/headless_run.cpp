// The steps in order: the edition report, the sample interview, the drafted will and its PDF; each
// step's text is added before its outcome is judged, so a failure still shows what ran.
#include "app/headless_run.h"

#include "app/edition_report.h"
#include "app/sample_interview.h"
#include "app/sample_will.h"
#include "document/imaging/document_pdf.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/codepage.h"

namespace torvaline {

HeadlessRunReport RunHeadlessSample(Engine& engine, const std::string& edition) {
    HeadlessRunReport run;
    const EditionReport report = MakeEditionReport(engine, edition);
    run.text = report.text;
    if (!report.ok) return run;
    const SampleInterviewReport interview = RunSampleInterview(engine);
    run.text += interview.text;
    if (!interview.ok) return run;
    DraftWill(engine, SampleWillAnswers(engine));
    // The will laid out and painted page by page on the PDF writer; its pages' text is what
    // the client reads, cross-references and numbering resolved as printed.
    run.pdf = engine.paths().toHost(engine.session().SourcePath + "Sample Will.pdf");
    std::string pages;
    run.pages = WriteDocumentPdf(engine, run.pdf, "Sample Will", &pages);
    run.text += "\nThe drafted will of the sample client, as its pages read:\n\n";
    run.text += Cp1252ToUtf8(pages);
    run.ok = run.pages >= 1 && !pages.empty();
    return run;
}

}  // namespace torvaline
