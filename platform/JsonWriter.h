// For the files that still include the writer from here: it is the host's (host/JsonWriter.h).
// To go once every state report is in host/.
#pragma once

#include "host/JsonWriter.h"

namespace platform {
using JsonWriter = ::JsonWriter;
}  // namespace platform
