/*
 * Puts old answer codes into the store, runs the conversion once and checks which cells got a new
 * code, which were left alone and whether the import warning was shown. The conversion works on
 * the open store in place and depends on the session's edition, which the fixture sets to one that
 * converts.
 */
#include "store/files/imported_codes.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "platform/ui.h"
#include "store/store_fixture.h"
#include "webservice/host/service_session.h"

namespace torvaline {
namespace {

class ImportedCodesTest : public testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine().session().CompanyCode = "c3";
    }
    StoreCells& cells() { return store().cells(); }
};

TEST_F(ImportedCodesTest, CodeConvertedAlwaysKeepsItsInstanceAndValue) {
    // The slot, the instance number 3 and the value stay; only the code in the cell changes.
    // Losing the instance would attach the answer to another person or item of the interview.
    cells().SetCell(5, instanced("WIN24", 3));
    cells().SetValue(5, ">*married");
    ConvertImportedAnswerCodes(engine());
    EXPECT_EQ(cells().Cell(5), instanced("ANSIN24", 3));
    EXPECT_EQ(cells().Value(5), ">*married");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Will File Import Warning");
}

TEST_F(ImportedCodesTest, ConditionalRuleRewritesTheLetterOnlyWhenTheAnswerMatches) {
    // One rule changes code and answer together: "_D15X" holding "D" becomes "_D19" holding "B",
    // and the old name then finds nothing.
    write("_D15X", "D");
    write("AND1250", "Y");
    ConvertImportedAnswerCodes(engine());
    EXPECT_EQ(look("_D19", "ANY"), "B");
    EXPECT_EQ(look("_D15X", "ANY"), "");
    EXPECT_EQ(look("AND1250", "ANY"), "Y");  // its rule asks for "X": not converted
    EXPECT_EQ(ui().shown.size(), 1u);        // the old code was seen all the same
}

TEST_F(ImportedCodesTest, CodesDifferingOnlyInCaseOrLengthAreNotConverted) {
    write("win24", ">*x");
    // The longer code begins with the convertible "WIN24", so a match on the beginning alone would
    // wrongly rename it.
    write("WIN24AB", ">*y");
    ConvertImportedAnswerCodes(engine());
    EXPECT_EQ(look("win24", "ANY"), ">*x");
    EXPECT_EQ(look("WIN24AB", "ANY"), ">*y");
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(ImportedCodesTest, OtherEditionsNeverConvert) {
    for (const char* edition : {"zz", "a5", "b9"}) {
        engine().session().CompanyCode = edition;
        write("WIN24", ">*x");
        ConvertImportedAnswerCodes(engine());
        EXPECT_EQ(look("WIN24", "ANY"), ">*x") << edition;
    }
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(ImportedCodesTest, WarningNeverBlocksTheWebService) {
    // The conversion still runs under the service; only the message box is left out. The flag is
    // put back at the end.
    engine().service().SetWebServiceRunning(true);
    write("WIN24", ">*x");
    ConvertImportedAnswerCodes(engine());
    EXPECT_TRUE(ui().shown.empty());
    EXPECT_EQ(look("ANSIN24", "ANY"), ">*x");
    engine().service().SetWebServiceRunning(false);
}

}  // namespace
}  // namespace torvaline
