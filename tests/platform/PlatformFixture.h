// A fresh platform for each test, a window class that records every message it receives, and
// helpers to pump the queue without an input source blocking.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Platform.h"

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One log shared by all files that include this header, since a static in an inline function
// exists once in the program. It outlives each test, so SetUp clears it.
inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Records before it forwards, so messages that DefWindowProcW sends in turn appear after the one
// that caused them.
inline LRESULT CALLBACK_Recording(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    Log().push_back({w, m, wp, lp});
    return DefWindowProcW(w, m, wp, lp);
}

inline std::vector<UINT> MessagesTo(HWND w) {
    std::vector<UINT> out;
    for (const Received& r : Log())
        if (r.window == w) out.push_back(r.message);
    return out;
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        // Has to follow the reset, which removes the sink; without one, boxes would go to standard
        // error and not be recorded.
        platform::SetMessageSink(platform::ShowMessageBox);
        Log().clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = CALLBACK_Recording;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = u"Recording";
        ASSERT_TRUE(RegisterClassW(&wc));
    }
    void TearDown() override { platform::ResetPlatform(); }

    HWND TopLevel(const char16_t* title = u"Main", DWORD style = WS_VISIBLE) {
        return CreateWindowExW(0, u"Recording", title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    }
    HWND Child(HWND parent, int x, int y, int w, int h, const char16_t* cls = u"Recording",
               DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExW(0, cls, u"child", style, x, y, w, h, parent, nullptr, nullptr,
                               nullptr);
    }

    // Dispatches every queued message and pending paint; stops at the first idle moment.
    void Pump() {
        bool idle = false;
        // Called when the queue has run dry. It returns true because it has supplied a message,
        // and the flag makes the loop stop before that WM_NULL is dispatched.
        platform::SetInputSource([&idle] {
            idle = true;
            PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes GetMessageW
            return true;
        });
        MSG msg;
        while (!idle) {
            if (!GetMessageW(&msg, nullptr, 0, 0)) break;
            if (idle) break;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The source holds a reference to the local flag, so it must be gone before this returns.
        platform::SetInputSource(nullptr);
    }
};
