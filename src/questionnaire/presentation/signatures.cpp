// The signature window placed over its strip with the signer's name, dismissed and updated,
// and the stored signature painted into its strip.
#include "questionnaire/presentation/signatures.h"

#include <exception>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

// The painted area: stored points are shifted by the left and top values and must lie within the
// width and height.
constexpr double SignatureLeft = 280, SignatureTop = 415, SignatureWidth = 6330, SignatureHeight = 3360;

// The answer `code` of the current question's count.
std::string answerOf(Engine& engine, const char* code) {
    // The store key is the code padded to eight characters, followed by the count that
    // AccessQuestionTable returns.
    return engine.store().Look(Left(std::string(code) + "        ", 8) + AccessQuestionTable(engine, 7, {}));
}

// A name answer without its status prefix.
std::string nameAnswer(Engine& engine, const char* name) { return Mid(answerOf(engine, name), 3); }

// A letter answer: ">A" and a bare "A" both read "A".
std::string letterAnswer(Engine& engine, const char* name) {
    std::string value = answerOf(engine, name);
    if (value.starts_with('>')) value.erase(0, 1);
    return Trim(value);
}

// The outer trim lets either part be empty without leaving a stray blank.
std::string join(const std::string& name, const std::string& more) { return Trim(Trim(name) + " " + more); }

// Lays the window inside its strip and shortens it at the page's end. With strip top 1000, strip
// height 3900 and page height 4500, the height falls from 3510 to 3110 and the window runs from
// 1375 to 4485.
void placeWindow(Engine& engine) {
    PageModel& page = engine.page();
    SignatureWindowState& window = page.SignatureWindow;
    // SignatureStrip counts from 1 and strips from 0; a value of 0 gives -1 and places nothing.
    const int strip = engine.presentation().Options.SignatureStrip - 1;
    if (strip < 0 || strip >= StripCount) return;
    const QuestStrip& quest = page.Quest(strip);
    const double top = quest.Top + 360;
    double height = quest.Height - 390;
    if (top + height > page.PageHeight) height = page.PageHeight - top - 30;
    window.BackColour = page.Quest(1).canvas().BackColor();
    window.Left = 330;
    ++window.Placements;
    if (height > 0) {
        window.Top = top + 15;
        window.Height = height;
        // A dismissed window is still placed but stays hidden.
        window.Visible = !window.Dismissed;
        window.InFront = true;
    } else {
        window.Top = 0;
        window.Height = 0;
        window.InFront = false;
    }
}

}  // namespace

// The answers are read with CurrentQuestion set to the last question and the old value is put back
// before the return, so a new early return must restore it too.
std::string SignerName(Engine& engine) {
    Session& session = engine.session();
    const int kept = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount;
    std::string name =
        join(join(nameAnswer(engine, "AHB1C"), nameAnswer(engine, "AHB1B")), nameAnswer(engine, "AHB1A"));
    // Two signers: "John Smith", with A in APQ35 and AHB1, becomes "John Smith and Mrs" followed
    // by the AA2 and AA1 answers. Another APQ35 answer joins three name parts without a title.
    if (letterAnswer(engine, "APQ30") == "A") {
        if (letterAnswer(engine, "APQ35") == "A") {
            name += letterAnswer(engine, "AHB1") == "A" ? " and Mrs " : " and Mr ";
            name = join(join(name, nameAnswer(engine, "AA2")), nameAnswer(engine, "AA1"));
        } else {
            name = join(join(join(name + " and ", nameAnswer(engine, "AA2A")), nameAnswer(engine, "AA2")),
                        nameAnswer(engine, "AB1B"));
        }
    }
    // A knowledge base that asks none of the signer's answers has the client sign: the
    // client's full name.
    if (name.empty()) {
        name = Trim(nameAnswer(engine, "ANSIN12"));
        // The placeholder counts as no name.
        if (name == "?........?") name.clear();
    }
    session.CurrentQuestion = kept;
    return name;
}

void DismissSignatureWindow(Engine& engine) {
    SignatureWindowState& window = engine.page().SignatureWindow;
    window.Dismissed = true;
    window.Visible = false;
    window.InFront = false;
}

void UpdateSignatureState(Engine& engine) {
    SignatureWindowState& window = engine.page().SignatureWindow;
    const QuestionOptions& o = engine.presentation().Options;
    // Resetting the whole state also clears Dismissed, so the next collection shows the window
    // again.
    if (o.SignatureCollecting == 0) {
        window = SignatureWindowState{};
        return;
    }
    try {
        // Shown is set only after the name has been read; if that fails, the first-time step runs
        // again at the next update.
        if (!window.Shown) {
            window.Loaded = true;
            window.Visible = true;
        }
        window.Signer = "Name: " + SignerName(engine);
        window.InFront = true;
        window.Shown = true;
        placeWindow(engine);
    } catch (const std::exception&) {
        // The window stays as far as it got; the page goes on.
    }
}

// Collecting concerns one strip, while a stored signature is painted into whichever strip is
// refreshed.
void RefreshSignatureStrip(Engine& engine, int strip) {
    const QuestionOptions& o = engine.presentation().Options;
    if (o.SignatureCollecting != 0 && strip == o.SignatureStrip - 1) UpdateSignatureState(engine);
    if (o.SignatureDisplay != 0) PaintStoredSignature(engine, strip);
}

// Display takes precedence over collecting; with neither, StripContentHeight keeps its value.
void SetSignatureStripHeight(Engine& engine, int strip) {
    QuestionPresentation& p = engine.presentation();
    if (p.Options.SignatureDisplay != 0)
        p.StripContentHeight = 4000;
    else if (p.Options.SignatureCollecting != 0 && strip == p.Options.SignatureStrip - 1)
        p.StripContentHeight = 3900;
}

// Paints nothing when output goes to the printer or the strip number is out of range.
void PaintStoredSignature(Engine& engine, int strip) {
    if (engine.surfaces().ToPrinter() || strip < 0 || strip >= StripCount) return;
    const SignaturePicture& picture = engine.interviewFiles().SignatureImage;
    Canvas& canvas = engine.page().Quest(strip).canvas();
    for (const SignaturePicture::Point& point : picture.points) {
        // Points outside the area are skipped, so the signature cannot spill over the rest of the
        // strip; the last column painted is 6329.
        if (point.xTwips < 0 || point.yTwips < 0 || point.xTwips >= SignatureWidth || point.yTwips >= SignatureHeight)
            continue;
        canvas.PSet(SignatureLeft + point.xTwips, SignatureTop + point.yTwips, Rgb(point.grey, point.grey, point.grey));
    }
}

}  // namespace torvaline
