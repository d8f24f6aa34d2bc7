/*
 * Covers the names whose value is worked out on reading instead of being taken from a stored
 * answer. A name passes through a table of stages, and the first stage that knows it decides; if
 * none does, the read goes on to the stored answers. The tests use look for the whole read and
 * resolve for the resolver alone, where std::nullopt means that the name was not handled. Some
 * names also change state while being read, so several tests check both the value and what it left
 * behind.
 */
#include <functional>
#include <set>

#include "database/database_access.h"
#include "document/imaging/document_view.h"
#include "engine/session.h"
#include "foundation/config/product_settings.h"
#include "foundation/config/system_options.h"
#include "foundation/system/main_commands.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "questionnaire/page/page_model.h"
#include "script/commands/outside/outside_state.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/session_state.h"
#include "store/computed/computed_names.h"
#include "store/computed/name_table.h"
#include "store/names_fixture.h"
#include "store/parties/beneficiary_lists.h"
#include "store/parties/group_names.h"

namespace torvaline::testing {
namespace {

using ComputedNamesTest = NamesTest;

// All three names have a stored answer, so a resolver that failed to claim one would show the
// stored text and not an empty string.
TEST_F(ComputedNamesTest, ComputedNamesShadowStoredAnswersOfTheSameName) {
    answer(1, "BRANAME", ">*stored branch");
    answer(2, "ACTIV3", ">*stored activity");
    answer(3, "ZEROTH", ">*stored zero");
    engine().scripts().CommandValues.UserRecord["BranchName"] = "North Office";
    // The leading product code and the bracketed ending are cut off, which leaves "Will for a
    // single person".
    engine().activity().ActivityRows[3] = "wq Will for a single person (Questionnaire)";

    EXPECT_EQ(look("BRANAME"), "North Office");
    EXPECT_EQ(look("ACTIV3"), "Will for a single person") << "every name beginning ACTIV is computed";
    EXPECT_EQ(look("ZEROTH"), "0") << "every name beginning ZERO is computed";
}

TEST_F(ComputedNamesTest, AWriteToAComputedNameStoresNothing) {
    at(2026, 3, 5);
    // The write hands back the computed date, not the text it was given.
    EXPECT_EQ(write("SYSDATE", ">*01/01/1999"), "05/03/2026");
    // Slot 1 would be the first to fill, so its being free shows that no cell was made for the
    // name.
    EXPECT_TRUE(store().cells().IsFree(1));
    EXPECT_EQ(look("SYSDATE"), "05/03/2026");
}

TEST_F(ComputedNamesTest, AtNameGivesTheValueWithUnderscoresForBlanks) {
    engine().scripts().CommandValues.UserRecord["BranchName"] = "North Shore Office";
    EXPECT_EQ(look("@BRANAME"), "North_Shore_Office");
    session().SourcePath = "C:\\Client Files\\";
    EXPECT_EQ(look("@SPATH"), "C:\\Client_Files\\");
}

// The resolver may change the name it is given, and it has to look behind the "@" to find a match.
// When it fails, the name must be whole again, because the store goes on to read it with its
// prefix.
TEST_F(ComputedNamesTest, AnUnresolvedAtNameKeepsItsAt) {
    std::string name = "@ANSX9";
    std::string op = "LOOK";
    std::string option;
    // 0 means not handled; a handled name returns -1.
    EXPECT_EQ(names().ResolveSystemVariable(name, op, option), 0);
    EXPECT_EQ(name, "@ANSX9");
    // Left set, the flag could put underscores into a value that was not asked for with "@".
    EXPECT_FALSE(names().UnderscoreResult);
}

// These names are compared with their filling blanks, so a caller that trims them gets no match.
TEST_F(ComputedNamesTest, NamesNeedTheirBlanksToBeRecognised) {
    EXPECT_EQ(resolve("QMODE   "), "1");
    EXPECT_EQ(resolve("QMODE"), std::nullopt);
    // 437 is not a multiple of ten, so a change made by the next read would show.
    store().groups().GroupInstance = 437;
    EXPECT_EQ(resolve("SETMAIN"), std::nullopt);
    EXPECT_EQ(store().groups().GroupInstance, 437);
    // Handled with an empty value, which is not the same as std::nullopt. Its work is the side
    // effect: the instance drops to the start of its ten, from 437 to 430.
    EXPECT_EQ(resolve("SETMAIN "), "");
    EXPECT_EQ(store().groups().GroupInstance, 430);
}

// One answer is stored under the name itself and two under the names it is built from, so the
// result tells which way was taken. The joined name carries a single status prefix, though both
// parts have their own.
TEST_F(ComputedNamesTest, PartyNamesAreComputedOnlyInTheirEditions) {
    answer(1, "ANSIN51", ">*stored");
    answer(2, "GNAMES3", ">*Anne");
    answer(3, "SURNAME3", ">*Jones");
    edition("zz");
    EXPECT_EQ(look("ANSIN51"), ">*stored");
    edition("a2");
    EXPECT_EQ(look("ANSIN51"), ">*Anne Jones");
    edition("c9x");
    EXPECT_EQ(look("ANSIN51"), ">*Anne Jones");
    // "c9x" is one of the editions and "c9" is not, so the code is not matched by its first two
    // letters alone.
    edition("c9");
    EXPECT_EQ(look("ANSIN51"), ">*stored") << "the party-name editions are the variant codes";
}

// The edition stays a4 in both halves, so the product alone makes the difference. The computed
// type comes from JOINT1, and the stored answers differ so that the two cannot be confused.
TEST_F(ComputedNamesTest, WillTypeIsComputedOnlyForTheWillProduct) {
    answer(1, "WILLTYPE", "A");
    answer(2, "JOINT1", "B");
    session().RouteEnd = session().QuestionCount;  // the will type is read at the route's end
    edition("a4", "wq");
    EXPECT_EQ(look("WILLTYPE"), "B");
    edition("a4", "pa");
    EXPECT_EQ(look("WILLTYPE"), "A");
}

TEST_F(ComputedNamesTest, NowLongIsAFixedNameAndOtherNowNamesGoToTheTimeResolver) {
    at(2026, 1, 2, 3, 4, 5);
    // Year, month, day, hour, minute and second run together, with single digits filled by a zero:
    // 3:04:05 on 2 January gives 0102030405 after the year.
    EXPECT_EQ(resolve("NOWLONG"), "20260102030405");
    EXPECT_EQ(resolve("NOWTIME"), "03:04");
    // Beginning with NOW is not enough; a name the time resolver does not know is left for the
    // stored answers.
    EXPECT_EQ(resolve("NOWHERE"), std::nullopt);
}

TEST_F(ComputedNamesTest, TheFirstStageThatKnowsANameDecides) {
    // "RANDOMNO" is taken by its own stage before "ZERO" or the fixed names.
    EXPECT_EQ(resolve("RANDOMNO")->size(), 8u);
    // "EXTDLLEN" is the plug-in result number, not entry "EN" of the result list.
    OutsideStateOf(engine()).Plugins.PluginResultNumber = 7;
    // Entries count from 0, so EXTDLL1 is the second one, and a number past the end gives an empty
    // value instead of failing.
    OutsideStateOf(engine()).Plugins.PluginResults = {"zero", "one"};
    EXPECT_EQ(resolve("EXTDLLEN"), "7");
    EXPECT_EQ(resolve("EXTDLL1"), "one");
    EXPECT_EQ(resolve("EXTDLL5"), "");
    // "USERSNAM" is a fixed name; other "USER" names go to the profile resolver.
    engine().scripts().CommandValues.UserRecord["UserSurname"] = " Brown ";
    // The field is trimmed and gains the status prefix.
    EXPECT_EQ(resolve("USERSNAM"), ">*Brown");
    EXPECT_EQ(resolve("USERTEL"), "No Tel Defined\"");
    // The profile resolver can decline too, so a USER name it does not know is still free for a
    // stored answer.
    EXPECT_EQ(resolve("USERNAME"), std::nullopt);
}

// The rows every name reaches that belong to one edition act as soon as the open edition is
// theirs and no longer once it changes again.
TEST_F(ComputedNamesTest, RowsOfOneEditionFollowTheOpenEdition) {
    ComputedNames& names = store().computedNames();
    // The edition and product are changed directly on the session while the same names object
    // stays in use, so anything it had worked out for an earlier edition would show as a wrong
    // answer here.
    const auto acts = [&](const char* edition, const char* product, std::string op) {
        engine().session().CompanyCode = edition;
        engine().session().ProductCode = product;
        // Made afresh for each call and filled to ten characters, so a change made to it in one
        // call cannot reach the next.
        std::string name = "ANSIN12   ";
        return names.ActsOnEveryName(name, op, "");
    };
    EXPECT_FALSE(acts("zz", "wq", "LOOK"));
    EXPECT_TRUE(acts("a3", "ep", "LOOK")) << "edition a3 reads previous responses";
    EXPECT_TRUE(acts("a3", "ep", "EVER"));
    EXPECT_FALSE(acts("a3", "cm", "LOOK")) << "but not in its product cm";
    EXPECT_FALSE(acts("zz", "wq", "EVER"));
    EXPECT_TRUE(acts("zz", "wq", "ATLWNO    ")) << "the explorer key's op acts in every edition";
}

// The "@" form works on session values as it does on computed ones: blanks turn into underscores
// and the status prefix stays.
TEST_F(ComputedNamesTest, SessionValuesAreAnsweredByTheSessionTable) {
    write("-CLIENT", ">*Jane Doe");
    EXPECT_EQ(look("-CLIENT"), ">*Jane Doe");
    EXPECT_EQ(look("@-CLIENT"), ">*Jane_Doe");
}

TEST_F(ComputedNamesTest, BinaryStatusTakesTheStatusLettersAndIsReadAsAnAnswer) {
    // The letters are taken from slot 998, a fixed place that does not depend on a name.
    store().cells().SetValue(998, "ABcde2");
    // Not handled on purpose: the read copies the letters to the session and the database and then
    // lets the name go on to the stored answers.
    EXPECT_EQ(resolve("BINARYSTATUS"), std::nullopt);
    EXPECT_EQ(engine().session().StatusString, "ABcde2");
    EXPECT_EQ(engine().database().ListTableStatus, "ABcde2");
    EXPECT_EQ(resolve("MIRRORCK"), "1");
}

TEST_F(ComputedNamesTest, OverlayStartLoadsTheListAndIsThenReadAsAnAnswer) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "smith.wq1";
    // The list is found from the open file, with smith.wq1 leading to smith.ovl in the source
    // path. Commas and line ends both separate entries, so these two lines hold three.
    writeFile("files/smith.ovl", "first,second\r\nthird\r\n");
    answer(1, "ovlSTART", ">*kept");
    // Loading the list must not replace the stored answer, which still comes back.
    EXPECT_EQ(look("ovlSTART"), ">*kept");
    EXPECT_EQ(routines().OverlayTotal, 3);
}

// The traces mask them where a script line takes them (ScriptTraceTest).
TEST_F(ComputedNamesTest, PasswordsReachTheirScriptTrimmed) {
    engine().sessions().Logon.LogonPassword = " s3cret ";
    engine().sessions().Logon.ChangeNewPassword = "n3w-pass";
    EXPECT_EQ(look("LOG_PWD"), "s3cret");
    EXPECT_EQ(look("CHA_NEW"), "n3w-pass");
}

// Numbers come in the form their name gives: with the leading blank of the plain decimal
// form where the name says so, as bare digits (no sign either) where it asks for digits,
// and as the digits they always had where it says only "as text".
TEST_F(ComputedNamesTest, NumbersComeInTheFormTheirNameGives) {
    // Each row carries the step that puts its source value in place. It runs just before the read,
    // so one name can appear several times with different values, as OFFSET does.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* text;
    };
    // The sign tells the forms apart: OFFSET keeps "-3" and gives 5 a leading blank, SECTSIZE
    // turns -4 into "4", and UPDATDOC keeps "-1" without ever needing a blank for it. Three images
    // at two to a part need two parts, so PARTIS rounds up. "^COUNTER" gives one more than the
    // counter, 5 for 4.
    const Case cases[] = {
        // the plain decimal form
        {"OFFSET", [this] { engine().scripts().ScriptOffset = 5; }, " 5"},
        {"OFFSET", [this] { engine().scripts().ScriptOffset = -3; }, "-3"},
        {"OFFSET", [this] { engine().scripts().ScriptOffset = 0; }, " 0"},
        {"PARTIS",
         [this] {
             engine().documentView().DocumentImageNumber = 3;
             engine().documentView().ImagesPerPart = 2;
         },
         " 2"},
        // as digits
        {"PAGENO", [this] { engine().printing().formPages().PageLineCount = 7; }, "7"},
        {"SECTSIZE", [this] { store().groups().SectionItemCount = -4; }, "4"},
        {"SECTPOS", [this] { store().groups().GroupInstance = 28400; }, "4000"},
        {"DOCTYPEX", [this] { engine().productSettings().ProductKind = 3; }, "3"},
        {"PFILEPSN", [this] { engine().sessions().CurrentPerson = 2; }, "2"},
        {"NOWDAY2", [this] { at(2026, 3, 5); }, ">*5"},
        {"TOBRMODE", [this] { engine().commands().startup.TempFileMode = 0; }, "0"},
        // "as text": the digits these names have always given
        {"LANG", [this] { session().CurrentLanguage = 2; }, "2"},
        {"SCOUNTER", [this] { engine().scripts().ScriptCounter = 4; }, "4"},
        {"^COUNTER", [this] { engine().scripts().ScriptCounter = 4; }, "5"},
        {"NUMBREAD", [this] { engine().database().records.ListRowCount = 12; }, "12"},
        {"QMODE   ", [this] { engine().systemOptions().QuestionnaireMode = 2; }, "2"},
        {"UPDATDOC", [this] { engine().page().UpdateRequired = -1; }, "-1"},
        {"CHILDREN",
         [this] {
             store().groups().ChildList = {{"Anne", "daughter"}};
         },
         "1"},
    };
    // The values set by earlier rows stay in place, so a row must set whatever its own name
    // depends on.
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(look(c.name), c.text) << c.name;
    }
    // The last letter of the name picks the counter, here 'C', and the edition must be open before
    // the name is read.
    edition("a3");
    store().beneficiaries().BeneficiaryCounts['C'] = 12;
    EXPECT_EQ(look("BENNUMC"), ">*12") << "a counter in digits";
}

// Guards the tables themselves rather than a value. Stages may repeat but must not go down, since
// the order of the rows decides which stage sees a name first.
TEST_F(ComputedNamesTest, EveryFixedNameHasOneRowAndTheStagesRunInOrder) {
    std::set<std::string_view> keys;
    int stage = 0;
    for (const NameRow& row : SystemNameTable()) {
        EXPECT_GE(row.stage, stage) << row.text;
        stage = row.stage;
        // Uniqueness is asked of the exact eight-character names in stage 32 alone; other rows may
        // share a text.
        if (row.stage == 32 && row.match == Match::Key8) {
            EXPECT_TRUE(keys.insert(row.text).second) << row.text;
        }
        // A longer text could not fit the eight characters that this kind of match is named for.
        if (row.match == Match::Key8) {
            EXPECT_LE(row.text.size(), 8u) << row.text;
        }
    }
    // The second table has an order of its own, so the count starts again.
    stage = 0;
    for (const NameRow& row : ExtraNameTable()) {
        EXPECT_GE(row.stage, stage) << row.text;
        stage = row.stage;
    }
}

// Runs the fixed names in table order on one engine without preparing anything for them. Each has
// to cope with empty data and with whatever the names before it changed; the values themselves are
// not checked.
TEST_F(ComputedNamesTest, EveryFixedNameResolvesWithoutAFault) {
    for (const NameRow& row : SystemNameTable()) {
        if (row.stage != 32 || row.match != Match::Key8) continue;
        // The resolver takes name, op and option as changeable strings, so each row gets fresh
        // copies and the table stays as it is.
        std::string name(row.text);
        std::string op = "LOOK";
        std::string option;
        EXPECT_EQ(names().ResolveSystemVariable(name, op, option), -1) << row.text;
    }
}

}  // namespace
}  // namespace torvaline::testing
