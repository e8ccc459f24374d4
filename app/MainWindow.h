// The one top-level window: its class, its menu bar, its four panes and its two commands.
#pragma once

#include "platform/Types.h"

constexpr UINT kCommandMenuButton = 40001;
constexpr UINT kCommandAbout = 40003;

// True when a window of the program's class and title exists; it is brought to the front.
bool ActivateRunningInstance(HINSTANCE instance);
bool CreateMainWindow(HINSTANCE instance, int showCommand);
bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateMenuBar(HWND window);
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
