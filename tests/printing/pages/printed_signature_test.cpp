// The signature kept with the interview printed on the questionnaire under the question that
// displays it.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/imaging/drawing_surfaces.h"
#include "engine/session.h"
#include "printing/pages/page_state.h"
#include "printing/pages/printed_pages.h"
#include "printing/printing.h"
#include "printing/signature/signature_capture.h"
#include "questionnaire/flow/flow_fixture.h"
#include "session/files/session_state.h"
#include "store/files/interview_file.h"
#include "store/files/value_blocks.h"

namespace torvaline::testing {
namespace {

// Both items of IN2 lead to SG10, and SG10 leads to END, so one answer to ANSIN11 puts both
// questions on the interview's path. The word DISPLAYSIGNATURE in the text of SG10 marks the
// question that shows the signature.
const std::string SignedQuestions =
    "question IN2\n variable ANSIN11\n text \"Sex of the client?\"\n item A \"Male\" SG10\n item B \"Female\" SG10\n"
    " goto SG10\n default ?\n"
    "question SG10\n variable DECLARE\n text \"The client's signature: DISPLAYSIGNATURE\"\n item A \"Seen\" END\n"
    " goto END\n default ?\n";

// Measures the signature by its ink: the questionnaire is printed without and then with a
// signature, and the black boxes of the two prints are compared.
class PrintedSignatureTest : public FlowTest {
protected:
    // The black boxes the questionnaire print drew.
    std::size_t blackBoxes() {
        // Prints questions 1 to QuestionCount straight to the recorded device. The calls are not
        // cleared here, so a caller who prints twice must clear them in between or the second
        // count includes the first.
        Printing& printing = engine().printing();
        printing.SetPrintingActive(1);
        printing.pages().PrintQuestionFrom = 1;
        printing.pages().PrintQuestionTo = session().QuestionCount;
        print_questionnaire(engine());
        printing.SetPrintingActive(0);
        const std::vector<CanvasCall> boxes =
            engine().surfaces().recordedOutputDevice().callsOf(CanvasCall::Kind::FilledBox);
        return static_cast<std::size_t>(std::count_if(
            boxes.begin(), boxes.end(), [](const CanvasCall& call) { return call.colour == ColourBlack; }));
    }
};

TEST_F(PrintedSignatureTest, TheSignatureKeptWithTheInterviewPrintsUnderItsQuestion) {
    useQuestions(SignedQuestions);
    answer("ANSIN11", "A");
    rebuild();
    engine().sessions().QuestionnaireOpen = true;
    ASSERT_EQ(session().QuestionCount, 2);
    // The baseline takes in whatever black boxes the questionnaire draws without a signature.
    const std::size_t unsigned_ = blackBoxes();

    // A signature of all black ink, as the signature window keeps it.
    InterviewFiles& files = engine().interviewFiles();
    files.SignatureText.assign(SignatureBytes, '\0');
    // The image is made from the text, so the text has to be filled first.
    files.SignatureImage = DrawSignatureImage(files.SignatureText);
    engine().surfaces().recordedOutputDevice().calls.clear();
    // The margin of 100 keeps a few stray boxes from passing as a signature.
    EXPECT_GT(blackBoxes(), unsigned_ + 100);
}

}  // namespace
}  // namespace torvaline::testing
