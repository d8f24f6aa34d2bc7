// The previous-responses panel: offers of earlier answers, adopting and declining them for
// a question, a repeat item and a section.
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/system/main_commands.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/page/aids/previous_response_panel.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "support/engine_fixture.h"
#include "support/route_fixture.h"

namespace torvaline {
namespace {

// Makes a store name of fixed width: the code padded or cut to eight characters, followed by the
// instance number in its two-character code. cell("_G201", 2) is "_G201", three blanks and the
// code for 2. The fixed width matters because the earlier names are strung together without
// separators.
std::string cell(const std::string& code, int instance) { return Left(code + Space(8), 8) + EncodeNumber2(instance); }

class PreviousResponsePanelTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        // Questions 1 to 12 ask slots 1 to 12; slots 8 to 10 are a repeat item, 11 and 12
        // plain answers.
        std::vector<int> slots;
        for (int k = 1; k <= 12; ++k) slots.push_back(k);
        // Question k asks slot k from here on, so the tests can use one number for both.
        testing::AskSlots(engine(), slots);
        StoreCells& cells = engine().store().cells();
        // Slots 1 to 7 take ANSIN11 to ANSIN17, the names the panel treats as the client's
        // identification.
        for (int k = 1; k <= 7; ++k) place(k, cell("ANSIN1" + std::to_string(k), 0), ">*Smith");
        // Instance 1 of the repeat item has two fields, in slots 8 and 9, and instance 2 has one,
        // in slot 10. The instance number in the name is what separates them.
        place(8, cell("_G201", 1), ">*the house");
        place(9, cell("_G202", 1), ">*son");
        place(10, cell("_G201", 2), ">*the car");
        place(11, cell("FUNERAL", 0), ">*Burial at sea");
        // WISHPET is unanswered now and also has no earlier answer below, which makes question 12
        // the case with nothing to offer.
        place(12, cell("WISHPET", 0), "?........?");
        PreviousResponseStore& previous = engine().store().sessionValues().PreviousResponses;
        // ANSIN11 does have an earlier value, so when question 1 is refused the cause is the
        // identification rule and not a lack of data.
        const std::vector<std::pair<std::string, std::string>> earlier = {{cell("ANSIN11", 0), ">*Jones"},
                                                                          {cell("_G201", 1), ">*the cottage"},
                                                                          {cell("_G202", 1), ">*daughter"},
                                                                          {cell("_G201", 2), ">*the boat"},
                                                                          {cell("FUNERAL", 0), ">*Cremation"}};
        // Names are found by position and the values count from 1: the fifth name, FUNERAL at k =
        // 4, belongs to Values[5]. Both must grow in step or an offer would show another
        // question's answer.
        for (std::size_t k = 0; k < earlier.size(); ++k) {
            previous.Names += earlier[k].first;
            previous.Values[k + 1] = earlier[k].second;
        }
        (void)cells;
    }
    void place(int slot, const std::string& name, const std::string& value) {
        engine().store().cells().SetCell(slot, name);
        engine().store().cells().SetValue(slot, value);
    }
    std::string valueAt(int slot) { return engine().store().cells().Value(slot); }
    PreviousResponsePanel& panel() { return engine().page().PreviousResponses; }
    // The offered value is the last span of the panel, so its colour tells the state of the offer.
    // There must be an offer on show, or there is no span to read.
    Colour valueColour() { return panel().Spans.back().colour; }
};

TEST_F(PreviousResponsePanelTest, TheClientsIdentificationIsNeverOffered) {
    for (int q = 1; q <= 7; ++q) {
        EXPECT_EQ(AdoptPreviousResponse(engine(), q), "Client identification information may not be adopted.");
        EXPECT_FALSE(panel().OkEntry);
        // Pushing after a refusal must change nothing. Question 1 would otherwise turn from Smith
        // to Jones.
        PushODATA(engine(), q);
    }
    EXPECT_EQ(valueAt(1), ">*Smith");
    EXPECT_EQ(AdoptPreviousResponse(engine(), 12), "No previous data exists for this question.");
}

TEST_F(PreviousResponsePanelTest, AdoptingWritesTheEarlierValueAndALaterChangeOffersItAgain) {
    // Save is switched off first, so finding it enabled later shows that adopting did it.
    engine().commands().SetCommandEnabled("save", 0);
    EXPECT_EQ(AdoptPreviousResponse(engine(), 11), "Adopt entry: Cremation");
    EXPECT_EQ(valueColour(), Rgb(255, 128, 0));
    // The first span covers the lead-in "Adopt entry: ", which is 13 characters with its closing
    // blank.
    EXPECT_EQ(panel().Spans.front().length, 13u);
    EXPECT_TRUE(panel().OkEntry);
    EXPECT_FALSE(panel().OkItem);
    PushODATA(engine(), 11);
    EXPECT_EQ(valueAt(11), ">*Cremation");
    EXPECT_TRUE(engine().commands().IsCommandEnabled("save"));
    // The colour is worked out afresh each time the panel is shown. Orange is an open offer, and
    // green means that the store already holds the offered value.
    AdoptPreviousResponse(engine(), 11);
    EXPECT_EQ(valueColour(), Rgb(0, 192, 0));
    // Once the stored answer differs again the offer turns back from green to orange, so an
    // adoption is not remembered as final.
    engine().store().cells().SetValue(11, ">*Burial");
    AdoptPreviousResponse(engine(), 11);
    EXPECT_EQ(valueColour(), Rgb(255, 128, 0));
}

TEST_F(PreviousResponsePanelTest, DecliningLeavesTheStoreAlone) {
    AdoptPreviousResponse(engine(), 11);
    ClearOData(engine(), 11);
    EXPECT_EQ(valueAt(11), ">*Burial at sea");
    AdoptPreviousResponse(engine(), 11);
    // Blue marks a declined offer. It can still be adopted afterwards, since OkEntry stays true.
    EXPECT_EQ(valueColour(), Rgb(0, 0, 192));
    EXPECT_TRUE(panel().OkEntry);
    EXPECT_EQ(panel().ShownRichText.find("<span style=\"color:#0000c0\">Cremation</span>") != std::string::npos, true);
}

TEST_F(PreviousResponsePanelTest, EditingBarredStopsAdopting) {
    // A corporate user of access level 1 may only view the interview.
    engine().sessions().CorporateMode = true;
    engine().session().AccessLevel = "1";
    AdoptPreviousResponse(engine(), 11);
    PushODATA(engine(), 11);
    EXPECT_EQ(valueAt(11), ">*Burial at sea");
}

// Adopting an item takes all fields of the focused instance, not just the focused one. From
// question 9 it reaches back to 8, as both belong to instance 1, and it stops before 10, which has
// an earlier value of its own but belongs to instance 2.
TEST_F(PreviousResponsePanelTest, AnItemRunStopsAtAnotherInstance) {
    // Update_Item is given no question number, so the focus has to be set beforehand to tell it
    // which item is meant.
    engine().page().FocusedQuestion = 9;
    AdoptPreviousResponse(engine(), 9);
    EXPECT_TRUE(panel().OkItem);
    Update_Item(engine(), "adopt");
    EXPECT_EQ(valueAt(8), ">*the cottage");
    EXPECT_EQ(valueAt(9), ">*daughter");
    EXPECT_EQ(valueAt(10), ">*the car");
    // The focus lands on the first question after the adopted run.
    EXPECT_EQ(engine().page().FocusedQuestion, 10);
}

TEST_F(PreviousResponsePanelTest, GridAnswersAreLaidOutAsRows) {
    // A cell whose first number is 1 begins a new line and the next column follows a bar, so the
    // closing pair [1,2=Car][2,2=5] is laid out as "Car  |  5".
    EXPECT_EQ(LayOutGridOffer("A[1,1=House][2,1=x][2,2=100][1,2=Car][2,2=5]"), "A\r\n1=Housex  |  100\r\nCar  |  5");
}

}  // namespace
}  // namespace torvaline
