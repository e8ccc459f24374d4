// The frame the window shows. Most desktop events change nothing on the screen (a key's release,
// a press the program ignores, the wake-ups that look for another start), and presenting the
// same pixels again only costs the desktop a copy and a swap: the window presents a frame only
// when it differs from the one shown, or when the desktop lost the window's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Host.h"

class ShownFrame {
public:
    // Whether the screen needs presenting; when it does, it counts as shown from now on.
    bool NeedsShowing(const platform::Screen& screen) {
        if (!lost_ && screen.width == width_ && screen.height == height_ &&
            screen.pixels == pixels_)
            return false;
        width_ = screen.width;
        height_ = screen.height;
        pixels_ = screen.pixels;
        lost_ = false;
        return true;
    }
    // The window was uncovered, restored or resized: the next frame is presented whatever it is.
    void Lost() { lost_ = true; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    bool lost_ = true;
};
