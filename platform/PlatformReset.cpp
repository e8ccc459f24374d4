#include "platform/FileApi.h"
#include "platform/GdiObjects.h"
#include "platform/Host.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageQueue.h"
#include "platform/MessageSink.h"
#include "platform/ResourceStore.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

namespace platform {

// Windows go without WM_DESTROY: the program objects their procedures belong to may be gone.
// The keyboard table holds no state; the modifiers held are the message queue's.
void ResetPlatform() {
    DisableInstanceRegistry();
    WindowManager::Get().Reset();
    MessageQueue::Get().Reset();  // messages, modal loops, input source, modifiers, clock
    Gdi::Get().Reset();
    ResourceStore::Get().Reset();
    ShellState::Get().Reset();  // records, pop-up, headless, screen size and pixels
    ResetInputRouting();
    ResetFiles();  // handles and the module path
    SetMessageSink(nullptr);
}

}  // namespace platform
