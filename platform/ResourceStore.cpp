// The resource registry and the calls that read it.
#include "platform/ResourceStore.h"

#include <algorithm>

#include "platform/Api.h"

namespace platform {

ResourceStore& ResourceStore::Get() {
    static ResourceStore* store = new ResourceStore;  // never destroyed: see WindowManager::Get
    return *store;
}

// Pointers given out by FindMenu, FindMenuBar, IconImageOf or LoadStringW with size 0 can point
// into these containers, so none may be used after this call.
void ResourceStore::Reset() {
    icons.Clear();
    acceleratorTables.Clear();
    found.Clear();
    loaded.Clear();
    strings.clear();
    iconsById.clear();
    iconsByName.clear();
    menus.clear();
    menuBars.clear();
    accelerators.clear();
    dialogs.clear();
}

// Registering an id again replaces its text, and a pointer LoadStringW gave out for the old text
// may then dangle.
void RegisterString(UINT id, std::u16string text) {
    ResourceStore::Get().strings[id] = std::move(text);
}

void RegisterIcon(UINT id, IconImage image) {
    // The image is shared and const: an icon handle loaded earlier keeps the old image when the id
    // is registered again.
    ResourceStore::Get().iconsById[id] = std::make_shared<const IconImage>(std::move(image));
}

void RegisterIcon(const std::u16string& name, IconImage image) {
    ResourceStore::Get().iconsByName[name] = std::make_shared<const IconImage>(std::move(image));
}

void RegisterMenu(UINT id, std::vector<MenuItem> popups) {
    ResourceStore::Get().menus[id] = std::move(popups);
}

void RegisterMenuBar(UINT id, MenuBarResource bar) {
    ResourceStore::Get().menuBars[id] = std::move(bar);
}

void RegisterAccelerators(UINT id, std::vector<ACCEL> table) {
    ResourceStore::Get().accelerators[id] = std::move(table);
}

// Only the pointer is kept, so the template must outlive every use of the store. LockResource
// later hands out this same pointer.
void RegisterDialog(UINT id, const DialogTemplate* dialog) {
    ResourceStore::Get().dialogs[id] = dialog;
}

// The result points into the map. Adding other ids leaves it valid because map nodes do not move,
// but registering the same id again changes what it points to.
const std::vector<MenuItem>* FindMenu(UINT id) {
    auto& menus = ResourceStore::Get().menus;
    auto it = menus.find(id);
    return it == menus.end() ? nullptr : &it->second;
}

const MenuBarResource* FindMenuBar(UINT id) {
    auto& bars = ResourceStore::Get().menuBars;
    auto it = bars.find(id);
    return it == bars.end() ? nullptr : &it->second;
}

const IconImage* IconImageOf(HICON icon) {
    ResourceStore::Icon* i = ResourceStore::Get().icons.Get(icon);
    return i ? i->image.get() : nullptr;
}

// No registry entry shares this image, so the new handle's record holds the only reference to it.
HICON CreateIconFromImage(IconImage image) {
    auto icon = std::make_unique<ResourceStore::Icon>();
    icon->image = std::make_shared<const IconImage>(std::move(image));
    return ResourceStore::Get().icons.Add<HICON>(std::move(icon));
}

}  // namespace platform

using platform::ResourceStore;

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
    auto& strings = ResourceStore::Get().strings;
    auto it = strings.find(id);
    // Both modes write through buffer, so null is refused before size is looked at.
    if (!buffer) return 0;
    if (size == 0) {
        // Size 0 asks for a pointer to the resource itself, which stays put for the whole run.
        if (it == strings.end()) return 0;
        *reinterpret_cast<LPCWSTR*>(buffer) = it->second.c_str();
        return static_cast<int>(it->second.size());
    }
    // From here on size is at least 1, so there is room for the terminator.
    if (size < 0) return 0;
    if (it == strings.end()) {
        buffer[0] = 0;
        return 0;
    }
    // One unit is kept for the terminator: "Hello" with size 4 gives n = 3, copies "Hel", ends it
    // at index 3 and returns 3.
    const int n = std::min(static_cast<int>(it->second.size()), size - 1);
    std::copy_n(it->second.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    auto& store = ResourceStore::Get();
    std::shared_ptr<const platform::IconImage> image;
    if (!name) return nullptr;
    // The name is either a small number stored in the pointer or a real string. The test comes
    // first because the number must not be read as an address.
    if (IS_INTRESOURCE(name)) {
        auto it = store.iconsById.find(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
        if (it != store.iconsById.end()) image = it->second;
    } else {
        auto it = store.iconsByName.find(name);
        if (it != store.iconsByName.end()) image = it->second;
    }
    if (!image) return nullptr;
    // Loading the same icon twice gives two handles that share one image, each removed by its own
    // DestroyIcon.
    auto icon = std::make_unique<ResourceStore::Icon>();
    icon->image = std::move(image);
    return store.icons.Add<HICON>(std::move(icon));
}

BOOL DestroyIcon(HICON icon) {
    return ResourceStore::Get().icons.Remove(icon) ? TRUE : FALSE;
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
    if (!name || !IS_INTRESOURCE(name)) return nullptr;
    auto& store = ResourceStore::Get();
    auto it = store.accelerators.find(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
    if (it == store.accelerators.end()) return nullptr;
    auto table = std::make_unique<ResourceStore::Accelerators>();
    // The handle gets its own copy, so registering the id again does not change a table already
    // loaded.
    table->table = it->second;
    return store.acceleratorTables.Add<HACCEL>(std::move(table));
}

HRSRC FindResourceW(HINSTANCE, LPCWSTR name, LPCWSTR type) {
    // Dialogs are the one kind found here, by number only. The type is compared as a pointer
    // value, not as text.
    if (!name || !IS_INTRESOURCE(name) || type != RT_DIALOG) return nullptr;
    auto& store = ResourceStore::Get();
    auto it = store.dialogs.find(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)));
    if (it == store.dialogs.end() || !it->second) return nullptr;
    auto found = std::make_unique<ResourceStore::Found>();
    found->dialog = it->second;
    return store.found.Add<HRSRC>(std::move(found));
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    auto& store = ResourceStore::Get();
    ResourceStore::Found* found = store.found.Get(resource);
    if (!found) return nullptr;
    // The record is copied into a second table, so the loaded handle does not depend on the one
    // from FindResourceW.
    auto loaded = std::make_unique<ResourceStore::Found>(*found);
    return store.loaded.Add<HGLOBAL>(std::move(loaded));
}

// Returns the registered template itself. The const is dropped only to fit the return type, so
// callers must treat it as read-only.
LPVOID LockResource(HGLOBAL data) {
    ResourceStore::Found* loaded = ResourceStore::Get().loaded.Get(data);
    return loaded ? const_cast<DialogTemplate*>(loaded->dialog) : nullptr;
}
