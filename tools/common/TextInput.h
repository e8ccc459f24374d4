// The text sources of the data builders, read one way: only a regular file (a named pipe or a
// device is refused at once, never waited for), a UTF-8 byte-order mark at its start skipped,
// and strict UTF-8 throughout. A fault names the file once, the line and the byte:
// "PATH:LINE: byte N: not UTF-8 (an overlong form)".
#pragma once

#include <string>
#include <vector>

// The whole of a regular file, as bytes; false with "PATH: cannot open: why" or
// "PATH: read error: why".
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
// The whole file, its byte-order mark dropped.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);
// The same, cut into lines without their line ends (a CR before the LF dropped too).
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
// Text already in memory, checked the same way; `name` stands for the file in messages.
bool CheckText(const std::string& name, std::string& text, std::string& error);

// A file or path as messages show it: escaped and cut (platform::ShownText).
std::string ShownPath(const std::string& path);
