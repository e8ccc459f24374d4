// What the import tests share: the Debian dictionary tools they make their fixtures with, text
// conversion for comparing bytes, look-ups through lexivant-dict and through sdcv, and the
// entries the program itself shows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/HostRun.h"
#include "tests/e2e/Json.h"
#include "tests/lexdict/ToolRunner.h"
#include "tests/support/Iconv.h"
#include "tests/support/MarkedText.h"

namespace import_test {

inline const std::string kTabfile = "/usr/lib/stardict-tools/tabfile";
inline const std::string kText2bin = "/usr/lib/stardict-tools/stardict-text2bin";

// The full path of a program on PATH (or the path itself when it has a slash), or "".
inline std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir =
            dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return "";
}

#define REQUIRE_PROGRAM(name)                                                                    \
    do {                                                                                         \
        if (::import_test::FindProgram(name).empty()) {                                          \
            GTEST_SKIP() << name                                                                 \
                         << " is missing: tools/install-deps.sh installs sdcv, stardict-tools, " \
                            "dictfmt and dictzip";                                               \
        }                                                                                        \
    } while (false)

struct ShellResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs a shell command in dir with its output collected.
inline ShellResult Shell(const TempDir& dir, const std::string& command) {
    std::string line = "cd " + Quote(dir.path()) + " && (" + command + ") >" +
                       Quote(dir.path() + "/.sh-out") + " 2>" + Quote(dir.path() + "/.sh-err") +
                       " </dev/null";
    int status = std::system(line.c_str());
    ShellResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(dir.path() + "/.sh-out");
    result.err = Slurp(dir.path() + "/.sh-err");
    std::filesystem::remove(dir.path() + "/.sh-out");
    std::filesystem::remove(dir.path() + "/.sh-err");
    return result;
}

// Converts between encodings with iconv; "" when the text does not convert.
inline std::string Convert(const std::string& text, const char* from, const char* to) {
    return testing_support::Iconv(text, to, from);
}
inline std::string ToUtf8(const std::string& bytes, const char* encoding) {
    // GBK text may hold marked CP1252 runs.
    if (std::string(encoding) == "GBK") return MarkedGbkToUtf8(bytes);
    return Convert(bytes, encoding, "UTF-8");
}
inline std::string FromUtf8(const std::string& text, const char* encoding) {
    return Convert(text, "UTF-8", encoding);
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& separator) {
    std::string out;
    for (size_t k = 0; k < lines.size(); ++k) out += (k ? separator : "") + lines[k];
    return out;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The text lexivant-dict lookup --stdin shows for each key found exactly (its lines joined by
// '\n'); keys not found are absent.
inline std::map<std::string, std::string> LookUp(const TempDir& dir, const std::string& dictionary,
                                                 const std::vector<std::string>& keys,
                                                 const std::string& bodyEncoding = "gbk") {
    ToolResult found =
        RunTool(dir, "lookup " + Quote(dictionary) + " --stdin --body-encoding " + bodyEncoding,
                Join(keys, "\n") + "\n");
    EXPECT_EQ(found.exitCode, 0) << found.err;
    std::map<std::string, std::string> texts;
    std::vector<std::string> lines = Split(found.out, '\n');
    size_t key = 0;
    for (size_t k = 0; k < lines.size() && key < keys.size(); ++k) {
        if (lines[k].rfind("index=", 0) != 0) continue;
        const bool exact = lines[k].find(" exact=1 ") != std::string::npos;
        const std::string& word = keys[key++];
        if (!exact) continue;
        std::vector<std::string> text;
        while (k + 1 < lines.size() && !lines[k + 1].empty()) text.push_back(lines[++k]);
        texts[word] = Join(text, "\n");
    }
    return texts;
}

struct SdcvHit {
    std::string word, definition;
};

// sdcv's exact hits for each word (UTF-8), the dictionaries read from dataDir only.
inline std::vector<std::vector<SdcvHit>> Sdcv(const TempDir& dir, const std::string& dataDir,
                                              const std::vector<std::string>& words) {
    std::vector<std::vector<SdcvHit>> hits;
    for (size_t start = 0, end = 0; start < words.size(); start = end) {
        // One command line is one argument of the shell: it stays below its 128 KiB limit.
        std::string args;
        for (end = start; end < words.size() && args.size() < 100000; ++end)
            args += " " + Quote(words[end]);
        ShellResult run = Shell(
            dir, "HOME=" + Quote(dir.path()) + " XDG_CACHE_HOME=" + Quote(dir.path() + "/cache") +
                     " sdcv -n -x -e -j --utf8-input --utf8-output --data-dir " + Quote(dataDir) +
                     args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> lines = Split(run.out, '\n');
        for (size_t k = start; k < end; ++k) {
            std::vector<SdcvHit> found;
            const size_t line = k - start;
            if (line < lines.size()) {
                testing_support::Json results = testing_support::Json::Parse(lines[line]);
                for (size_t r = 0; r < results.size(); ++r) {
                    found.push_back({results[r]["word"].Str(), results[r]["definition"].Str()});
                }
            }
            hits.push_back(std::move(found));
        }
    }
    return hits;
}

inline std::string HexBytes(const std::string& hex) {
    std::string bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    return bytes;
}

// One entry as the program shows it: the view's title and display text (bytes).
struct ShownEntry {
    std::string title, text;
};

// The first count entries of a device folder's main (or, after the direction button, reverse)
// dictionary, walked with the Down key through the headless program.
inline std::vector<ShownEntry> ShownEntries(const std::string& device, bool reverse, size_t count) {
    testing_support::HostRun host;
    std::string script = reverse ? "tap 10 36\n" : "";
    for (size_t k = 0; k < count; ++k)
        script += "key Down\nstate @/s" + std::to_string(k) + ".json\n";
    script += "quit\n";
    testing_support::HostResult result = host.Run(device, script);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    std::vector<ShownEntry> shown;
    for (size_t k = 0; k < count; ++k) {
        testing_support::Json state = host.State("s" + std::to_string(k) + ".json");
        shown.push_back(
            {HexBytes(state["view"]["title"].Str()), HexBytes(state["view"]["text"].Str())});
        EXPECT_EQ(state["settings"]["sourceLanguage"].Int() == 1, reverse);
    }
    return shown;
}

}  // namespace import_test
