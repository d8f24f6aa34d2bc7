// What the document layout, imaging and the print run ask of the drawn forms, the form
// pages and the margin notes, for callers that hold the engine. Each call is also noted
// on its caller's list (the document view's or the assembly's), as their tests read them.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// The form file's section drawn (the three passes); an empty name draws the last table.
void DrawFormFile(Engine& engine, const std::string& file, const std::string& sectionKey);
// A pass of the section last read: 1 draws, any other reads.
void DrawForm(Engine& engine, int pass);
// Form page or numbered page image `image`; mode 1 (or any non-zero) forces the numbered file.
void LoadPageImage(Engine& engine, int image, int mode);
// The margin note drawn at y on page picture 0 or 1, or on the printer (2).
void PrintMarginText(Engine& engine, const std::string& text, int y, int picture);
// The installed printer font for the name.
std::string ResolvePrinterFont(Engine& engine, const std::string& fontName);

}  // namespace torvaline
