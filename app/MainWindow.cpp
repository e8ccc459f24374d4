// The main window: class, creation, the four panes, the menu bar and the commands.
#include "app/MainWindow.h"

#include "app/AppGlobals.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "res/ResourceIds.h"
#include "wordlist/WordList.h"

namespace {

// Buffer length in WCHARs, terminating null included, so a class name or title loaded from the
// string resources holds at most 63 characters and a longer one is cut.
constexpr int kStringUnits = 64;
constexpr int kMenuBarHeight = 26;

// The parent must be a live window and AppGlobals::instance already set. The pane is a plain
// static control, and OnCreate then hands its handle to the object that draws it.
HWND CreatePane(HWND parent, LPCWSTR name, DWORD style, int x, int y, int width, int height) {
    return CreateWindowExW(0, u"static", name, style, x, y, width, height, parent, nullptr,
                           AppGlobals::instance, nullptr);
}

// Lays the panes out with one-pixel margins. For w = 240 and h = 268 the list is (240 - 3) / 3 =
// 79 wide from x = 1, and the view is 2 * 237 / 3 = 158 wide from x = 81, ending at 239. Both
// start at y = 22, below the 20-pixel input line, and end at 267.
void CreatePanes(HWND window) {
    const int w = AppGlobals::screenWidth;
    const int h = AppGlobals::workHeight;
    const int listWidth = (w - 3) / 3;
    AppGlobals::inputWindow =
        CreatePane(window, u"_InputWin", WS_CHILD | WS_VISIBLE, 1, 1, w - 2, 20);
    AppGlobals::listWindow =
        CreatePane(window, u"_ListWin", WS_CHILD | WS_VISIBLE, 1, 22, listWidth, h - 23);
    AppGlobals::viewWindow = CreatePane(window, u"_ViewWin", WS_CHILD | WS_VISIBLE, listWidth + 2,
                                        22, (2 * (w - 3)) / 3, h - 23);
    // Created without WS_VISIBLE, so it starts hidden. It lies over the lower part of the list and
    // the view: for h = 268 it covers y = 214 to 266, while those panes run on to 267.
    AppGlobals::keyboardWindow = CreatePane(window, u"_KBWin", WS_CHILD, 1, h - 54, w - 2, 52);
}

// Runs inside CreateWindowExW, before AppGlobals::mainWindow is assigned, so code reached from
// here must use the window parameter. The panes come first because each Attach takes a handle that
// CreatePanes stores. The keyboard layout was read from its file earlier, by LoadProgramData.
LRESULT OnCreate(HWND window) {
    CreatePanes(window);
    AppGlobals::inputLine.Attach(AppGlobals::inputWindow, AppGlobals::instance);
    AppGlobals::wordList.Attach(AppGlobals::listWindow, AppGlobals::instance);
    AppGlobals::entryView.Attach(AppGlobals::viewWindow, AppGlobals::instance);
    AppGlobals::softKeyboard.Attach(AppGlobals::keyboardWindow, AppGlobals::instance);
    AppGlobals::softKeyboard.SetLayout(AppGlobals::keyboardLayout);
    AppGlobals::menuBar = CreateMenuBar(window);
    AppGlobals::activateInfo = SHACTIVATEINFO{};
    AppGlobals::activateInfo.cbSize = 12;
    return 0;
}

// The pane objects get no device context from here. BeginPaint and EndPaint are still needed,
// because they validate the update region; without them Windows would keep sending WM_PAINT.
LRESULT OnPaint(HWND window) {
    PAINTSTRUCT paint = {};
    BeginPaint(window, &paint);
    AppGlobals::inputLine.Paint();
    AppGlobals::wordList.Paint();
    AppGlobals::entryView.Paint();
    AppGlobals::softKeyboard.Paint();
    EndPaint(window, &paint);
    return 0;
}

// The template is looked up under the same number as the title string; the two do not clash
// because resources are keyed by type as well. The call is modal and returns once AboutDialogProc
// ends the dialog.
void ShowAboutBox(HWND window) {
    HRSRC resource = FindResourceW(AppGlobals::instance, MAKEINTRESOURCEW(kIdTitle), RT_DIALOG);
    HGLOBAL data = LoadResource(AppGlobals::instance, resource);
    LPCDLGTEMPLATEW dialog = static_cast<LPCDLGTEMPLATEW>(LockResource(data));
    if (dialog == nullptr) return;
    DialogBoxIndirectParamW(AppGlobals::instance, dialog, window, AboutDialogProc, 0);
}

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDOK:
            // Deactivate first so the shell lets go of the window before it closes.
            SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
            // Both messages are sent, not posted, so the deactivation is finished before this one
            // starts. DefWindowProcW answers WM_CLOSE by destroying the window, which runs
            // OnDestroy before the call returns; the handle must not be used afterwards.
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        case kCommandAbout:
            ShowAboutBox(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The menu bar is null when the shell did not create one. PostQuitMessage makes GetMessageW return
// 0, which ends RunMessageLoop, and its argument becomes the program's exit value.
LRESULT OnDestroy() {
    if (AppGlobals::menuBar != nullptr) DestroyWindow(AppGlobals::menuBar);
    PostQuitMessage(0);
    return 0;
}

}  // namespace

// Needs the string resources registered, since the class name is one of them. A true result tells
// the caller to stop: LexivantMain and CreateMainWindow both give up their own start.
bool ActivateRunningInstance(HINSTANCE instance) {
    WCHAR className[kStringUnits] = {};
    LoadStringW(instance, kIdClassName, className, kStringUnits);
    // By the class alone: start-up looks before any file is read, so before the language
    // profile names the window, and the shown title is the pair's.
    HWND running = FindWindowW(className, nullptr);
    if (running == nullptr) return false;
    // The low bit asks the shell to bring the window's owned pop-ups forward with it.
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
    return true;
}

// The redraw styles repaint the whole window when its size changes, and the white brush fills the
// margins between the panes.
bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIdAppIcon));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass) != FALSE;
}

bool CreateMainWindow(HINSTANCE instance, int showCommand) {
    // Must precede CreateWindowExW: WM_CREATE is handled during that call, and the panes and the
    // menu bar are created with this handle.
    AppGlobals::instance = instance;
    WCHAR className[kStringUnits] = {};
    WCHAR title[kStringUnits] = {};
    LoadStringW(instance, kIdClassName, className, kStringUnits);
    LoadStringW(instance, kIdTitle, title, kStringUnits);
    // Start-up has looked already; this catches an instance that started in between.
    if (ActivateRunningInstance(instance)) return false;
    RegisterMainWindowClass(instance, className);
    // The language profile's title wins; the string resource serves when no profile matched the
    // dictionary's signature.
    const WCHAR* shownTitle = AppGlobals::title != nullptr ? AppGlobals::title : title;
    HWND window =
        CreateWindowExW(0, className, shownTitle, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return false;
    AppGlobals::mainWindow = window;
    RECT rect = {};
    GetWindowRect(window, &rect);
    // OnCreate has already run by now, so menuBar is settled: null means there is no bar and the
    // window keeps the size it was created with.
    if (AppGlobals::menuBar != nullptr) {
        MoveWindow(window, rect.left, rect.top, rect.right, rect.bottom - kMenuBarHeight, FALSE);
    }
    ShowWindow(window, showCommand);
    // Sends the pending WM_PAINT at once, so the first painting does not wait for the message
    // loop.
    UpdateWindow(window);
    return true;
}

// Called while WM_CREATE is handled. A null result does not stop the creation; CreateMainWindow
// and OnDestroy both test for it.
HWND CreateMenuBar(HWND window) {
    SHMENUBARINFO info = {};
    info.cbSize = 36;
    info.hwndParent = window;
    info.dwFlags = 0;
    info.nToolBarId = kIdMenu;
    info.hInstRes = AppGlobals::instance;
    info.nBmpId = 0;
    info.cBmpImages = 0;
    info.clrBk = 0;
    if (!SHCreateMenuBar(&info)) return nullptr;
    return info.hwndMB;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_CHAR:
            // The input line sees the key first, but its result is not used: the default handling
            // follows in either case.
            AppGlobals::inputLine.HandleMessage(message, wParam, lParam);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_CREATE:
            return OnCreate(window);
        case WM_PAINT:
            return OnPaint(window);
        case WM_ACTIVATE:
            // The shell keeps its state in activateInfo between calls, so this message and
            // WM_SETTINGCHANGE must pass the same object.
            SHHandleWMActivate(window, wParam, lParam, &AppGlobals::activateInfo, 0);
            return 0;
        case WM_SETTINGCHANGE:
            SHHandleWMSettingChange(window, wParam, lParam, &AppGlobals::activateInfo);
            return 0;
        case WM_COMMAND:
            return OnCommand(window, message, wParam, lParam);
        case WM_DESTROY:
            return OnDestroy();
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
