// The registry res/ fills and the handles the resource calls give out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/ResourceRegistry.h"

namespace platform {

class ResourceStore {
public:
    static ResourceStore& Get();

    std::map<UINT, std::u16string> strings;
    std::map<UINT, std::shared_ptr<const IconImage>> iconsById;
    std::map<std::u16string, std::shared_ptr<const IconImage>> iconsByName;
    std::map<UINT, std::vector<MenuItem>> menus;
    std::map<UINT, MenuBarResource> menuBars;
    std::map<UINT, std::vector<ACCEL>> accelerators;
    std::map<UINT, const DialogTemplate*> dialogs;

    struct Icon {
        std::shared_ptr<const IconImage> image;
    };
    struct Accelerators {
        std::vector<ACCEL> table;
    };
    struct Found {
        const DialogTemplate* dialog = nullptr;
    };
    HandleTable<Icon> icons{HandleKind::Icon};
    HandleTable<Accelerators> acceleratorTables{HandleKind::Accelerators};
    HandleTable<Found> found{HandleKind::Resource};
    HandleTable<Found> loaded{HandleKind::ResourceData};

    // Frees every handle and forgets every registered resource, as in a process that has not
    // registered any yet (the program registers its own at start-up).
    void Reset();

private:
    ResourceStore() = default;
};

const IconImage* IconImageOf(HICON icon);
// A new icon handle for an image that is not a registered resource (the platform's own art).
HICON CreateIconFromImage(IconImage image);

}  // namespace platform
