// The written signature drawn as points of grey, as the interview keeps it beside its text.
#pragma once

#include <vector>

namespace torvaline {

struct SignaturePicture {
    int widthTwips = 0;
    int heightTwips = 0;
    struct Point {
        int xTwips = 0;
        int yTwips = 0;
        int grey = 0;  // 0 black to 255 white
    };
    std::vector<Point> points;
};

}  // namespace torvaline
