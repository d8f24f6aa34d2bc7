/*
 * Checks who is named as signer, where the signing window stands and when a stored signature is
 * painted. Answers given through give() feed SignerName, whose result also appears in the window.
 * Building the collecting question loads the window over its strip, UpdateSignatureState places it
 * again after the strip moves, and building the display question unloads it and paints the stored
 * points.
 */
#include "questionnaire/presentation/signatures.h"

#include <gmock/gmock.h>

#include "platform/printing/recording_canvas.h"
#include "presentation_fixture.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "store/files/interview_file.h"

namespace torvaline::testing {
namespace {

const char* const Questions = R"(
question IN2
    variable DECLARE
    text    "I declare that the answers are true. COLLECTSIGNATURE"
    item    A "Yes" SIGN2
    goto    SIGN2
    default ?
question SIGN2
    variable SHOWSIGN
    text    "Your signature DISPLAYSIGNATURE"
    item    A "Yes" END
    goto    END
    default ?
)";

class SignatureTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
    }
    void give(const std::vector<std::pair<std::string, std::string>>& answers) {
        // Plain reads see the answers of questions asked before the current one.
        for (const auto& [name, value] : answers) answerAsked(instanced(name, 0), value);
    }
    SignatureWindowState& window() { return page().SignatureWindow; }
    // The cast is unchecked and relies on the strips of this fixture having recording canvases.
    RecordingCanvas& canvas(int strip) { return static_cast<RecordingCanvas&>(page().Quest(strip).canvas()); }
};

TEST_F(SignatureTest, TheSignersNameComesFromTheInterview) {
    give({{"AHB1C", ">*Mr"}, {"AHB1B", ">*"}, {"AHB1A", ">*Smith"}});
    EXPECT_EQ(SignerName(engine()), "Mr Smith") << "an empty answer leaves no double blank";
    // Answers add up through the test. APQ30 as A brings in a second person, and with APQ35 as A
    // the title follows AHB1: A gives Mrs, B gives Mr.
    give({{"APQ30", ">A"}, {"APQ35", "A"}, {"AHB1", ">A"}, {"AA2", ">*Jane"}, {"AA1", ">*Smith"}});
    EXPECT_EQ(SignerName(engine()), "Mr Smith and Mrs Jane Smith");
    give({{"AHB1", ">B"}});
    EXPECT_EQ(SignerName(engine()), "Mr Smith and Mr Jane Smith");
    // With APQ35 as B the title comes from AA2A and the surname from AB1B, while Jane is still the
    // earlier AA2 answer.
    give({{"APQ35", ">B"}, {"AA2A", ">*Dr"}, {"AB1B", ">*Brown"}});
    EXPECT_EQ(SignerName(engine()), "Mr Smith and Dr Jane Brown");
    // The second person's answers are still stored, but no longer used.
    give({{"APQ30", "B"}});
    EXPECT_EQ(SignerName(engine()), "Mr Smith");
}

TEST_F(SignatureTest, TheCollectingStripCarriesTheWindowAndADisplayStripThePicture) {
    give({{"AHB1C", ">*Ann"}, {"AHB1A", ">*Lee"}});
    // Set before the build, because the window's top is reckoned from the strip's top.
    page().Quest(3).Top = 600;
    buildDrawn(questionNumber("IN2"), 3);
    EXPECT_EQ(presentation().StripContentHeight, 3900);
    EXPECT_TRUE(window().Loaded);
    EXPECT_EQ(window().Signer, "Name: Ann Lee");
    EXPECT_EQ(window().Top, 600 + 360 + 15);
    EXPECT_EQ(window().Height, 3900 - 390);
    EXPECT_TRUE(window().InFront);

    // Scrolled so that less than 30 twips of it stay on the page.
    page().Quest(3).Top = page().PageHeight - 375;
    // The window starts 360 + 15 = 375 below the strip's top, which is now exactly the page's
    // height, so none of it is left to show.
    UpdateSignatureState(engine());
    EXPECT_EQ(window().Height, 0);
    EXPECT_EQ(window().Top, 0);
    EXPECT_FALSE(window().InFront);

    // The second point, at x 7000, lies outside the signature's area and must not be painted.
    engine().interviewFiles().SignatureImage.points = {{10, 20, 0}, {7000, 20, 0}};
    buildDrawn(questionNumber("SIGN2"), 4);
    EXPECT_EQ(presentation().StripContentHeight, 4000);
    EXPECT_FALSE(window().Loaded) << "a display question ends the collecting";
    const std::vector<CanvasCall> pixels = canvas(4).callsOf(CanvasCall::Kind::Pixel);
    ASSERT_EQ(pixels.size(), 1U) << "only the signature's own area";
    EXPECT_EQ(std::make_pair(pixels[0].x, pixels[0].y), std::make_pair(290.0, 435.0));

    engine().printing().SetPrintingActive(1);
    // The pixel from the build above would otherwise still be counted.
    canvas(4).calls.clear();
    PaintStoredSignature(engine(), 4);
    EXPECT_TRUE(canvas(4).callsOf(CanvasCall::Kind::Pixel).empty()) << "print paints no signature";
}

}  // namespace
}  // namespace torvaline::testing
