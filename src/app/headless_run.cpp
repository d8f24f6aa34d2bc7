// The steps in order: the edition report, the sample interview, the drafted will; each
// step's text is added before its outcome is judged, so a failure still shows what ran.
#include "app/headless_run.h"

#include "app/edition_report.h"
#include "app/sample_interview.h"
#include "app/sample_will.h"
#include "engine/engine.h"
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
    const std::string will = DocumentAsPlainText(engine);
    run.text += "\nThe drafted will of the sample client (the document table's rows, as plain text):\n\n";
    run.text += Cp1252ToUtf8(will);
    run.ok = !will.empty();
    return run;
}

}  // namespace torvaline
