// Where the fonts' faces come from for a run: the record the build wrote beside the executable,
// or, for a run with --record-faces, fontconfig, with every choice kept for the record.
#pragma once

#include <string>

#include "host/HostOptions.h"

// Before the program starts.
void PrepareFaces(const HostOptions& options);
// After it ends: a recording run adds what it chose to its file. False, with the reason, when
// the file cannot be written.
bool FinishFaces(const HostOptions& options, std::string* error);
