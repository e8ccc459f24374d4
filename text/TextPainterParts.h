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

}  // namespace painter
