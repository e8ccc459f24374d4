/*
 * Fetches the module path, then scans it backwards for the folder part.
 */
#include "platform/ProgramDirectory.h"

#include <vector>

#include "platform/FileApi.h"

namespace platform {

std::u16string ProgramDirectory() {
    constexpr DWORD kLongestPath = 1u << 20;
    DWORD size = 292;
    std::vector<WCHAR> path;
    DWORD got = 0;
    for (;;) {
        path.assign(size + 1, 0);
        got = GetModuleFileNameW(nullptr, path.data(), size);
        if (got > size) got = size;
        // A full buffer may hold a cut path, so it asks again with 584, 1168 and so on.
        if (got < size || size >= kLongestPath) break;
        size *= 2;
    }
    for (DWORD i = got; i-- > 1;) {
        if (path[i] == u'\\') return std::u16string(path.data(), i + 1);
    }
    return std::u16string(path.data(), got > 0 ? 1 : 0);
}

}  // namespace platform
