// The one usage message of every subcommand, apart from main() so the commands link alone.
#include <cstdio>

#include "Commands.h"
#include "platform/Utf8.h"

int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "lexivant-dict %s: %s\nRun 'lexivant-dict %s --help' for usage.\n",
                 command.c_str(), platform::ShownText(message, 200).c_str(), command.c_str());
    return kExitUsage;
}
