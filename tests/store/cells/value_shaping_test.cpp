/*
 * Drives the store through write and look to show how a code in front of a name, the open edition
 * and the value itself change what a read returns. The large table writes a value under one name
 * and reads it under another, while the later tests cover prefixes that change where the answer is
 * found: route, client, last question asked or a question's side entry. Those tests rely on slots
 * being filled in the order of the writes, and they check that a read leaves the session's
 * position as it was.
 */
#include "store/store_fixture.h"

#include "engine/session.h"

namespace torvaline::testing {
namespace {

using ValueShapingTest = StoreTest;

// The value goes in under storedName and comes out under readName, which is usually the same name
// with a prefix in front. An empty edition stands for the ordinary behaviour.
struct ShapingCase {
    const char* description;
    std::string edition;
    std::string storedName;
    std::string storedValue;
    std::string readName;
    std::string expected;
};

// One character in front of the code asks for the shape; the status prefix stays.
TEST_F(ValueShapingTest, PrefixesShapeTheAnswer) {
    // Prefix bytes stand in a literal of their own because a hex escape takes in all hex digits
    // that follow: "\xE6" joined to "ANSIN12" would swallow the A. For the weekday date the name
    // is filled to six characters and the seventh picks the style, so "DOB   7" gives the day and
    // "DOB   9" the year. In "TABL.203" the 2 and the 03 pick cell [2,3]. An underscore inside a
    // surname holds its words together, so "Van_der_berg" stays whole when the first names shrink
    // to initials.
    const std::vector<ShapingCase> cases = {
        {"last name", "", "ANSIN12", ">*John Paul Smith", "~ANSIN12", ">*Smith"},
        {"first names", "", "ANSIN12", ">*John Paul Smith",
         "\xE6"
         "ANSIN12",
         ">*John Paul"},
        {"middle names", "", "ANSIN12", ">*John Paul Peter Smith",
         "\xB2"
         "ANSIN12",
         ">*Paul Peter"},
        {"initials", "", "ANSIN12", ">*John Paul Smith",
         "\xAC"
         "ANSIN12",
         ">*J.P. Smith"},
        {"initials, blank-separated edition", "b4", "ANSIN13", ">*John Paul Smith",
         "\xAC"
         "ANSIN13",
         ">*J P S"},
        {"initials of one word", "", "ANSIN12", ">*John",
         "\xAC"
         "ANSIN12",
         ">*"},
        {"initials keep the surname's case", "c6", "ANSIN12", ">*John SMITH",
         "\xAC"
         "ANSIN12",
         ">*J. SMITH"},
        {"initials lower the surname", "", "ANSIN12", ">*John SMITH",
         "\xAC"
         "ANSIN12",
         ">*J. Smith"},
        {"initials of a particle surname", "", "ANSIN12", ">*Piet Van_der_berg",
         "\xAC"
         "ANSIN12",
         ">*P. Van Der Berg"},
        {"letter number", "", "ANSIN11", "B",
         "\xA2"
         "ANSIN11",
         "2"},
        {"upper case", "", "ANSIN12", ">*john smith",
         "\xA3"
         "ANSIN12",
         ">*JOHN SMITH"},
        {"upper case, character 156", "", "ANSIN12", ">*john",
         "\x9C"
         "ANSIN12",
         ">*JOHN"},
        {"upper case of a bare letter", "", "ANSIN11", "b",
         "\xA3"
         "ANSIN11",
         "B"},
        {"first word", "", "ANSIN12", ">*John Paul Smith", "^ANSIN12", ">*John"},
        {"underscores", "", "ANSIN12", ">*John Paul Smith  ", "@ANSIN12", ">*John_Paul_Smith"},
        {"proper case", "", "ANSIN12", ">*JOHN SMITH",
         "\xF5"
         "ANSIN12",
         ">*John Smith"},
        {"state names", "", "ANSIN30", ">*nsw",
         "\xB3"
         "ANSIN30",
         ">*New South Wales"},
        {"state names of other text", "", "ANSIN30", ">*Kent",
         "\xB3"
         "ANSIN30",
         ">*"},
        {"cut at dash", "", "ANSIN12", ">*John Smith - executor",
         "\xF0"
         "ANSIN12",
         ">*John Smith"},
        {"thousands", "", "AMOUNT", ">*1500000",
         "\xF7"
         "AMOUNT",
         ">*1,500,000"},
        {"date in words", "", "ANSIN17", ">*05/03/2005",
         "\xE7"
         "ANSIN17",
         ">*5th March, 2005"},
        {"date in words, digit edition", "b1", "ANSIN17", ">*05/03/2005",
         "\xE7"
         "ANSIN17",
         ">*5 March 2005"},
        {"date in words not answered", "", "ANSIN17", ">*?........?",
         "\xE7"
         "ANSIN17",
         ">*NO DATE"},
        {"weekday date, year", "", "DOB", ">*05/03/2005",
         "\xD0"
         "DOB   9",
         ">*2005"},
        {"weekday date, day", "", "DOB", ">*21/03/2005",
         "\xD0"
         "DOB   7",
         ">*21st"},
        {"weekday date, whole", "", "DOB", ">*05/03/2005",
         "\xD0"
         "DOB   1",
         ">*Saturday_5_March_2005"},
        {"weekday date, style 3 has no weekday", "", "DOB", ">*05/03/2005",
         "\xD0"
         "DOB   3",
         ">*5th_March_2005"},
        {"weekday date keeps blanks", "b4", "DOB", ">*05/03/2005",
         "\xD0"
         "DOB   8",
         ">*March"},
        {"weekday date not answered is no date, not today", "", "DOB", ">*?........?",
         "\xD0"
         "DOB   1",
         ">*NO_DATE"},
        {"weekday date of nothing", "", "DOB", "",
         "\xD0"
         "DOB   1",
         ""},
        {"weekday date of a text that is no date", "", "DOB", ">*next week",
         "\xD0"
         "DOB   1",
         ""},
        {"table cell", "", "TABL", "[1,2=two][2,3=twenty three]", "TABL.203", "twenty three"},
        {"absent table cell", "", "TABL", "[1,2=two]", "TABL.209", ""},
        {"underscores become blanks", "", "ANSIN12", ">*a_b c@d_e", "ANSIN12", ">*a b c@d_e"},
        {"underscores kept by edition", "b5", "ANSIN13", ">*a_b", "ANSIN13", ">*a_b"},
        {"tidied", "", "ANSIN12", ">*John  Smith  ", "ANSIN12", ">*John Smith"},
        {"not tidied with a dot", "", "ANSIN12", ">*J.  Smith", "ANSIN12", ">*J.  Smith"},
        {"unanswered temporary value", "", "TMPSTABC", ">*?........?", "TMPSTABC", ""},
    };
    for (const ShapingCase& test : cases) {
        // Set anew for each case, so an edition such as "b4" does not reach the next one. The
        // store is not emptied between cases; a later write to the same name replaces the value.
        engine().session().CompanyCode = test.edition;
        access("INIT", "LOOK");
        write(test.storedName, test.storedValue);
        EXPECT_EQ(look(test.readName), test.expected) << test.description;
    }
}

// Shaping must not lose the instance: two people are stored under one code, and the surname has to
// come from the second.
TEST_F(ValueShapingTest, APrefixOnAGroupCodeKeepsTheInstance) {
    write(instanced("_G103", 1), ">*Ann Lee");
    write(instanced("_G103", 2), ">*Bob Ray");
    // Behind the "~" the code is filled with blanks to eight characters before the encoded
    // instance follows. Losing the instance could give "Lee" instead of "Ray".
    EXPECT_EQ(look("~_G103  " + std::string(" ") + EncodeNumber2(2)), ">*Ray");
}

TEST_F(ValueShapingTest, AnyRoutePrefixReadsPastTheRouteFilter) {
    write("ANSIN20", ">*off route");
    // The write above filled slot 1, so this takes exactly that answer off the route. The plain
    // read then finds nothing although the value is still stored.
    routeAllBut({1});
    EXPECT_EQ(look("ANSIN20"), "");
    EXPECT_EQ(look("\xE5"
                   "ANSIN20"),
              ">*off route");
}

TEST_F(ValueShapingTest, FirstClientPrefixReadsTheFirstClientsAnswer) {
    write(instanced("_D786", 1), ">*first");
    // The same name and instance written under another view is a separate answer, so the second
    // write leaves the first client's value alone.
    store().PersonView = 2;
    write(instanced("_D786", 1), ">*second");
    EXPECT_EQ(look(instanced("_D786", 1)), ">*second");
    EXPECT_EQ(look("\xB9"
                   "_D786  " +
                   EncodeNumber2(1)),
              ">*first");
    // The prefixed read looks through the first client's view while the second is current. Were it
    // not put back, later reads and writes would land on the wrong client.
    EXPECT_EQ(store().PersonView, 2) << "the view is put back";
}

TEST_F(ValueShapingTest, LastAskedPrefixReadsTheLastQuestionsAnswerOfTheCode) {
    write(instanced("_G103", 1), ">*one");  // slot 1
    write("ANSIN1", "A");                   // slot 2
    write(instanced("_G103", 2), ">*two");  // slot 3
    // Questions 1 to 4 ask slots 1, 2, 3 and 2, so the code _G103 is asked at questions 1 and 3.
    askSlots({1, 2, 3, 2});
    // Looking back from question 4, the latest question on _G103 is number 3, which asks slot 3
    // and so gives instance 2.
    engine().session().CurrentQuestion = 4;
    EXPECT_EQ(look("\xC6"
                   "_G103"),
              ">*two");
    // From question 2 the later question 3 must not count, which leaves question 1 and its slot 1.
    engine().session().CurrentQuestion = 2;
    EXPECT_EQ(look("\xC6"
                   "_G103"),
              ">*one");
    EXPECT_EQ(engine().session().CurrentQuestion, 2);
    // A code that no question asked gives an empty answer.
    EXPECT_EQ(look("\xC6"
                   "_G999"),
              "");
}

TEST_F(ValueShapingTest, RelativeNamesTakeTheirBaseFromTheQuestionsSideEntry) {
    write("ANSG14B", ">*relative B");
    write("ANSG14", ">*base");
    // Puts all slots on the route, so an empty result below cannot come from the route filter.
    routeAllBut({});
    // Question 2 has a side entry naming "ANSG14A"; question 3 has none.
    SetMid(engine().flow().QuestionExtras, QuestionFlow::ExtrasWidth + 1, "MARKED  ANSG14A ");
    // Question 3 has no entry of its own, so the base has to come from the question before it.
    engine().session().CurrentQuestion = 3;
    // The suffix takes the place of the base's last letter: ANSG14A with "B" becomes ANSG14B.
    EXPECT_EQ(look("*B"), ">*relative B");
    // ">*base" under ANSG14 is there to show that a missing relative answer does not fall back to
    // the name without its letter.
    EXPECT_EQ(look("*a"), "") << "suffix \"a\" keeps the base ANSG14A, never written";
    EXPECT_EQ(engine().session().CurrentQuestion, 3);
}

// Names beginning with "-" are resolved before the cells are read, yet the prefix still has to
// work on what they give. Both values are written without a status prefix and come back with one.
TEST_F(ValueShapingTest, AResolvedValueIsShapedByTheEarlyPrefixes) {
    write("-CLIENT", "Ann Lee - first client");
    EXPECT_EQ(look("\xF0"
                   "-CLIENT"),
              ">*Ann Lee");
    write("-PLACE", "my house");
    EXPECT_EQ(look("@-PLACE"), ">*my_house");
}

}  // namespace
}  // namespace torvaline::testing
