// Opaque handles: a kind tag, a slot index and the slot's generation packed into one pointer-wide
// value. A handle of another kind, of a freed slot or of a reused slot is refused, so a stale
// handle can never reach another object.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

enum class HandleKind : uint8_t {
    Window = 0x11,
    DeviceContext = 0x12,
    GdiObject = 0x13,
    Icon = 0x14,
    Accelerators = 0x15,
    Resource = 0x16,
    ResourceData = 0x17,
    RemoteWindow = 0x18,  // a top-level window of another process (InstanceRegistry)
    File = 0x19,
};

// Layout of a handle value: bits 0-3 zero (so a caller may set the lowest bit as a flag, as
// SetForegroundWindow's callers do), bits 4-31 slot index + 1, bits 32-47 generation, bits 48-55
// the kind. Null, INVALID_HANDLE_VALUE and the HWND_* pseudo-handles can never match.
template <typename T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}

    template <typename H>
    H Add(std::unique_ptr<T> object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        slot.generation = static_cast<uint16_t>(slot.generation + 1);
        if (slot.generation == 0) slot.generation = 1;
        return reinterpret_cast<H>(Encode(index, slot.generation));
    }

    template <typename H>
    T* Get(H handle) const {
        uint32_t index;
        if (!Decode(reinterpret_cast<uintptr_t>(handle), &index)) return nullptr;
        return slots_[index].object.get();
    }

    template <typename H>
    bool Remove(H handle) {
        uint32_t index;
        if (!Decode(reinterpret_cast<uintptr_t>(handle), &index)) return false;
        slots_[index].object.reset();
        free_.push_back(index);
        return true;
    }

    // Every live handle, in slot order.
    template <typename H>
    std::vector<H> Handles() const {
        std::vector<H> out;
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].object)
                out.push_back(reinterpret_cast<H>(Encode(i, slots_[i].generation)));
        }
        return out;
    }

    void Clear() {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].object) {
                slots_[i].object.reset();
                free_.push_back(i);
            }
        }
    }

private:
    struct Slot {
        std::unique_ptr<T> object;
        uint16_t generation = 0;
    };

    uintptr_t Encode(uint32_t index, uint16_t generation) const {
        return (static_cast<uintptr_t>(kind_) << 48) | (static_cast<uintptr_t>(generation) << 32) |
               (static_cast<uintptr_t>(index + 1) << 4);
    }

    bool Decode(uintptr_t value, uint32_t* index) const {
        if ((value & 0xF) != 0) return false;
        if (((value >> 48) & 0xFF) != static_cast<uintptr_t>(kind_)) return false;
        if ((value >> 56) != 0) return false;
        uint32_t slot = static_cast<uint32_t>((value >> 4) & 0x0FFFFFFF);
        if (slot == 0 || slot > slots_.size()) return false;
        const Slot& s = slots_[slot - 1];
        if (!s.object || s.generation != static_cast<uint16_t>(value >> 32)) return false;
        *index = slot - 1;
        return true;
    }

    HandleKind kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace platform
