// The marks of checking, draft and copy prints, drawn across the printed page: grey
// cross-hatched letters sampled from a large rendering of the word, or in two editions
// grey text on the PDF route and dotted letters sampled from a small rendering on paper.
#include <cmath>

#include "document/assembly/wording/phrase_translation.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/print_output.h"
#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/output/pictures.h"

namespace torvaline {

namespace {

// Editions whose edited documents print the edited picture.
constexpr CodeList editedImageEditions = "a2 a1";
// Editions that print no beta, draft or copy marks.
constexpr CodeList unmarkedEditions = "a9";
// Editions whose draft mark reads "DRAFT DOCUMENT".
constexpr CodeList draftDocumentEditions = "c4 b4";
// Editions whose marks keep their case and whose copy mark says not to sign it.
constexpr CodeList ownCaseMarkEditions = "a4";
// Editions whose marks are drawn as dots (or grey text in a PDF) rather than as an overlay.
constexpr CodeList dottedMarkEditions = "a4 b4";
// Editions whose one short copy mark stands lower on the page.
constexpr CodeList singleCopyMarkEditions = "d2 b1";
// Editions whose overlay hatching stays thin on fine printers.
constexpr CodeList thinHatchEditions = "a1";

constexpr Colour markGrey = Rgb(192, 192, 192);
constexpr Colour hatchGrey = Rgb(128, 128, 128);

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void PrintedPage::paintMarks() {
    const Session& session = engine_.session();
    const std::string& edition = session.CompanyCode;
    if (CheckingCopy) {
        std::string word = "For Checking";
        DrawDocumentMark(word);
    }
    if (CodeIsOneOf(edition, editedImageEditions) && IsDocumentEdited(engine_)) PrintEditedImage(engine_);
    if (CodeIsOneOf(edition, unmarkedEditions)) return;
    if (EndsWith(engine_.messages().ApplicationTitle, "Beta")) {
        std::string word = "Beta Version";
        DrawDocumentMark(word);
        return;
    }
    if (DraftCopy) {
        std::string word =
            TranslateDocumentPhrase(engine_, CodeIsOneOf(edition, draftDocumentEditions) ? "DRAFT DOCUMENT" : "Draft");
        DrawDocumentMark(word);
    }
    if (DuplicateCopy) {
        std::string word = TranslateDocumentPhrase(
            engine_, CodeIsOneOf(edition, ownCaseMarkEditions) ? "Copy (Do NOT sign) " : "Copy");
        DrawDocumentMark(word);
    }
}

void PrintedPage::DrawDocumentMark(std::string& word) {
    const std::string& edition = engine_.session().CompanyCode;
    if (!CodeIsOneOf(edition, ownCaseMarkEditions) && (LCase(word) == "draft" || LCase(word) == "copy"))
        word = UCase(word);
    if (!CodeIsOneOf(edition, dottedMarkEditions)) {
        DrawOverlayMark(word);
        return;
    }
    Canvas& device = engine_.surfaces().OutputDevice();
    if (output_.PdfExportActive) {
        for (int i = 1; i <= 3; ++i) {
            const double size = device.FontSize();
            const bool bold = device.FontBold();
            const Colour colour = device.ForeColor();
            device.SetFontSize(30);
            device.SetFontBold(false);
            device.SetForeColor(markGrey);
            device.SetCurrentX((device.ScaleWidth() - device.TextWidth(word)) / 2);
            device.SetCurrentY(i * (device.ScaleHeight() - device.TextHeight(word)) / 4);
            output_.PrintTextOut(2, word, true);
            device.SetFontSize(size);
            device.SetFontBold(bold);
            device.SetForeColor(colour);
        }
        return;
    }
    // Dots sampled from a small rendering of the word.
    Canvas& text = engine_.surfaces().OverText();
    TrySetFontName(text, ResolveDocumentFont(engine_, "ARIAL"));
    text.SetFontSize(20);
    text.SetBackColor(ColourWhite);
    text.Cls();
    const double w = std::min(text.ScaleWidth(), text.TextWidth(word) + 60);
    const double h = std::min(text.ScaleHeight(), text.TextHeight(word) + 60);
    text.SetForeColor(ColourBlack);
    text.SetCurrentX(0);
    text.SetCurrentY(0);
    text.Print(word, true);
    double cx = device.ScaleWidth() / 4;
    double cy = std::nearbyint(device.ScaleHeight() / 4);
    const double x0 = std::nearbyint(cx - w / 1.5), y0 = std::nearbyint(cy - h / 1.5);
    const bool oneCopy =
        CodeIsOneOf(edition, singleCopyMarkEditions) && (word == "Copy" || word == "Afskrif") && w <= 2000;
    if (oneCopy) cy = std::nearbyint(device.ScaleHeight() / 6);
    device.SetDrawWidth(3);
    for (double i = 1; i <= w - 1; i += 15)
        for (double j = 1; j <= h - 1; j += 15) {
            if (text.Point(i, j) != ColourBlack) continue;
            if (w > 2000)
                for (int k = 0; k <= 2; ++k) device.PSet(x0 + cx + 1.5 * i, y0 + k * cy + 1.5 * j, ColourBlack);
            else if (oneCopy)
                device.PSet(x0 + cx + 1.5 * i, y0 + 4 * cy + 1.5 * j, ColourBlack);
            else
                for (int k = 0; k <= 2; ++k) device.PSet(x0 + k * cx + 1.5 * i, y0 + k * cy + 1.5 * j, ColourBlack);
        }
    device.SetDrawWidth(1);
}

void PrintedPage::DrawOverlayMark(const std::string& word) {
    Canvas& picture = engine_.surfaces().OverlayImage();
    Canvas& device = engine_.surfaces().OutputDevice();
    const std::string& edition = engine_.session().CompanyCode;
    picture.SetScaleWidth(11340);
    picture.SetScaleHeight(3000);
    picture.SetFontBold(true);
    TrySetFontName(picture, "ARIAL BLACK");
    // The largest size from 60 down in steps of 5 (not below 10) at which the word fits.
    double size = 60;
    const auto prepare = [&] {
        picture.SetBackColor(ColourWhite);
        picture.Cls();
        picture.SetFontSize(size);
    };
    prepare();
    while (picture.TextWidth(word) > picture.ScaleWidth() && size > 10) {
        size -= 5;
        prepare();
    }
    picture.SetForeColor(ColourBlack);
    picture.SetCurrentX(5670 - picture.TextWidth(word) / 2);
    picture.SetCurrentY(0);
    picture.Print(word, true);
    const double v = device.ScaleHeight() / 2 - picture.TextHeight(word) / 2;

    device.SetCurrentX(50);
    device.SetCurrentY(50);
    device.SetFontSize(11);
    device.SetDrawStyle(DrawStyleSolid);
    device.SetDrawWidth(device.PrintQuality() > 599 && !CodeIsOneOf(edition, thinHatchEditions) ? 2 : 1);
    const Colour background = picture.Point(0, 0);
    const double W = picture.ScaleWidth(), H = picture.ScaleHeight();
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        output_.PrintLineOut(2, x1 + 100, v + y1, x2 + 100, v + y2, hatchGrey, "");
    };
    for (int pass = 0; pass < 2; ++pass)
        for (double d = 1 - H; d <= W; d += 30) {
            bool open = false;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            for (double t = 1; t <= H; t += 30) {
                const double x = pass == 0 ? d + t : d + H - t;
                if (x <= 0 || x >= W) continue;
                if (picture.Point(x, t) != background) {
                    if (!open) {
                        x1 = x;
                        y1 = t;
                        open = true;
                    }
                    x2 = x;
                    y2 = t;
                } else if (open) {
                    stroke(x1, y1, x2, y2);
                    open = false;
                }
            }
            if (open) stroke(x1, y1, x2, y2);
        }
}

}  // namespace torvaline
