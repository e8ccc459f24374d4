// The escapes of source and dump text: \1 to \5, \n, \t, \\ and \xHH stand for raw bytes.
#pragma once

#include <string>

class TextCodec;

// A source field (UTF-8 with escapes) to bytes: the text converted with the codec, the escapes
// as their bytes. False with the reason in why.
bool Unescape(const std::string& field, TextCodec& codec, std::string& out, std::string& why);

// Bytes to readable UTF-8: text decoded with the codec, control bytes as escapes. With a marked
// codec the run marks are shown as \x0e and \x0f, or left out without showMarks (the form a
// marked build reads back: it puts the marks in again).
std::string Escape(const std::string& bytes, TextCodec& codec, bool showMarks = true);

// A record body as a reader sees its text: 0x05 and 0x0A as line breaks (lineBreak), 0x03 and
// 0x04 dropped, a tab as \t and other control bytes as \xHH; the text decoded with the codec.
std::string BodyText(const std::string& body, TextCodec& codec, const std::string& lineBreak);
// The same, appended to out, for callers that print many bodies.
void AppendBodyText(const char* body, size_t length, TextCodec& codec, const std::string& lineBreak,
                    std::string& out);

// What is wrong with the run marks of a marked record body, or empty: every run opened (0x0E) is
// closed (0x0F) before the next control byte, never opened twice nor closed unopened.
std::string MarkFault(const char* body, size_t length);
