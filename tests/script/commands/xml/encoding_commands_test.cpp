// AES decryption (the NIST CBC-AES256 vector with its padding block), the URL-safe Base64 of
// ENCRYPT2STORE and the document-imaging commands over a recording system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "script/commands/outside/outside_state.h"
#include "script/commands/xml/encoding_commands.h"
#include "script/script_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The key is 64 hexadecimal digits, the 32 bytes of AES-256, and the initialisation vector 32
// digits, the 16 bytes of one block. Both are passed on as text.
constexpr const char* NistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr const char* NistIv = "000102030405060708090a0b0c0d0e0f";

class EncodingCommandsTest : public ScriptTest {
protected:
    // DECRYPT_AES256 names only the target, the cipher text and the key. The vector comes from
    // this setting, so the file has to exist before a script runs.
    void SetUp() override {
        ScriptTest::SetUp();
        writeFile("zzprod.ini", std::string("[Safety]\r\nAES IV=") + NistIv + "\r\n");
    }
};

TEST(AesValue, TheNistVectorAndAPaddedTextDecryptAndBadInputSaysWhy) {
    // The 64 digits are two blocks. The plain text fills the first exactly, so the second is all
    // padding and has to vanish from the result.
    EXPECT_EQ(
        DecryptAesValue("f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0", NistKey, NistIv).plainText,
        "\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a");
    // Upper-case digits and a Windows-1252 letter (e acute) as the text's last byte.
    EXPECT_EQ(
        DecryptAesValue("96999C2CACEF6D8BC51BE1E113CC4A7F85532586C149AAFDC4C527B118AEFE56", NistKey, NistIv).plainText,
        "Mrs Jane Smith \xe9");
    // The fault is a fragment of the expected message, so each case must fail for its own reason
    // and not merely fail.
    struct Case {
        const char* cipher;
        std::string key;
        const char* iv;
        const char* fault;
    };
    // Only the first byte changes, so the key still has 64 digits and passes the check of its
    // form; the failure comes from the decryption itself.
    const std::string wrongKey = std::string(NistKey).replace(0, 2, "00");
    // The second cipher text has 16 digits, half a block. The third has the length of a full block
    // but begins with letters that are no hexadecimal digits.
    const Case cases[] = {
        {"96999c2cacef6d8bc51be1e113cc4a7f85532586c149aafdc4c527b118aefe56", wrongKey, NistIv, "does not decrypt"},
        {"96999c2cacef6d8b", NistKey, NistIv, "whole AES blocks"},
        {"zz999c2cacef6d8bc51be1e113cc4a7f", NistKey, NistIv, "whole AES blocks"},
        {"96999c2cacef6d8bc51be1e113cc4a7f", "603deb", NistIv, "64 hexadecimal digits"},
        {"96999c2cacef6d8bc51be1e113cc4a7f", NistKey, "", "AES IV"},
    };
    for (const Case& c : cases) {
        const AesResult result = DecryptAesValue(c.cipher, c.key, c.iv);
        EXPECT_FALSE(result.plainText) << c.fault;
        EXPECT_THAT(result.fault, HasSubstr(c.fault));
    }
}

TEST_F(EncodingCommandsTest, DecryptWritesThePlainTextOrAnEmptyValueAfterAScriptError) {
    writeScripts(
        {{"T",
          std::string("DECRYPT_AES256 TMPSTNAM,96999c2cacef6d8bc51be1e113cc4a7f85532586c149aafdc4c527b118aefe56,") +
              NistKey}});
    run("T");
    EXPECT_EQ(stored("TMPSTNAM"), "Mrs Jane Smith \xe9");
    EXPECT_TRUE(ui().shown.empty());

    // The same target is used again, so the empty value afterwards shows that a failed decryption
    // clears the name left by the first run.
    writeScripts({{"T",
                   "DECRYPT_AES256 TMPSTNAM,96999c2cacef6d8bc51be1e113cc4a7f85532586c149aafdc4c527b118aefe56,"
                   "003deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"}});
    run("T");
    EXPECT_EQ(stored("TMPSTNAM"), "");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Script Error");
    EXPECT_THAT(ui().shown[0].prompt, Not(HasSubstr("003deb")));  // the key is never shown
}

TEST_F(EncodingCommandsTest, EncryptToStoreWritesUrlSafeBase64AndNeedsItsComma) {
    writeScripts({{"T",
                   "ENCRYPT2STORE TMPSTA,abc><ENCRYPT2STORE TMPSTB,ab><ENCRYPT2STORE TMPSTC,?"
                   "?>"
                   "><ENCRYPT2STORE TMPSTD"}});
    run("T");
    EXPECT_EQ(stored("TMPSTA"), "YWJj");
    // Two bytes leave one place to fill, and ":" stands there instead of "=". In the next value
    // "-" stands where standard Base64 has "+".
    EXPECT_EQ(stored("TMPSTB"), "YWI:");
    EXPECT_EQ(stored("TMPSTC"), "Pz8-");
    // Without a comma there is no text to encode: nothing is written and the single message
    // belongs to this statement.
    EXPECT_EQ(stored("TMPSTD"), "");
    EXPECT_THAT(messageTexts(), ElementsAre(HasSubstr("ENCRYPT2STORE needs")));
}

TEST_F(EncodingCommandsTest, TheImagingSystemStartsOnceAndShowsImagesOnlyAfterItsStart) {
    auto recording = std::make_shared<RecordingImaging>();
    // The recorder takes the place of the real imaging system, and the test keeps its own pointer
    // so that the calls can be read after the run.
    OutsideStateOf(engine()).Imaging = recording;
    writeScripts({{"T", "SHOW EXSOL IMAGE DOC-1><INIT EXSOL><SHOW EXSOL IMAGE DOC-2"}});
    run("T");
    // DOC-1 comes before INIT EXSOL, so it gives a message and no call reaches the recorder. The
    // script carries on, and DOC-2 is shown after the start.
    EXPECT_THAT(recording->calls, ElementsAre("start", "view DOC-2"));
    EXPECT_THAT(messageTexts(), ElementsAre(HasSubstr("has not been started")));
}

TEST_F(EncodingCommandsTest, WithoutAViewerSettingTheStartIsAScriptError) {
    // The failed start does not end the script, and it does not count as a start either: the image
    // statement after it reports its own error.
    writeScripts({{"T", "INIT EXSOL><SHOW EXSOL IMAGE DOC-1"}});
    run("T");
    EXPECT_THAT(messageTexts(),
                ElementsAre(HasSubstr("No document-imaging viewer"), HasSubstr("has not been started")));
}

}  // namespace
}  // namespace torvaline::testing
