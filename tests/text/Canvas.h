// A white memory bitmap selected into a memory device context, with black transparent text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Api.h"

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, width, height};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc_, &all, white);
        DeleteObject(white);
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, TRANSPARENT);
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height_; y++) {
            for (int x = 0; x < width_; x++) pixels.push_back(GetPixel(dc_, x, y));
        }
        return pixels;
    }
    bool Ink(int x, int y) const { return GetPixel(dc_, x, y) != RGB(255, 255, 255); }
    // Whether any pixel of the rectangle [left, right) x [top, bottom) is not white.
    bool InkIn(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; y++) {
            for (int x = left; x < right; x++) {
                if (Ink(x, y)) return true;
            }
        }
        return false;
    }
    bool Blank() const { return !InkIn(0, 0, width_, height_); }
    // The 16 x 16 cell at (x, y) as 16 lines of '#' (ink) and '.', the form lexivant-font shows.
    std::string Cell(int x, int y) const {
        std::string art;
        for (int r = 0; r < 16; r++) {
            for (int c = 0; c < 16; c++) art += Ink(x + c, y + r) ? '#' : '.';
            art += '\n';
        }
        return art;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};
