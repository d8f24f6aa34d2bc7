// Form documents and their pages: which form is current, which of its page files exist and
// how many copies it prints, one page (or a numbered page image) drawn on the printer or
// the document view, the fonts the printer and the screen really have, and answers fitted
// into the boxes of a form page with riders for what does not fit.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

// 1, setting the printer profile "WP500", when the form test file "BFTest" is in the
// working folder; else 0.
int DetectFormTestFile(Engine& engine);

class FormPages {
public:
    explicit FormPages(Engine& engine) : engine_(engine) {}

    // Chooses the current form document (the chooser when more than one is available) and
    // looks it up.
    void SelectDocument(int documentCount);
    // The current form's printer profile, its page files and its copy count.
    void LookupDocumentId();
    // Draws page `number` of the form (or the numbered page image) on the printer while
    // printing, else on the document view's page picture. An empty number draws nothing.
    void load_image(const std::string& number, int forceNumbered);
    void load_image(int number, int forceNumbered) { load_image(std::to_string(number), forceNumbered); }

    // The installed printer (or screen) font for a wanted name; "FillFont" is the answer
    // ANSYFNT and the name is replaced by it.
    std::string ResolvePrinterFont(std::string& fontName);
    std::string ResolveScreenFont(std::string& fontName);
    // -1 when the output device (the screen picture) uses or accepts the font, else 0.
    int TrySetPrinterFont(const std::string& fontName);
    int TrySetScreenFont(const std::string& fontName);

    // Wraps the text into the box, shrinking the font 0.2 points a step; what does not fit
    // at 8 points (or at all, or 1024 characters and more) goes to a rider and the box shows
    // "See Rider #n ". Text and size are handed back as drawn.
    void DrawFittedText(std::string& text, const std::string& fontKey, double& fontSize, int x, int y, int width,
                        int height, int riderOnly, int alignment, int pageCode);

    std::string FormDefinitionName;
    std::array<std::string, 31> FormPageFiles;  // slots 1 to 30
    int FormPageCount = 1;
    int FirstFormPage = 1, LastFormPage = 30;
    int PageLineCount = 0;
    int ImageIndex = 0;
    int CurrentImageNumber = 0;
    int PageFormDrawn = 0;
    std::string PrinterProfile;
    std::string CopyCountVariable;
    int FormPageMenuUpdates = 0;
    int DocumentLookups = 0;  // lookups made, for the callers' checks
    // Texts waiting for the rider sheet: slots 1 to 400.
    std::array<std::string, 401> RiderTextTable;
    std::string FieldHotspotCode;
    int HotspotCount = 0;

private:
    std::string pageFileName(int page) const;
    Engine& engine_;
};

}  // namespace torvaline
