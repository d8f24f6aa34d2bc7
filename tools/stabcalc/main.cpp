// Writes "stabcalc.dat", the character-width table of drawn forms: for each character code 1
// to 255 one line of 8 widths in twips at 12 points, measured from the program's own font
// files: Arial regular, bold, italic, bold italic, then Times New Roman in the same order.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/printing/font_metrics.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stabcalc OUTPUT-FILE\n");
        return 2;
    }
    torvaline::FontMetrics fonts;
    const torvaline::FontFace* faces[8] = {};
    int column = 0;
    for (const char* name : {"Arial", "Times New Roman"}) {
        for (const auto& [bold, italic] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
            faces[column] = fonts.Face(name, bold, italic);
            if (!faces[column]) {
                std::fprintf(stderr, "stabcalc: the font %s is not installed\n", name);
                return 1;
            }
            ++column;
        }
    }
    std::string text;
    char number[32];
    for (int code = 1; code <= 255; ++code) {
        const std::string character(1, static_cast<char>(code));
        for (int c = 0; c < 8; ++c) {
            std::snprintf(number, sizeof number, "%s%.2f", c == 0 ? "" : ",",
                          torvaline::FontMetrics::TextWidth(*faces[c], 12, character));
            text += number;
        }
        text += "\r\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
