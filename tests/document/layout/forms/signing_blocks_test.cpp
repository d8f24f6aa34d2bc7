/*
 * Writes signing blocks into the page buffer and checks their words, positions and line numbers. A
 * test sets the block kind, the foot reserve, the edition and the questionnaire answers it needs,
 * and WriteSigningBlocks then writes from the layout's current line and moves that line on. The
 * helpers read back the range between the remembered start and the new current line, so a test
 * that starts elsewhere has to change both together.
 */
#include <gtest/gtest.h>

#include "document/layout/page_furniture_fixture.h"
#include "engine/session.h"

namespace torvaline {
namespace {

class SigningBlocksTest : public testing::PageFurnitureTest {
protected:
    // The base fixture has to be set up first, since the layout used here comes from it. The start
    // line is kept apart because writing moves CurrentPageLine.
    void SetUp() override {
        PageFurnitureTest::SetUp();
        layout().CurrentPageLine = start;
    }
    // The words of every run of the block's lines, in order.
    std::vector<std::string> blockWords() {
        std::vector<std::string> out;
        // The range stops before CurrentPageLine, and runs without words, such as the label of an
        // absent signer, are left out.
        for (int line = start; line < layout().CurrentPageLine; ++line)
            for (const PageRun& run : runsOf(line))
                if (!run.words.empty()) out.push_back(run.words);
        return out;
    }
    // Compares whole runs, not parts of them: a phrase that was split into several runs is not
    // found.
    bool blockHolds(const std::string& words) {
        for (const std::string& w : blockWords())
            if (w == words) return true;
        return false;
    }
    // The certificate's words from the block's eleventh line down to the commissioner's
    // dotted line, whether each line asks for justification, and the dotted line's number.
    struct Certificate {
        std::string text;
        std::vector<bool> justified;
        int end = 0;
    };
    Certificate certificate() {
        Certificate c;
        int line = start + 10;
        // Stops at the first line with three dots in a row. If there is none within 20 lines, end
        // becomes start + 30 and points at no dotted line.
        for (; line < start + 30 && words(line).find("...") == std::string::npos; ++line) {
            const auto runs = runsOf(line);
            if (runs.size() < 2) continue;
            // Run 0 is not part of the certificate's wording, so joining starts at run 1 and a
            // line with fewer than two runs is passed over.
            for (std::size_t i = 1; i < runs.size(); ++i) c.text += (c.text.empty() ? "" : " ") + runs[i].words;
            c.justified.push_back(ReadJustificationRequest(buffer().Line(line)).has_value());
        }
        c.end = line;
        return c;
    }
    int start = 100;
};

TEST_F(SigningBlocksTest, TheSingleSignatureLineStandsUnderTwoEmptyRows) {
    layout().SigningBlockKind = 1;
    WriteSigningBlocks(layout());
    EXPECT_EQ(words(start), "");
    EXPECT_EQ(words(start + 1), "");
    const std::int32_t x = layout().LeftMargin + printerWidth("00000000");
    ASSERT_EQ(runsOf(start + 2).size(), 1u);
    EXPECT_EQ(runsOf(start + 2)[0].words, std::string(40, '.'));
    EXPECT_EQ(runsOf(start + 2)[0].printerX, x);
    EXPECT_EQ(runsOf(start + 3)[0].words, "(Testator)");
    EXPECT_EQ(runsOf(start + 3)[0].printerX, x);
    EXPECT_EQ(layout().CurrentPageLine, start + 4);
}

TEST_F(SigningBlocksTest, OnlyAMaleAnswerNamesTheTestator) {
    layout().SigningBlockKind = 2;
    // Only the answer A counts as a man, so an empty answer gives Testatrix.
    answers({{"ANSIN11", ""}});
    WriteSigningBlocks(layout());
    EXPECT_EQ(words(start + 3), "(Testatrix)|(Witness)");
}

TEST_F(SigningBlocksTest, TheSecondPersonsWillTakesTheMarkForm) {
    edition("a3", "wq");
    layout().SigningBlockKind = 28;
    engine().session().CurrentFileName = "smith.wq2";  // the second person's will
    // The stored names carry a leading >*, which must not reach the page, and the block prints
    // them in capitals. The mark form replaces the signature caption, which is why that caption
    // must be absent.
    answers({{"ANSPX7D", "A"}, {"ANSIN7A", "A"}, {"ANSIN11", "A"}, {"GNAMES", ">*Mary"}, {"SURNAME", ">*Smith"}});
    WriteSigningBlocks(layout());
    EXPECT_TRUE(blockHolds("HIS" + std::string(28, ' ') + "MARK"));
    EXPECT_TRUE(blockHolds("MARY"));
    EXPECT_TRUE(blockHolds("SMITH"));
    EXPECT_TRUE(blockHolds("WILLMAKER"));
    EXPECT_FALSE(blockHolds("(Signature of Willmaker)"));
}

TEST_F(SigningBlocksTest, TheLaterCaptionAnswerWins) {
    edition("a9", "wq");
    layout().SigningBlockKind = 28;
    layout().FootReserveLines = 5;
    layout().CurrentPageLine = start = 61 + 50;
    answers({{"GNAMES", ">*John"}, {"SURNAME", ">*Smith"}, {"CAP2", "N"}, {"CAP7", "N"}});
    WriteSigningBlocks(layout());
    std::string caption;
    // Searches from the page's top and includes the current line, as the caption need not lie
    // between start and the current line. Its words are the runs exactly at the left margin,
    // without the rows of equals signs.
    for (int line = 61; line < layout().CurrentPageLine + 1; ++line)
        for (const PageRun& run : runsOf(line))
            if (run.printerX == layout().LeftMargin && run.words.find('=') == std::string::npos && !run.words.empty())
                caption += run.words + " ";
    EXPECT_EQ(Trim(caption), "THIS IS THE MARK OF JOHN SMITH");
    EXPECT_TRUE(blockHolds("(Witness sign here)"));
}

TEST_F(SigningBlocksTest, TheCommissionersCertificateIsJustifiedButItsLastLine) {
    edition("a2", "wq");
    layout().SigningBlockKind = 19;
    layout().FootReserveLines = 14;
    answers({{"ANSIN11", "A"}, {"CERT2", "A"}});
    WriteSigningBlocks(layout());
    const std::string expected =
        "I " + std::string(60, ' ') +
        " certify that I have satisfied myself as to the identity of the Testator and that this "
        "Will which has been read over to him and signed by him, by the making of his mark, is "
        "his Will.";
    // The names bind in member order, so line is the certificate's end, the commissioner's dotted
    // line. Within this test text hides the fixture's helper of that name.
    const auto [text, justified, line] = certificate();
    EXPECT_EQ(text, expected);
    ASSERT_GE(justified.size(), 2u);
    // The last line of a paragraph is not stretched to the margin, so the loop stops one short and
    // the line after it expects no request.
    for (std::size_t i = 0; i + 1 < justified.size(); ++i) EXPECT_TRUE(justified[i]) << i;
    EXPECT_FALSE(justified.back());
    EXPECT_EQ(words(line), std::string(58, '.'));
    EXPECT_EQ(words(line + 1), "Commissioner_of_Oaths_");
    EXPECT_EQ(words(start + 4), "Witness|Testator");
}

TEST_F(SigningBlocksTest, AnAfrikaansDocumentTakesTheAfrikaansCertificate) {
    const std::string opening =
        "Ek " + std::string(60, ' ') + " sertifiseer hiermee dat ek myself vergewis het van die identiteit van die ";
    struct Case {
        const char* name;
        const char* product;
        std::vector<std::pair<std::string, std::string>> answers;
        std::string rest;
    };
    const Case cases[] = {
        {"a man's will",
         "wq",
         {{"ANSIN11", "A"}, {"CERT2", "A"}},
         "Testator en dat hierdie Testament wat aan hom voorgelees is en deur hom onderteken is by wyse van die "
         "maak van sy merk, sy Testament is."},
        {"a woman's codicil",
         "cq",
         {{"ANSIN11", "B"}, {"CERT2", "A"}},
         "Testatrix en dat hierdie Kodisil wat aan haar voorgelees is en deur haar onderteken is by wyse van die "
         "maak van haar merk, haar Kodisil is."},
        {"a joint will",
         "wq",
         {{"JOINT1", "B"}, {"ANSIN11", "A"}, {"ANSIN52", "A"}, {"CERT2", "C"}},
         "1st Testator en die 2nd Testator en dat hierdie Testament wat aan hulle voorgelees is en deur hulle "
         "onderteken is by wyse van die maak van hulle merk, hulle gesamentlike Testament is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same lines, so runs left by a longer certificate would
        // otherwise mix with the next one.
        clearBuffer();
        edition("a2", c.product);
        layout().CurrentPageLine = start;
        layout().SigningBlockKind = 19;
        layout().FootReserveLines = 14;
        auto values = c.answers;
        // The answer B to AIN1H selects Afrikaans. It is added to a copy, as the case itself is
        // const.
        values.emplace_back("AIN1H", "B");
        answers(values);
        WriteSigningBlocks(layout());
        const Certificate written = certificate();
        // The opening is the same in all cases. Product and answers decide the rest: Testament or
        // Kodisil, hom, haar or hulle, and for the joint will both testators by number.
        EXPECT_EQ(written.text, opening + c.rest);
        ASSERT_GE(written.justified.size(), 2u);
        EXPECT_TRUE(written.justified.front());
        EXPECT_FALSE(written.justified.back());
        EXPECT_EQ(words(written.end), std::string(58, '.'));
    }
}

TEST_F(SigningBlocksTest, ALongCertificateKeepsEveryWord) {
    edition("a2", "wq");
    layout().SigningBlockKind = 19;
    layout().FootReserveLines = 14;
    // Both limits are pulled in so that the certificate wraps into more lines than usual. Growth
    // above 0 records that it outgrew its normal size.
    layout().RightLimit = layout().PageRightLimit = 5000;
    answers({{"ANSIN11", "A"}, {"CERT2", "A"}});
    WriteSigningBlocks(layout());
    EXPECT_GT(layout().CertificateLines.size(), 5u) << "more than four lines at this width";
    EXPECT_GT(layout().CertificateGrowth, 0);
    // This match needs the closing word to be a run of its own, as blockHolds does not look inside
    // longer runs.
    EXPECT_TRUE(blockHolds("Will.")) << "the last word is written";
}

TEST_F(SigningBlocksTest, TheCommissionerColumnsNumberJointTestators) {
    edition("b6", "wq");
    layout().SigningBlockKind = 10;
    layout().FootReserveLines = 10;
    // Both persons answer B here, yet the numbered labels still read Testator.
    answers({{"JOINT1", "B"}, {"ANSIN11", "B"}, {"ANSIN52", "B"}});
    WriteSigningBlocks(layout());
    EXPECT_TRUE(blockHolds("Signature_of_First_Testator"));
    EXPECT_TRUE(blockHolds("Signature_of_Second_Testator"));
    EXPECT_EQ(layout().SigningBlockKind, 10);
}

TEST_F(SigningBlocksTest, ASingleWillKeepsTheSecondDottedLine) {
    edition("b1", "wq");
    layout().SigningBlockKind = 0;
    layout().FootReserveLines = 10;
    WriteSigningBlocks(layout());
    const auto second = runsOf(start + 7);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].words, std::string(58, '.'));
    const auto label = runsOf(start + 8);
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[1].words, "") << "no second signer";
    EXPECT_EQ(runsOf(start + 3)[1].words, "Testator");
}

TEST_F(SigningBlocksTest, TheLastPagesTwoColumnBlockNeverWritesOverText) {
    edition("d2", "wq");
    layout().FootReserveLines = 0;
    text(start - 3, "the will's last words");
    WriteSigningBlocks(layout());
    EXPECT_EQ(words(start - 3), "the will's last words");
    EXPECT_EQ(words(start - 2), "") << "the block starts on the first empty line";
    EXPECT_EQ(words(start - 1), std::string(50, '.'));
    EXPECT_EQ(words(start), "Testator");
}

}  // namespace
}  // namespace torvaline
