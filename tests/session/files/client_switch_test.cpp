/*
 * Drives a questionnaire through the switch from the first client of a pair to the second, and
 * through the text rules that carry details between the two. Saving rules turn answers into
 * name=value details, and loading rules turn such details back into answers, so both directions
 * share one rule format. The switch tests start from a saved smith.wq1 and queue replies to the
 * prompts on the way; the rule tests put a single rule in force and run one direction by itself.
 */
#include "session/files/client_switch.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_open.h"
#include "session/files/questionnaire_save.h"
#include "session/session_fixture.h"
#include "store/files/interview_file.h"

namespace torvaline {
namespace {

class ClientSwitchTest : public testing::SessionTest {
protected:
    // The first client saved as smith.wq1 through the Save As dialog, and open.
    void saveFirstClient() { saveNewClient(); }
    // Puts one rule in force and runs it: mode 3 takes answers out to the file details, mode 4
    // brings details back into the store. The line breaks on both sides give the rule the form in
    // which the sample's own rules are held, each one a whole line between two breaks.
    void useRules(const std::string& rules, int mode) {
        sessions().MergeRules = "\r\n" + rules + "\r\n";
        MergeClientTexts(engine(), mode);
    }
};

TEST_F(ClientSwitchTest, SwitchingFromTheFirstClientOpensTheSecondAndConsumesTheHeaderFile) {
    saveFirstClient();
    // The second client has no file yet: the first client's newer file is offered.
    SwitchToSecondPerson(engine());
    EXPECT_EQ(sessions().CurrentPerson, 2);
    EXPECT_EQ(session().CurrentFileName, "smith.wq2");
    EXPECT_TRUE(commands().IsCommandChecked("person2"));
    EXPECT_FALSE(std::filesystem::exists(file("smith.hdr"))) << "the load consumes the header file";
    const MessageBoxRequest* offer = box("Loading Document for the Second Person");
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->prompt.find("Do you wish to generate using information from the first person?"),
              std::string::npos);
    EXPECT_EQ(DefaultButtonOf(offer->buttons), ButtonYes) << "a new second client defaults to Yes";
}

TEST_F(ClientSwitchTest, GeneratingTheSecondClientFillsAndMarksTheStore) {
    saveFirstClient();
    SwitchToSecondPerson(engine());  // the default answer, Yes
    EXPECT_TRUE(shownTitle("Important Note"));
    EXPECT_TRUE(sessions().PartnerRegenerated);
    EXPECT_TRUE(saveOn()) << "the generated interview counts as changed";
    // The loading rules turn the first client's details round for the second.
    EXPECT_EQ(look("ANSIN12"), ">AMary Smith");
    // ANSIN12 is the client's own name and ANSIN22 the partner's, so the first client's name moves
    // from one to the other. Generated texts carry the mark >A where the first client's answers
    // have >*.
    EXPECT_EQ(look("ANSIN22"), ">AJohn Andrew Smith");
    EXPECT_EQ(look("ADDA1"), ">A1 High Street");
    EXPECT_EQ(look("ANSIN24"), "B");
}

TEST_F(ClientSwitchTest, DecliningKeepsTheSecondClientEmpty) {
    saveFirstClient();
    ui().queueReply(ButtonNo);
    SwitchToSecondPerson(engine());
    EXPECT_FALSE(shownTitle("Important Note"));
    EXPECT_NE(look("ANSIN12"), ">*John Andrew Smith");
}

TEST_F(ClientSwitchTest, CancelAtTheSavePromptLeavesTheFirstClientOpen) {
    saveFirstClient();
    // The first client has just been saved; this new change is what brings up the save prompt that
    // takes the Cancel.
    answerClient();  // changed again
    ui().queueReply(ButtonCancel);
    SwitchToSecondPerson(engine());
    EXPECT_EQ(sessions().CurrentPerson, 1);
    EXPECT_EQ(session().CurrentFileName, "smith.wq1");
    EXPECT_TRUE(commands().IsCommandChecked("person1"));
}

TEST_F(ClientSwitchTest, SavingRulesWriteDetailsForTheirClientOnly) {
    store().Write("SURNAME", ">*Smith");
    store().Write("ANSIN24", "B");
    store().Write("ADDA1", ">*?........?");
    RebuildQuestionList(engine(), "FULL");  // the rules read the answers on the route
    struct Case {
        const char* rule;
        int person;
        const char* detail;
        const char* value;
    };
    // A rule reads detail, answer name, then pairs of code and text. With ANSIN24 stored as B, the
    // pairs A,Single,B,Married give Married; the pair *,* passes a text through as it is. SURNAME
    // is stored under *, so the rule that lists only Z and A leaves its detail empty.
    const Case cases[] = {
        {"Surname,SURNAME,*,*", 1, "Surname", "Smith"},
        {"Marital,ANSIN24,A,Single,B,Married", 1, "Marital", "Married"},
        {"Text,SURNAME,Z,None,A,*", 1, "Text", ""},
        {"Partner2,SURNAME,*,*", 1, "Partner2", ""},  // a "2" rule never changes client 1's details
        {"Partner2,SURNAME,*,*", 2, "Partner2", "Smith"},
        {"Partner1,SURNAME,*,*", 2, "Partner1", ""},
        {"Address,ADDA1,*,*", 1, "Address", ""},  // an unanswered text is not carried
    };
    for (const Case& c : cases) {
        // Every row starts without details; otherwise the Smith written by one row could satisfy
        // or spoil a later one.
        engine().fileDetails().FileDetails = std::string(NoFileDetails);
        sessions().CurrentPerson = c.person;
        useRules(c.rule, 3);
        EXPECT_EQ(engine().fileDetails().GetFileDetail(c.detail), c.value) << c.rule << " client " << c.person;
    }
}

TEST_F(ClientSwitchTest, LoadingRulesWriteAnswersFromTheDetails) {
    struct Case {
        const char* details;
        const char* rule;
        const char* store;
        const char* value;
    };
    // The same format read backwards: the detail's text picks the code. Married matches the second
    // pair and stores B, while a * in the text place takes whatever the detail holds, so Note=text
    // becomes >Btext. N/A stands for a detail that is missing, which is how an empty block still
    // yields >B and >N.
    const Case cases[] = {
        {"Surname=Jones\r\n", "Surname,SURNAME,*,*", "SURNAME", ">AJones"},
        {"", "Surname,SURNAME,*,*", "SURNAME", ">A?........?"},
        {"Marital=Married\r\n", "Marital,ANSIN24,A,Single,B,Married", "ANSIN24", "B"},
        {"", "Marital,ANSIN24,A,Single,B,N/A", "ANSIN24", ">B"},
        {"Note=text\r\n", "Note,ANSIN50,A,No,B,*", "ANSIN50", ">Btext"},
        {"", "Reset,NOTEREF,*,*", "NOTEREF", ">*?........?"},
        {"", "Reset,TMPSTMIN,N,N/A", "TMPSTMIN", ">N"},
        {"", "Reset,TMPSTX,C,D", "TMPSTX", "C"},
    };
    for (const Case& c : cases) {
        engine().fileDetails().FileDetails = c.details;
        // SURNAME and ANSIN24 each serve two rows, so the answer is emptied before the rule runs.
        store().Write(c.store, "");
        useRules(c.rule, 4);
        EXPECT_EQ(look(c.store), c.value) << c.rule;
    }
}

TEST_F(ClientSwitchTest, AFullNameReadBackIsSplitInEditionsThatKeepItsParts) {
    session().CompanyCode = "a4";
    engine().fileDetails().FileDetails = "Name=John Andrew Smith\r\n";
    useRules("Name,ANSIN12,*,*", 4);
    // The last word becomes the surname and all the words before it the given names.
    EXPECT_EQ(look("GNAMES"), ">AJohn Andrew");
    EXPECT_EQ(look("SURNAME"), ">ASmith");
}

TEST_F(ClientSwitchTest, TheSampleMemberHoldsTheRulesOfBothSections) {
    MergeClientTexts(engine(), 1);
    EXPECT_NE(sessions().MergeRules.find("\r\nClientName,ANSIN12,*,*\r\n"), std::string::npos) << sessions().MergeRules;
    // Taking in too much of the member would bring a bracketed heading along with the rules, so
    // each mode is also checked for the absence of one.
    EXPECT_EQ(sessions().MergeRules.find("[2nd"), std::string::npos);
    MergeClientTexts(engine(), 2);
    EXPECT_NE(sessions().MergeRules.find("\r\nPartnerName,ANSIN12,*,*\r\n"), std::string::npos);
    EXPECT_EQ(sessions().MergeRules.find("[As"), std::string::npos);
}

TEST_F(ClientSwitchTest, ThePairCountFollowsTheFilesOwnProduct) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "pair.pa1";
    // The open file counts as one even though pair.pa1 is not on disk here; its partner adds one
    // when it exists. The count comes back as text.
    EXPECT_EQ(CountPairedFiles(engine()), "1");
    writeFile("files/pair.pa2", "HD5");
    EXPECT_EQ(CountPairedFiles(engine()), "2");
    writeFile("files/pair.wq2", "HD5");
    session().CurrentFileName = "pair.wq1";
    // pair.pa2 is still in the folder, yet the answer is 2 and not 3: only the partner with the
    // open name's own product letters counts.
    EXPECT_EQ(CountPairedFiles(engine()), "2");
}

}  // namespace
}  // namespace torvaline
