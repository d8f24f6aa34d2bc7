// Pictures on the printed page: a picture loaded into `PrintBMP` placed for the printer's
// resolution with the PDF printers' corrections, and the edited-page mark.
#pragma once

#include <string>
#include <string_view>

namespace torvaline {

class Engine;

// The installation's pictures, from the product INI file's [Pictures] section: the three
// employer firms (the answer ANSY1's exact texts) and the first firm's logo file, edition
// a1's institution pictures, and the byte lengths the watermark page images 996 and 999
// must have while the client-institution rules are on.
struct ProductPictures {
    std::string employerFirms[3];
    std::string firstFirmLogo;
    std::string institutionPicture;
    std::string smallInstitutionPicture;
    long long watermarkLength996 = -1;  // -1: not set, any length passes
    long long watermarkLength999 = -1;
};
ProductPictures ReadProductPictures(Engine& engine);

// A PDF printer driver: a device name holding "PrimoPDF", "PDFWriter" or "Adobe PDF".
[[nodiscard]] bool IsPdfPrinterName(std::string_view deviceName);

// Prints `PrintBMP` at (x, y) in pixels of 15 twips; quarterSize prints it at a quarter of
// its size. The printer's scale is the same afterwards, also after an error.
void PrintLogoBitmap(Engine& engine, int x, int y, int quarterSize, const std::string& picturePath);
// Prints the edition's edited-page mark ("<edition>edited.bmp" of the data folder).
void PrintEditedImage(Engine& engine);

}  // namespace torvaline
