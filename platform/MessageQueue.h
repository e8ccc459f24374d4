// The thread's message queue: posted messages, the quit flag, synthesised WM_PAINT, the host's
// input source when nothing else is pending, and the modal loops of dialogs and message boxes.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Types.h"

namespace platform {

// A WM_KEYDOWN of typed text carries its character in MSG::lPrivate, flagged with this bit, so
// TranslateMessage gives that character rather than the one the key itself would type.
constexpr DWORD kTypedCharacter = 0x10000;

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

    // A posted message with the modifiers held; `character` is the WM_CHAR that TranslateMessage
    // makes of a WM_KEYDOWN of typed text (-1: the key's own translation).
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint8_t modifiers = 0,
              int character = -1, bool front = false);
    void PostQuit(int exitCode);
    void Purge(HWND window);

    enum class Next { Message, Quit, ModalEnded };
    Next Take(MSG* msg, bool forModalLoop);

    // Runs a modal loop until the state is ended (or the program quits).
    void RunModal(ModalState* state);
    const std::vector<ModalState*>& Modals() const { return modals_; }

    // The modifiers held with the message taken last.
    uint8_t CurrentModifiers() const { return modifiers_; }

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
    };
    std::deque<Entry> queue_;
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
