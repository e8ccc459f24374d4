// MessageBoxW, the one in the build, and its sink.
#include "platform/MessageSink.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace {

platform::MessageSink& Sink() {
    static auto* sink = new platform::MessageSink;  // never destroyed: boxes may come at exit
    return *sink;
}

}  // namespace

namespace platform {

void SetMessageSink(MessageSink sink) {
    Sink() = std::move(sink);
}

int WriteMessageToStandardError(const std::u16string& caption, const std::u16string& text) {
    std::fprintf(stderr, "%s: %s\n", Utf8FromUtf16(caption).c_str(), Utf8FromUtf16(text).c_str());
    std::fflush(stderr);
    return IDOK;
}

}  // namespace platform

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const std::u16string captionText = caption != nullptr ? caption : u"";
    const std::u16string messageText = text != nullptr ? text : u"";
    if (const platform::MessageSink& sink = Sink())
        return sink(owner, captionText, messageText, type);
    return platform::WriteMessageToStandardError(captionText, messageText);
}
