/*
 * Checks how a question's record is read from the data file into the presentation's definition,
 * and which section of a text is chosen for a language and style. The set-up builds a small
 * product, and the tests build a strip without drawing and look at the definition left behind.
 * Several first overwrite or cut the data file, to show that a damaged record gives an empty
 * definition and that building can go on. The index has to be loaded again before a change to it,
 * or to a record already read, takes effect.
 */
#include "questionnaire/presentation/question_record.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/session.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "presentation_fixture.h"

namespace torvaline::testing {
namespace {

std::string manyItems(int count) {
    std::string items;
    for (int k = 1; k <= count; ++k) items += "    item A \"Choice " + std::to_string(k) + "\" END\n";
    return items;
}

// Q2 has 25 items to pass the limit of twenty. The last questions form a chain of jumps, QD04 to
// QD05 to QD06 to QD08, so starting at QD05 takes two jumps and starting at QD04 would take three.
const std::string Questions = R"(
question IN2
    text    "Full nameOVL and the rest"
    item    * "Name *x20OVL hidden" END
    item    A "" END
    goto    Q2
    default ?
question Q2
    text    "Pick one"
)" + manyItems(25) + R"(    goto    QD07
    default ?
question QD07
    text    "Defined seven"
    item    A "Seven" END
question QD08
    text    "Jumped to"
    item    A "Eight" END
question QD05
    text    "Never shown"
    cond    * NOTHING =
    cond    G QD06
question QD06
    text    "Never shown either"
    cond    * NOTHING =
    cond    G QD08
question QD04
    text    "Three jumps"
    cond    * NOTHING =
    cond    G QD05
)";

class QuestionRecordTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        useProductQuestions(Questions);
    }
    std::filesystem::path dataFile() { return home() / "data" / "zzDATA.tqB"; }
    // The member's offset in the data file.
    std::int32_t memberOffset(const std::string& base) {
        // The section is opened only to have its offset set, which is still read after the file is
        // closed.
        KbFile& kb = engine().kbFile();
        std::string name = kb.MakeKbFileName(base, "q");
        EXPECT_EQ(kb.OpenKbSection(name), 1);
        kb.CloseKbFile();
        return kb.KbRecordOffset;
    }
    void patch(std::int64_t at, const std::string& bytes) {
        // Opening for both reading and writing keeps the file's contents; for writing alone it
        // would be emptied. Bytes are replaced in place, so the later members do not move.
        std::fstream file(dataFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void expectEmptyThenUsable() {
        EXPECT_EQ(definition().ItemCount, 0);
        EXPECT_EQ(definition().OverlayText, "");
        EXPECT_FALSE(presentation().StripBuildActive);
        buildDrawn(1, 1);  // the page goes on building
    }
};

TEST_F(QuestionRecordTest, ReadsTextAndItemsCutBeforeOvl) {
    buildNoDraw(1);
    EXPECT_EQ(definition().OverlayText, "Full name");
    // The field *x20 is expanded to twenty stars behind its caption, and the words after OVL are
    // gone.
    EXPECT_EQ(definition().AnswerChoices[1], std::string(20, '*').insert(0, "Name "));
    EXPECT_EQ(definition().ChoiceList[1], "*");
}

TEST_F(QuestionRecordTest, AtMostTwentyItemsAreRead) {
    buildNoDraw(2);
    EXPECT_EQ(definition().ItemCount, 20);
    // Items are numbered from 1, so entry 20 is the last one read.
    EXPECT_EQ(definition().AnswerChoices[20], "Choice 20");
}

TEST_F(QuestionRecordTest, DefinedQuestionsAreFoundByTheirQdLabels) {
    EXPECT_EQ(DefinedQuestionLabel(10007), "QD07    ");
    // Only the last two digits of the number go into the label, which is padded to 8 characters:
    // 10123 gives QD23.
    EXPECT_EQ(DefinedQuestionLabel(10123), "QD23    ");
    EXPECT_EQ(DefinedQuestionLabel(10005), "QD05    ");
    buildNoDraw(10007);
    EXPECT_EQ(definition().OverlayText, "Defined seven");
    EXPECT_EQ(definition().AnswerChoices[1], "Seven");
}

TEST_F(QuestionRecordTest, ADefinedQuestionFollowsAtMostTwoJumps) {
    buildNoDraw(10005);
    EXPECT_EQ(definition().OverlayText, "Jumped to");
    buildNoDraw(10004);  // QD05 and QD06 are the two jumps: QD06 is built
    EXPECT_EQ(definition().OverlayText, "Never shown either");
}

TEST_F(QuestionRecordTest, TheBrowserHostBringsFieldsFirst) {
    engine().session().BrowserMode = 1;
    const std::string questions = R"(
question IN2
    text    "Date of death?"
    item    A "Not known" END
    item    * "*x10" END
)";
    useProductQuestions(questions);
    // Set again because useProductQuestions goes through useFixture once more, and the build below
    // has to run in browser mode.
    engine().session().BrowserMode = 1;
    buildNoDraw(1);
    // The field was written second but comes first here, and the plain choice moves to entry 2.
    EXPECT_EQ(definition().ChoiceList[1], "*");
    EXPECT_EQ(definition().AnswerChoices[2], "Not known");
    EXPECT_EQ(exported().TextWithNotKnown, 0);
}

TEST_F(QuestionRecordTest, AnUnknownLabelGivesAnEmptyDefinition) {
    buildNoDraw(10099);
    expectEmptyThenUsable();
}

TEST_F(QuestionRecordTest, AnOffsetPastTheMemberGivesAnEmptyDefinition) {
    // Question 2's record would end (where question 3's begins) far past the member.
    patch(memberOffset("index2") + 2 * 14, *EncodeNumber3(900000));
    engine().questionIndex().GetAnswerIndexEntry(0, 1, "");  // the index is read again
    ASSERT_GE(session().QuestionCount, 2);
    buildNoDraw(2);
    EXPECT_EQ(definition().ItemCount, 0);
    // Question 1 ends where question 2 begins, which was not touched, so it still reads in full.
    buildNoDraw(1);
    EXPECT_EQ(definition().OverlayText, "Full name");
}

TEST_F(QuestionRecordTest, AnItemLengthPastTheRecordGivesAnEmptyDefinition) {
    // Question 1's first item length sits after the text length, the text and the count.
    const std::int32_t answer = memberOffset("answer");
    const int textLength = static_cast<int>(std::string("Full nameOVL and the rest").size());
    // Three bytes of text length, 25 of text and three of count put the item's length at 31. The
    // 5000 written there runs far past the record.
    patch(answer + 3 + textLength + 3, *EncodeNumber3(5000));
    buildNoDraw(1);
    expectEmptyThenUsable();
}

TEST_F(QuestionRecordTest, ATruncatedMemberGivesAnEmptyDefinition) {
    const std::int32_t answer = memberOffset("answer");
    // Ten bytes cut even question 1's record short, so the rebuild in expectEmptyThenUsable meets
    // a damaged record too.
    std::filesystem::resize_file(dataFile(), static_cast<std::uintmax_t>(answer) + 10);
    buildNoDraw(2);
    expectEmptyThenUsable();
}

TEST_F(QuestionRecordTest, ARecordIsReadAgainFromTheFileOnceTheIndexIsLoadedAgain) {
    buildNoDraw(1);
    EXPECT_EQ(definition().OverlayText, "Full name");
    // Three length bytes come before the text, so offset 4 is its second letter. The length stays
    // the same and the record remains valid.
    patch(memberOffset("answer") + 4, "i");  // "Fill name"
    engine().questionIndex().GetAnswerIndexEntry(0, 1, "");
    buildNoDraw(1);
    EXPECT_EQ(definition().OverlayText, "Fill name") << "a record kept from before the load is not shown";
    buildNoDraw(2);
    EXPECT_EQ(definition().ItemCount, 20) << "each record is kept as its own";
}

struct SectionCase {
    const char* text;
    int language;
    int style;
    const char* shown;
};

class TextSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(TextSections, ChooseTheSectionOfLanguageAndStyle) {
    const SectionCase& c = GetParam();
    EXPECT_EQ(SelectTextSection(c.text, c.language, c.style, false), c.shown);
}

// Language 1 uses Q1 and Q2, language 2 uses Q3 and Q4, with style choosing within the pair:
// language 2, style 1 gives Q3. A section runs to the next marker and keeps the blank before it;
// words before the first marker stand in for a missing Q1.
INSTANTIATE_TEST_SUITE_P(
    QuestionRecord, TextSections,
    ::testing::Values(SectionCase{"Q1 Interview words Q2 Back office words", 1, 1, "Interview words "},
                      SectionCase{"Q1 Interview words Q2 Back office words", 1, 2, "Back office words"},
                      SectionCase{"No sections at all", 1, 1, "No sections at all"},
                      SectionCase{"Only before Q2 back office", 1, 1, "Only before "},
                      SectionCase{"Q1 English Q2 Office Q3 Cymraeg Q4 Swyddfa", 2, 1, "Cymraeg "},
                      SectionCase{"Q1 English Q2 Office Q3 Cymraeg Q4 Swyddfa", 2, 2, "Swyddfa"}));

TEST(QuestionRecordItems, ItemTextsEndAtTheFirstLaterMarker) {
    // The last argument marks an item's text, which ends even at a lone Q4; a question's text
    // keeps that marker as words.
    EXPECT_EQ(SelectTextSection("Yes Q4 Ie", 1, 1, true), "Yes ");
    EXPECT_EQ(SelectTextSection("Yes Q4 Ie", 1, 1, false), "Yes Q4 Ie");
}

}  // namespace
}  // namespace torvaline::testing
