// The product's picture settings read, a logo placed for the printer's resolution with the
// PDF printers' corrections, and the edited-page mark.
#include "printing/output/pictures.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/company_config.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/printing.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose pictures are placed narrower.
constexpr CodeList narrowPictureEditions = "a2";
// Editions whose pictures are halved.
constexpr CodeList halfPictureEditions = "a1";
// Editions whose pictures depend on the employer.
constexpr CodeList employerPictureEditions = "f5";

// Blank text gives -1, the mark for a length that is not set; other text goes through Val and
// loses any fraction in the cast.
long long lengthSetting(const std::string& text) { return Trim(text).empty() ? -1 : static_cast<long long>(Val(text)); }

// Int(4.8 / twips per pixel + 0.0009), 0 taken as 2.
double resolutionFactor(double twipsPerPixel) {
    // A 600 dpi printer has 2.4 twips per pixel, so 4.8 / 2.4 gives 2; 1200 dpi gives 4 and 300
    // dpi gives 1. The 0.0009 keeps a quotient that falls a hair short of a whole number from
    // being floored to the one below.
    const double factor = twipsPerPixel > 0 ? std::floor(4.8 / twipsPerPixel + 0.0009) : 0;
    return factor == 0 ? 2 : factor;
}

}  // namespace

// Reads the settings afresh on each call and keeps nothing; PrintLogoBitmap calls it for each logo
// it prints.
ProductPictures ReadProductPictures(Engine& engine) {
    CompanyConfig& company = engine.company();
    ProductPictures pictures;
    // The keys count from 1 and the array from 0, so "Employer Firm 1" lands in employerFirms[0].
    for (int n = 0; n < 3; ++n)
        pictures.employerFirms[n] = company.ReadProductIni("Pictures", "Employer Firm " + std::to_string(n + 1));
    pictures.firstFirmLogo = company.ReadProductIni("Pictures", "Employer Logo 1");
    pictures.institutionPicture = company.ReadProductIni("Pictures", "Institution Picture");
    pictures.smallInstitutionPicture = company.ReadProductIni("Pictures", "Small Institution Picture");
    pictures.watermarkLength996 = lengthSetting(company.ReadProductIni("Pictures", "Watermark Length 996"));
    pictures.watermarkLength999 = lengthSetting(company.ReadProductIni("Pictures", "Watermark Length 999"));
    return pictures;
}

// The match is case-sensitive and may fall anywhere in the name: "Adobe PDF (copy)" counts, "adobe
// pdf" does not.
bool IsPdfPrinterName(std::string_view deviceName) {
    return deviceName.find("PrimoPDF") != std::string_view::npos ||
           deviceName.find("PDFWriter") != std::string_view::npos ||
           deviceName.find("Adobe PDF") != std::string_view::npos;
}

// The picture must already be in PrintBMP: picturePath is compared with the first firm's logo and
// passed on to the painting, not loaded here. The position is worked out from the printer's
// resolution, then some firms replace it; the size comes from one divisor for both sides.
void PrintLogoBitmap(Engine& engine, int x, int y, int quarterSize, const std::string& picturePath) {
    Canvas& device = engine.surfaces().OutputDevice();
    Canvas& picture = engine.surfaces().PrintBMP();
    PrintOutput& output = engine.printing().output();
    const Session& s = engine.session();
    const Canvas::ScaleSettings saved = device.SaveScale();
    const double fx = resolutionFactor(device.TwipsPerPixelX()), fy = resolutionFactor(device.TwipsPerPixelY());
    int failure = 0;
    try {
        device.SetScaleMode(ScaleMode::Pixels);
        // Height is in twips, so a page of 16800 at 2.4 twips per pixel is 7000 pixels and the
        // scale gets 5600. The value is read back below and divides Y.
        device.SetScaleHeight(0.8 * device.Height() / device.TwipsPerPixelY());
        device.SetCurrentX(300);
        device.SetCurrentY(350);
        output.PrintTextOut(0, "", true);
        const double width = std::nearbyint(device.ScaleWidth()), height = std::nearbyint(device.ScaleHeight());
        const bool pdfRoute = output.PdfExportActive && output.PrintingActive == 1;
        double X = 0, Y = 0;
        if (pdfRoute) {
            // With x = 100, fx = 2 and a width of 4750 this gives 0.93 * 400 = 372, or 348 for a
            // narrow edition. The fixed 2 stands where the other route has a second fx, so the
            // routes drift apart at other resolutions.
            X = (CodeIsOneOf(s.CompanyCode, narrowPictureEditions) ? 0.87 : 0.93) * x * fx * 2 * 11400 / width / 2.4;
            Y = y * fy * 2 * 16550 / height / 2.4;
        } else {
            X = 0.99 * x * fx * fx * 11400 / width / 2.4;
            Y = 0.63 * y * fy * fy * 16550 / height / 2.4;
        }
        double divisor = 1;
        if (CodeIsOneOf(s.CompanyCode, halfPictureEditions)) divisor = 2;
        // This sets the divisor outright, to 8 or 1, on the whole answer or on its text from the
        // third character.
        if (CodeIsOneOf(s.CompanyCode, employerPictureEditions)) {
            const std::string employ = engine.store().Look("EMPLOY", "ANY");
            divisor = Mid(employ, 3) == "A" || employ == "A" ? 8 : 1;
        }
        const ProductPictures pictures = ReadProductPictures(engine);
        const std::string firm = Mid(engine.store().Look("ANSY1", "ANY"), 3);
        // The empty check keeps a blank answer from matching a firm that has no setting. The 2
        // replaces the edition's divisor instead of multiplying it.
        if (!firm.empty() && firm == pictures.employerFirms[0]) {
            divisor = 2;
            if (output.PdfExportActive) {
                // Searching for an empty string succeeds at position 0, so an unset logo must be
                // ruled out first.
                const bool ownLogo =
                    !pictures.firstFirmLogo.empty() && picturePath.find(pictures.firstFirmLogo) != std::string::npos;
                X = ownLogo ? 550 : 1180;
                Y = ownLogo ? 2910 : 6710;
            }
        } else if (!firm.empty() && (firm == pictures.employerFirms[1] || firm == pictures.employerFirms[2])) {
            divisor = 2;
            if (output.PdfExportActive) {
                X = 1176;
                Y = 5700;
                divisor *= 1.1175;
            }
        }
        // A PDF printer driver prints the picture at 0.9 of its size on paper.
        if (IsPdfPrinterName(device.DeviceName())) divisor /= 0.9;
        const double quarter = quarterSize ? 4 : 1;
        // The source rectangle is the whole picture in its own pixels, while the target size is in
        // the device's current units.
        const double pixelsWide = picture.Width() / picture.TwipsPerPixelX();
        const double pixelsHigh = picture.Height() / picture.TwipsPerPixelY();
        output.PaintPrinterPicture(0, picture, X, Y, device.userX(picture.Width()) / divisor / quarter,
                                   device.userY(picture.Height()) / divisor / quarter, 0, 0, pixelsWide, pixelsHigh,
                                   RasterSourceCopy, picturePath);
    } catch (const std::exception&) {
        // Whatever was thrown is reported under this one number; the message waits until the scale
        // is restored.
        failure = 482;
    }
    device.RestoreScale(saved);
    if (failure) engine.messages().ShowMessage("Error", std::to_string(failure) + ": Error Printing Picture", 0);
}

// Loads the mark into the shared PrintBMP, replacing the picture there, so a logo to be printed
// later has to be loaded again. The mark is placed in whatever scale the device has at the time.
void PrintEditedImage(Engine& engine) {
    const Session& s = engine.session();
    Canvas& picture = engine.surfaces().PrintBMP();
    const std::string name = s.NewDataPath + s.CompanyCode + "edited.bmp";
    try {
        // A failed load is thrown so that it ends in the same message as a failed print.
        if (!picture.LoadPicture(engine.paths().toHost(name))) throw std::runtime_error("no edited mark");
        Canvas& device = engine.surfaces().OutputDevice();
        engine.printing().output().PaintPrinterPicture(
            0, picture, 3307.5, 0, device.userX(picture.Width()), device.userY(picture.Height()), 0, 0,
            picture.Width() / picture.TwipsPerPixelX(), picture.Height() / picture.TwipsPerPixelY(), RasterSourceCopy,
            name);
    } catch (const std::exception&) {
        engine.messages().ShowMessage("Print Error", "Failed to print Edited Image", 0);
    }
}

}  // namespace torvaline
