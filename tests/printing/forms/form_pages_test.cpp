// Form pages on the sample edition's power of attorney: the page files found and the copy
// count, the page image drawn, the printer fonts resolved and answers fitted into boxes
// with riders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/path_mapper.h"
#include "foundation/text/text.h"
#include "platform/ui.h"
#include "printing/forms/drawn_forms.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

using ::testing::ElementsAre;

// Reaches the form pages through the engine's printing object. Tests set the public fields a
// lookup or a draw starts from, call it, and read the fields it leaves.
class FormPagesTest : public testing::SampleEditionTest {
protected:
    FormPages& pages() { return engine().printing().formPages(); }
    // The name is given without a folder and the file is placed in the session's data folder. It
    // must be written before the lookup or draw that is to find it.
    void writeData(const std::string& name, const std::string& content) {
        std::ofstream out(engine().paths().toHostForWriting(engine().session().NewDataPath + name), std::ios::binary);
        out << content;
    }
    std::vector<std::string> listed() {
        std::vector<std::string> found;
        // The list counts from 1 and ends at its first empty entry, or after 30. Names behind a
        // gap would not be seen.
        for (int n = 1; n <= 30 && !pages().FormPageFiles[static_cast<std::size_t>(n)].empty(); ++n)
            found.push_back(pages().FormPageFiles[static_cast<std::size_t>(n)]);
        return found;
    }
};

TEST_F(FormPagesTest, PagesPresentAndTheCopyCount) {
    engine().session().ProductCode = "wq";
    // No record matches: the last records' range, which names none, gives pages 1 to 4 of
    // the edition's own form.
    pages().FormDefinitionName = "ZZQEF9";
    // Page 3 is left out on purpose: the list must close up over it and the count be 3, not 4.
    for (const char* page : {"zzqef001.wqF", "zzqef002.wqF", "zzqef004.wqF"}) writeData(page, "Landscape\r\n");
    pages().LookupDocumentId();
    // The lookup replaces the name it was given with that of the edition's own form.
    EXPECT_EQ(pages().FormDefinitionName, "zzqef");
    EXPECT_THAT(listed(), ElementsAre("zzqef001.wqF", "zzqef002.wqF", "zzqef004.wqF"));
    EXPECT_EQ(pages().FormPageCount, 3);
    EXPECT_EQ(pages().PageLineCount, 3);
}

TEST_F(FormPagesTest, TheSamplePowerOfAttorneyListsItsThreePagesOncePerCopy) {
    engine().session().ProductCode = "pa";
    // This name has a record, and the three pages come with the sample edition, so the test writes
    // none.
    pages().FormDefinitionName = "ZZQEF1";
    pages().LookupDocumentId();
    EXPECT_EQ(Trim(pages().PrinterProfile), "WP1");
    EXPECT_THAT(listed(), ElementsAre("ZZQEF001.paF", "ZZQEF002.paF", "ZZQEF003.paF"));
    // With two copies the whole set is repeated, 1 2 3 1 2 3, and not each page twice. The second
    // lookup also starts the list anew, or it would hold nine names.
    engine().store().Write("PACOPIES", ">*2");
    pages().LookupDocumentId();
    EXPECT_THAT(listed(), ElementsAre("ZZQEF001.paF", "ZZQEF002.paF", "ZZQEF003.paF", "ZZQEF001.paF", "ZZQEF002.paF",
                                      "ZZQEF003.paF"));
    EXPECT_EQ(pages().FormPageCount, 6);
    EXPECT_EQ(pages().PageLineCount, 6);
}

TEST_F(FormPagesTest, PrinterAndScreenFontsFallBack) {
    struct Case {
        const char* wanted;
        const char* resolved;
    };
    // Letter case does not matter for finding a font, and a name that is found comes back spelled
    // as it was asked for. The others fall back to Arial.
    for (const Case& c : {Case{"Arial", "Arial"}, Case{"times new roman", "times new roman"}, Case{"Univers", "Arial"},
                          Case{"Garamond Pro", "Arial"}, Case{"FillFont", "Arial"}}) {
        std::string name = c.wanted;
        EXPECT_EQ(pages().ResolvePrinterFont(name), c.resolved) << c.wanted;
        // Set again so that both lookups start from the wanted name, whatever the first one did to
        // the string.
        name = c.wanted;
        EXPECT_EQ(pages().ResolveScreenFont(name), c.resolved) << c.wanted;
    }
    // Success is -1 and failure 0.
    EXPECT_EQ(pages().TrySetPrinterFont("Courier New"), -1);
    EXPECT_EQ(pages().TrySetPrinterFont("No Such Font"), 0);
}

TEST_F(FormPagesTest, FittedTextShrinksOrGoesToARider) {
    pages().FormPageCount = 1;
    pages().FirstFormPage = 1;
    pages().ImageIndex = 1;
    std::string longText(1500, 'x');
    // A blank in every sixth place makes words of five letters, so the text can be broken into
    // lines.
    for (std::size_t at = 5; at < longText.size(); at += 6) longText[at] = ' ';
    double size = 10;
    std::string text = longText;
    // Text and size are both read and changed by the call: the text becomes the reference to the
    // rider, and the size is back at its starting value afterwards.
    pages().DrawFittedText(text, "Arial", size, 500, 500, 2000, 300, 0, 0, 1);
    EXPECT_EQ(text, "See Rider #1 ");
    EXPECT_EQ(size, 10);
    std::string again = longText;
    pages().DrawFittedText(again, "Arial", size, 500, 900, 2000, 300, 0, 0, 1);
    // The same text in another box gets the rider it already has. A different text, further down,
    // gets number 2.
    EXPECT_EQ(again, "See Rider #1 ");

    // Needing under 8 points: a rider, at the starting size.
    std::string words =
        "a text of some forty words that cannot fit a box this small at any size the fitting tries "
        "before it gives up and sends the whole of it to the rider sheet instead of the box";
    size = 10;
    pages().DrawFittedText(words, "Arial", size, 500, 500, 1500, 200, 0, 0, 1);
    EXPECT_EQ(words, "See Rider #2 ");
    EXPECT_EQ(size, 10);

    // A text that fits after shrinking keeps its words at the smaller size.
    std::string shrinks = "Five words that nearly fit";
    size = 12;
    pages().DrawFittedText(shrinks, "Arial", size, 500, 500, 2200, 200, 0, 0, 1);
    EXPECT_EQ(shrinks, "Five words that nearly fit");
    EXPECT_LT(size, 12);
    // Shrinking stops at 8 points, so the size left behind lies from 8 up to just under 12.
    EXPECT_GE(size, 8);

    // Edition a9's power of attorney never shrinks.
    engine().session().CompanyCode = "a9";
    engine().session().ProductCode = "pa";
    // The same text and box as the first call, which ended in a rider. Only the edition and
    // product differ, so the unchanged text and size are due to them.
    std::string kept = longText;
    size = 10;
    pages().DrawFittedText(kept, "Arial", size, 500, 500, 2000, 300, 0, 0, 1);
    EXPECT_EQ(kept, longText);
    EXPECT_EQ(size, 10);
}

TEST_F(FormPagesTest, LoadImageDrawsAPageFileOrTheNumberedImage) {
    engine().session().ProductCode = "wq";
    writeData("zzqef950.wqf", "RectangleFrame 2,3,4,2,,0,,,0.5,0,#000000,#000000,,\r\n");
    // No page file is listed under this number, so the name is put together from the number:
    // zzqef950.wqf.
    pages().load_image(950, 0);
    EXPECT_EQ(engine().printing().forms().FormFileName, "zzqef950.wqf");
    EXPECT_EQ(engine().printing().forms().FormItemCount, 1);
    EXPECT_EQ(pages().PageFormDrawn, 1);
    // Once the list has an entry for the number, that name is used, capitals included. The test
    // writes no such file; the recorded name is enough.
    pages().FormPageFiles[12] = "ZZQEF012.wqF";
    pages().load_image(12, 0);
    EXPECT_EQ(engine().printing().forms().FormFileName, "ZZQEF012.wqF");
    EXPECT_EQ(pages().CurrentImageNumber, 12);
}

TEST_F(FormPagesTest, TheWatermarkPageImagesMustHaveTheirConfiguredLength) {
    engine().session().ProductCode = "wq";
    // Nine letters and CR LF make the 11 bytes, one less than the length configured below.
    writeData("zzqef996.wqf", "Landscape\r\n");  // 11 bytes
    {
        // Appended, so the settings already there stay; the leading line break makes sure the
        // section starts on a line of its own. The braces close the file before the image is
        // loaded.
        std::ofstream ini(home() / "zzprod.ini", std::ios::app | std::ios::binary);
        ini << "\r\n[Pictures]\r\nWatermark Length 996=12\r\n";
    }
    pages().load_image(996, 0);  // the rules are off: any length draws
    EXPECT_EQ(engine().printing().forms().FormFileName, "zzqef996.wqf");
    EXPECT_TRUE(ui().shown.empty());
    engine().company().EditionRulesActive = true;
    // Still holds the name from the first load. Emptied here so that the last check can show the
    // failed length check came before any drawing.
    engine().printing().forms().FormFileName.clear();
    // The message box is shown first and the exception then leaves load_image, so a caller has to
    // expect both.
    EXPECT_THROW(pages().load_image(996, 0), std::runtime_error);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Validation Error");
    EXPECT_EQ(ui().shown[0].prompt, "KOVA watermark file is of unexpected length\r\nUnable to display document");
    EXPECT_EQ(engine().printing().forms().FormFileName, "");
}

}  // namespace
}  // namespace torvaline
