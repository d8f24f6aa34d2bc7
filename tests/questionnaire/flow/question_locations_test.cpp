#include "questionnaire/flow/question_locations.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "support/kb_fixture.h"

namespace torvaline {
namespace {

using testing::UseProduct;

class QuestionLocationsTest : public testing::KbProductTest {
protected:
    QuestionLocations& locations() { return engine().questionLocations(); }
};

TEST_F(QuestionLocationsTest, LabelsGiveTheirLocationNumbersAndNumbersTheirLabels) {
    build("zzDATA.wqB", {{"zz.qst",
                          "question ANSIN11\nquestion ANSIN12\ncond * ANSIN11 = A\n"
                          "question SURNAME\nquestion ANSIN12\n"}});
    EXPECT_EQ(locations().LocateQuestion("INIT", 0), "");
    EXPECT_EQ(locations().LocateQuestion("GETSIZE", 0), " 4");
    EXPECT_EQ(locations().LocateQuestion("GETCODE", 1), "ANSIN11 ");
    EXPECT_EQ(locations().LocateQuestion("GETCODE", 4), "ANSIN12 ");
    EXPECT_EQ(locations().LocateQuestion("GETCODE", 5), "");
    EXPECT_EQ(locations().LocateQuestion("GETCODE", 0), "");

    EXPECT_EQ(locations().LocateQuestion("SURNAME", 1), "3");
    EXPECT_EQ(locations().CurrentLocationNumber, 3);
    EXPECT_EQ(locations().LocateQuestion("ANSIN11 ", 1), "1");  // padded or not
    EXPECT_EQ(locations().LocateQuestion("ANSIN12", 1), "4");   // the later of two entries
    EXPECT_EQ(locations().LocateQuestion("ANSIN1", 1), "No Question Location");
    EXPECT_EQ(locations().LocateQuestion("SURNAME  and more", 1), "3");  // cut to 8 characters
    EXPECT_EQ(locations().CurrentLocationNumber, 3);
}

TEST_F(QuestionLocationsTest, OnlyLabelPositionsAreSearched) {
    // Entry 1's offset and label read "AB CDEFGHIJ": "AB CDEFG" occurs, but not as a label.
    build("zzDATA.wqB", {{"zzindex1.bin", "AB CDEFGHIJ" + *EncodeNumber3(0) + "AB CDEFG" + *EncodeNumber3(0)}});
    locations().LocateQuestion("INIT", 0);
    EXPECT_EQ(locations().LocateQuestion("GETSIZE", 0), " 2");
    EXPECT_EQ(locations().LocateQuestion("CDEFGHIJ", 1), "1");
    EXPECT_EQ(locations().LocateQuestion("AB CDEFG", 1), "2");
    EXPECT_EQ(locations().LocateQuestion("CDEFG", 1), "No Question Location");
}

TEST_F(QuestionLocationsTest, AProductWithoutTheIndexHasNoLocationsAndTheStoreItsSize) {
    build("zzDATA.wqB", {{"zz.qst", "question ANSIN11\n"}});
    build("zzDATA.cqB", {{"zzlists.txt", "x\n"}});
    locations().LocateQuestion("INIT", 0);
    EXPECT_EQ(locations().LocateQuestion("ANSIN11", 1), "1");
    EXPECT_EQ(engine().store().cells().StoreSize(), 1000);

    engine().session().ProductCode = "cq";
    locations().LocateQuestion("INIT", 0);
    EXPECT_EQ(locations().LocateQuestion("GETSIZE", 0), " 0");
    EXPECT_EQ(locations().LocateQuestion("ANSIN11", 1), "No Question Location");

    UseProduct(engine(), "a3", "ep");
    locations().LocateQuestion("INIT", 0);
    EXPECT_EQ(engine().store().cells().StoreSize(), 2000);
}

}  // namespace
}  // namespace torvaline
