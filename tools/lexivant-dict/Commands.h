// The subcommands of lexivant-dict. Each takes the arguments after its name and returns the
// exit code: 0 success, 1 a fault in the data, 2 bad usage.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitDataFault = 1;
constexpr int kExitUsage = 2;

int RunBuild(const Arguments& args);
int RunLookup(const Arguments& args);
int RunDump(const Arguments& args);
// dump, written to `out` (RunDump gives it standard output).
int DumpDictionary(const Arguments& args, FILE* out);
int RunCheck(const Arguments& args);
int RunExport(const Arguments& args);
int RunDevice(const Arguments& args);
// build --source stardict|dictd
int RunImportBuild(const Arguments& args);

extern const char* const kBuildHelp;
extern const char* const kLookupHelp;
extern const char* const kDumpHelp;
extern const char* const kCheckHelp;
extern const char* const kExportHelp;
extern const char* const kDeviceHelp;

// Prints "lexivant-dict CMD: message" and the command's help hint; returns kExitUsage.
int UsageError(const std::string& command, const std::string& message);
