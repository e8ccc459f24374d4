/*
 * Feeds the program's message loop and the nested modal loops from one queue, and implements the
 * message functions of the API on top of it. Take chooses the next message; TranslateMessage may
 * put a WM_CHAR at the front, and DispatchMessageW calls the window's procedure. The modifiers of
 * the message taken last stay in the queue object, where translation and accelerators read them,
 * so both must run before the next Take. When input runs out, open modal loops are ended first,
 * then the top-level window is closed, and finally a quit is reported.
 */
#include "platform/MessageQueue.h"

#include <algorithm>

#include "platform/Api.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/ResourceStore.h"
#include "platform/WindowManager.h"

namespace platform {

MessageQueue& MessageQueue::Get() {
    static MessageQueue* queue = new MessageQueue;  // never destroyed: see WindowManager::Get
    return *queue;
}

bool MessageQueue::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t modifiers,
                        int character, bool front) {
    // A null window is accepted as a message to the thread; a handle that is no longer known is
    // refused.
    if (window && !WindowManager::Get().Find(window)) return false;
    // The flag tells a typed character from none, even for character 0: 0xE9 is stored as 0x100E9.
    const DWORD typed =
        character >= 0 ? kTypedCharacter | static_cast<DWORD>(character & 0xFFFF) : 0;
    Entry e{{window, message, wParam, lParam, ++clock_, lastPoint_, typed}, modifiers};
    if (front)
        queue_.push_front(e);
    else
        queue_.push_back(e);
    return true;
}

void MessageQueue::PostQuit(int exitCode) {
    // A flag and not a queue entry, so messages posted before or after it are still delivered
    // first.
    quitPending_ = true;
    quitCode_ = exitCode;
}

void MessageQueue::Purge(HWND window) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [window](const Entry& e) { return e.msg.hwnd == window; }),
                 queue_.end());
}

// A loop that has already ended keeps its own result. The close itself waits in closePending_
// until Take finds no modal loop left.
void MessageQueue::EndModalsForClose() {
    for (ModalState* m : modals_) {
        if (!m->ended) {
            m->ended = true;
            m->result = m->resultWhenInputEnds;
        }
    }
    closePending_ = true;
}

// The order of a real message loop: posted messages, then the quit request, then paint, then
// new input. When input has ended the program is closed the way the shell closes it.
MessageQueue::Next MessageQueue::Take(MSG* msg, bool forModalLoop) {
    // Every continue starts again from the top, because the input source or the close may have
    // posted messages, asked to quit or ended a loop.
    for (;;) {
        // Tested before the queue, so messages still waiting are left for the outer loop.
        if (forModalLoop && !modals_.empty() && modals_.back()->ended) return Next::ModalEnded;
        if (!queue_.empty()) {
            Entry e = queue_.front();
            queue_.pop_front();
            modifiers_ = e.modifiers;
            *msg = e.msg;
            return Next::Message;
        }
        if (quitPending_) {
            // A modal loop leaves on the quit request and the outer loop sees it again.
            if (!forModalLoop) quitPending_ = false;
            *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, ++clock_, lastPoint_};
            return Next::Quit;
        }
        // WM_PAINT is made on demand and never queued here; it recurs until the window is
        // validated.
        if (HWND p = WindowManager::Get().NextToPaint()) {
            *msg = {p, WM_PAINT, 0, 0, ++clock_, lastPoint_};
            return Next::Message;
        }
        // Ended modal loops must first return and leave modals_, or the close would reach the
        // program while its dialogs are still running.
        if (closePending_ && modals_.empty()) {
            closePending_ = false;
            closeIssued_ = true;
            CloseTopLevel();
            continue;
        }
        if (!inputEnded_ && source_) {
            // True means there may be something new to take. False ends input for good, until
            // SetInputSource is called.
            if (source_()) continue;
        }
        inputEnded_ = true;
        bool openModal = std::any_of(modals_.begin(), modals_.end(),
                                     [](const ModalState* m) { return !m->ended; });
        // The first arrival here requests the close. A later one does so again only if a modal
        // loop is open, such as a dialog the program raised in answer to the close.
        if (openModal || !closeIssued_) {
            EndModalsForClose();
            continue;
        }
        // The program did not end when it was closed: end it as the shell would.
        *msg = {nullptr, WM_QUIT, 0, 0, ++clock_, lastPoint_};
        return Next::Quit;
    }
}

// True means the key has been used up, and the modal loop neither translates nor dispatches it.
bool MessageQueue::IsDialogKey(const MSG& msg, ModalState* state) {
    if (!state->dialogKeys || msg.message != WM_KEYDOWN) return false;
    // Keys for a window outside the dialog go their normal way.
    if (WindowManager::Get().TopLevelOf(msg.hwnd) != state->window) return false;
    if (msg.wParam == VK_RETURN) {
        SendMessageW(state->window, WM_COMMAND, IDOK, 0);
        return true;
    }
    if (msg.wParam == VK_ESCAPE) {
        SendMessageW(state->window, WM_COMMAND, IDCANCEL, 0);
        return true;
    }
    return false;
}

// Loops nest: a handler called from here may run another modal loop, which is then the last of
// modals_. The state belongs to the caller and must outlive this call.
void MessageQueue::RunModal(ModalState* state) {
    modals_.push_back(state);
    while (!state->ended) {
        // Checked before each Take, since a handler may have destroyed the window without ending
        // the state.
        if (!WindowManager::Get().Find(state->window)) {
            state->ended = true;  // its window was destroyed under it
            break;
        }
        MSG msg;
        Next next = Take(&msg, true);
        if (next == Next::ModalEnded) break;
        if (next == Next::Quit) {
            state->ended = true;
            break;
        }
        if (IsDialogKey(msg, state)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Removes this state by value, which also holds if Reset emptied the list during the loop.
    modals_.erase(std::remove(modals_.begin(), modals_.end(), state), modals_.end());
}

void MessageQueue::Reset() {
    queue_.clear();
    // The states are not owned, so they are only forgotten here.
    modals_.clear();
    source_ = nullptr;
    quitPending_ = false;
    quitCode_ = 0;
    inputEnded_ = false;
    closePending_ = false;
    closeIssued_ = false;
    modifiers_ = 0;
    clock_ = 0;
    lastPoint_ = {0, 0};
}

}  // namespace platform

using platform::MessageQueue;
using platform::WindowManager;

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MessageQueue::Get().Post(window, message, wParam, lParam) ? TRUE : FALSE;
}

// Calls the procedure directly, ahead of anything queued, and returns its result; an unknown
// window gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::Window* w = WindowManager::Get().Find(window);
    if (!w || !w->proc) return 0;
    return w->proc(window, message, wParam, lParam);
}

// The window and range filters are ignored: the next message is returned whatever it is.
BOOL GetMessageW(LPMSG msg, HWND, UINT, UINT) {
    if (!msg) return FALSE;
    return MessageQueue::Get().Take(msg, false) == MessageQueue::Next::Quit ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) return FALSE;
    if (msg->message == WM_KEYUP) return TRUE;
    auto& queue = MessageQueue::Get();
    // A typed character wins over the key's own, which lets characters from VK_PROCESSKEY through
    // although that key is not in the table.
    const int c = (msg->lPrivate & platform::kTypedCharacter) != 0
                      ? static_cast<int>(msg->lPrivate & 0xFFFF)
                      : platform::CharacterOfKeyPress(static_cast<UINT>(msg->wParam),
                                                      queue.CurrentModifiers());
    // The character comes before anything posted after the key, as it would from a keyboard.
    if (c >= 0)
        queue.Post(msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam,
                   queue.CurrentModifiers(), -1, true);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    auto& wm = WindowManager::Get();
    platform::Window* w = wm.Find(msg->hwnd);
    if (!w || !w->proc) return 0;
    // The procedure may destroy its window, so w is not used after this call, only the handle.
    LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that ignores WM_PAINT would otherwise be asked again forever.
    if (msg->message == WM_PAINT) wm.Validate(msg->hwnd);
    return result;
}

void PostQuitMessage(int exitCode) {
    MessageQueue::Get().PostQuit(exitCode);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Draws nothing; the pair is there to answer the paint request.
            if (BeginPaint(window, &ps)) EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            platform::Window* w = WindowManager::Get().Find(window);
            platform::DeviceContext* dc = platform::Gdi::Get().Dc(reinterpret_cast<HDC>(wParam));
            // 0 reports that the background was not erased, 1 below that it was.
            if (!w || !dc || platform::BrushIsHollow(w->background)) return 0;
            RECT clip;
            if (platform::Surface* s = platform::Gdi::Get().Target(*dc, &clip))
                s->Fill(clip, clip, platform::BrushPixel(w->background, 0xFFFFFF));
            return 1;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        default:
            return 0;
    }
}

// Returns 1 when the message was turned into a command, in which case the caller must not
// translate or dispatch it as well. The first matching entry wins.
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
    auto* accelerators = platform::ResourceStore::Get().acceleratorTables.Get(table);
    if (!accelerators || !msg || !WindowManager::Get().Find(window)) return 0;
    const uint8_t mods = MessageQueue::Get().CurrentModifiers();
    for (const ACCEL& a : accelerators->table) {
        bool match = false;
        if (a.fVirt & FVIRTKEY) {
            // The modifiers must match exactly: an entry for Control+S does not fire on
            // Control+Shift+S.
            const bool control = (a.fVirt & FCONTROL) != 0, shift = (a.fVirt & FSHIFT) != 0,
                       alt = (a.fVirt & FALT) != 0;
            match = msg->message == WM_KEYDOWN && msg->wParam == a.key &&
                    control == ((mods & platform::kControl) != 0) &&
                    shift == ((mods & platform::kShift) != 0) &&
                    alt == ((mods & platform::kAlt) != 0);
        } else {
            // Character entries match WM_CHAR, so they can fire only after TranslateMessage;
            // modifiers are not compared.
            match = msg->message == WM_CHAR && msg->wParam == a.key;
        }
        if (match) {
            // The 1 in the high word marks the command as coming from an accelerator: command
            // 40001 is sent as 0x19C41.
            SendMessageW(window, WM_COMMAND, MAKELPARAM(a.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
