// Per-character helpers shared by the painter's drawing files.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class CyrillicMap;

namespace painter {

// Draws one UTF-16 unit with ExtTextOutW; a zero unit draws nothing.
void OutputUnit(HDC dc, int x, int y, UINT options, WCHAR unit);
// One character converted on its own: a CP1252 byte, a GBK pair, a GB2312 Cyrillic letter
// through the loaded letter map. Zero when the conversion gives nothing (or there is no map).
WCHAR Cp1252Unit(uint8_t byte);
WCHAR GbkUnit(uint8_t lead, uint8_t trail);
WCHAR CyrillicUnit(const CyrillicMap* letters, uint8_t lead, uint8_t trail);

// Selects a font for its lifetime and restores the device context's previous one; a missing
// font is not selected.
class FontScope {
public:
    FontScope(HDC dc, HFONT font);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

// A zero-filled UTF-16 buffer for a whole converted string: on the stack when short.
class UnitText {
public:
    explicit UnitText(int units);
    ~UnitText();
    UnitText(const UnitText&) = delete;
    UnitText& operator=(const UnitText&) = delete;
    int Length() const;  // units before the first zero

    static constexpr int kSmall = 128;
    WCHAR* units;
    int capacity;  // in units, the terminating zero included

private:
    WCHAR small[kSmall];
    WCHAR* heap = nullptr;
};

}  // namespace painter
