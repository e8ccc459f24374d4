// The program's icons, drawn as pixel art in text and turned into images at registration.
#pragma once

#include "platform/ResourceRegistry.h"

// One character a pixel: '.' transparent, '#' black, 'w' white, 'g' grey, 'd' dark grey,
// 'b' blue, 'r' red, 'y' yellow. Rows of equal length, top row first.
platform::IconImage IconFromArt(const char* const* rows, int rowCount);

// Registers icon 107, every pane icon and the key icons "KB_KEY0".."KB_KEY3".
void RegisterIcons();
