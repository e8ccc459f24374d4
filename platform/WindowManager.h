// The window tree: classes, windows with their backing surfaces, z-order, visibility, activation
// and invalidation. The Win32-style window calls of platform/Api.h are built on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Surface.h"
#include "platform/Types.h"

namespace platform {

// Windows the platform itself creates are told apart from the program's own.
enum class WindowRole { Program, MenuBar, MenuPopup, Dialog, MessageBox, Control };

// State a built-in window keeps beside the common fields (menu bar buttons, dialog result...).
struct WindowExtra {
    virtual ~WindowExtra() = default;
};

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;
    HICON icon = nullptr;
    HINSTANCE instance = nullptr;
    WindowRole role = WindowRole::Program;
};

struct Window {
    std::u16string className;
    std::u16string text;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    WindowRole role = WindowRole::Program;
    HWND parent = nullptr;       // the parent of a child window
    HWND owner = nullptr;        // the owner of a top-level window
    std::vector<HWND> children;  // z-order, bottom first
    RECT rect{};                 // in the parent's client area, or on the screen
    bool visible = false;        // the window's own flag; see WindowManager::IsShown
    bool topmost = false;
    bool destroying = false;
    bool updatePending = false;
    bool erasePending = false;
    RECT update{};
    bool captionOkButton = false;  // the navigation bar shows an OK button for this window
    uint64_t serial = 0;           // creation order
    Surface surface;
    std::unique_ptr<WindowExtra> extra;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

class WindowManager {
public:
    static WindowManager& Get();

    Window* Find(HWND window) const { return windows_.Get(window); }
    template <typename T>
    T* ExtraOf(HWND window) const {
        Window* w = Find(window);
        return w ? dynamic_cast<T*>(w->extra.get()) : nullptr;
    }

    bool RegisterClass(const WindowClass& windowClass);
    const WindowClass* FindClass(const std::u16string& name) const;

    HWND Create(DWORD exStyle, const std::u16string& className, const std::u16string& text,
                DWORD style, int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                LPVOID param);
    bool Destroy(HWND window);

    bool Show(HWND window, bool show, bool activate);
    bool Move(HWND window, int x, int y, int width, int height, bool repaint);
    // Z-order among siblings: topmost windows stay above the others.
    void BringToTop(HWND window);
    void SetTopmost(HWND window, bool topmost);

    // Visible with every ancestor visible.
    bool IsShown(HWND window) const;
    RECT ScreenRect(HWND window) const;
    HWND TopLevelOf(HWND window) const;
    // Top-level windows in z-order, bottom first.
    const std::vector<HWND>& TopLevel() const { return topLevel_; }
    // The topmost shown window under a screen point, descending into children.
    HWND HitTest(int x, int y) const;
    // The program's first live top-level window: the one the shell closes and keys go to.
    HWND MainWindow() const;
    std::vector<HWND> AllWindows() const;  // creation order

    void Activate(HWND window);
    HWND Active() const { return Find(active_) ? active_ : nullptr; }
    // The window the device shows in front: the active window when it is the program's own, a
    // dialog or a message box, else the main window. Keys go to it and the navigation bar shows
    // its title.
    HWND ForegroundWindow() const;

    void Invalidate(HWND window, const RECT* rect, bool erase);
    void InvalidateTree(HWND window);
    void Validate(HWND window);
    // A shown window with a pending update, parents before children; null when none.
    HWND NextToPaint() const;

    void Reset();

private:
    WindowManager();
    std::vector<HWND>& SiblingsOf(const Window& w);
    void PlaceInOrder(std::vector<HWND>& siblings, HWND window);
    void RemoveFromOrder(std::vector<HWND>& siblings, HWND window);
    HWND HitTestIn(const std::vector<HWND>& siblings, int x, int y) const;
    HWND NextToPaintIn(const std::vector<HWND>& siblings) const;
    void ActivateNextAfter(HWND closing);
    void RegisterBuiltInClasses();

    HandleTable<Window> windows_{HandleKind::Window};
    std::vector<WindowClass> classes_;
    std::vector<HWND> topLevel_;
    HWND active_ = nullptr;
    uint64_t nextSerial_ = 1;
};

// The screen size the host set (SetScreenSize); 240 x 320 until then.
int ScreenWidth();
int ScreenHeight();

// Window procedures of the built-in classes, registered by WindowManager.
LRESULT StaticWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MenuBarWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MenuPopupWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogTextWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogIconWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MessageBoxWindowProc(HWND, UINT, WPARAM, LPARAM);

// Class names of the built-in windows.
inline constexpr char16_t kStaticClass[] = u"static";
inline constexpr char16_t kMenuBarClass[] = u"#menu_bar";
inline constexpr char16_t kMenuPopupClass[] = u"#menu_popup";
inline constexpr char16_t kDialogClass[] = u"Dialog";
inline constexpr char16_t kDialogTextClass[] = u"#dialog_text";
inline constexpr char16_t kDialogIconClass[] = u"#dialog_icon";
inline constexpr char16_t kDialogButtonClass[] = u"button";
inline constexpr char16_t kMessageBoxClass[] = u"#message_box";

}  // namespace platform
