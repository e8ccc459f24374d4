// The dictionary tool has no screen: the reader's one message (a block index that cannot be
// allocated) goes to standard error as "CAPTION: TEXT". Defining it here also keeps the window
// and font layers, and their libraries, out of the tool, so it starts quickly.
#include <cstdio>

#include "platform/Api.h"
#include "platform/Utf8.h"

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", platform::Utf8FromUtf16(caption ? caption : u"").c_str(),
                 platform::Utf8FromUtf16(text ? text : u"").c_str());
    return IDOK;
}
