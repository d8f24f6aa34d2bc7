#include "questionnaire/flow/cross_reference.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

class CrossReferenceModesTest : public testing::KbProductTest {
protected:
    void SetUp() override {
        KbProductTest::SetUp();
        engine().session().ProductCode = "sq";
        build("zzDATA.sqB", {{"zzxref.txt",
                              "COMPNAME,Company,*,*\nCLAUSEHD,Clause Headings,A,Yes,B,No\n"
                              "_BRANCH,Branch,*,*\n"}});
        writeFile("zzcomp.ini",
                  "[System Parameters]\r\n<0,0>Company=Test Co\r\n<0,0>Clause Headings=Yes\r\n"
                  "<0,0>Branch=Ashford\r\n<0,1>Branch=Dover\r\n");
        xref().AccessCrossReference(1, "");
        xref().AccessCrossReference(2, "zzcomp.ini");
    }
    CrossReference& xref() { return engine().crossReference(); }
    void writeFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(ReplaceFileAtomically(engine().paths().toHostForWriting(name), text));
    }
    std::string readFile(const std::string& name) {
        std::string text;
        if (!ReadWholeFile(engine().paths().toHost(name), text)) return {};
        return text;
    }
    std::string look(const std::string& code, int count) {
        return engine().store().Look(code + std::string(8 - code.size(), ' ') + EncodeNumber2(count), "ANY");
    }
};

TEST_F(CrossReferenceModesTest, OpeningTheSystemQuestionnaireFillsTheStoreFromTheSettings) {
    xref().AccessCrossReference(4, "");
    EXPECT_EQ(look("COMPNAME", 0), ">ATest Co");
    EXPECT_EQ(look("CLAUSEHD", 0), "A") << "the letter of the pair whose value is set";
    EXPECT_EQ(engine().store().Look("_BRANCH " + EncodeNumber2(10), "ANY"), ">ADover") << "member <0,1>";
}

TEST_F(CrossReferenceModesTest, SavingWritesTheAnswersBackAsTaggedSortedLines) {
    xref().AccessCrossReference(4, "");
    engine().store().Write("CLAUSEHD" + EncodeNumber2(0), "B");
    xref().AccessCrossReference(5, "");
    xref().AccessCrossReference(6, "zzcomp.ini");
    EXPECT_EQ(readFile("zzcomp.ini"),
              "[System Parameters]\r\n<0,0>Branch=Ashford\r\n<0,0>Clause Headings=No\r\n<0,0>Company=Test Co\r\n"
              "<0,1>Branch=Dover\r\n");
}

TEST_F(CrossReferenceModesTest, WithoutTheProductsCrossReferenceTheSettingsStay) {
    engine().session().ProductCode = "wq";
    build("zzDATA.wqB", {{"zzlists.txt", "X\n"}});
    xref().AccessCrossReference(5, "");
    EXPECT_EQ(xref().CompanySpecLines().size(), 6u) << "the file's lines and its last empty line";
    EXPECT_EQ(xref().AccessCrossReference(3, "Company"), "Test Co");
}

TEST_F(CrossReferenceModesTest, TheSystemQuestionnaireAnswerComesFromTheSettingThroughTheLine) {
    EXPECT_EQ(xref().AccessCrossReference(7, "CLAUSEHD"), "A");
    EXPECT_EQ(xref().AccessCrossReference(7, "COMPNAME"), ">ATest Co");
    EXPECT_EQ(xref().AccessCrossReference(7, "NOSUCH"), "");
}

TEST_F(CrossReferenceModesTest, ASystemCrossReferenceOf30000CharactersIsNotTaken) {
    const std::string before = xref().SystemCrossReference();
    build("zzDATA.sqB", {{"zzxref.txt", std::string(29998, 'X')}});  // 30000 with its CR LF
    xref().AccessCrossReference(1, "");
    EXPECT_EQ(xref().SystemCrossReference(), before);
}

}  // namespace
}  // namespace torvaline
