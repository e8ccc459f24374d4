// Modal dialog boxes built from a DialogTemplate: a top-level window owned by the caller's
// window, its static text, static icon and button controls, and a modal loop until EndDialog.
#include <algorithm>

#include "platform/Api.h"
#include "platform/FontEngine.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/MessageQueue.h"
#include "platform/WindowManager.h"

namespace platform {

namespace {

// Creates a dialog's window and controls, lets the caller's procedure initialise them, then runs a
// modal loop and returns its result. The window procedures find their data in the extra attached
// to each window: a DialogState for the dialog, a ControlState for a control. A button release
// goes to the parent as WM_COMMAND, and DialogWindowProc offers it to the caller's procedure.
// EndDialog only records the result in the shared ModalState; DialogBoxIndirectParamW destroys the
// window after the loop returns.
constexpr DWORD kNoPrefixStyle = 0x0080;  // SS_NOPREFIX

// Owns the font that all the dialog's controls draw with, so it must outlive their last paint.
struct DialogState : WindowExtra {
    DLGPROC proc = nullptr;
    ModalState* modal = nullptr;  // lives on the stack of DialogBoxIndirectParamW
    HFONT font = nullptr;
    ~DialogState() override {
        if (font) DeleteObject(font);
    }
};

// Owns its icon but only borrows the font; deleting the font here would free it once per control.
struct ControlState : WindowExtra {
    int id = -1;
    HICON icon = nullptr;
    HFONT font = nullptr;  // the dialog's
    ~ControlState() override {
        if (icon) DestroyIcon(icon);
    }
};

// The added 36 is half the divisor and rounds to the nearest pixel: 8 points give (768 + 36) / 72
// = 11, where plain division would give 10.
HFONT DialogFont(const DialogTemplate& t) {
    LOGFONTW lf{};
    // Points at the device's 96 dots per inch, as a character height.
    lf.lfHeight = -std::max(1, (std::clamp(t.fontPoints, 1, 72) * 96 + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    std::u16string face = t.fontFace ? t.fontFace : u"";
    // "System" names the platform's own font, which is the default sans face here.
    if (face.empty() || face == u"System") face = u"sans-serif";
    // The structure starts zeroed, so copying at most LF_FACESIZE - 1 units leaves a terminator
    // even after a cut name.
    std::copy_n(face.c_str(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

void PaintControlBackground(HWND window, HDC dc, COLORREF colour) {
    RECT r;
    GetClientRect(window, &r);
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

HWND CreateControl(HWND dialog, const DialogControl& c, int baseX, int baseY, HFONT font,
                   HINSTANCE instance) {
    const char16_t* cls = c.kind == DialogControl::StaticText   ? kDialogTextClass
                          : c.kind == DialogControl::StaticIcon ? kDialogIconClass
                                                                : kDialogButtonClass;
    // Template units are quarters of the average character width and eighths of the font height.
    // With a base of 6 by 13, a 40 by 14 control becomes 60 by 22 pixels; multiplying first keeps
    // the precision.
    const int x = c.x * baseX / 4, y = c.y * baseY / 8;
    const int w = c.cx * baseX / 4, h = c.cy * baseY / 8;
    // An icon control's text can be a resource name, so it is not passed on as window text.
    LPCWSTR text = c.kind == DialogControl::StaticIcon ? nullptr : c.text;
    HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | c.style, x, y, w, h,
                                   dialog, nullptr, instance, nullptr);
    if (!control) return nullptr;
    auto state = std::make_unique<ControlState>();
    state->id = c.id;
    state->font = font;
    // A nonzero iconId selects the icon by number; zero falls back to the text as its name.
    if (c.kind == DialogControl::StaticIcon)
        state->icon = LoadIconW(instance, c.iconId ? MAKEINTRESOURCEW(c.iconId) : c.text);
    // Messages handled before this point find no ControlState, which is why the control procedures
    // test for null.
    WindowManager::Get().Find(control)->extra = std::move(state);
    return control;
}

}  // namespace

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowManager::Get().ExtraOf<DialogState>(window);
    // The caller's procedure sees each message first, and any nonzero answer ends handling with
    // TRUE, whatever its value.
    if (state && state->proc && state->proc(window, message, wParam, lParam)) return TRUE;
    if (message == WM_CLOSE) {
        // A dialog is closed through its cancel command, never destroyed under its caller.
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT DialogTextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    auto& wm = WindowManager::Get();
    Window* w = wm.Find(window);
    auto* state = wm.ExtraOf<ControlState>(window);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc && w) {
        PaintControlBackground(window, dc, RGB(255, 255, 255));
        HGDIOBJ old = state && state->font ? SelectObject(dc, state->font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT r;
        GetClientRect(window, &r);
        // Drawn unclipped: a label a little wider than its box stays readable.
        DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &r,
                  DT_NOCLIP | ((w->style & kNoPrefixStyle) ? DT_NOPREFIX : 0));
        // Takes the dialog's font out of the device context again, since DialogState deletes that
        // font later.
        if (old) SelectObject(dc, old);
    }
    EndPaint(window, &ps);
    return 0;
}

LRESULT DialogIconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    auto* state = WindowManager::Get().ExtraOf<ControlState>(window);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) {
        PaintControlBackground(window, dc, RGB(255, 255, 255));
        if (state && state->icon) DrawIconEx(dc, 0, 0, state->icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
    EndPaint(window, &ps);
    return 0;
}

LRESULT DialogButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& wm = WindowManager::Get();
    Window* w = wm.Find(window);
    auto* state = wm.ExtraOf<ControlState>(window);
    if (message == WM_LBUTTONUP && w && state) {
        // The low word carries the control id and the high word 0, the click notification. Neither
        // w nor state is read after the send, as the handler may change the dialog.
        SendMessageW(w->parent, WM_COMMAND, MAKELPARAM(state->id, 0),
                     reinterpret_cast<LPARAM>(window));
        return 0;
    }
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc && w) {
        PaintControlBackground(window, dc, RGB(192, 192, 192));
        RECT r;
        GetClientRect(window, &r);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        // The rectangle's right and bottom are exclusive, so a 60 by 22 button has its far corner
        // at 59, 21; the fifth point closes the outline.
        POINT frame[] = {
            {0, 0}, {r.right - 1, 0}, {r.right - 1, r.bottom - 1}, {0, r.bottom - 1}, {0, 0}};
        Polyline(dc, frame, 5);
        SelectObject(dc, oldPen);
        HGDIOBJ old = state && state->font ? SelectObject(dc, state->font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &r,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        if (old) SelectObject(dc, old);
    }
    EndPaint(window, &ps);
    return 0;
}

}  // namespace platform

using platform::DialogState;
using platform::WindowManager;

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialog, HWND owner,
                                DLGPROC procedure, LPARAM init) {
    using namespace platform;
    if (!dialog) return -1;
    auto& wm = WindowManager::Get();
    if (owner && !wm.Find(owner)) return -1;

    // Needed before the window exists, because the dialog's size is measured in this font's units.
    HFONT font = DialogFont(*dialog);
    auto* fontObject = Gdi::Get().Object(font);
    FontInstance* metrics = fontObject && fontObject->font ? fontObject->font.get()
                                                           : FontEngine::Get().DefaultFont().get();
    const int baseX = std::max(1, metrics->AverageCharWidth());
    const int baseY = std::max(1, metrics->Height());
    RECT ownerRect = owner ? wm.ScreenRect(wm.TopLevelOf(owner)) : RECT{0, 0, 0, 0};
    const int width = std::min(dialog->cx * baseX / 4, ScreenWidth());
    const int height = std::min(dialog->cy * baseY / 8, ScreenHeight());
    const int x = std::clamp(static_cast<int>(ownerRect.left + dialog->x * baseX / 4), 0,
                             std::max(0, ScreenWidth() - width));
    // The upper bound is raised to the bar height because std::clamp needs its limits in order: a
    // full-height dialog would otherwise have an upper limit of 0, below the lower one.
    const int y = std::clamp(static_cast<int>(ownerRect.top + dialog->y * baseY / 8),
                             static_cast<int>(kNavigationBarHeight),
                             std::max(kNavigationBarHeight, ScreenHeight() - height));

    // WS_VISIBLE is removed so the dialog stays hidden until its controls exist and WM_INITDIALOG
    // has run.
    HWND window = CreateWindowExW(
        dialog->exStyle, kDialogClass, dialog->caption, dialog->style & ~WS_VISIBLE & ~WS_CHILD, x,
        y, width, height, owner ? wm.TopLevelOf(owner) : nullptr, nullptr, instance, nullptr);
    if (!window) {
        // No DialogState owns the font yet, so it is released here.
        DeleteObject(font);
        return -1;
    }
    ModalState modal;
    modal.window = window;
    modal.resultWhenInputEnds = IDCANCEL;
    auto state = std::make_unique<DialogState>();
    state->proc = procedure;
    state->font = font;
    state->modal = &modal;
    // Attached before the controls and WM_INITDIALOG, so that EndDialog already works during
    // initialisation. From here the font belongs to the state.
    wm.Find(window)->extra = std::move(state);

    // A control that cannot be created is left out and the rest are still made.
    for (int i = 0; i < std::clamp(dialog->controlCount, 0, 256) && dialog->controls; ++i)
        CreateControl(window, dialog->controls[i], baseX, baseY, font, instance);

    if (procedure) procedure(window, WM_INITDIALOG, 0, init);
    // The procedure may have ended the dialog or destroyed its window during WM_INITDIALOG; then
    // nothing is shown and no loop runs.
    if (wm.Find(window) && !modal.ended) {
        wm.Show(window, true, true);
        MessageQueue::Get().RunModal(&modal);
    }
    // The state is looked up afresh because the window may be gone by now. Clearing the pointer
    // keeps it from outliving modal on this stack, and later EndDialog calls return FALSE.
    if (auto* st = wm.ExtraOf<DialogState>(window)) st->modal = nullptr;
    DestroyWindow(window);
    return modal.ended ? modal.result : IDCANCEL;
}

// The window stays alive after this call, so the procedure can still use its controls. A second
// call before the dialog is torn down replaces the result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto* state = WindowManager::Get().ExtraOf<DialogState>(dialog);
    if (!state || !state->modal) return FALSE;
    state->modal->ended = true;
    state->modal->result = result;
    return TRUE;
}
