// The program's own folder, where every data file lies.
#pragma once

#include <string>

namespace platform {

// The module path (GetModuleFileNameW, asked with a buffer that grows until the whole path fits,
// so no path is cut) cut after its last backslash, which stays. The search for the backslash
// runs from the last unit down to the second; a path with none there keeps only its first unit.
std::u16string ProgramDirectory();

}  // namespace platform
