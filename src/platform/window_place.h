// A window's place on the screen, in twips.
#pragma once

namespace torvaline {

struct WindowPlace {
    int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace torvaline
