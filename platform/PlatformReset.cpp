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
void ResetPlatform() {
    DisableInstanceRegistry();
    WindowManager::Get().Reset();
    MessageQueue::Get().Reset();
    Gdi::Get().Reset();
    ResourceStore::Get().ResetHandles();
    ShellState::Get().Reset();
    ResetInputRouting();
    ResetFiles();
    SetMessageSink(nullptr);
}

}  // namespace platform
