/*
 * Keeps the tree of windows and takes each one through creation, display, invalidation and
 * destruction. The handle table owns the windows; topLevel_, the children lists and active_ refer
 * to them by handle, and the lists run from bottom to top. Sent messages run window procedures at
 * once, and these can destroy windows, so a Window pointer is looked up again after a message
 * before it is used. Invalidation only records an area: NextToPaint later picks a window that has
 * one, and Validate clears it.
 */
#include "platform/WindowManager.h"

#include <algorithm>

#include "platform/Api.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageQueue.h"

namespace platform {

namespace {

// Folds only A to Z, by adding 32 ('B' 66 becomes 'b' 98), so "Button" equals "button" while
// accented letters must match exactly.
bool SameClassName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The right and bottom edges are excluded, so two windows side by side never both claim a point: a
// rectangle from 0 to 10 contains 9 but not 10.
bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

WindowManager& WindowManager::Get() {
    // Never destroyed: the program's global objects release their windows and icons from their
    // destructors at exit, after function-local statics of later construction would be gone.
    static WindowManager* manager = new WindowManager;
    return *manager;
}

WindowManager::WindowManager() {
    RegisterBuiltInClasses();
}

// Runs from the constructor and again from Reset, which empties the class list first. The static
// class has the Program role, so a top-level static window can count as the main window.
void WindowManager::RegisterBuiltInClasses() {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    const WindowClass builtIn[] = {
        {kStaticClass, StaticWindowProc, white, 0, nullptr, nullptr, WindowRole::Program},
        {kMenuBarClass, MenuBarWindowProc, grey, 0, nullptr, nullptr, WindowRole::MenuBar},
        {kMenuPopupClass, MenuPopupWindowProc, white, 0, nullptr, nullptr, WindowRole::MenuPopup},
        {kDialogClass, DialogWindowProc, white, 0, nullptr, nullptr, WindowRole::Dialog},
        {kDialogTextClass, DialogTextWindowProc, white, 0, nullptr, nullptr, WindowRole::Control},
        {kDialogIconClass, DialogIconWindowProc, white, 0, nullptr, nullptr, WindowRole::Control},
        {kDialogButtonClass, DialogButtonWindowProc, grey, 0, nullptr, nullptr,
         WindowRole::Control},
        {kMessageBoxClass, MessageBoxWindowProc, white, 0, nullptr, nullptr,
         WindowRole::MessageBox},
    };
    for (const WindowClass& c : builtIn) classes_.push_back(c);
}

// Names are compared without regard to ASCII case and the built-in classes are already listed, so
// a program cannot register "Button" beside "button".
bool WindowManager::RegisterClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || !windowClass.proc) return false;
    if (FindClass(windowClass.name)) return false;  // a class name is registered once
    classes_.push_back(windowClass);
    return true;
}

// The result points into classes_, so a registration that makes the vector grow, or a Reset,
// invalidates it.
const WindowClass* WindowManager::FindClass(const std::u16string& name) const {
    for (const WindowClass& c : classes_)
        if (SameClassName(c.name, name)) return &c;
    return nullptr;
}

HWND WindowManager::Create(DWORD exStyle, const std::u16string& className,
                           const std::u16string& text, DWORD style, int x, int y, int width,
                           int height, HWND parent, HINSTANCE instance, LPVOID param) {
    const WindowClass* cls = FindClass(className);
    if (!cls) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    // A child needs a live parent. A top-level window may have no owner, but an owner that is
    // given must exist.
    if (child && !Find(parent)) return nullptr;
    if (!child && parent && !Find(parent)) return nullptr;

    // CW_USEDEFAULT in x decides y as well, and in width decides height. Both must be resolved
    // before the clamp below, which would turn that large negative value into 0.
    if (x == CW_USEDEFAULT) {
        // A top-level window left to the system gets the area below the navigation bar.
        x = 0;
        y = child ? 0 : kNavigationBarHeight;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : ScreenWidth();
        height = child ? 0 : ScreenHeight() - kNavigationBarHeight;
    }
    // A negative size becomes 0, so the rectangle is never inverted. The upper limit also fits the
    // 16-bit halves in which WM_SIZE carries the size.
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);

    auto w = std::make_unique<Window>();
    w->className = cls->name;
    w->text = text;
    w->proc = cls->proc;
    w->background = cls->background;
    // Visibility lives in the visible flag, which starts false; the caller's WS_VISIBLE is acted
    // on at the end by Show.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->role = cls->role;
    // The one parent argument fills either parent or owner, never both. Code that tests for a null
    // parent relies on this to recognise top-level windows.
    w->parent = child ? parent : nullptr;
    w->owner = child ? nullptr : parent;
    w->rect = {x, y, x + width, y + height};
    w->topmost = (exStyle & WS_EX_TOPMOST) != 0;
    w->captionOkButton = (exStyle & WS_EX_CAPTIONOKBTN) != 0;
    w->serial = nextSerial_++;
    w->surface = Surface(width, height, BrushPixel(cls->background, 0xFFFFFF));
    // Ownership passes to the table and w is empty from here on. The window must be in the table
    // before it is placed in order, because PlaceInOrder finds it by handle.
    HWND handle = windows_.Add<HWND>(std::move(w));
    PlaceInOrder(SiblingsOf(*Find(handle)), handle);
    // Other processes see a program's top-level window from the moment it exists, shown or not.
    if (!child && cls->role == WindowRole::Program)
        InstanceRegistry::Get().Publish(handle, cls->name, text);

    // The fields run in the reverse of the creation call's argument order: height before width and
    // y before x. Position and size are the resolved ones, while style is the caller's, WS_VISIBLE
    // included.
    CREATESTRUCTW create{param,
                         instance,
                         nullptr,
                         parent,
                         height,
                         width,
                         y,
                         x,
                         static_cast<LONG>(style),
                         text.c_str(),
                         cls->name.c_str(),
                         exStyle};
    // A procedure that answers -1 refuses the window, which then goes through the normal Destroy
    // and so also receives WM_DESTROY.
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        Destroy(handle);
        return nullptr;
    }
    if (!Find(handle)) return nullptr;  // destroyed while being created
    SendMessageW(handle, WM_SIZE, 0, MAKELPARAM(width, height));
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    // Children, menu bars and menu pop-ups are shown without activation, so the window that was
    // active stays so.
    if (style & WS_VISIBLE)
        Show(handle, true,
             !child && cls->role != WindowRole::MenuBar && cls->role != WindowRole::MenuPopup);
    return Find(handle) ? handle : nullptr;
}

bool WindowManager::Destroy(HWND handle) {
    Window* w = Find(handle);
    if (!w) return false;
    // A handler may call Destroy again for a window already on its way out. Returning here leaves
    // the removal to the outer call, whose steps still need the window.
    if (w->destroying) return true;
    w->destroying = true;

    // Owned windows go first, as the shell destroys a window's pop-ups and bars with it.
    for (HWND other : std::vector<HWND>(topLevel_))
        if (Window* o = Find(other); o && o->owner == handle) Destroy(other);

    // Activation moves on while the window still exists, so it can be told that it is inactive
    // before it receives WM_DESTROY.
    if (w->parent == nullptr && active_ == handle) ActivateNextAfter(handle);
    SendMessageW(handle, WM_DESTROY, 0, 0);
    if ((w = Find(handle)) == nullptr) return true;
    // Children go after their parent's WM_DESTROY, so that handler can still reach them. The loop
    // walks a copy, because each Destroy erases the child from the real list.
    for (HWND c : std::vector<HWND>(w->children)) Destroy(c);
    if ((w = Find(handle)) == nullptr) return true;

    RemoveFromOrder(SiblingsOf(*w), handle);
    InstanceRegistry::Get().Withdraw(handle);
    MessageQueue::Get().Purge(handle);
    // A handler run during destruction may have made this window active again.
    if (active_ == handle) active_ = nullptr;
    windows_.Remove(handle);
    return true;
}

// Returns the live list for the caller to edit: the parent's children, or topLevel_ when there is
// no parent.
std::vector<HWND>& WindowManager::SiblingsOf(const Window& w) {
    if (Window* p = Find(w.parent)) return p->children;
    return topLevel_;
}

// Puts the window at the top of its own group, with topmost windows kept at the end. With A and B
// ordinary and T topmost, placing A in [A, B, T] gives [B, A, T]. Removing it first keeps each
// handle listed once.
void WindowManager::PlaceInOrder(std::vector<HWND>& siblings, HWND handle) {
    RemoveFromOrder(siblings, handle);
    Window* w = Find(handle);
    if (w->topmost) {
        siblings.push_back(handle);
        return;
    }
    auto firstTopmost = std::find_if(siblings.begin(), siblings.end(), [this](HWND s) {
        Window* o = Find(s);
        return o && o->topmost;
    });
    // With no topmost sibling the search yields the end of the list, so the window simply goes
    // last.
    siblings.insert(firstTopmost, handle);
}

void WindowManager::RemoveFromOrder(std::vector<HWND>& siblings, HWND handle) {
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
}

void WindowManager::BringToTop(HWND handle) {
    if (Window* w = Find(handle)) PlaceInOrder(SiblingsOf(*w), handle);
}

void WindowManager::SetTopmost(HWND handle, bool topmost) {
    Window* w = Find(handle);
    if (!w) return;
    w->topmost = topmost;
    if (topmost)
        w->exStyle |= WS_EX_TOPMOST;
    else
        w->exStyle &= ~WS_EX_TOPMOST;
    // A window that loses its topmost state lands above the ordinary windows and below those still
    // topmost.
    PlaceInOrder(SiblingsOf(*w), handle);
}

// Returns the earlier visibility, not success; an unknown handle also gives false.
bool WindowManager::Show(HWND handle, bool show, bool activate) {
    Window* w = Find(handle);
    if (!w) return false;
    const bool was = w->visible;
    if (was != show) {
        w->visible = show;
        SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = Find(handle))) return was;
        // Descendants are invalidated as well, since showing a parent brings them into view
        // without a Show call of their own.
        if (show) InvalidateTree(handle);
        if (!show && w->parent == nullptr && active_ == handle) ActivateNextAfter(handle);
    }
    // Outside the change test above, so showing an already visible window still raises and
    // activates it.
    if (show && activate && w->parent == nullptr) Activate(handle);
    return was;
}

bool WindowManager::Move(HWND handle, int x, int y, int width, int height, bool repaint) {
    Window* w = Find(handle);
    if (!w) return false;
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    // Both comparisons need the old rectangle, so they come before it is overwritten.
    const bool moved = x != w->rect.left || y != w->rect.top;
    const bool sized = width != w->Width() || height != w->Height();
    w->rect = {x, y, x + width, y + height};
    if (sized) {
        // The surface is resized before WM_SIZE goes out, so a handler that draws already has the
        // new size.
        w->surface.Resize(width, height, BrushPixel(w->background, 0xFFFFFF));
        // The pending update cannot reach outside the new size.
        if (w->updatePending) {
            // A pending update of (50, 50)-(100, 100) is cut to (50, 50)-(80, 60) when the window
            // shrinks to 80 x 60; at 40 x 40 nothing of it is left and the update is dropped.
            RECT bounds{0, 0, width, height};
            if (!IntersectRects(w->update, bounds, &w->update)) w->updatePending = false;
        }
        SendMessageW(handle, WM_SIZE, 0, MAKELPARAM(width, height));
    }
    // Each coordinate is packed into 16 bits, so a negative one must be read back as a signed
    // half: -5 travels as 0xFFFB.
    if (moved && Find(handle)) SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    if (repaint && (moved || sized) && Find(handle)) Invalidate(handle, nullptr, true);
    return true;
}

// True only when the walk reaches a window without a parent and has met no hidden one. An unknown
// handle or a broken chain gives false.
bool WindowManager::IsShown(HWND handle) const {
    for (Window* w = Find(handle); w; w = Find(w->parent)) {
        if (!w->visible) return false;
        if (!w->parent) return true;
    }
    return false;
}

// Each ancestor's corner is added to both edges, so the size is kept: (10, 20)-(40, 50) in a
// parent at (5, 26) becomes (15, 46)-(45, 76).
RECT WindowManager::ScreenRect(HWND handle) const {
    Window* w = Find(handle);
    if (!w) return {0, 0, 0, 0};
    RECT r = w->rect;
    for (Window* p = Find(w->parent); p; p = Find(p->parent)) {
        r.left += p->rect.left;
        r.right += p->rect.left;
        r.top += p->rect.top;
        r.bottom += p->rect.top;
    }
    return r;
}

HWND WindowManager::TopLevelOf(HWND handle) const {
    Window* w = Find(handle);
    while (w && w->parent) {
        handle = w->parent;
        w = Find(handle);
    }
    return w ? handle : nullptr;
}

HWND WindowManager::HitTestIn(const std::vector<HWND>& siblings, int x, int y) const {
    // The lists run bottom first, so the search goes backwards to meet the frontmost window first.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
        Window* w = Find(*it);
        if (!w || !w->visible || !Contains(w->rect, x, y)) continue;
        // Children are stored relative to this window, so the point is shifted: (15, 50) in a
        // window at (0, 26) is tested against them as (15, 24). A child's part outside its parent
        // is never hit, as the parent must contain the point first.
        HWND inner = HitTestIn(w->children, x - w->rect.left, y - w->rect.top);
        return inner ? inner : *it;
    }
    return nullptr;
}

HWND WindowManager::HitTest(int x, int y) const {
    return HitTestIn(topLevel_, x, y);
}

// Chooses by the lowest serial and not by z-order or visibility, so raising another window or
// hiding the main one does not change the answer.
HWND WindowManager::MainWindow() const {
    HWND best = nullptr;
    uint64_t serial = 0;
    for (HWND h : topLevel_) {
        Window* w = Find(h);
        if (w && w->role == WindowRole::Program && !w->destroying &&
            (!best || w->serial < serial)) {
            best = h;
            serial = w->serial;
        }
    }
    return best;
}

HWND WindowManager::ForegroundWindow() const {
    HWND active = Active();
    const Window* w = Find(active);
    // An active menu bar or menu pop-up does not qualify, so the main window stays in the
    // foreground meanwhile.
    if (w && (w->role == WindowRole::Program || w->role == WindowRole::Dialog ||
              w->role == WindowRole::MessageBox))
        return active;
    return MainWindow();
}

std::vector<HWND> WindowManager::AllWindows() const {
    std::vector<HWND> all = windows_.Handles<HWND>();
    // Serials are unique between resets, so the order has no ties. The handles come straight from
    // the table, so Find cannot return null here.
    std::sort(all.begin(), all.end(),
              [this](HWND a, HWND b) { return Find(a)->serial < Find(b)->serial; });
    return all;
}

void WindowManager::Activate(HWND handle) {
    Window* w = Find(handle);
    if (!w || w->parent) return;
    // Comes before the early return, so activating the active window still raises it.
    BringToTop(handle);
    if (active_ == handle) return;
    HWND old = Find(active_) ? active_ : nullptr;
    // Set before either message, so a handler that asks for the active window gets the new one.
    active_ = handle;
    if (old) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
    // The handler of the window losing activation may destroy the new window or activate another,
    // and then this message would no longer be true.
    if (Find(handle) && active_ == handle)
        SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

void WindowManager::ActivateNextAfter(HWND closing) {
    // The owner takes over, else the frontmost other shown program window.
    Window* w = Find(closing);
    HWND next = nullptr;
    if (w && Find(w->owner) && IsShown(w->owner)) next = w->owner;
    for (auto it = topLevel_.rbegin(); !next && it != topLevel_.rend(); ++it) {
        Window* o = Find(*it);
        if (*it != closing && o && o->visible && !o->destroying &&
            (o->role == WindowRole::Program || o->role == WindowRole::Dialog ||
             o->role == WindowRole::MessageBox))
            next = *it;
    }
    if (next) {
        // The closing window is normally still active_ here, so Activate sends it WA_INACTIVE. The
        // other branch has no successor and must send that itself.
        Activate(next);
    } else {
        active_ = nullptr;
        if (Find(closing)) SendMessageW(closing, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}

void WindowManager::Invalidate(HWND handle, const RECT* rect, bool erase) {
    Window* w = Find(handle);
    if (!w) return;
    RECT area = w->surface.Bounds();
    // The rectangle is clipped to the surface; one wholly outside changes nothing and leaves an
    // earlier update as it was.
    if (rect && !IntersectRects(*rect, area, &area)) return;
    if (RectEmpty(area)) return;
    // Only one bounding rectangle is kept: (0, 0)-(10, 10) joined with (50, 50)-(60, 60) gives (0,
    // 0)-(60, 60).
    w->update = w->updatePending ? UnionRects(w->update, area) : area;
    w->updatePending = true;
    // Once an erase is asked for, a later call without one does not withdraw it.
    w->erasePending = w->erasePending || erase;
}

void WindowManager::InvalidateTree(HWND handle) {
    Window* w = Find(handle);
    if (!w) return;
    Invalidate(handle, nullptr, true);
    // The list is walked without a copy because Invalidate sends no messages, so no window can
    // vanish during the loop.
    for (HWND c : w->children) InvalidateTree(c);
}

void WindowManager::Validate(HWND handle) {
    if (Window* w = Find(handle)) {
        w->updatePending = false;
        w->erasePending = false;
        w->update = {0, 0, 0, 0};
    }
}

// Goes bottom to top and takes a window before its children, so what lies in front is painted
// later. A hidden window is skipped with its whole subtree. The same handle is returned again
// until its update is cleared.
HWND WindowManager::NextToPaintIn(const std::vector<HWND>& siblings) const {
    for (HWND h : siblings) {
        Window* w = Find(h);
        if (!w || !w->visible) continue;
        if (w->updatePending) return h;
        if (HWND c = NextToPaintIn(w->children)) return c;
    }
    return nullptr;
}

HWND WindowManager::NextToPaint() const {
    return NextToPaintIn(topLevel_);
}

// Drops all windows directly, without sending WM_DESTROY. The program's classes go too and must be
// registered again, while the built-in ones are restored below.
void WindowManager::Reset() {
    InstanceRegistry::Get().WithdrawAll();
    windows_.Clear();
    topLevel_.clear();
    classes_.clear();
    active_ = nullptr;
    nextSerial_ = 1;
    RegisterBuiltInClasses();
}

}  // namespace platform
