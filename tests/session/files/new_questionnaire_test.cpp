/*
 * Covers the start of a new questionnaire and the prompt that stands before it when the open one
 * has changes. The fixture leaves a named client with unsaved answers, and each test queues its
 * replies in the order in which the boxes will ask for them. The result of the prompt decides
 * whether the old interview may be dropped, so the tests look at the store, the file name and the
 * folder together. The last test is apart from this and deals with the inbox.
 */
#include "session/files/new_questionnaire.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/session.h"
#include "session/files/questionnaire_save.h"
#include "session/session_fixture.h"
#include "store/cells/session_values.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

// Every test starts with smith.wq1 as the open name and with answers not yet saved; the file
// itself is not on disk.
class NewQuestionnaireTest : public testing::SessionTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the lines below work on the session it
        // prepares.
        SessionTest::SetUp();
        session().SourcePath = filesFolder();
        session().CurrentFileName = "smith.wq1";
        answerClient();
    }
};

TEST_F(NewQuestionnaireTest, CancelAtThePromptLeavesTheInterview) {
    ui().queueReply(ButtonCancel);
    NewQuestionnaire(engine(), 0);
    const MessageBoxRequest* asked = box("Questionnaire/Document has Changes");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->prompt, "Save changes now?") << "the sample names its files in the dialog";
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_EQ(look("SURNAME"), ">*Smith");
    EXPECT_TRUE(saveOn());
    EXPECT_FALSE(sessions().NewQuestionnaireRunning);
}

TEST_F(NewQuestionnaireTest, NoGivesUpTheChangesAndStartsANeverSavedClientOne) {
    sessions().CurrentPerson = 2;
    // The length is given because a zero character ends a plain literal: without it the text would
    // be empty from the start and the check for an unsigned client would prove nothing.
    engine().interviewFiles().SignatureText = std::string("\x00", 1);  // the last client signed
    ui().queueReply(ButtonNo);
    NewQuestionnaire(engine(), 0);
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
    EXPECT_EQ(engine().interviewFiles().SignatureText, "") << "a new client starts unsigned";
    EXPECT_EQ(sessions().CurrentPerson, 1);
    EXPECT_NE(look("SURNAME"), ">*Smith");
    EXPECT_FALSE(saveOn());
    EXPECT_TRUE(sessions().QuestionnaireOpen);
    EXPECT_FALSE(std::filesystem::exists(file("smith.wq1"))) << "nothing was saved";
}

TEST_F(NewQuestionnaireTest, ClearDataAsksNothingAndOpensNoView) {
    session().PendingAction = "ClearData";
    NewQuestionnaire(engine(), 0);
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_FALSE(sessions().QuestionnaireOpen);
    EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1");
}

TEST_F(NewQuestionnaireTest, ModeTwoKeepsTheSessionTable) {
    store().Write("-KEEPME", ">*kept");
    // With changes pending, the call would stop at the save prompt first; the flag is dropped so
    // that it goes straight through.
    engine().commands().UnsavedChanges = false;
    // Mode 2 must come before mode 0, which empties the value that this call has to keep.
    NewQuestionnaire(engine(), 2);
    EXPECT_EQ(look("-KEEPME"), ">*kept");
    NewQuestionnaire(engine(), 0);
    EXPECT_EQ(look("-KEEPME"), "") << "the other modes empty it";
}

TEST_F(NewQuestionnaireTest, EditionA3StartsANewClientOnTheCaseProductWithoutEarlierAnswers) {
    session().CompanyCode = "a3";
    engine().commands().UnsavedChanges = false;
    PreviousResponseStore& earlier = store().sessionValues().PreviousResponses;
    // The name is padded with blanks to ten characters, and its answer stands at index 1.
    earlier.Names = "ANSIN12   ";
    earlier.Values[1] = ">*John Andrew Smith";
    NewQuestionnaire(engine(), 0);
    EXPECT_EQ(session().ProductCode, "cm");
    EXPECT_EQ(store().sessionValues().PreviousResponses.Names, "") << "a new client offers no earlier answers";
    EXPECT_EQ(look("-RELD"), ">*0") << "set for ONLOAD and back";
    EXPECT_TRUE(sessions().QuestionnaireOpen);
}

TEST_F(NewQuestionnaireTest, ASaveThatWroteNothingNeverDiscardsTheInterview) {
    sessions().CorporateMode = false;
    // A folder that does not exist makes the save fail after the user has already said Yes.
    session().SourcePath = filesFolder() + "missing/";
    ui().queueReply(ButtonYes);  // save changes
    ui().queueReply(ButtonNo);   // "Path Error": do not try again
    // The prompt was answered Yes, but the result is Cancel because no file was written. A caller
    // that took it for OK would go on to empty the store.
    EXPECT_EQ(ConfirmSaveChanges(engine(), 0), "Cancel");
    EXPECT_TRUE(shownTitle("Path Error"));
    EXPECT_TRUE(saveOn());
    EXPECT_EQ(look("SURNAME"), ">*Smith");
}

TEST_F(NewQuestionnaireTest, TheCorporatePromptQuotesAFreshNameAfterSevenTakenOnes) {
    session().CompanyCode = "c2";
    engine().systemOptions().ManualFileNaming = false;
    session().CurrentFileName = "Unnamed.wq1";
    // The reference gives the proposed file name, REF1 becoming ref1.wq1, and the next line puts
    // another client's file under just that name.
    store().Write("WILREF", ">*REF1");
    writeFile("files/ref1.wq1", "another client's file");
    RebuildQuestionList(engine(), "FULL");
    EXPECT_EQ(ConfirmSaveChanges(engine(), 0), "OK");
    // The boxes are counted and not merely looked for, because repeated clashes over a name must
    // end in one warning, not in one for each try.
    int warnings = 0;
    for (const MessageBoxRequest& shown : ui().shown)
        warnings += shown.prompt.find("already exists") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "seven taken names in a row warn once";
    EXPECT_NE(session().CurrentFileName, "ref1.wq1");
    const MessageBoxRequest* asked = box("Questionnaire/Document has Changes");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->prompt, "Save changes to " + session().CurrentFileName + "?");
    EXPECT_TRUE(std::filesystem::exists(file(session().CurrentFileName)));
    // The taken name must be avoided, not written over.
    EXPECT_EQ(read(file("ref1.wq1")), "another client's file");
}

// The corporate prompt makes up a name to quote; an interview not saved at the prompt keeps
// its never-saved name, so that the save that follows (printing's "Save Now?") asks for one.
TEST_F(NewQuestionnaireTest, ANeverSavedInterviewDeclinedAtThePromptIsSavedOnlyUnderTheNameChosen) {
    session().CurrentFileName = "Unnamed.wq1";
    RebuildQuestionList(engine(), "FULL");
    // The interview files in the interview folder.
    const auto filesHeld = [this] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home() / "files"))
            if (entry.path().extension().string().starts_with(".wq")) names.insert(entry.path().filename().string());
        return names;
    };
    // Taken before the first prompt, so that a file written under a made-up name would show as a
    // difference.
    const std::set<std::string> before = filesHeld();
    // Both ways of not saving are tried on the same interview; the second works only because the
    // first left the name and the folder as they were.
    for (const auto& [reply, result] : {std::pair{ButtonNo, "No"}, std::pair{ButtonCancel, "Cancel"}}) {
        ui().queueReply(reply);
        EXPECT_EQ(ConfirmSaveChanges(engine(), 0), result);
        EXPECT_EQ(session().CurrentFileName, "Unnamed.wq1") << result;
        EXPECT_EQ(filesHeld(), before) << result;
    }
    ui().queueFileChoice(filesFolder() + "jones.wq1");
    // The name is still Unnamed.wq1, so this save asks for one and takes the queued jones.wq1.
    SaveQuestionnaire(engine());
    EXPECT_EQ(session().CurrentFileName, "jones.wq1");
    std::set<std::string> after = filesHeld();
    // Take out the one file that was asked for, and the folder must look as it did at the start.
    after.erase("jones.wq1");
    EXPECT_EQ(after, before) << "nothing saved under a made-up name";
}

TEST_F(NewQuestionnaireTest, TheInboxDeletesOnlyTheFilesItOffered) {
    writeFile("inbox/a.wq1", "a");
    ui().queueReply(ButtonNo);
    OfferInboxFiles(engine());
    EXPECT_TRUE(shownTitle("Please Note"));
    EXPECT_TRUE(std::filesystem::exists(home() / "inbox" / "a.wq1"));
    // This run is given two Yes replies, and only then is the file gone; the single No above left
    // it in place.
    ui().queueReply(ButtonYes);
    ui().queueReply(ButtonYes);
    OfferInboxFiles(engine());
    EXPECT_FALSE(std::filesystem::exists(home() / "inbox" / "a.wq1"));
    // Emptied so that the next check sees only what the third call shows.
    ui().shown.clear();
    OfferInboxFiles(engine());
    EXPECT_TRUE(ui().shown.empty()) << "an empty inbox says nothing";
}

}  // namespace
}  // namespace torvaline
