// The observable state as one JSON object: the program's own members, then the windows, the
// message boxes shown and the files the shell was asked to open.
#pragma once

#include <string>

std::string HostStateJson();
bool WriteTextFile(const std::string& path, const std::string& text);
