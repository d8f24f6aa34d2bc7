// A strip built from the sample edition painted into a page picture of the real Qt form.
// The engine's fixtures come before Qt's headers, whose "slots" keyword they use as a name.
#include "questionnaire/presentation/strips/strip_painting.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/presentation/presentation_fixture.h"
#include "questionnaire/presentation/strips/strip_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include "engine/session.h"
#include "ui/platform/page_picture_canvas.h"

namespace torvaline::testing {
namespace {

class StripPainting : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useSampleWill({{instanced("ANSIN11", 0), "B"}});
    }
};

TEST_F(StripPainting, ACrossedTickBoxShowsDarkPixelsAndTheTextIsLiberationSans) {
    const int sex = questionNumber("CL11");
    ASSERT_GT(sex, 0);
    session().CurrentQuestion = sex;
    buildDrawn(sex);
    const QuestStrip& strip = page().Quest(1);
    const AnswerPosition& female = page().AnswerPositionTable[11];
    ASSERT_EQ(female.Text, "Female");
    ASSERT_EQ(female.Field[5], 1);

    PagePictureCanvas picture(engine().fonts(), "Quest", static_cast<int>(strip.Width / 15),
                              static_cast<int>(strip.Height / 15));
    PaintStripRecording(*strip.picture, picture, presentation().Pictures());
    const QImage& image = picture.image();
    const auto dark = [&](double x, double y) {
        const QColor colour = image.pixelColor(static_cast<int>(x / 15), static_cast<int>(y / 15));
        return colour.red() < 100 && colour.green() < 100 && colour.blue() < 100;
    };
    // The cross fills the middle of Female's box; Male's box is white there.
    EXPECT_TRUE(dark(female.Field[1] + 90, female.Field[2] + 90));
    const AnswerPosition& male = page().AnswerPositionTable[10];
    EXPECT_FALSE(dark(male.Field[1] + 90, male.Field[2] + 90));

    ASSERT_TRUE(picture.SetFontName("Arial"));
    ASSERT_NE(picture.Face(), nullptr);
    EXPECT_EQ(picture.Face()->family, "Liberation Sans");
    const std::vector<CanvasCall> texts = strip.picture->callsOf(CanvasCall::Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().font.name, "Arial");
}

}  // namespace
}  // namespace torvaline::testing
