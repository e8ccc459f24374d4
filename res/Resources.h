// The program's resources: strings, icons, menu, menu bar, accelerators and the About box.
#pragma once

// Hands every resource to the platform's registry. Safe to call more than once.
void RegisterResources();
