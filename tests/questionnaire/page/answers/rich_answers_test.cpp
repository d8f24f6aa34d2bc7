// Rich-text answers of edition a3, product "ep": the stored text as a field model and
// back, the editing rules of the rich box, the write-back into the store, the auto-insert
// refresh and the pop-up list of list fields.
#include "questionnaire/page/answers/rich_answers.h"

#include <gmock/gmock.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/answers/auto_inserts.h"
#include "questionnaire/page/answers/popup_list.h"
#include "questionnaire/page/marker_pictures.h"
#include "questionnaire/page/page_fixture.h"
#include "questionnaire/page/page_model.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

TEST(GetTildeFieldTest, PartsOfATildeText) {
    struct Case {
        const char* text;
        int n;
        const char* part;
    };
    // Parts count from 1, and a number outside the text's parts gives an empty text. A text
    // without a tilde has no part 1 either, though "a~b" does. The last part may be empty, as in
    // "a~b~c~d~".
    const Case cases[] = {
        {"INSERT~PL1~F3~Beneficiary~Ann", 1, "INSERT"},
        {"INSERT~PL1~F3~Beneficiary~Ann", 2, "PL1"},
        {"INSERT~PL1~F3~Beneficiary~Ann", 4, "Beneficiary"},
        {"INSERT~PL1~F3~Beneficiary~Ann", 5, "Ann"},
        {"a~b~c~d~", 5, ""},
        {"no tildes", 1, ""},
        {"no tildes", 2, ""},
        {"one~rest of it", 2, "rest of it"},
        {"a~b~c~d~e~f~g", 6, "f"},
        {"a~b", 3, ""},
        {"a~b", 0, ""},
        {"a~b", 7, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetTildeField(c.text, c.n), c.part) << c.text << " " << c.n;
}

TEST(RichAnswerTest, StoredTextComesBackByteForByte) {
    // Writing one field back rewrites the whole answer, so whatever Parse does not understand must
    // survive: an unclosed field, a field number of 999, missing parts, a backslash. The "&&" line
    // breaks are tried with and without blanks beside them, since those blanks must come back too.
    const char* texts[] = {
        ">*I leave &&my house to [INSERT~PL1~F1~Beneficiary~Ann and Bob] free of \xA7"
        "duty.",
        ">*A && B &&C&& D",
        ">*[FREETYPE~~F2~Free Type~]",
        ">*caf\xE9 \\ [AUTO-INSERT/FN~F1~~Name~Ann]",
        ">*seven [INSERT~PL2~F3~Trust~a~b~c] tildes",
        ">*unclosed [INSERT~PL2~F3~Trust~ and on",
        ">*[subject to [INSERT~PL2~F4~Trust~] below]",
        ">*[INSERT~PL2~F999~Trust~x]",
        ">*[FREETYPE~short]",
        "",
    };
    for (const char* text : texts) EXPECT_EQ(RichAnswer::Parse(text).Write(), text) << text;
}

TEST(RichAnswerTest, FieldsAndRunsOfTheModel) {
    const RichAnswer answer = RichAnswer::Parse(">*Go to [INSERT~PL3~F1~Trust~] &&now[AUTO-INSERT/IA~F1~~is~is]");
    EXPECT_EQ(answer.prefix, ">*");
    ASSERT_EQ(answer.runs.size(), 4u);
    EXPECT_EQ(answer.runs[0].DisplayText(), "Go to ");
    EXPECT_EQ(answer.runs[1].kind, FieldKind::List);
    EXPECT_EQ(answer.runs[1].DisplayText(), "Trust") << "the prompt while the value is empty";
    // "&&" is shown as a line break, and the blank before it is not shown. Write still returns it,
    // as the test above requires.
    EXPECT_EQ(answer.runs[2].DisplayText(), "\nnow");
    EXPECT_EQ(answer.runs[3].kind, FieldKind::AutoInsert);
    // An auto-insert names its source field in part 2, whereas an INSERT has its list code there
    // and its own field number in part 3.
    EXPECT_EQ(answer.runs[3].Part(2), "F1");
}

TEST(RichAnswerTest, TrustItemsAreRemovedWhole) {
    // The clause goes from "[subject to" to "below]" as one piece. The blanks on both sides stay,
    // hence two between "keep" and "end".
    EXPECT_EQ(RemoveTrustItem("keep [subject to [INSERT~PL2~F4~Trust~**REMOVE THIS TRUST ITEM**] below] end"),
              "keep  end");
    const std::string open = "keep [subject to [INSERT~PL2~F4~Trust~**REMOVE THIS TRUST ITEM**] end";
    EXPECT_EQ(RemoveTrustItem(open), open) << "no \"below]\": nothing removed";
}

// The rich box on a questionnaire of rich answers.
class RichBoxTest : public PageTest {
protected:
    // Rich answers exist only for edition "a3" with product "ep", so the tests start there and
    // change a code to see the feature off.
    void SetUp() override {
        PageTest::SetUp();
        session().CompanyCode = "a3";
        session().ProductCode = "ep";
        engine().sessions().QuestionnaireOpen = true;
    }
    // Adds question k with the answer `value` under the variable `label` (8 characters).
    int question(const std::string& label, const std::string& value) {
        std::string name = label + EncodeNumber2(0);
        const std::string slot = engine().store().Write(name, value);
        // An entry is 14 characters: store slot, variable label, coded number and a star. A label
        // that is not exactly 8 characters long would change the entry's length and shift the
        // entries behind it.
        engine().flow().QuestionEntries.replace(static_cast<std::size_t>(count_) * 14, 14,
                                                slot + label + EncodeNumber2(0) + "*");
        slots_.push_back(slot);
        ++count_;
        session().QuestionCount = count_;
        // The count after adding is the number of the new question, counted from 1, while the
        // entries and slots_ count from 0.
        return count_;
    }
    // A plain answer of a question on the route.
    void onRoute(const std::string& code, const std::string& value) {
        const std::string slot = engine().store().Write(code, value);
        // Route codes such as "INW" are shorter than a label and are padded with blanks to 8,
        // which keeps the entry at 14 characters.
        engine().flow().QuestionEntries.replace(static_cast<std::size_t>(count_) * 14, 14,
                                                slot + Left(code + Space(8), 8) + EncodeNumber2(0) + "*");
        slots_.push_back(slot);
        session().QuestionCount = ++count_;
    }
    // The answer in the cell of question k. Read by the cell's slot: the knowledge base's
    // walk after an answer does not ask these questions, and its rebuild leaves no row of
    // them past its end.
    std::string answerOf(int q) {
        // This also leaves CurrentQuestion at q for whatever the test calls next.
        session().CurrentQuestion = q;
        // at() throws for a question that was never added, instead of reading some other slot.
        std::string slot = slots_.at(static_cast<std::size_t>(q - 1));
        std::string op = "POS";
        std::string option;
        return engine().store().AccessStore(slot, op, option);
    }
    RichAnswerBox& rich() { return page().Entry.Rich; }
    PopupList& popup() { return page().Entry.Popup; }
    // Shows question q's answer in the rich box.
    void show(int q) {
        // The question gets the focus and the plain box is loaded and shown first. The setup then
        // hides it again if it puts the rich box in its place, as the first test checks.
        page().FocusedQuestion = q;
        (void)page().LoadAnswerBox(20);
        page().Qtxt(20).Visible = true;
        SetupRichAnswerBox(engine(), 2, q);
    }
    void caretAt(const std::string& before) {
        const int at = static_cast<int>(rich().Text().find(before));
        ASSERT_GE(at, 0) << before;
        // The caret goes behind the first occurrence of the text, not in front of it. Callers pass
        // a piece long enough to be found first at the right place.
        rich().SelStart = at + static_cast<int>(before.size());
        rich().SelLength = 0;
    }
    void typeKey(char c) {
        const int code = c >= 'a' && c <= 'z' ? c - 32 : static_cast<unsigned char>(c);
        // True means the key was dealt with on key down, and no key press follows, as with a real
        // keyboard event that is swallowed.
        if (RichKeyDown(engine(), code, 0)) return;
        int key = static_cast<unsigned char>(c);
        RichKeyPress(engine(), key);
    }
    int beeps() { return ui().beeps; }

private:
    int count_ = 0;
    std::vector<std::string> slots_;  // the store slot of each question added
};

TEST_F(RichBoxTest, TheBoxShowsFieldsBetweenMarkers) {
    const int q = question("EPWISH  ", ">*To [INSERT~PL3~F1~Trust~] and [FREETYPE~~F2~Free Type~my dog]");
    show(q);
    ASSERT_TRUE(rich().Visible);
    EXPECT_FALSE(page().Qtxt(20).Visible);
    EXPECT_EQ(rich().Text(), "To \x01Trust\x02 and \x01my dog\x02");
    // Row 1 holds the free-type field although it stands second in the text. Column 3 is the
    // prompt.
    EXPECT_EQ(rich().InlineFieldTable[1][3], "Free Type") << "free-type fields first";
    EXPECT_EQ(rich().InlineFieldTable[2][3], "Trust");
    // Index 3 is the start marker, so 4 is the T of "Trust". The second field's marker is at 15
    // and its text begins at 16.
    EXPECT_EQ(rich().ColourAt(4), ListBlue);
    EXPECT_EQ(rich().ColourAt(16), FreeTypeGreen);
}

TEST_F(RichBoxTest, EveryFieldHasItsRowPastFiftyInKindOrder) {
    // The text has the kinds in the reverse of the table's order, so rows filled in text order
    // would fail.
    std::string answer = ">*[INSERT~L~I~Last~] [AUTO-INSERT~A~R~Red~] ";
    for (int k = 1; k <= 60; ++k) answer += "[FREETYPE~~F~P" + std::to_string(k) + "~] ";
    show(question("EPMANY  ", answer));
    ASSERT_TRUE(rich().Visible);
    // 60 free-type fields, one auto-insert and one insert make 62 rows, and row 0 is not used for
    // a field.
    ASSERT_EQ(rich().InlineFieldTable.size(), 63U);
    EXPECT_EQ(rich().InlineFieldTable[1][0], "FREETYPE");
    EXPECT_EQ(rich().InlineFieldTable[60][3], "P60");
    EXPECT_EQ(rich().InlineFieldTable[61][3], "Red") << "then the auto-insert fields";
    EXPECT_EQ(rich().InlineFieldTable[62][3], "Last") << "then the insert fields";
    EXPECT_NE(rich().Text().find("\x01P60\x02"), std::string::npos) << "an empty value shows the prompt";
}

TEST_F(RichBoxTest, NoFieldsNoRichBox) {
    const int q = question("EPPLAIN ", ">*Only prose");
    show(q);
    EXPECT_FALSE(rich().Visible);
    // The second question does hold a field, so here the edition alone keeps the rich box away.
    session().CompanyCode = "zz";
    const int r = question("EPWISH  ", ">*[FREETYPE~~F2~Free Type~]");
    show(r);
    EXPECT_FALSE(rich().Visible) << "only edition a3 with product ep";
}

TEST_F(RichBoxTest, TypingOverAPromptReplacesIt) {
    const int q = question("EPWISH  ", ">*I wish [FREETYPE~~F2~Free Type~] now");
    show(q);
    caretAt(
        "\x01"
        "Fre");
    // The caret is in the middle of the prompt. The first key replaces all of it, because a prompt
    // is no value, and the second is added to the value "a".
    typeKey('a');
    typeKey('b');
    EXPECT_EQ(answerOf(q), ">*I wish [FREETYPE~~F2~Free Type~ab] now");
    EXPECT_EQ(rich().Text(),
              "I wish \x01"
              "ab\x02 now");
    EXPECT_EQ(rich().SelStart, 10);
}

TEST_F(RichBoxTest, TypingIntoTextInsertsAtTheCaret) {
    const int q = question("EPWISH  ", ">*I wish [FREETYPE~~F2~Free Type~my dog] now");
    show(q);
    caretAt("my ");
    typeKey('b');
    // A dollar sign is stored as \xA7 and shown as "$", both inside a field and in the prose
    // around it.
    typeKey('$');
    EXPECT_EQ(answerOf(q),
              ">*I wish [FREETYPE~~F2~Free Type~my b\xA7"
              "dog] now");
    caretAt("no");
    typeKey('$');
    EXPECT_EQ(answerOf(q),
              ">*I wish [FREETYPE~~F2~Free Type~my b\xA7"
              "dog] no\xA7w");
    EXPECT_THAT(rich().Text(), HasSubstr("no$w"));
}

TEST_F(RichBoxTest, MarkersCannotBeDeletedOrTypedInto) {
    const int q = question("EPWISH  ", ">*A [FREETYPE~~F2~Free Type~x] B [AUTO-INSERT~F2~~Copy~x] C");
    show(q);
    const std::string stored = answerOf(q);
    // The caret stands in front of a start marker, where Delete would remove it. Behind an end
    // marker the same holds for Backspace. Both keys are reported as handled and change nothing,
    // since a lost marker would break the link between shown text and field.
    caretAt("A ");
    EXPECT_TRUE(RichKeyDown(engine(), keys::Delete, 0));
    caretAt("x\x02");
    EXPECT_TRUE(RichKeyDown(engine(), keys::Backspace, 0));
    EXPECT_EQ(answerOf(q), stored);
    const int before = beeps();
    caretAt("B \x01");
    typeKey('z');
    EXPECT_EQ(beeps(), before + 1) << "auto-inserted text refuses keys";
    EXPECT_EQ(answerOf(q), stored);
    caretAt("C");
    // Brackets, tildes and braces are refused even in plain prose, because brackets and tildes
    // delimit fields in the stored text. The five beeps and the earlier one make 6.
    for (char c : {'[', ']', '~', '{', '}'}) typeKey(c);
    EXPECT_EQ(beeps(), before + 6);
    EXPECT_EQ(answerOf(q), stored);
}

TEST_F(RichBoxTest, AValueHoldingTildesIsKeptWhole) {
    const int q = question("EPWISH  ", ">*[FREETYPE~~F2~Free Type~a~b~c] end");
    show(q);
    EXPECT_EQ(rich().Text(),
              "\x01"
              "a~b~c\x02 end");
    // The value is everything behind the fourth tilde, so its own tildes are not separators and
    // the d joins the last piece.
    caretAt("~c");
    typeKey('d');
    EXPECT_EQ(answerOf(q), ">*[FREETYPE~~F2~Free Type~a~b~cd] end");
}

TEST_F(RichBoxTest, AFieldWithoutItsFourPartsStaysAsStored) {
    // This field has no value part that a key could be written to, so typing inside it leaves the
    // store as it was.
    const int q = question("EPWISH  ", ">*x [FREETYPE~short] y");
    show(q);
    caretAt("x \x01");
    typeKey('z');
    EXPECT_EQ(answerOf(q), ">*x [FREETYPE~short] y");
}

TEST_F(RichBoxTest, EnterMovesToTheNextQuestion) {
    const int q = question("EPWISH  ", ">*A [FREETYPE~~F2~Free Type~x]");
    question("EPNEXT  ", ">*plain");
    show(q);
    caretAt("A");
    // Enter is swallowed and moves the focus instead of adding a line break to the answer.
    EXPECT_TRUE(RichKeyDown(engine(), keys::Enter, 0));
    EXPECT_EQ(page().FocusedQuestion, q + 1);
    EXPECT_EQ(answerOf(q), ">*A [FREETYPE~~F2~Free Type~x]");
}

TEST_F(RichBoxTest, SelectionsStayClearOfMarkers) {
    // Indexes used below: the start marker is at 6, "dog" at 7 to 9, the end marker at 10 and the
    // blank behind it at 11.
    const int q = question("EPWISH  ", ">*Alpha [FREETYPE~~F2~Free Type~dog] Omega");
    show(q);
    // Dragged rightwards from "ph" across the field.
    rich().MouseCharIndex = 10;
    // The range 3 to 14 crosses both markers. The drag began at its left end, so that end is kept
    // and the length cut to 3, up to index 5.
    RichSelectionChanged(engine(), 3, 12);
    EXPECT_EQ(rich().SelStart, 3);
    EXPECT_EQ(rich().SelLength, 3) << "stops before the start marker";
    // Dragged leftwards from "Om" back into "Alpha".
    rich().MouseDownCharIndex = 14;
    rich().MouseCharIndex = 2;
    // Now the drag began at the right end, 14. That end is kept and the start moves from 2 to 11,
    // which leaves 14 - 11 = 3 characters.
    RichSelectionChanged(engine(), 2, 12);
    EXPECT_EQ(rich().SelStart, 11) << "starts after the end marker";
    EXPECT_EQ(rich().SelLength, 3);
    // A length of 0 is a caret and not a selection, so it may stand inside the field.
    RichSelectionChanged(engine(), 7, 0);
    EXPECT_EQ(rich().SelStart, 7) << "a caret beside a marker stays";
}

TEST_F(RichBoxTest, APointerTooltipByColour) {
    EXPECT_EQ(RichAnswerBox::TooltipFor(AutoInsertRed), "Auto inserted text. No user edit possible");
    EXPECT_EQ(RichAnswerBox::TooltipFor(ListBlue), "Mouse Click on down arrow to select from list.");
    EXPECT_EQ(RichAnswerBox::TooltipFor(ColourBlack), "User editing of this text is possible.");
}

TEST_F(RichBoxTest, AutoInsertsFollowTheirSourceFields) {
    const int first = question("EPNAMES ", ">*To [INSERT~PL1~F1~Beneficiary~Ann Lee and Bob Ray].");
    // The four fields cover four outcomes: first names drawn from F1, the verb turned to "are" for
    // two people, a value emptied because no F9 exists, and a field too short to hold a value left
    // as stored.
    const int second = question("EPCOPY  ",
                                ">*[AUTO-INSERT/FN~F1~~Names~] [AUTO-INSERT/IA~F1~~is~] "
                                "[AUTO-INSERT~F9~~x~old] [AUTO-INSERT~F1~short]");
    updateAutoInserts(engine());
    EXPECT_EQ(answerOf(second),
              ">*[AUTO-INSERT/FN~F1~~Names~Ann and Bob] [AUTO-INSERT/IA~F1~~is~are] "
              "[AUTO-INSERT~F9~~x~] [AUTO-INSERT~F1~short]");
    (void)first;
}

// Field F1 occurs in two sets, told apart by the case of the variable's letters. "EPCCC" receives
// "upper" from "EPAAA", and "EpDDD" receives "lower" from "EpBBB". The lower-case set is offset by
// 50, so its F60 would be entry 110.
TEST_F(RichBoxTest, LowerCaseVariablesUseTheUpperHalfOfTheTable) {
    question("EPAAA   ", ">*[INSERT~PL1~F1~B~upper]");
    question("EpBBB   ", ">*[INSERT~PL1~F1~B~lower][AUTO-INSERT~F1~~x~]");
    const int upper = question("EPCCC   ", ">*[AUTO-INSERT~F1~~x~]");
    question("EpDDD   ", ">*[AUTO-INSERT~F1~~x~][FREETYPE~~F60~B~big]");
    updateAutoInserts(engine());
    // Question 2 is the source of its own auto-insert, and the refresh fills that too.
    EXPECT_EQ(answerOf(2), ">*[INSERT~PL1~F1~B~lower][AUTO-INSERT~F1~~x~lower]");
    EXPECT_EQ(answerOf(upper), ">*[AUTO-INSERT~F1~~x~upper]");
    EXPECT_EQ(answerOf(4), ">*[AUTO-INSERT~F1~~x~lower][FREETYPE~~F60~B~big]")
        << "entry 110 lies past the table: passed over, the refresh goes on";
}

TEST_F(RichBoxTest, ModifiersOfAutoInserts) {
    struct Case {
        const char* modifier;
        const char* value;
        const char* result;
    };
    // "/FN" cuts each listed name to its first word but leaves "your children" whole. "/IA" gives
    // "are" when the value joins people with "and", else "is", also for an empty value. An unknown
    // modifier returns the value unchanged.
    const Case cases[] = {
        {"/FN", "Ann Lee and Bob Ray", "Ann and Bob"},
        {"/FN", "Ann Lee, Bob Ray and Cy Day", "Ann, Bob and Cy"},
        {"/FN", "your children and Ann Lee", "your children and Ann"},
        {"/FN", "", ""},
        {"/IA", "Ann", "is"},
        {"/IA", "Ann and Bob", "are"},
        {"/IA", "", "is"},
        {"/XX", "as is", "as is"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyAutoInsertModifier(engine(), c.modifier, c.value), c.result) << c.modifier << " " << c.value;
    onRoute("INW", ">*Ann Lee");
    onRoute("INH", ">*Tom");
    session().CurrentQuestion = 3;  // answers asked before the current question
    // The name is compared with the two route answers: a match with INW gives "her", one with INH
    // "his". A name found in neither comes back as it is.
    EXPECT_EQ(ApplyAutoInsertModifier(engine(), "/MF", "Ann Lee"), "her");
    EXPECT_EQ(ApplyAutoInsertModifier(engine(), "/MF", "Tom"), "his");
    EXPECT_EQ(ApplyAutoInsertModifier(engine(), "/MF", "Nobody"), "Nobody");
}

TEST_F(RichBoxTest, AutoInsertsOnlyInTheirEdition) {
    // The product stays "ep", so the edition code alone switches the refresh off.
    session().CompanyCode = "zz";
    const int q = question("EPCOPY  ", ">*[INSERT~PL1~F1~B~Ann][AUTO-INSERT~F1~~x~]");
    updateAutoInserts(engine());
    EXPECT_EQ(answerOf(q), ">*[INSERT~PL1~F1~B~Ann][AUTO-INSERT~F1~~x~]");
}

TEST_F(RichBoxTest, ThePopupTicksTheValueAndJoinsTheChoice) {
    const int q = question("EPWISH  ", ">*For [INSERT~PL3~F1~Trust~attainment of 21 years of age and my own entry] ok");
    show(q);
    // The end marker serves as the arrow that opens the list, so its index is what a click must
    // hit.
    const int arrow = static_cast<int>(rich().Text().find('\x02'));
    OpenPopupList(engine(), arrow, 900, 100);
    ASSERT_TRUE(popup().Visible);
    // The stored value is split at " and ". Its first part matches entry 0 and is ticked, and its
    // second is unknown and is added behind the four entries of the list.
    ASSERT_EQ(popup().DropList.size(), 5u);
    EXPECT_TRUE(popup().DropList[0].ticked);
    EXPECT_FALSE(popup().DropList[1].ticked);
    EXPECT_EQ(popup().DropList[4].text, "my own entry");
    EXPECT_TRUE(popup().DropList[4].ticked) << "an unknown value is added, ticked";
    popup().DropList[4].ticked = false;
    popup().DropList[1].ticked = true;
    popup().DropList[3].ticked = true;
    // Entries 0, 1 and 3 are ticked now. They are joined in list order, with a comma between the
    // first two and "and" before the last. The unticked entry of the user's own drops out of the
    // answer.
    returnSelected(engine());
    EXPECT_EQ(answerOf(q),
              ">*For [INSERT~PL3~F1~Trust~attainment of 21 years of age, attainment of 25 years of age "
              "and completion of a tertiary qualification] ok");
    EXPECT_FALSE(popup().Visible);
}

TEST_F(RichBoxTest, APromptTicksNothing) {
    // The value equals the prompt, so it counts as no choice and is not added as an entry of its
    // own either.
    const int q = question("EPWISH  ", ">*For [INSERT~PL5~F1~Trust~Trust]");
    show(q);
    OpenPopupList(engine(), static_cast<int>(rich().Text().find('\x02')), 900, 100);
    for (const PopupEntry& entry : popup().DropList) EXPECT_FALSE(entry.ticked) << entry.text;
    popup().TextWidth = nullptr;
}

TEST_F(RichBoxTest, RemovingATrustItemThroughItsList) {
    const int q = question("EPWISH  ", ">*Start [subject to [INSERT~PL2~F1~Trust~] below] end");
    show(q);
    OpenPopupList(engine(), static_cast<int>(rich().Text().find('\x02')), 900, 100);
    ASSERT_EQ(popup().DropList.back().text, "**REMOVE THIS TRUST ITEM**");
    // Choosing this entry does not store its text: the clause around the field is removed, and the
    // field with it.
    popup().DropList.back().ticked = true;
    returnSelected(engine());
    EXPECT_EQ(answerOf(q), ">*Start  end");
}

TEST_F(RichBoxTest, AClickBesideTheArrowOpensNothing) {
    const int q = question("EPWISH  ", ">*For [INSERT~PL5~F1~Trust~]");
    show(q);
    // Index 2 is the r of "For" and no end marker.
    OpenPopupList(engine(), 2, 100, 100);
    EXPECT_FALSE(popup().Visible);
}

TEST_F(RichBoxTest, ListCodesAndTheirSizes) {
    // A fixed 60 per character makes the widths below predictable.
    popup().TextWidth = [](const std::string& text) { return 60.0 * static_cast<double>(text.size()); };
    struct Case {
        const char* code;
        std::size_t entries;
        const char* first;
        const char* last;
    };
    // PTG runs from 1 to 100 in steps of 0.1, (100 - 1) / 0.1 + 1 = 991 entries, and VAL in steps
    // of 1,000 up to a million.
    const Case cases[] = {
        {"PTG", 991, "1", "100"},
        {"VAL", 1000, "1,000", "1,000,000"},
        {"CH1", 2, "appointor", "guardian"},
        {"PL5", 3, "lump sum", "allocated pension"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(FillDropList(engine(), c.code));
        ASSERT_EQ(popup().DropList.size(), c.entries);
        EXPECT_EQ(popup().DropList.front().text, c.first);
        EXPECT_EQ(popup().DropList.back().text, c.last);
    }
    (void)FillDropList(engine(), "PTG");
    EXPECT_EQ(popup().DropList[1].text, "1.1");
    // Cleared so that no value left over is added to the lists as an unknown entry.
    popup().PopupFieldValue.clear();
    ShowPopupList(engine(), "");
    // A row takes 195 and the frame 210, so 1380 is room for 6 rows. Longer lists scroll and get
    // 200 more width for the bar.
    EXPECT_EQ(popup().Height, 1380);
    EXPECT_EQ(popup().Width, 650 + 200) << "a long list is wider for its scroll bar";
    (void)FillDropList(engine(), "CH1");
    ShowPopupList(engine(), "");
    EXPECT_EQ(popup().Height, 2 * 195 + 210);
    EXPECT_EQ(popup().Width, 9 * 60 + 200) << "its widest entry";
    (void)FillDropList(engine(), "PTG");
    popup().DropList.resize(3);
    ShowPopupList(engine(), "");
    // The widest of the three entries, "1.1", needs 3 * 60 + 200 = 380, which the minimum of 650
    // overrides.
    EXPECT_EQ(popup().Width, 650) << "never narrower";
    // An unknown code gives false and no entries. Showing the list then puts in one line of
    // notice, so the popup is not blank.
    EXPECT_FALSE(FillDropList(engine(), "XYZ"));
    ShowPopupList(engine(), "");
    ASSERT_EQ(popup().DropList.size(), 1u);
    EXPECT_EQ(popup().DropList[0].text, "No items in list");
}

TEST_F(RichBoxTest, AnUnknownListCodeGivesANote) {
    const int q = question("EPWISH  ", ">*For [INSERT~PQ9~F1~Trust~]");
    show(q);
    OpenPopupList(engine(), static_cast<int>(rich().Text().find('\x02')), 900, 100);
    ASSERT_EQ(engine().headlessUi()->shown.size(), 1u);
    EXPECT_EQ(engine().headlessUi()->shown[0].prompt, "Unexpected list type:PQ9");
    popup().Current = 0;
    // The notice can be ticked like an entry, so returnSelected has to leave it out, or its text
    // would become the answer.
    popup().DropList[0].ticked = true;
    returnSelected(engine());
    EXPECT_EQ(answerOf(q), ">*For [INSERT~PQ9~F1~Trust~]") << "\"No items in list\" is not taken";
}

TEST_F(RichBoxTest, GroupAnswersFillTheFourthList) {
    engine().store().Write("_D335   " + EncodeNumber2(10403), ">*First trust");
    engine().store().Write("_D9TH   " + EncodeNumber2(10494), ">*Last trust");
    // A bare ">" has no answer text and gives no entry, so three stored answers make a list of
    // two. The others appear without their ">*".
    engine().store().Write("_D339   " + EncodeNumber2(10413), ">");
    ASSERT_TRUE(FillDropList(engine(), "PL4"));
    ASSERT_EQ(popup().DropList.size(), 2u);
    EXPECT_EQ(popup().DropList[0].text, "First trust");
    EXPECT_EQ(popup().DropList[1].text, "Last trust");
}

TEST_F(RichBoxTest, MarkerFragmentsAreReadFromTheDataFolder) {
    writeFile("data/a3BlueDown1.rtg", "{\\pict\\dibitmap0 00}");
    session().NewDataPath = "data\\";
    LoadStripButtonImages(engine());
    // The set counts as loaded although just one fragment was written. A missing file leaves its
    // slot empty and does not stop the rest.
    EXPECT_TRUE(rich().Markers.loaded);
    EXPECT_EQ(rich().Markers.text[MarkerSlot(FieldKind::List, true)], "{\\pict\\dibitmap0 00}");
    EXPECT_EQ(rich().Markers.text[MarkerSlot(FieldKind::FreeType, false)], "") << "a missing file reads empty";
}

}  // namespace
}  // namespace torvaline::testing

namespace torvaline::testing {
namespace {

class MarkerPicturesTest : public PageTest {};

TEST_F(MarkerPicturesTest, TheSixFragmentsOfTheDataFolderArePictures) {
    useFixture("richtext");
    engine().session().NewDataPath = "data\\";
    LoadStripButtonImages(engine());
    const MarkerFragments& markers = engine().page().Entry.Rich.Markers;
    // The fragments alternate between start and end markers, so an even index is a start marker,
    // 90 wide, and an odd one an end marker, 165 wide.
    for (std::size_t k = 0; k < markers.text.size(); ++k) {
        SCOPED_TRACE(MarkerFileNames[k]);
        const std::optional<MarkerPicture> picture = ReadMarkerPicture(markers.text[k]);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->format, MarkerPicture::Format::Dib);
        EXPECT_EQ(picture->ShownHeight(), 165);
        EXPECT_EQ(picture->ShownWidth(), k % 2 == 0 ? 90 : 165) << "start markers are narrow";
        // A bitmap file is the picture data behind a file header of 14 bytes.
        EXPECT_EQ(DibAsBitmapFile(picture->data).size(), picture->data.size() + 14);
    }
    EXPECT_THAT(markers.text[MarkerSlot(FieldKind::List, true)],
                HasSubstr("00000ccccfcccc0000000cccfffccc0000000ccfffffc"));
}

TEST_F(MarkerPicturesTest, DamagedFragmentsGiveNoPicture) {
    // Reading must fail as a whole on a missing picture group, a group never closed, digits that
    // are not hex, no data, or a size without a number. A partly read picture would be worse than
    // none.
    for (const char* fragment : {"", "no picture here", "{\\pict\\pngblip 89504e47", "{\\pict\\pngblip 8950zz}",
                                 "{\\pict\\dibitmap0 }", "{\\pict\\picw-"}) {
        EXPECT_FALSE(ReadMarkerPicture(fragment).has_value()) << fragment;
    }
    // The digits of the nested group are not picture data and must be skipped, or they would come
    // out as two more bytes. Hex digits may be in either case.
    const auto picture = ReadMarkerPicture("{\\pict{\\*\\blipuid 1234}\\pngblip\\picw10\\pich20 0a0B}");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->data, (std::vector<unsigned char>{0x0a, 0x0b}));
    // Three bytes are too short for a bitmap header, so no file is built.
    EXPECT_TRUE(DibAsBitmapFile({1, 2, 3}).empty());
}

}  // namespace
}  // namespace torvaline::testing
