// The document builder: what it saves in each format, read back, and the templates and
// pictures it takes.
#include "exchange/word/word_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange/word/rtf_reader.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A 1 x 1 PNG and the start of a 3 x 2 JPEG (its frame header is what the builder reads).
const std::string tinyPng =
    std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89", 33) +
    std::string(
        "\0\0\0\nIDATx\x9c"
        "c\0\x01\0\0\x05\0\x01\x0d\x0a\x2d\xb4\0\0\0\0IEND\xae\x42\x60\x82",
        34);
// The length is given because the literal holds zero bytes; without it the string would end at the
// first of them and the frame header would be lost.
const std::string tinyJpeg =
    std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xc0\0\x11\x08\0\x02\0\x03", 30);

// The builder asks the fixture about each path it is given, so a test decides what is taken by
// where it writes its files. folder_ is declared before builder_ and so outlives it.
class WordDocumentBuilderTest : public ::testing::Test {
protected:
    // Both path checks go through allowed(). The lambdas hold only the fixture's address and look
    // at folder_ when they are called, not when the builder is made.
    WordDocumentBuilderTest()
        : builder_([this](const std::string& p) { return allowed(p); },
                   [this](const std::string& p) { return allowed(p); }) {}
    // Only the files of the folder "allowed" are taken.
    std::optional<std::filesystem::path> allowed(const std::string& path) {
        // The path is joined to the temporary folder before the check, so tests can write short
        // relative names. An empty result means the file is refused.
        return FileWithin(folder_.path() / path, {folder_.path() / "allowed"});
    }
    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((folder_.path() / name).parent_path());
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the builder reads it.
        std::ofstream(folder_.path() / name, std::ios::binary) << bytes;
    }
    WordDocumentBuilder& builder() { return builder_; }
    testing::TempFolder folder_;
    WordDocumentBuilder builder_;
};

// Sizes are given in points and come out in RTF's twentieths of a point: the margin of 79 is
// margl1580 (79 x 20) and the tab stop at 50 is tx1000.
TEST_F(WordDocumentBuilderTest, TheRtfHoldsTheRunsParagraphsTabsMarginsAndHeaderFields) {
    WordDocumentBuilder& b = builder();
    b.start({}, false);
    b.leftMargin(79);
    b.rightMargin(79);
    b.pageHeader({});
    b.fontName("Times New Roman");
    b.fontSize(20.4F);
    b.bold(true);
    b.alignment(1);
    b.typeText("LAST WILL");
    b.paragraph(ParagraphFrom::Count);
    b.bold(false);
    b.alignment(3);
    b.fontSize(10.2F);
    b.addTabStop(50);
    b.typeText("1.");
    b.typeTab();
    b.typeText("I ");
    b.bold(true);
    b.typeText("JOHN SMITH");
    b.bold(false);
    // Braces and the backslash are RTF's own control characters, so they come back unchanged only
    // if the builder escapes them. The two quotation marks lie outside ASCII and test that road as
    // well.
    b.typeText(" revoke {all} \\ wills \x93quoted\x94");
    const testing::RtfDocument doc = testing::ReadRtf(b.rtf());
    // An assertion rather than an expectation, because the lines below index both paragraphs.
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[0].alignment, "qc");
    EXPECT_EQ(doc.paragraphs[0].text(), "LAST WILL");
    EXPECT_TRUE(doc.paragraphs[0].runs[0].bold);
    EXPECT_EQ(doc.paragraphs[1].alignment, "qj");
    EXPECT_EQ(doc.paragraphs[1].text(), "1.\tI JOHN SMITH revoke {all} \\ wills \x93quoted\x94");
    EXPECT_EQ(doc.paragraphs[1].tabs, 1);
    // Gathering the bold runs shows that bold starts and stops inside the paragraph: the words on
    // either side of the name must not be among them.
    std::vector<std::string> boldRuns;
    for (const testing::RtfRun& run : doc.paragraphs[1].runs)
        if (run.bold) boldRuns.push_back(run.text);
    EXPECT_THAT(boldRuns, ElementsAre("JOHN SMITH"));
    EXPECT_THAT(doc.words, ::testing::Contains("margl1580"));
    EXPECT_THAT(doc.words, ::testing::Contains("margr1580"));
    EXPECT_THAT(doc.words, ::testing::Contains("tx1000"));
    EXPECT_THAT(doc.words, ::testing::Contains("titlepg")) << "a different first page";
    EXPECT_THAT(doc.destinations, ::testing::Contains("header:Page 1 of 1"));
    EXPECT_THAT(doc.destinations, ::testing::Contains("fldinst:PAGE"));
    EXPECT_THAT(doc.destinations, ::testing::Contains("fldinst:NUMPAGES"));
}

TEST_F(WordDocumentBuilderTest, TextFormatsAndHtmlCarryTheSameWordsSafely) {
    WordDocumentBuilder& b = builder();
    b.start({}, false);
    // The words before the x's take 17 characters with their last blank, and the 80 x's have no
    // blank to break at. Format 3 therefore breaks after the 16 characters before that blank,
    // drops the blank, then cuts the long word at 76 and leaves 4.
    b.typeText("A <b> & \"c\" caf\xE9 " + std::string(80, 'x'));
    b.paragraph(ParagraphFrom::Token);
    b.typeTab();
    b.typeText("end");
    // Format 2 breaks lines only at paragraph ends, and the last paragraph gets its line end too,
    // though no paragraph mark was typed after it.
    EXPECT_EQ(b.render(2), "A <b> & \"c\" caf\xE9 " + std::string(80, 'x') + "\r\n\tend\r\n");
    EXPECT_EQ(b.render(3), "A <b> & \"c\" caf\xE9\r\n" + std::string(76, 'x') + "\r\nxxxx\r\n\tend\r\n")
        << "lines broken at the last blank within 76 characters";
    EXPECT_THAT(b.render(4), HasSubstr("caf\x82 ")) << "code page 850";
    // The HTML is UTF-8, so the one byte E9 becomes the two bytes C3 A9, and the markup characters
    // in the text become entities.
    const std::string html = b.render(8);
    EXPECT_THAT(html, HasSubstr("A &lt;b&gt; &amp; &quot;c&quot; caf\xC3\xA9"));
    EXPECT_THAT(html, Not(HasSubstr("<b> &")));
    EXPECT_EQ(Cp1252ToCp850("\xA3\x80\xE9"), "\x9C?\x82") << "the euro sign has no place in code page 850";
}

TEST_F(WordDocumentBuilderTest, PicturesInsideTheAllowedFolderAreInlinedOthersRefused) {
    write("allowed/seal.png", tinyPng);
    write("allowed/photo.jpg", tinyJpeg);
    write("allowed/notes.txt", "not a picture");
    // These are the same bytes as the accepted picture, so only the folder can be the reason for
    // refusing this one.
    write("other/seal.png", tinyPng);
    WordDocumentBuilder& b = builder();
    b.start({}, false);
    // Two of the six are taken. The other four fail by content, by folder, by climbing out with
    // "..", and by not existing; a refusal is recorded and the next picture still goes in.
    for (const char* path : {"allowed/seal.png", "allowed/photo.jpg", "allowed/notes.txt", "other/seal.png",
                             "allowed/../other/seal.png", "allowed/missing.png"})
        b.picture(path);
    const std::string rtf = b.rtf();
    // The width and height are read from the picture's own header, so the two files must give
    // different sizes here.
    EXPECT_THAT(rtf, HasSubstr("{\\pict\\pngblip\\picw1\\pich1"));
    EXPECT_THAT(rtf, HasSubstr("{\\pict\\jpegblip\\picw3\\pich2"));
    EXPECT_EQ(b.refusals().size(), 4u);
    // The HTML carries the picture's bytes in a data URI and does not point to the file.
    EXPECT_THAT(b.html(), HasSubstr("<img alt=\"\" src=\"data:image/png;base64,iVBORw0KGgo"));
}

TEST_F(WordDocumentBuilderTest, AnRtfTemplateGivesFontsStylesPageSetUpAndHeader) {
    write("allowed/will.rtf",
          "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f3\\fswiss Arial;}}"
          "{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"
          "\\paperw11906\\paperh16838\\margt1800\\margb1700"
          "{\\header \\pard\\qc Firm header\\par}"
          "\\pard Template body that is not copied\\par}");
    write("allowed/notrtf.rtf", "plain text");
    WordDocumentBuilder& b = builder();
    b.start("allowed/will.rtf", false);
    ASSERT_FALSE(b.templateFailed());
    // Arial is already in the template as f3, yet the builder adds its own entry. It takes the
    // number after the template's highest, 3 + 1 = 4, and not the unused 1, so the numbers used by
    // the copied styles and header keep their meaning.
    b.fontName("Arial");
    b.typeText("Body");
    const std::string rtf = b.rtf();
    EXPECT_THAT(rtf, HasSubstr("{\\f0\\froman Times New Roman;}{\\f3\\fswiss Arial;}{\\f4\\fnil Arial;}"));
    EXPECT_THAT(rtf, HasSubstr("{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"));
    EXPECT_THAT(rtf, HasSubstr("\\paperw11906\\paperh16838\\margt1800\\margb1700"));
    EXPECT_THAT(testing::ReadRtf(rtf).destinations, ::testing::Contains("header:Firm header"));
    EXPECT_THAT(rtf, Not(HasSubstr("Template body")));
    for (const char* bad : {"allowed/notrtf.rtf", "allowed/missing.rtf", "other/will.rtf"}) {
        b.start(bad, false);
        EXPECT_TRUE(b.templateFailed()) << bad;
    }
    // An empty name and "N/A" both mean no template. They come after three failures on the same
    // builder, so this also shows that start() clears the failed flag.
    for (const char* none : {"", "N/A"}) {
        b.start(none, false);
        EXPECT_FALSE(b.templateFailed()) << none;
    }
}

TEST_F(WordDocumentBuilderTest, ASaveReplacesTheFileWholeAndAFailedOneLeavesItAlone) {
    WordDocumentBuilder& b = builder();
    b.typeText("new");
    const std::filesystem::path file = folder_.path() / "out.rtf";
    // The old content must be there first, so that the save has a file to replace.
    write("out.rtf", "old");
    ASSERT_TRUE(b.save(file, 6));
    std::ifstream in(file, std::ios::binary);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(in), {}), HasSubstr("new"));
    // A leftover under this name would mean that the finished file had not taken its place.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out.rtf.part"));
    EXPECT_FALSE(b.save(folder_.path() / "no-such-folder" / "out.rtf", 6));
}

}  // namespace
}  // namespace torvaline
