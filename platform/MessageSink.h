// Where MessageBoxW's messages go. Part of the base every program of the build links: the
// platform has exactly one MessageBoxW, and the sink decides what a box is. Until one is set a
// message is written to standard error as "CAPTION: TEXT" and answered IDOK, which is all a tool
// without a screen needs; the program's host sets the window platform's boxes instead
// (platform::ShowMessageBox, platform/Host.h).
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

// The one MessageBoxW of the build (platform/MessageSink.cpp): the box goes to the sink.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

namespace platform {

// Receives every MessageBoxW (null caption and text arrive empty); its result is the call's.
using MessageSink = std::function<int(HWND owner, const std::u16string& caption,
                                      const std::u16string& text, UINT type)>;

// A null sink restores standard error.
void SetMessageSink(MessageSink sink);

// The default sink: "CAPTION: TEXT" and a line break on standard error, flushed; IDOK.
int WriteMessageToStandardError(const std::u16string& caption, const std::u16string& text);

}  // namespace platform
