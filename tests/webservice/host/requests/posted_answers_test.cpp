/*
 * Posts answer texts, directly or through a page request, and reads the store back to see what was
 * kept. An answer travels as a bar, a two-digit place on the page, a colon and its text; the
 * helpers turn a question's label into that place, and the place into a store name. Places count
 * from the page's first question, so the same place means another question once the session moves
 * to another page. Refused answers are reported in one list, and dates that are not valid also
 * give a notice in a second one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/question_presentation.h"
#include "store/cells/answer_store.h"
#include "store/cells/session_values.h"
#include "webservice/host/requests/posted_answers.h"
#include "webservice/host/web_session_fixture.h"

namespace torvaline {
namespace {

// The sample's first web page (the client's questions) as the browser has it.
class PostedAnswersTest : public testing::WebSessionTest {
protected:
    // The store name of page place nn and its value.
    std::string nameAt(int place) {
        // Place 1 is the page's first question: with WebItemCount at 12, place 2 is question 13.
        // This moves the session's CurrentQuestion, and so does every read through valueAt. The
        // table gives the question's slot, which the store turns into a name.
        engine().session().CurrentQuestion = engine().service().WebItemCount + place - 1;
        std::string slot = AccessQuestionTable(engine(), 2, {});
        std::string op = "STORENAM2";
        std::string option;
        return engine().store().AccessStore(slot, op, option);
    }
    std::string valueAt(int place) { return engine().store().Look(nameAt(place)); }
    // The place on the page of the question labelled `label`.
    int placeOf(const std::string& label) {
        // Searches the current page, not the whole table: a question on another page gives 0,
        // which callers must rule out before they build an answer from the place. A match leaves
        // CurrentQuestion on the question found.
        const auto& service = engine().service();
        for (int q = service.WebItemCount; q <= service.PageLastQuestion; ++q) {
            engine().session().CurrentQuestion = q;
            if (Trim(AccessQuestionTable(engine(), 1, {})) == label) return q - service.WebItemCount + 1;
        }
        return 0;
    }
    std::string two(int n) { return Format(n, "00"); }
};

TEST_F(PostedAnswersTest, AnswersAreStoredInTheFormOfTheirQuestion) {
    const int names = placeOf("CL12");
    const int sex = placeOf("CL11");
    ASSERT_GT(names, 0);
    ASSERT_GT(sex, 0);
    struct Case {
        std::string posted;
        int place;
        std::string stored;
    };
    // The percent escapes have to be decoded before the [PCT] mark. "A[PCT]20B" holds no escape at
    // first and becomes "A%20B"; in the other order the new "%20" would be decoded as well and the
    // answer stored as "A B". Text answers are stored with ">*" in front, a list answer as its
    // bare letter.
    const Case cases[] = {
        {">*Smith", names, ">*Smith"},    // the browser's prefix is the server's form
        {"A%20B[PCT]", names, ">*A B%"},  // escapes of blank and percent
        {"A[PCT]20B", names, ">*A%20B"},  // a typed "%20" stays as typed
        {"x[PIPE]y", names, ">*x|y"},     // a typed bar
        {">A", sex, "A"},                 // a letter bare
        {"B", sex, "B"},
    };
    for (const Case& c : cases) {
        std::string text = quest() + "|" + two(c.place) + ":" + c.posted;
        StorePostedAnswers(engine(), text);
        EXPECT_EQ(valueAt(c.place), c.stored) << c.posted;
    }
}

TEST_F(PostedAnswersTest, RefusedAnswersLeaveTheStoreAsItWas) {
    const int names = placeOf("CL12");
    const int sex = placeOf("CL11");
    const int pageSize = engine().service().PageLastQuestion - engine().service().WebItemCount + 1;
    // Known values for both questions, so that the checks below can tell a refused answer from one
    // that was stored or cleared.
    std::string set = quest() + "|" + two(names) + ":Kept|" + two(sex) + ":A";
    StorePostedAnswers(engine(), set);
    struct Case {
        std::string text;
        std::string why;
    };
    // In turn: a page number that is not the session's, a letter the list does not offer, a text
    // of 61 characters, and the place just after the page's last question.
    const Case cases[] = {
        {"|Quest=999||" + two(names) + ":Other", "answers of question 999 refused"},
        {quest() + "|" + two(sex) + ":Q", "has no item"},
        {quest() + "|" + two(names) + ":" + std::string(61, 'x'), "longer than its field"},
        {quest() + "|" + two(pageSize + 1) + ":>*Beyond", "beyond the page"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so the count of one belongs to this case alone.
        std::vector<std::string> refused;
        std::string text = c.text;
        StorePostedAnswers(engine(), text, &refused);
        ASSERT_EQ(refused.size(), 1U) << c.text;
        EXPECT_NE(refused[0].find(c.why), std::string::npos) << refused[0];
        EXPECT_EQ(valueAt(names), ">*Kept") << c.text;
        EXPECT_EQ(valueAt(sex), "A") << c.text;
    }
}

// A date of birth that is no day of the calendar would stand in the will as given.
TEST_F(PostedAnswersTest, ADateThatIsNoDayIsRefusedAndThePageSaysSo) {
    const int birth = placeOf("CL15");
    ASSERT_GT(birth, 0);
    struct Case {
        std::string posted;
        std::string stored;  // empty: refused, the answer before stays
        std::string notice;
    };
    // Rows build on each other: after the leap day is stored, each refused date must leave
    // 29/02/1960 in place, until the last row replaces it. An empty notice marks a date that is
    // accepted.
    const Case cases[] = {
        {"29/02/1960", ">*29/02/1960", ""},  // a leap day
        {"31/02/1960", "", "31/02/1960 is not a date: it was not kept."},
        {"31/04/1975", "", "31/04/1975 is not a date"},
        {"04/07/1799", "", "04/07/1799 is not a date"},  // before the calendar the dates count from
        {"4/7/1975", "", "4/7/1975 is not a date"},      // not written as DD/MM/YYYY
        {"\");x(\"", "", "The answer is not a date"},    // a value never reaches the page's script
        {"04/07/1975", ">*04/07/1975", ""},
    };
    for (const Case& c : cases) {
        const std::string before = valueAt(birth);
        std::vector<std::string> refused, notices;
        std::string text = quest() + "|" + two(birth) + ":" + c.posted;
        StorePostedAnswers(engine(), text, &refused, &notices);
        EXPECT_EQ(valueAt(birth), c.stored.empty() ? before : c.stored) << c.posted;
        if (c.notice.empty()) {
            EXPECT_TRUE(notices.empty()) << c.posted;
            continue;
        }
        ASSERT_EQ(notices.size(), 1U) << c.posted;
        // Position 0 means that the notice begins with the expected text, so a row may give just
        // its start. The row with script characters expects a wording that does not repeat the
        // value.
        EXPECT_EQ(notices[0].find(c.notice), 0U) << notices[0];
        EXPECT_EQ(refused.size(), 1U) << c.posted;
    }
}

TEST_F(PostedAnswersTest, AnUnchangedAnswerLeavesTheChangeMarkAlone) {
    const int names = placeOf("CL12");
    std::string first = quest() + "|" + two(names) + ":Smith";
    StorePostedAnswers(engine(), first);
    EXPECT_EQ(engine().store().Look("TMPSTSRQ"), "1");
    // Clears the mark set by the first answer, so that a second change would show as "1" again.
    engine().store().Write("TMPSTSRQ", "0");
    // "Smith" and ">*Smith" have the same stored form, so the second post changes nothing, though
    // its text differs from the first.
    std::string again = quest() + "|" + two(names) + ":>*Smith";
    StorePostedAnswers(engine(), again);
    EXPECT_EQ(engine().store().Look("TMPSTSRQ"), "0");
}

TEST_F(PostedAnswersTest, APassBackStoresItsSelectionsOnly) {
    const int names = placeOf("CL12");
    // In "xABCyPAY" the second to fourth characters are the three selections A, B and C, and the
    // text from the sixth on is PAY. The name posted in the same text must not be stored.
    std::string text = quest() + "|" + two(names) + ":Smith|ServicePassBack=xABCyPAY";
    StorePostedAnswers(engine(), text);
    SessionValues& values = engine().store().sessionValues();
    EXPECT_EQ(values.AccessSessionValue("-ZSUPSEL", "LOOK"), ">*A");
    EXPECT_EQ(values.AccessSessionValue("-ZBNDSEL", "LOOK"), ">*B");
    EXPECT_EQ(values.AccessSessionValue("-ZSTRSEL", "LOOK"), ">*C");
    EXPECT_EQ(values.AccessSessionValue("-OS2PAY", "LOOK"), ">*PAY");
    EXPECT_EQ(InStr(valueAt(names), "Smith"), 0);
}

TEST_F(PostedAnswersTest, CellsAreRefusedForAQuestionThatIsNoGrid) {
    std::vector<std::string> refused;
    // Cell data for place 01, row 02, column 03 with the value 5000. The first question of this
    // sample is a list, so there is no grid to take it.
    std::string text = quest() + "TableData=0102035000|";
    StorePostedAnswers(engine(), text, &refused);
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_NE(refused[0].find("no grid question"), std::string::npos);
}

TEST_F(PostedAnswersTest, AComposedQuestionTakesTheLetterOfItsItems) {
    // The title: a typed field "*x10" beside a list item, no N/A item.
    const int title = placeOf("CL1T");
    ASSERT_GT(title, 0);
    std::string typed = quest() + "|" + two(title) + ":Dr";
    StorePostedAnswers(engine(), typed);
    EXPECT_EQ(valueAt(title), ">*Dr");
    std::string empty = quest() + "|" + two(title) + ":";
    StorePostedAnswers(engine(), empty);
    // The mark has ten characters, the width that "*x10" gives, so none of it is cut off.
    EXPECT_EQ(valueAt(title), ">*?........?") << "no N/A item: the free-text letter and the whole mark";

    // The items a composed question may have, as the presentation leaves them.
    struct Item {
        std::string text, letter;
    };
    struct Case {
        std::vector<Item> items;
        std::string posted, stored;
    };
    // An empty answer takes the letter of the "N/A" or "Not known" item if there is one. Otherwise
    // it takes the free-text letter and the mark "?........?", cut to the field's width: "*x4"
    // leaves four characters, "?...", while "*x20" is wider than the mark and keeps all ten. A
    // typed answer goes to the free-text letter even where N/A exists, and with neither kind of
    // item just ">" is left.
    const Case cases[] = {
        {{{"N/A", "A"}, {"* x20", "B"}}, "", ">A"},
        {{{"Not known", "C"}, {"*x20", "B"}}, "", ">C"},
        {{{"*x20", "B"}}, "", ">B?........?"},
        {{{"*** more", "B"}}, "", ">B?.."},  // the width runs from the "*" to the blank
        {{{"*x4", "B"}}, "", ">B?..."},
        {{{"N/A", "A"}, {"*x20", "B"}}, "Jones", ">BJones"},
        {{{"Yes", "A"}}, "", ">"},
    };
    for (const Case& c : cases) {
        BrowserExport& e = engine().presentation().Export;
        // The count is set for each case because the arrays keep the entries of a longer case
        // before it. Items are numbered from 1, hence the k + 1 below.
        e.ExportItemCount = static_cast<int>(c.items.size());
        for (std::size_t k = 0; k < c.items.size(); ++k) {
            e.ExportItemTexts[k + 1] = c.items[k].text;
            e.ExportItemLetters[k + 1] = c.items[k].letter;
        }
        EXPECT_EQ(ComposedAnswerValue(engine(), c.posted), c.stored) << c.items[0].text << " " << c.posted;
    }
}

TEST_F(PostedAnswersTest, TheSamePageAnswersThroughTheDispatcher) {
    const int names = placeOf("CL12");
    const std::string page = show("NQ", quest() + "|" + two(names) + ":<b>x</b> | 5[PCT]");
    EXPECT_NE(page.find("Marital status of the client?"), std::string::npos);
    // Back to the first page before reading: on the page that Next showed, the same place would
    // name another question. The blank before the bar is not stored either.
    show("PQ", quest());
    EXPECT_EQ(valueAt(names), ">*<b>x</b>") << "a bar the browser did not escape ends the answer";
}

// The sample with the client's first question made a grid.
class PostedGridCellsTest : public PostedAnswersTest {
protected:
    // Each change is a pair, the sample's text and what replaces it. It is set in the constructor,
    // which gtest runs before SetUp and the test body.
    PostedGridCellsTest() { sampleChanges_ = {{"\"Sex of the client?\"", "\"TABLE\""}}; }
};

TEST_F(PostedGridCellsTest, CellsGoToTheirPlaceRowAndColumn) {
    ASSERT_EQ(placeOf("CL11"), 1);
    // Each cell is two digits each for place, row and column, then its value up to the bar.
    // "0102035000" puts 5000 in row 2, column 3 of place 1, and "010104true" puts Yes in row 1,
    // column 4.
    std::string text = quest() + "TableData=0102035000|010104true|";
    std::vector<std::string> refused;
    StorePostedAnswers(engine(), text, &refused);
    // gtest builds the message only when the check fails, so front() is not reached while the list
    // is empty.
    EXPECT_TRUE(refused.empty()) << refused.front();
    EXPECT_THAT(valueAt(1), ::testing::HasSubstr("[2,3=5000]"));
    EXPECT_THAT(valueAt(1), ::testing::HasSubstr("[1,4=Yes]"));
    // "false" empties the cell: [2,3=5000] becomes [2,3=], and no second entry for the cell may
    // keep the old value.
    std::string again = quest() + "TableData=010203false|";
    StorePostedAnswers(engine(), again);
    EXPECT_THAT(valueAt(1), ::testing::HasSubstr("[2,3=]")) << "the same cell, replaced";
    EXPECT_THAT(valueAt(1), ::testing::Not(::testing::HasSubstr("5000")));
}

// The name of the control that follows the label `label` on a page.
std::string controlAfter(const std::string& page, const std::string& label) {
    const std::size_t at = page.find("<P>" + label + "</P>");
    if (at == std::string::npos) return {};
    // " name=" is six characters long, and the unquoted name after it runs to the next blank.
    const std::size_t name = page.find(" name=", at);
    const std::size_t end = page.find(' ', name + 6);
    return page.substr(name + 6, end - name - 6);
}

// An address has a text box per field; each field's answer comes back in its own box.
TEST_F(PostedAnswersTest, EveryFieldOfAnAddressIsStoredThroughThePage) {
    // JV brings the session to the page with the address, so the place found next counts from that
    // page's first question.
    const std::string before = show("JV", "EX" + quest());
    const int place = placeOf("EX43");
    ASSERT_GT(place, 0);
    const std::string street = controlAfter(before, "Street:");
    const std::string town = controlAfter(before, "Town:");
    const std::string postcode = controlAfter(before, "Postcode:");
    EXPECT_EQ(street, "Q" + two(place) + "I") << "the first field posts as the question's answer";
    ASSERT_NE(town, street);
    ASSERT_NE(postcode, street);
    ASSERT_NE(town, postcode);
    // As the page's script posts them: the question's answer as "|" nn ":", a field of its
    // own as "|" and its control's name without the "Q".
    const auto field = [&](const std::string& control, const std::string& text) {
        // For place 5 the street's control Q05I posts as "|05:", without the I; the other fields
        // keep their whole name after the Q.
        return "|" + (control == street ? two(place) : control.substr(1)) + ":" + text;
    };
    show("JV", "EX" + quest() + field(street, "12%20Quay%20Street") + field(town, "Sampleton") +
                   field(postcode, "SA1%202BC"));
    // The last two characters of the question's store name also end the names of its other fields.
    // Those names are padded with blanks to eight characters before the two are added, so the
    // blanks in "EXADB1  " count.
    const std::string instance = Right(nameAt(place), 2);
    EXPECT_EQ(valueAt(place), ">*12 Quay Street");
    EXPECT_EQ(engine().store().Look("EXADB1  " + instance, "ANY"), ">*Sampleton");
    EXPECT_EQ(engine().store().Look("EXADD1  " + instance, "ANY"), ">*SA1 2BC");

    // Asks for the page again without posting an answer, so the values in the boxes come from the
    // store, shown without their ">*" prefix.
    const std::string page = show("JV", "EX" + quest());
    EXPECT_THAT(page, ::testing::HasSubstr("name=" + street + " value=\"12 Quay Street\""));
    EXPECT_THAT(page, ::testing::HasSubstr("name=" + town + " value=\"Sampleton\""));
    EXPECT_THAT(page, ::testing::HasSubstr("name=" + postcode + " value=\"SA1 2BC\""));

    // A field too long for its box is refused; the others are kept.
    std::vector<std::string> refused;
    // The street is sent unchanged beside a postcode of eleven characters. One refusal shows that
    // fields are judged one by one, and the postcode stored earlier stays.
    std::string tooLong = quest() + field(street, "12 Quay Street") + field(postcode, std::string(11, 'x'));
    StorePostedAnswers(engine(), tooLong, &refused);
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_EQ(engine().store().Look("EXADD1  " + instance, "ANY"), ">*SA1 2BC");
    EXPECT_EQ(valueAt(place), ">*12 Quay Street");
}
}  // namespace
}  // namespace torvaline
