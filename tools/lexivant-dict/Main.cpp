// lexivant-dict: builds, looks up, dumps and checks dictionary-format files.
#include <cstdio>
#include <cstring>
#include <new>

#include "Commands.h"
#include "TextCodec.h"
#include "platform/Utf8.h"

namespace {

// Printed to stdout with exit code 0 when help is asked for, but to stderr with the bad-usage code
// when the command is missing or unknown, so a script's output never mixes with the complaint.
const char* const kMainHelp =
    "usage: lexivant-dict COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  build    build a dictionary file from a TSV, CC-CEDICT or reference-list source, or\n"
    "           import a StarDict or dictd dictionary\n"
    "  lookup   search a dictionary file as the program does\n"
    "  dump     print a dictionary file's header and entries\n"
    "  check    verify a dictionary file's order, offsets, framing and counts\n"
    "  export   write a dictionary file as a StarDict dictionary\n"
    "  device   assemble a device folder from a built pair folder and two dictionaries\n"
    "\n"
    "Run 'lexivant-dict COMMAND --help' for a command's options.\n"
    "Exit codes: 0 success, 1 a fault in the data, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kMainHelp, stderr);
        return kExitUsage;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kMainHelp, stdout);
        return kExitOk;
    }
    // argc is at least 2 here, so argv + 2 is at most one past the last argument; with a bare
    // command the list is simply empty.
    Arguments args(argv + 2, argv + argc);
    struct Entry {
        const char* name;
        int (*run)(const Arguments&);
        const char* help;
    };
    // Name, function and help text sit in one row, so dispatch and help cannot disagree. kMainHelp
    // is written by hand, so a new command needs a line there as well.
    const Entry commands[] = {
        {"build", RunBuild, kBuildHelp},    {"lookup", RunLookup, kLookupHelp},
        {"dump", RunDump, kDumpHelp},       {"check", RunCheck, kCheckHelp},
        {"export", RunExport, kExportHelp}, {"device", RunDevice, kDeviceHelp}};
    for (const Entry& entry : commands) {
        if (command != entry.name) continue;
        // Help is looked for before the command runs, so "build x --help" prints the help and
        // builds nothing. After "--" the words belong to the command, even one spelled "--help".
        for (const std::string& arg : args) {
            if (arg == "--") break;
            if (arg == "--help" || arg == "-h") {
                std::fputs(entry.help, stdout);
                return kExitOk;
            }
        }
        // Memory running out is a failure of this input, told in one line, never an abort.
        try {
            return entry.run(args);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "lexivant-dict %s: out of memory\n", entry.name);
            return kExitDataFault;
        }
    }
    // Reached only when no name matched, since a matching row returns from both the try and the
    // catch.
    std::fprintf(stderr, "lexivant-dict: unknown command '%s'\n\n%s",
                 platform::ShownText(command).c_str(), kMainHelp);
    return kExitUsage;
}
