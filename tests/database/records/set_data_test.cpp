#include "database/records/set_data.h"

#include <gtest/gtest.h>

#include "database/database_access.h"
#include "script/command_test_support.h"

namespace torvaline::testing {
namespace {

class SetDataTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        run("SET DATABASE zzdata");
        run("SET TABLE Clients");
    }
    // The value SET DATA gives a field whose data source is `source`.
    std::string valueOf(const std::string& type, const std::string& source) {
        run("KILL DEFINITIONS");
        run("SET FIELD F (" + type + ") = " + source);
        run("SET DATA");
        return engine().database().records.value(1);
    }
};

TEST_F(SetDataTest, TranslationListsConvertTheAnswer) {
    answer("NAME", ">*John Smith");
    answer("FORENAME", ">*Ann");
    answer("SURNAME", ">*Jones");
    answer("FLAG", ">*Y");
    answer("UNSET", "?");
    EXPECT_EQ(valueOf("40", "NAME,A,*"), "John Smith");
    EXPECT_EQ(valueOf("40", "NAME,x,*s"), "Smith, John");
    EXPECT_EQ(valueOf("40", "NAME,x,*2"), "Smith");
    EXPECT_EQ(valueOf("40", "NAME,x,*1"), "John");
    EXPECT_EQ(valueOf("40", "FORENAME,SURNAME"), "Ann Jones");
    EXPECT_EQ(valueOf("10", "FLAG,>,1,?,0"), "1");
    EXPECT_EQ(valueOf("10", "UNSET,>,1,?,0"), "0");
    EXPECT_EQ(valueOf("10", "NONE,-"), "");
    EXPECT_EQ(valueOf("10", "\"Fixed\",-"), "Fixed");
    EXPECT_EQ(valueOf("40", "<SQL>GETDATE()</SQL>,-"), "<SQL>GETDATE()</SQL>");
}

TEST_F(SetDataTest, DatesJoinTheirDateAndTimeStores) {
    answer("DOB", ">*25/12/1960");
    EXPECT_EQ(valueOf("DATE/TIME", "DOB"), "25/12/1960 ");
}

TEST_F(SetDataTest, SearchValuesComeFromTheirSources) {
    answer("WILLNO", ">*1001");
    answer("SURNAME", ">*O'Brien");
    run("SET FIELD WillNumber (LONG) = WILLNO,A,*");
    run("SET SEARCH WillNumber,WILLNO,=");
    run("SET SEARCH Surname,SURNAME,=");
    run("SET SEARCH Stamp,!GETDATE(),=");
    run("SET DATA");
    const Searchdata& s = engine().database().records.searchdata;
    EXPECT_EQ(s[1][SearchValueAt], "1001");
    EXPECT_EQ(s[2][SearchValueAt], "O'Brien");  // bound later: not doubled here
    EXPECT_EQ(s[3][SearchValueAt], "!GETDATE()");
}

}  // namespace
}  // namespace torvaline::testing
