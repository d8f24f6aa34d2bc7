/*
 * Checks the functions that turn a session's user id, edition code, clock and stored answers into
 * user details, client references, folder names, file details and captions. A test first puts its
 * inputs into the shared session, store and clock, then calls the function under test, so a later
 * write in the same test changes what the next call sees. Answers are stored with ">*" in front
 * and the results built from the store come back without it. File details work in two steps:
 * ReadClientFileDetails loads them from disk, and GetClientFileDetail then looks up a key in what
 * was loaded.
 */
#include "session/users/client_references.h"

#include <gtest/gtest.h>

#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "session/session_fixture.h"

namespace torvaline {
namespace {

class ClientReferencesTest : public testing::SessionTest {
protected:
    // Fills one user slot, spread over four cells that share the base "ANSY" plus the slot number:
    // the bare base holds the name, and the suffixes B, C and D hold the id, the extension and the
    // level.
    void user(int slot, const std::string& name, const std::string& id, const std::string& extension,
              const std::string& level) {
        const std::string base = "ANSY" + std::to_string(slot);
        // The name's cell has no suffix, so it is padded to eight characters: slot 61 gives
        // "ANSY61" and two blanks, slot 105 gives "ANSY105" and one.
        store().Write(Left(base + "        ", 8), ">*" + name);
        store().Write(base + "B", ">*" + id);
        store().Write(base + "C", ">*" + extension);
        store().Write(base + "D", ">*" + level);
    }
};

TEST_F(ClientReferencesTest, UserLookupsWalkTheSlots) {
    session().UserId = "jsmith";
    EXPECT_EQ(GetCurrentUserName(engine()), "NO USER NAME");
    EXPECT_EQ(GetCurrentUserExtension(engine()), "NO USER EXT");
    EXPECT_EQ(GetCurrentUserAccess(engine()), "0") << "an unknown user gets no rights";
    // Both slots match the session's "jsmith" because the ids are compared without regard to case.
    // That makes two hits, which shows which slot each lookup prefers.
    user(61, "John Smith", "JSMITH", "201", "5");
    user(65, "J Smith", "JSmith", "202", "7");
    EXPECT_EQ(GetCurrentUserName(engine()), "J Smith") << "the later slot wins the name";
    EXPECT_EQ(GetCurrentUserExtension(engine()), "202");
    EXPECT_EQ(GetCurrentUserAccess(engine()), "5") << "the earlier slot gives the level";
    session().UserId = "late";
    // The name lookup reaches slot 105, but the extension and level lookups do not, so they fall
    // back to their defaults although both cells are filled.
    user(105, "Late User", "LATE", "999", "4");
    EXPECT_EQ(GetCurrentUserName(engine()), "Late User");
    EXPECT_EQ(GetCurrentUserExtension(engine()), "NO USER EXT");
    EXPECT_EQ(GetCurrentUserAccess(engine()), "0");
}

TEST_F(ClientReferencesTest, ReferencesByEdition) {
    session().UserId = "JSMITH";
    clock().set({2024, 3, 5, 9, 5, 7, 0});
    store().Write("CLNTID", ">*1234");
    store().Write("CLNTREF", ">*AB123");
    store().Write("WILLNO", ">*W77");
    store().Write("TMPSTREF", ">*42");
    struct Case {
        const char* edition;
        const char* reference;
    };
    // All the sources are filled at once, so the edition alone decides which one is used. Numbers
    // are padded with zeros: 1234 becomes seven digits after the "w" for a5, and 42 becomes eight
    // digits after "quote_" for e1, while c5 takes 42 as it stands.
    const Case cases[] = {
        {"a7", "202403050905_JSMITH"},
        {"a5", "w0001234_05-03-2024_09-05-07"},
        {"a2", "AB123"},
        {"a4", "W77"},
        {"e1", "quote_00000042"},
        {"c5", "42"},
    };
    for (const Case& c : cases) {
        session().CompanyCode = c.edition;
        EXPECT_EQ(GenerateClientReference(engine()), c.reference) << c.edition;
    }
}

TEST_F(ClientReferencesTest, DatedSubFolders) {
    clock().set({2024, 3, 5, 9, 5, 0, 0});
    struct Case {
        const char* format;
        const char* folder;
    };
    const Case cases[] = {{"YYMM", "2403\\"},
                          {"MMYYYY", "032024\\"},
                          {"MMMYYYY", "MAR2024\\"},
                          {"YYYYMM", "202403\\"},
                          {"YYYYMMM", "2024MAR\\"},
                          {"None", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        engine().company().FileSubPath = c.format;
        EXPECT_EQ(FormatReferenceDate(engine(), ""), c.folder) << c.format;
    }
    // Edition a3 takes the folder from the client reference and not from the clock. In "ABCDEFAZ"
    // letter 7 is A, giving 01, and letter 8 is Z, giving 26. "SHORT" has no letters 7 and 8, so
    // there is no folder.
    session().CompanyCode = "a3";
    store().Write("CLNTREF", ">*ABCDEFAZ");
    EXPECT_EQ(FormatReferenceDate(engine(), ""), "0126\\") << "letters 7 and 8 give two digits each";
    store().Write("CLNTREF", ">*SHORT");
    EXPECT_EQ(FormatReferenceDate(engine(), ""), "");
}

TEST_F(ClientReferencesTest, TheHeaderFileIsNamedAfterTheFileUpToItsDot) {
    session().SourcePath = "files\\";
    EXPECT_EQ(HeaderFilePath(engine(), "smith.wq1"), "files\\smith.hdr");
    // Without a dot there is nothing before it to keep, so the name drops out and just "hdr"
    // follows the folder.
    EXPECT_EQ(HeaderFilePath(engine(), "nodot"), "files\\hdr");
}

TEST_F(ClientReferencesTest, ClientFileDetailsComeFromTheFirstFileOfTheBase) {
    session().SourcePath = "files\\";
    session().CurrentFileName = "smith.wq2";
    // The literal is split after \xAC because a hex escape would otherwise swallow the "A" of the
    // key. That byte also stands before the first ANSIN12, so this one is not at a line's start
    // and the second line is found instead.
    const std::string details =
        "\xAC"
        "ANSIN12=>*Off route\r\nANSIN12=>*John Smith  \r\nMarital=Married\r\n";
    // The encoded length covers the details alone, so the forty "x" after them lie outside the
    // text to be read.
    writeFile("files/smith.pa1",
              "HD5" + *EncodeNumber3(static_cast<std::int32_t>(details.size())) + details + std::string(40, 'x'));
    ReadClientFileDetails(engine());
    EXPECT_EQ(GetClientFileDetail(engine(), "ANSIN12"), ">*John Smith") << "a key matches at a line's start";
    EXPECT_EQ(GetClientFileDetail(engine(), "Marital"), "Married");
    EXPECT_EQ(GetClientFileDetail(engine(), "rital"), "");
    // These eight bytes in smith.wq1 are read ahead of smith.pa1, which still holds good details.
    // The empty answer also shows that a failed read drops what an earlier read had loaded.
    writeFile("files/smith.wq1", "HD5short");
    ReadClientFileDetails(engine());
    EXPECT_EQ(GetClientFileDetail(engine(), "Marital"), "") << "a file under 20 bytes gives nothing";
}

TEST_F(ClientReferencesTest, NamesFromAnswersStayPlainNames) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Each separator, colon, carriage return or line feed becomes one underscore, so "\r\n" gives
    // two. Dots survive inside a longer name, but a name that is just ".." is replaced whole.
    const Case cases[] = {{"Smith J_01", "Smith J_01"},
                          {"..\\..\\etc", ".._.._etc"},
                          {"a/b:c", "a_b_c"},
                          {"..", "_"},
                          {"x\r\ny", "x__y"}};
    for (const Case& c : cases) EXPECT_EQ(SafeFileNamePart(c.text), c.name) << c.text;
}

TEST_F(ClientReferencesTest, TheClientCaptionFromTheFileIdAnswers) {
    engine().company().FileIdStores = {"SURNAME", "GNAMES", "", ""};
    store().Write("SURNAME", ">*Smith");
    EXPECT_EQ(ComposeFileIdText(engine(), 1), "Smith") << "no leading blank for a missing part";
    store().Write("GNAMES", ">*John  ");
    EXPECT_EQ(ComposeFileIdText(engine(), 1), "John Smith");
    EXPECT_EQ(ComposeFileIdText(engine(), 0), "Smith, John");
    // An answer of dots between question marks counts as not given. The comma form keeps its comma
    // even so, while the form asked for with 1 drops the joining blank when a part is missing.
    store().Write("SURNAME", ">*?........?");
    EXPECT_EQ(ComposeFileIdText(engine(), 0), ", John");
}

}  // namespace
}  // namespace torvaline
