// The composed device screen as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "platform/Host.h"

bool WritePng(const platform::Screen& screen, const std::string& path, std::string* error);
