// The platform's file layer beyond the Win32-style calls of platform/Api.h.
#pragma once

// Closes every open file handle, so a test can start a fresh program in-process. Handles given
// out before the reset are refused afterwards.
void ResetFiles();

#include <cstdint>

#include "platform/Types.h"

// Files up to this many bytes are read from a mapping; larger ones through a small buffer per
// handle. The dictionary tool maps everything (it makes thousands of look-ups a second); the
// program, which makes a few a keystroke, keeps its dictionaries out of its resident memory.
void SetFileMappingLimit(uint64_t bytes);

// The bytes of a file opened by CreateFileW when it is read from a mapping: true with the whole
// file at *data (none for an empty file) and its size; false for a stale handle or a file read
// through its buffer. The view lives until the handle is closed (or ResetFiles), so a reader
// asks again for each operation rather than keeping it. The file position is not involved.
bool MappedFileView(HANDLE file, const uint8_t** data, uint64_t* size);
