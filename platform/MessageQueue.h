// The thread's message queue: posted messages, the quit flag, synthesised WM_PAINT, the host's
// input source when nothing else is pending, and the modal loops of dialogs and message boxes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/Types.h"

namespace platform {

// Modifier keys held when a key message was posted.
enum Modifier : uint8_t { kControl = 1, kShift = 2, kAlt = 4 };

// One modal loop: a dialog box or a message box.
struct ModalState {
    HWND window = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    INT_PTR resultWhenInputEnds = IDCANCEL;
    bool dialogKeys = true;  // Enter gives IDOK, Escape IDCANCEL
};

class MessageQueue {
public:
    static MessageQueue& Get();

    // A posted message; `character` is the WM_CHAR that TranslateMessage makes of a WM_KEYDOWN
    // (-1: the key's own translation).
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t modifiers = 0,
              int character = -1, bool front = false);
    void PostQuit(int exitCode);
    void Purge(HWND window);

    enum class Next { Message, Quit, ModalEnded };
    Next Take(MSG* msg, bool forModalLoop);

    // Runs a modal loop until the state is ended (or the program quits).
    void RunModal(ModalState* state);
    const std::vector<ModalState*>& Modals() const { return modals_; }

    uint8_t CurrentModifiers() const { return modifiers_; }
    // The character a WM_KEYDOWN translates into, if it carries one; forgets it.
    int TakeCharacter(const MSG& msg);

    void SetInputSource(std::function<bool()> source) {
        source_ = std::move(source);
        inputEnded_ = false;
        closeIssued_ = false;
    }
    POINT LastPoint() const { return lastPoint_; }
    void SetLastPoint(POINT p) { lastPoint_ = p; }

    void Reset();

private:
    MessageQueue() = default;
    bool IsDialogKey(const MSG& msg, ModalState* state);
    void EndModalsForClose();

    struct Entry {
        MSG msg;
        uint8_t modifiers;
        int character;
    };
    std::deque<Entry> queue_;
    std::map<DWORD, int> characters_;  // by the message's time stamp
    std::vector<ModalState*> modals_;
    std::function<bool()> source_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    bool inputEnded_ = false;
    bool closePending_ = false;
    bool closeIssued_ = false;
    uint8_t modifiers_ = 0;
    DWORD clock_ = 0;
    POINT lastPoint_{0, 0};
};

}  // namespace platform
