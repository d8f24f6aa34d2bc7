/*
 * Calls the store's routines directly, or through the names that use them, and checks both the
 * value returned and the state left behind. The routines share the session's current question, the
 * store's cells and lists, and the engine's script state, so each test fills those first. Some
 * routines hand back a success flag and leave their text elsewhere, such as in ResolvedValue,
 * while others remember where they were between calls. Those that walk through the questions are
 * expected to restore the current one, but the reset of the temporaries moves it to 1.
 */
#include <algorithm>

#include "engine/session.h"
#include "questionnaire/flow/question_flow.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/cells/session_values.h"
#include "store/computed/store_routines.h"
#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

using StoreRoutinesTest = NamesTest;

TEST_F(StoreRoutinesTest, HowManyCountsTheQuestionsAskingForIt) {
    questions({{1, "ANSA"}, {2, "ANSB"}, {3, "ANSC"}, {4, "ANSD"}});
    engine().flow().QuestionTexts = {
        {"ANSA", "How many children? $HOWMANY"}, {"ANSB", "Name"}, {"ANSC", "$HOWMANY again"}};
    session().CurrentQuestion = 1;
    EXPECT_EQ(look("HOWMANY"), ">*1");
    session().CurrentQuestion = 4;
    // Two texts hold $HOWMANY, yet question 4 gets 3 although it has no text of its own. That fits
    // the askers before the current question plus one: none before question 1 gives 1, ANSA and
    // ANSC before question 4 give 3.
    EXPECT_EQ(look("HOWMANY"), ">*3");
    EXPECT_EQ(session().CurrentQuestion, 4);
}

TEST_F(StoreRoutinesTest, IncrementNumbersAreKeptPerQuestionWhateverItsCode) {
    // The first two share the third value, 1, and the last has digits for a code, so neither of
    // these can serve alone to tell the questions apart.
    questions({{1, "ANSA", 1}, {2, "ANSB", 1}, {3, "12", 7}});
    session().CurrentQuestion = 1;
    EXPECT_EQ(look("NEXTINC"), "1");
    EXPECT_EQ(look("NEXTINC"), "1") << "the same question keeps its number";
    session().CurrentQuestion = 2;
    EXPECT_EQ(look("NEXTINC"), "2");
    session().CurrentQuestion = 3;
    EXPECT_EQ(look("NEXTINC"), "3");
    session().CurrentQuestion = 1;
    // Going back finds the number given the first time; 4 here would mean a new one was handed
    // out.
    EXPECT_EQ(look("NEXTINC"), "1");
}

TEST_F(StoreRoutinesTest, ResetForwardEmptiesOnlyTheUnansweredQuestionsAhead) {
    questions({{1, "ANSA", 0}, {2, "ANSB", 3}, {3, "ANSC", 0}});
    answer(1, "ANSA", "?........?");
    // The cell carries instance 3, the same as the question, so the routine has to look up the
    // instanced name to find it.
    store().cells().SetCell(2, instanced("ANSB", 3));
    store().cells().SetValue(2, "?........?");
    answer(3, "ANSC", ">*kept");
    routines().ForwardStartQuestion = 2;
    session().CurrentQuestion = 1;
    look("ResetForward");
    EXPECT_EQ(store().cells().Value(1), "?........?") << "before the questions ahead";
    EXPECT_EQ(store().cells().Value(2), "");
    EXPECT_EQ(store().cells().Value(3), ">*kept");
    EXPECT_EQ(session().CurrentQuestion, 1);
}

TEST_F(StoreRoutinesTest, AnOverlayFileOfThreeFieldsOnTwoLinesHoldsThree) {
    session().SourcePath = "C:\\Data.Files\\";
    session().CurrentFileName = "Brown.wq1";
    // The last line has no line end and must still count. Blanks before a field are dropped, and
    // the list counts from 1, so "two" is item 2.
    writeFile("Data.Files/Brown.ovl", "one, two\r\nthree");
    routines().ReadOverlayFile();
    EXPECT_EQ(routines().OverlayTotal, 3) << "a dot in the folder does not cut the file's name";
    EXPECT_EQ(routines().OverlayList[2], "two");
}

TEST_F(StoreRoutinesTest, TimestampIsAlwaysFourteenDigits) {
    // Month, day and each time part are below 10, so a missing zero in any of them would shorten
    // the text.
    at(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(routines().FormatTimestamp14(), "20260102030405");
}

TEST_F(StoreRoutinesTest, XmlNodeCountReportsAPathItCannotRead) {
    // The path is set before any document is loaded, so the lookup shows one message and gives an
    // empty text, not 0.
    XmlNodePath(engine()) = "/Will/Gift";
    EXPECT_EQ(look("XMLNODES"), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "XML Error");
    EXPECT_EQ(ui().shown[0].prompt, "Unable to read number of nodes from XML tag:\r\n/Will/Gift");
    XmlState& xml = engine().scripts().Xml;
    ASSERT_TRUE(xml.LoadedXmlDocument.load_string("<Will><Gift/><Gift/><Gift/><Gift/></Will>"));
    xml.DocumentLoaded = true;
    EXPECT_EQ(look("XMLNODES"), "4");
    XmlNodePath(engine()) = "/Will/[";
    EXPECT_EQ(look("XMLNODES"), "") << "a path that is not XPath";
}

TEST_F(StoreRoutinesTest, PreviousResponseSearchesIgnoreTheRoute) {
    PreviousResponseStore& previous = store().sessionValues().PreviousResponses;
    // Names stand in fields of ten characters, and the field's place, from 1, is the index of its
    // value: ANSX has the values A and B, ANSY has the third.
    previous.Names = PadTo("ANSX", 10) + PadTo("ANSX", 10) + PadTo("ANSY", 10);
    previous.Values[1] = "A";
    previous.Values[2] = "B";
    previous.Values[3] = ">*?........?";
    struct Case {
        const char* name;
        const char* op;
        const char* compare;
        bool found;
        const char* result;
    };
    // For a stored name, EVER asks whether some value equals the text and NEVER whether none does;
    // NOTEVER asks whether some value differs and NOTNEVER whether none does. With A and B stored,
    // NOTNEVER A is 0 because B differs. A name that is not stored returns false but still sets a
    // result.
    for (const Case& c : {Case{"ANSX", "NOTNEVER", "A", true, "0"}, Case{"ANSX", "NEVER", "B", true, "0"},
                          Case{"ANSX", "EVER", "B", true, "1"}, Case{"ANSX", "NOTEVER", "A", true, "1"},
                          Case{"ANSY", "EVER", "", true, "1"}, Case{"ANSZ", "NOTEVER", "", false, "1"},
                          Case{"ANSZ", "NOTNEVER", "", false, "0"}, Case{"ANSZ", "NEVER", "A", false, "1"}}) {
        EXPECT_EQ(routines().SearchPreviousResponses(c.name, c.op, c.compare), c.found) << c.name << " " << c.op;
        EXPECT_EQ(names().ResolvedValue, c.result) << c.name << " " << c.op << " " << c.compare;
    }
    // Only one field is left, so the old second value no longer belongs to ANSX and NOTNEVER A
    // turns to 1, although Values was not touched.
    previous.Names = PadTo("ANSX", 10);
    EXPECT_TRUE(routines().SearchPreviousResponses("ANSX", "NOTNEVER", "A"));
    EXPECT_EQ(names().ResolvedValue, "1");
    // An unknown word gives false even for a stored name.
    EXPECT_FALSE(routines().SearchPreviousResponses("ANSX", "SAID", "A"));
}

TEST_F(StoreRoutinesTest, GroupWalkGivesEachInstanceAndABlankForOnesNotAsked) {
    questions({{1, "_G1"}, {3, "_G1"}, {9, "ANSZ"}});
    store().cells().SetCell(1, instanced("_G1", 10));
    store().cells().SetValue(1, ">*Anne");
    store().cells().SetCell(2, instanced("_G1", 20));
    store().cells().SetValue(2, ">*Ben");
    store().cells().SetCell(3, instanced("_G1", 30));
    store().cells().SetValue(3, "Carl");
    session().CurrentQuestion = 3;  // slots 1 and 3 asked
    // False starts a walk and true goes on with it.
    EXPECT_EQ(routines().NextGroupInstanceValue("_G1", false), "Anne ");
    EXPECT_EQ(routines().GroupInstanceFound, 10);
    // The single blank holds the place of instance 20, which keeps it apart from the empty text
    // that ends the walk.
    EXPECT_EQ(routines().NextGroupInstanceValue("_G1", true), " ");
    EXPECT_EQ(routines().NextGroupInstanceValue("_G1", true), "Carl");
    EXPECT_EQ(routines().GroupInstanceFound, 30);
    EXPECT_EQ(routines().NextGroupInstanceValue("_G1", true), "");
    EXPECT_EQ(routines().NextGroupInstanceValue("_G1", false), "Anne ") << "a new walk starts again";
    EXPECT_EQ(routines().ReadStoreValue(instanced("_G1", 10)), "Anne");
    EXPECT_EQ(routines().ReadStoreValue(instanced("_G1", 20)), "") << "not asked";
}

TEST_F(StoreRoutinesTest, WorkListsTakeWholeValuesAndIgnoreIncompleteTexts) {
    // Just the first two commas separate list, item and value; later ones belong to the value.
    EXPECT_TRUE(routines().SetStoreListItem("2,5,Anne, Ben and Carl"));
    EXPECT_EQ(routines().WorkLists[2][5], "Anne, Ben and Carl");
    // Texts without an item or a value, and list 6, are accepted with true but store nothing.
    EXPECT_TRUE(routines().SetStoreListItem("2,,nothing"));
    EXPECT_TRUE(routines().SetStoreListItem("6,1,nothing"));
    EXPECT_TRUE(routines().SetStoreListItem("2,1"));
    EXPECT_EQ(routines().WorkLists[2][1], "");
    // A list has 81 places, 0 to 80, so item 81 is refused with false.
    EXPECT_FALSE(routines().SetStoreListItem("2,81,too far"));
    routines().ClearStoreList("2");
    EXPECT_EQ(routines().WorkLists[2][5], "");
    // Clearing empties the items but keeps the list's length, so an index that was valid stays
    // valid.
    EXPECT_EQ(routines().WorkLists[2].size(), 81u);
}

TEST_F(StoreRoutinesTest, MirrorSwitchFreesTheTemporariesAndRestartsTheQuestions) {
    edition("a9");
    write("TMPST1", ">*temporary");
    write("ANSIN1", ">*kept");
    write("SAME_SEX", "A");
    session().CurrentQuestion = 7;
    routines().ResetTemporaryStores();
    // TMPST1 and SAME_SEX are emptied while ANSIN1 stays, so the reset picks its names and does
    // not clear the whole store.
    EXPECT_EQ(look("TMPST1", "ANY"), "");
    EXPECT_EQ(look("ANSIN1", "ANY"), ">*kept");
    EXPECT_EQ(look("SAME_SEX", "ANY"), "");
    EXPECT_EQ(session().CurrentQuestion, 1);
    EXPECT_EQ(engine().sessions().MergeRules, "") << "no merge member: no rule runs";
    EXPECT_EQ(session().QuestionCount, 0) << "walked again: with no knowledge base, no question";
    EXPECT_EQ(engine().scripts().ScriptName, "RESET");
    EXPECT_TRUE(ui().shown.empty()) << "the script is run without its messages";
}

TEST_F(StoreRoutinesTest, TemporariesAreKeptByEditionCouncilOrPageService) {
    edition("zz");
    EXPECT_FALSE(routines().KeepsTemporariesOnPurge());
    edition("b1", "d8");
    EXPECT_TRUE(routines().KeepsTemporariesOnPurge());
    edition("c9");
    EXPECT_TRUE(routines().KeepsTemporariesOnPurge());
    edition("zz");
    session().CompanyType = "council";
    EXPECT_TRUE(routines().KeepsTemporariesOnPurge());
    // The council type is taken away first, so that the browser mode alone accounts for the last
    // result.
    session().CompanyType.clear();
    engine().session().BrowserMode = 1;
    EXPECT_TRUE(routines().KeepsTemporariesOnPurge());
}

}  // namespace
}  // namespace torvaline::testing
