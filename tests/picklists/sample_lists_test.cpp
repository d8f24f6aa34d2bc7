// The sample will's list buttons (kb/zz), pressed on the questionnaire page headless: the
// pick lands in the store and the interview goes on after the question.
#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "picklists/item_actions.h"
#include "picklists/pick_lists.h"
#include "picklists/selection/select_dialog.h"
#include "questionnaire/flow/flow_fixture.h"
#include "questionnaire/page/page_drawing.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "session/files/session_state.h"

namespace torvaline::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Runs the sample product's interview with list buttons pressed by code. A test stores the answers
// it needs, hands pickWith() the user's part, then calls press(), which draws the question, finds
// its button and runs the action; the pick is checked in the store. The interview is worked out by
// rebuild(), so an answer that changes which questions are asked needs another rebuild() before
// press() can find them.
class SampleListsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        useFixture("kb:zz");
        UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        engine().sessions().QuestionnaireOpen = true;
        // The typed boxes are registered after the strip is built because they are read from the
        // presentation's current Definition.
        page().BuildStrip = [this](int strip, int question, int a, int focusMode, int current, int highlight, int keep,
                                   int measure) {
            BuildQuestionStrip(engine(), strip, question, a, focusMode, current, highlight, keep, measure);
            registerTypedBoxes(strip, question);
        };
        rebuild();
        // The scroll bar counts from 0 and questions from 1, and the count is known only after
        // rebuild().
        page().VScroll1.Max = session().QuestionCount - 1;
    }
    PageModel& page() { return engine().page(); }
    // Questions count from 1, so 0 is free to mean that the label is not in the interview.
    int questionNumber(const std::string& label) {
        for (int k = 1; k <= session().QuestionCount; ++k)
            if (Trim(EntryLabel(flow().QuestionEntries, k)) == label) return k;
        return 0;
    }
    // Brings the question onto the page and presses its list button whose definition holds
    // `definition`.
    void press(const std::string& label, const std::string& definition) {
        int question = questionNumber(label);
        ASSERT_GT(question, 0) << label;
        page().FocusedQuestion = question;
        // Scrolls so that the wanted question is drawn; question 5 needs the value 4.
        page().VScroll1.Value = std::max(0, question - 1);
        DrawQuestionStrips(engine(), 1);
        for (int box = 0; box < BoxCodeCount; ++box) {
            const StripButton& button = page().StripButtonTable[static_cast<std::size_t>(box)];
            if (button.Present == 0 || InStr(button.ListCode, definition) == 0) continue;
            // Several questions can offer the same list, so the definition alone does not settle
            // the button. A strip owns ten box codes: box 12 belongs to strip 1, whose tag starts
            // with its question number in three digits.
            if (Val(Left(page().Quest(box / 10).Tag, 3)) != question) continue;
            int boxCode = box;
            RunItemAction(engine(), boxCode, question);
            return;
        }
        ADD_FAILURE() << "no button " << definition << " on " << label;
    }
    // The dialog's hand: picks the item holding `text`.
    void pickWith(std::function<void(SelectDlg&)> act) {
        ui().onWindow("SelectDlg", [act](ModalWindow& window) { act(static_cast<SelectDlg&>(window)); });
    }
    // Clicks each item that holds the text, so the text should fit one item only. Items is indexed
    // from 0 while clickItem counts from 1.
    static void clickItemHolding(SelectDlg& dialog, const std::string& text) {
        for (std::size_t k = 0; k < dialog.Items.size(); ++k)
            if (InStr(dialog.Items[k].text, text) > 0) dialog.clickItem(static_cast<int>(k) + 1);
    }
    std::string stored(const std::string& name) { return engine().store().Look(name, "ANY"); }
    // Rebuilds first so that the new answer decides the path. Without the check for at > 0, a
    // missing first question would count as 0 and wrongly match a follower at number 1.
    bool asksAfter(const std::string& first, const std::string& then) {
        rebuild();
        const int at = questionNumber(first);
        return at > 0 && questionNumber(then) == at + 1;
    }

private:
    void registerTypedBoxes(int strip, int question) {
        const QuestionDefinition& d = engine().presentation().Definition;
        if (question > session().QuestionCount) return;
        int boxes = 0;
        for (int k = 1; k <= d.ItemCount; ++k) {
            // Only the "*" choices are typed answers. They get consecutive codes within the strip,
            // so the second one on strip 1 is box 11, whatever choices stand between them.
            if (d.ChoiceList[static_cast<std::size_t>(k)] != "*") continue;
            const int code = strip * 10 + boxes++;
            page().RegisterField('T', code, question, k);
            (void)page().LoadAnswerBox(code);
            page().Qtxt(code).Visible = true;
        }
    }
};

// Both names are stored under other keys than the executor's, and the list has to gather them from
// there.
TEST_F(SampleListsTest, AnExecutorIsPickedFromThePreviouslyReferredPersons) {
    answer("ANSIN12", ">AJohn Smith");
    answer("GUNAME1", ">AGail Guard");
    std::vector<std::string> offered;
    pickWith([&](SelectDlg& dialog) {
        for (const SelectDlg::Item& item : dialog.Items) offered.push_back(item.text);
        clickItemHolding(dialog, "Gail Guard");
        dialog.ok();
    });
    press("EX41", "SPECIAL1");
    EXPECT_THAT(offered, Contains("John Smith"));
    EXPECT_THAT(offered, Contains("Gail Guard"));
    EXPECT_EQ(engine().pickLists().ListTitle, "Previously Referred Persons");
    EXPECT_THAT(stored("EXNAME1"), HasSubstr("Gail Guard"));
    EXPECT_TRUE(asksAfter("EX41", "EX42"));
}

TEST_F(SampleListsTest, ARelationshipIsPickedFromTheRelationshipsList) {
    pickWith([&](SelectDlg& dialog) {
        EXPECT_EQ(dialog.Caption, "Relationships");
        clickItemHolding(dialog, "Friend");
        dialog.ok();
    });
    press("EX42", "RELSHIP");
    EXPECT_THAT(stored("EXREL1"), HasSubstr("Friend"));
    EXPECT_TRUE(asksAfter("EX42", "EX43"));
}

TEST_F(SampleListsTest, AFuneralWishIsComposedFromTheDefinedList) {
    // In field mode an item can hold a choice of its own. add() on the [CHOOSE:Scattering] item
    // fills RepList, clickReplacement(), counting from 0, selects a wording, and insert() puts it
    // into the text before ok() closes. The caption is trimmed because a defined list's title can
    // keep its padding.
    pickWith([&](SelectDlg& dialog) {
        EXPECT_EQ(RTrim(dialog.Caption), "Funeral wishes");
        EXPECT_TRUE(dialog.FieldMode);
        clickItemHolding(dialog, "[CHOOSE:Scattering]");
        dialog.add();
        EXPECT_THAT(dialog.RepList, Contains("scattered at sea"));
        dialog.clickReplacement(0);
        dialog.insert();
        dialog.ok();
    });
    press("FU71", "FUNERAL");
    EXPECT_THAT(stored("FUNERAL"), HasSubstr("My ashes are to be scattered at sea"));
    EXPECT_TRUE(asksAfter("FU71", "SG80"));
}

TEST_F(SampleListsTest, ACharityGiftIsPickedFromTheCharityList) {
    session().CharityPath = "data\\";  // as the sample's company INI names it
    // The answer C brings the charity question into the interview, and press() does not rebuild by
    // itself.
    answer("GIFTS", "C");
    rebuild();
    pickWith([&](SelectDlg& dialog) {
        EXPECT_EQ(dialog.Caption, "Select Charity");
        // The walk starts after node 0, and clickNode takes the index as it is, unlike clickItem.
        for (int n = 1; n < static_cast<int>(dialog.Nodes.size()); ++n)
            if (dialog.Nodes[static_cast<std::size_t>(n)].text == "Smith, Jones and Partners Trust")
                dialog.clickNode(n);
        dialog.ok();
    });
    press("CG81", "CHARITY");
    // One pick fills three keys. The stored values start with the status ">A", so ">A1 Chapel Row"
    // is the address "1 Chapel Row".
    EXPECT_EQ(stored("CHARNM1"), ">ASmith, Jones and Partners Trust");
    EXPECT_EQ(stored("CHARAD1"), ">A1 Chapel Row, Sampleton, ZZ2 3CD");
    EXPECT_EQ(stored("CHARNO1"), ">A1000203");
}

TEST_F(SampleListsTest, TheAddressFinderFillsTheClientsAddressFromThePostcode) {
    engine().sessions().CorporateMode = true;  // the sample is a corporate installation: scripts run
    // The postcode is stored in small letters on purpose: the pick writes it back in capitals,
    // along with the street and the town under their own keys.
    answer("ADDF1", ">*zz1 1aa");
    std::vector<std::string> offered;
    pickWith([&](SelectDlg& dialog) {
        for (const SelectDlg::Item& item : dialog.Items) offered.push_back(item.text);
        clickItemHolding(dialog, "12 Quay");
        dialog.ok();
    });
    press("CL16P", "ADDFND");
    EXPECT_THAT(offered, Contains("Sampleton Library, 14 Quay Street"));
    EXPECT_EQ(stored("ADDA1"), ">*12 Quay Street");
    EXPECT_EQ(stored("ADDC1"), ">*Sampleton");
    EXPECT_EQ(stored("ADDF1"), ">*ZZ1 1AA");
}

}  // namespace
}  // namespace torvaline::testing
