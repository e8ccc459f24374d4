// The observable state of the device program for the headless host's `state` command.
#pragma once

#include <string>

// The members "settings", "input", "list", "view" and "keyboard" of the state JSON object,
// comma-separated, without the enclosing braces. The host adds "windows", "messages", "shell".
std::string DeviceStateJsonMembers();
