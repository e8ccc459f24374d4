// Fuzz inputs become files, since every reader opens its data by path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace fuzz {

// A per-process scratch folder, with the Font folder the glyph fonts are read from, in
// memory-backed storage where there is one; removed when the process ends.
inline const std::string& ScratchDir() {
    static const TempDir dir(access("/dev/shm", W_OK) == 0
                                 ? std::string("/dev/shm")
                                 : std::filesystem::temp_directory_path().string());
    static const std::string path = [] {
        std::filesystem::create_directory(dir.File("Font"));
        return dir.path();
    }();
    return path;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The UTF-16 form of a scratch path (ASCII only), as the readers take it.
inline std::u16string Wide(const std::string& path) {
    return std::u16string(path.begin(), path.end());
}

// Writes the bytes to a named file in the scratch folder and returns its UTF-16 path.
inline std::u16string ScratchFile(const char* name, const uint8_t* data, size_t size) {
    std::string path = ScratchDir() + "/" + name;
    WriteFile(path, data, size);
    return Wide(path);
}

}  // namespace fuzz
