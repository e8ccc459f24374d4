// The observable state as one JSON object: the program's own members, then the windows, the
// message boxes shown and the files the shell was asked to open.
#pragma once

#include <string>

std::string HostStateJson();
// False with "cannot write PATH: reason" when the file cannot be written whole.
bool WriteTextFile(const std::string& path, const std::string& text, std::string* error);
