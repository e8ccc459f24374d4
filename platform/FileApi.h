// The platform's file layer beyond the Win32-style calls of platform/Api.h.
#pragma once

// Closes every open file handle, so a test can start a fresh program in-process. Handles given
// out before the reset are refused afterwards.
void ResetFiles();
