/*
 * Looks up names that report the state of the questionnaire, its people and groups, the document
 * and the file, each after the test has set that state directly. Several of these lookups are not
 * plain reads: they move a position, choose a person or round an instance, so the sequence of
 * calls matters. Others walk through the questions and must leave the current question where it
 * was, which the tests check after the call. Edition switches cover the cases where one name has
 * more than one rule.
 */
#include "document/assembly/document_assembly.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "explorer/status/document_status.h"
#include "foundation/config/file_details.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "questionnaire/flow/question_flow.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/names_fixture.h"
#include "store/parties/group_names.h"
#include "webservice/host/service_session.h"

namespace torvaline::testing {
namespace {

using StateNamesTest = NamesTest;

TEST_F(StateNamesTest, OutstandingQuestionsCountUnansweredValuesAndBareZ) {
    questions({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}, {4, "ANSD"}, {5, "ANSE"}});
    answer(1, "ANSA", ">*?........?");
    answer(2, "ANSB", ">*John Smith");
    answer(3, "ANSC", "Z");
    answer(4, "ANSD", ">*?....");
    answer(5, "ANSE", "A");
    // Question 2 is current so that the two ranges differ: over all five questions three are
    // outstanding, but up to here only ANSA is.
    session().CurrentQuestion = 2;

    edition("zz");
    EXPECT_EQ(look("OSQUESTS"), ">*3") << "the unanswered mark, its beginning, and a bare Z";
    EXPECT_EQ(session().CurrentQuestion, 2);
    // The flag must be down again after the count, or later work would run as if a count were
    // still going on.
    EXPECT_FALSE(engine().flow().OutstandingCountActive);
    for (const char* zAnswered : {"a5", "a1", "a2"}) {
        edition(zAnswered);
        EXPECT_EQ(look("OSQUESTS"), ">*2") << zAnswered;
    }
    edition("zz");
    EXPECT_EQ(look("OSQUESTT"), ">*1") << "up to the current question";
    engine().flow().WholeQuestionnairePass = true;
    EXPECT_EQ(look("OSQUESTS"), ">*1") << "a whole-questionnaire pass counts up to the current question";
}

TEST_F(StateNamesTest, CompletedUpToNamesTheLastAnsweredQuestionInTestingMode) {
    questions({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}});
    answer(1, "ANSA", ">*done");
    answer(2, "ANSB", ">*?........?");
    answer(3, "ANSC", ">*also done");
    // Outside testing mode the name gives nothing, even though two questions are answered.
    EXPECT_EQ(resolve("COMPUPTO"), "");
    engine().session().TestingMode = true;
    // The gap at ANSB does not stop the search: what counts is the last answered question, not an
    // unbroken run from the start.
    EXPECT_EQ(resolve("COMPUPTO"), "completed to ANSC question 3 of 3");
}

TEST_F(StateNamesTest, SetMainRoundsTheGroupInstanceAndStartsTheParts) {
    engine().session().InstanceStep = 10;
    // With a step of 10, 437 goes down to 430, not to the nearer 440.
    store().groups().GroupInstance = 437;
    store().groups().PartCounter = 5;
    EXPECT_EQ(resolve("SETMAIN "), "");
    EXPECT_EQ(store().groups().GroupInstance, 430);
    EXPECT_EQ(store().groups().PartCounter, 0);
}

TEST_F(StateNamesTest, FirstGroupD96NamesReadTheCellOfTheRoundedInstance) {
    write(instanced("_D96M", 20), ">*item twenty");
    write(instanced("_D96M", 23), ">*item twenty-three");
    // A step of 20 takes instance 23 down to 20. Both cells are filled, so the result shows which
    // one was read: a9 reads the rounded instance, zz the one named.
    engine().session().InstanceStep = 20;
    edition("a9");
    EXPECT_EQ(look(instanced("_D96M", 23)), ">*item twenty");
    edition("zz");
    EXPECT_EQ(look(instanced("_D96M", 23)), ">*item twenty-three");
}

TEST_F(StateNamesTest, ChildrenAreReadByTheRowGivenAsTheOp) {
    // Rows count from 1, so row 2 is Ben. Row 0 and row 3, one past the end, give an empty text.
    store().groups().ChildList = {{"Anne", "daughter"}, {"Ben", "son"}};
    EXPECT_EQ(resolve("GETCHILD", "2"), "Ben");
    EXPECT_EQ(resolve("RELATED", "1"), "daughter");
    EXPECT_EQ(resolve("GETCHILD", "0"), "");
    EXPECT_EQ(resolve("GETCHILD", "3"), "");
    EXPECT_EQ(resolve("CHILDREN"), "2");
}

TEST_F(StateNamesTest, OverlayItemsRunFromTheFirstToTheLastAndRoundAgain) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "smith.wq1";
    // The quotes keep the comma inside "gam,ma" from splitting the item, which is why the two
    // lines hold three items and not four.
    writeFile("files/smith.ovl", "alpha,be~XYZta\r\n\"gam,ma\"\r\n");
    // Looked up for its effect: it loads the overlay file, so it has to come before the count and
    // the items.
    look("ovlSTART");
    EXPECT_EQ(look("ovlCOUNT"), ">*3");
    EXPECT_EQ(look("ovlITEM"), ">*alpha");
    EXPECT_EQ(look("ovlITEM"), ">*beta") << "a mark and its three characters go";
    EXPECT_EQ(look("ovlITEM"), ">*gam,ma");
    EXPECT_EQ(look("ovlITEM"), ">*alpha");
    // The fourth read wrapped round, so the position is back at 1 while the count stays 3.
    EXPECT_EQ(look("ovlCNT"), ">*1");
}

TEST_F(StateNamesTest, AMissingOverlayFileGivesAnEmptyList) {
    session().CurrentFileName = "nobody.wq1";
    look("ovlSTART");
    EXPECT_EQ(look("ovlCOUNT"), ">*0");
    EXPECT_EQ(look("ovlCNT"), ">*0");
    EXPECT_EQ(look("ovlITEM"), ">*");
}

TEST_F(StateNamesTest, SelectionsAreRememberedByWritesAndListsBuiltByReads) {
    EXPECT_EQ(write("PreGifts", "3,5"), "");
    // Writing PreGifts files the selection under the list name QGifts, with Pre replaced by Q.
    EXPECT_EQ(routines().PreviousEntrySelection("QGifts"), "3,5");
    edition("zz");
    writeFile("zzQNames.dat", "ANSIN12.");
    answer(1, "ANSIN12", ">*Anne Smith");
    // The result is built from the names listed in zzQNames.dat. The literal is split because a
    // hex escape takes in every hex digit that follows, so an A straight after \xA7 would become
    // part of the escape.
    EXPECT_EQ(look("PreNames"),
              "\xA7"
              "Anne Smith"
              "\xA7");
}

TEST_F(StateNamesTest, PersonNamesChooseThePersonServed) {
    EXPECT_EQ(look("PERSON"), "1");
    // Looking up PERSON2 switches the view to person 2 and answers 1, not the person's number. A
    // later PERSON shows the change, and PERSON1 switches back.
    EXPECT_EQ(look("PERSON2"), "1");
    EXPECT_EQ(store().PersonView, 2);
    EXPECT_EQ(look("PERSON"), "2");
    EXPECT_EQ(look("PERSON1"), "1");
    EXPECT_EQ(look("PERSON"), "1");
}

TEST_F(StateNamesTest, StatusNamesReadTheFileStatusLettersAndKeys) {
    auto& keys = engine().status().Keys;
    // A capital marks a key as reached, and a letter's place in the string is its key's number:
    // keys 2 and 4 are reached here, 1 and 3 are not.
    engine().session().StatusString = "aBcD";
    keys[2] = {"B", "&Booked", "", "", "T", "Booked"};
    keys[3] = {"C", "&Checked", "", "", "T", "Checked"};
    keys[4] = {"D", "&Done", "", "", "S", "Done"};
    EXPECT_EQ(look("TSTAT"), "B") << "key 4 is not of kind T, key 3 is not reached";
    EXPECT_EQ(look("STATL3"), "C");
    // The text comes without the "&" that the second field of the key carries.
    EXPECT_EQ(look("STATD2"), "Booked");
    EXPECT_EQ(look("STATD21"), "");
    EXPECT_EQ(look("STATUS"), "aBcD");
    session().CurrentFileName = "smith.wq2";
    EXPECT_EQ(look("CURPERSN"), "2");
}

TEST_F(StateNamesTest, ActivityEntriesGiveProductTitleAndKind) {
    engine().activity().ActivityRows[2] = "pa Lasting power of attorney (Form)";
    engine().activity().ActivityRows[3] = "cq Codicil without kind";
    EXPECT_EQ(look("ACTIVR2"), "pa");
    EXPECT_EQ(look("ACTIV2"), "Lasting power of attorney");
    EXPECT_EQ(look("ACTIVT2"), "Form");
    EXPECT_EQ(look("ACTIV3"), "") << "an entry without its kind gives nothing";
    EXPECT_EQ(look("ACTIV40"), "");
}

TEST_F(StateNamesTest, PowerCountFollowsThePageService) {
    questions({{1, "ANSA", 7}, {2, "ANSB", 9}});
    routines().ForwardStartQuestion = 2;
    session().CurrentQuestion = 1;
    // The 9 is the third value of question 2, where the questions ahead start, not the 7 of
    // question 1.
    EXPECT_EQ(look("PWRCCNT"), ">*9");
    EXPECT_EQ(session().CurrentQuestion, 2) << "the question ahead stays current";
    // With this browser mode the count comes from the page service and no longer from the
    // questions.
    engine().session().BrowserMode = -1;
    engine().service().Web.PageServiceCount = 4;
    EXPECT_EQ(look("PWRCCNT"), ">*4");
    EXPECT_EQ(look("ONLINE"), "1");
}

TEST_F(StateNamesTest, DocumentAndPrintStateAreReported) {
    // 122 lines at 61 a page make 2 pages.
    engine().layout().LastPageLine() = 122;
    EXPECT_EQ(look("DOCPAGS"), "2") << "61 lines a page";
    EXPECT_EQ(engine().layout().LinePitch, 263) << "the page was reset first";
    engine().layout().LastPageLine() = 0;
    EXPECT_EQ(look("DOCPAGS"), "0") << "no page laid out";
    engine().scripts().ScriptOffset = 3;
    EXPECT_EQ(look("OFFSET"), " 3");
    engine().sessions().DocumentOpen = true;
    engine().sessions().QuestionnaireOpen = true;
    EXPECT_EQ(look("VIEWINGD"), "A");
    EXPECT_EQ(look("VIEWING"), "B");
    EXPECT_EQ(look("EDITED"), "");
    // A paragraph the user changed.
    engine().document().tables().Row(1)[1] = "UE12345678 ";
    EXPECT_EQ(look("EDITED"), "1");
    engine().commands().UnsavedChanges = true;
    EXPECT_EQ(look("SAVERQD"), "1");
    engine().scripts().ScriptCounter = 4;
    // One more than the counter is given, but the counter itself is not raised, as the 4 read next
    // shows.
    EXPECT_EQ(look("^COUNTER"), "5");
    EXPECT_EQ(look("SCOUNTER"), "4");
}

TEST_F(StateNamesTest, BoxAndShelfAreReadFromTheirAnswer) {
    write("BOXSHELF", ">* 12,3 ");
    EXPECT_EQ(look("DIAGBOX"), "12");
    EXPECT_EQ(look("DIAGSHLF"), "3");
    edition("a2");
    EXPECT_EQ(look("DIAGSHLF"), "03");
    write("BOXSHELF", ">*12");
    // Without a comma the answer cannot be split, so the box is 0 and not 12.
    EXPECT_EQ(look("DIAGBOX"), "0");
}

TEST_F(StateNamesTest, LockedFollowsTheLockOfTheQuestionnaire) {
    EXPECT_EQ(look("LOCKED"), ">*0");
    edition("c8");
    EXPECT_EQ(look("LOCKED"), ">*1") << "edition c8 only views its files";
    edition("e8");
    EXPECT_EQ(look("LOCKED"), ">*0") << "edition e8 gives its file's flag";
    engine().fileDetails().SetFileDetail("LockedApplication=", "Yes");
    EXPECT_EQ(look("LOCKED"), ">*1");
}

TEST_F(StateNamesTest, InsertNamesOfEditionD7CountTheirPairs) {
    edition("d7");
    questions({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}});
    // The name's last three letters choose the footnotes: ABC matches AB:C, so the XY:Z one is
    // passed over.
    answer(1, "ANSA", ">*one [FOOTNOTE:AB:C:first && second][FOOTNOTE:XY:Z:other]");
    // The inner INSERT has its own closing bracket, so the footnote must run to the matching
    // bracket and keep "end".
    answer(2, "ANSB", ">*[CHOOSE:x/y] [FOOTNOTE:AB:C:third [INSERT~L~F1~p~v] end]");
    answer(3, "ANSC", ">*[CHOOSE:later] [FOOTNOTE:AB:C:not reached]");
    session().CurrentQuestion = 2;
    // Texts of both questions are joined, each followed by a blank, and the line mark inside the
    // first is doubled. Question 3 lies beyond the current one and adds nothing.
    EXPECT_EQ(look("ANYFNABC"), ">*first && && second third [INSERT~L~F1~p~v] end ");
    EXPECT_EQ(look("QTYFNABC"), ">*1") << "two line marks make one pair";
    EXPECT_EQ(look("ANYCHOOS"), ">*1") << "up to the current question";
    EXPECT_EQ(session().CurrentQuestion, 2);
}

}  // namespace
}  // namespace torvaline::testing
