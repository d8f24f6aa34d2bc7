// The picture of a rich-text marker fragment: the first "{\pict" group of the fragment,
// its declared and shown sizes and its picture data. A fragment that is missing, holds no
// picture group or whose data is not hex gives no picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvaline {

struct MarkerPicture {
    enum class Format { Png, Jpeg, Dib, Other };
    Format format = Format::Other;
    int width = 0, height = 0;          // \picw, \pich
    int goalWidth = 0, goalHeight = 0;  // \picwgoal, \pichgoal (twips)
    std::vector<unsigned char> data;
    // The size shown (twips): 158 x 291 declared are shown 90 x 165, 291 x 291 are
    // 165 x 165; others at their goal size.
    int ShownWidth() const;
    int ShownHeight() const;
};

[[nodiscard]] std::optional<MarkerPicture> ReadMarkerPicture(const std::string& fragment);

// A device-independent bitmap as a whole ".bmp" file (its 14-byte file header added).
std::vector<unsigned char> DibAsBitmapFile(const std::vector<unsigned char>& dib);

}  // namespace torvaline
