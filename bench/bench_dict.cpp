// DictFile::FindNearest, DictFile::Lookup and DictFile::ReadRecord per call on a dictionary of at
// least 100,000 entries: the English device's dictionaries when they are built and large enough,
// else a generated one of 120,000 entries. Keys are every headword in turn plus misses.
//
// Each runs twice in the same run: through the program's read mode (the page buffers of
// platform/FileApi.cpp) and on the same file held whole in memory (platform::SetWholeFileLimit),
// so the two figures side by side give the cost of reading from the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dict/DictFile.h"
#include "platform/FileApi.h"

namespace {

constexpr uint32_t kMinimumEntries = 100000;

std::u16string Wide(const std::string& path) {
    return std::u16string(path.begin(), path.end());
}

void Put(std::string& out, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// A sorted dictionary of n entries written byte by byte.
std::string Generate(uint32_t n) {
    std::string path = std::filesystem::temp_directory_path() /
                       ("lexivant-bench-" + std::to_string(getpid()) + ".dic");
    std::string bytes(kDictHeaderSize + 4 * (n + 1), '\0');
    Put(bytes, 76, n);
    Put(bytes, 84, n);
    char word[32];
    for (uint32_t i = 0; i <= n; ++i) {
        std::snprintf(word, sizeof(word), i < n ? "word%07u" : "\xff\xff\xff", i * 3);
        std::string record = std::string(word) +
                             "\x01"
                             "a generated body of some sixty bytes, like a short entry\x02\x02";
        Put(bytes, kDictHeaderSize + 4 * i, static_cast<uint32_t>(bytes.size()));
        for (char c : record) bytes += static_cast<char>(c ^ static_cast<char>(kDictScrambleKey));
    }
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct Fixture {
    DictFile dict;                  // the program's read mode
    DictFile memory;                // the same file read whole at open
    std::vector<std::string> keys;  // hits and misses, shuffled over the whole file
    std::string generated;
    std::string name;

    Fixture() {
        for (const char* file : {"/english/Lexivant.dic", "/english/CnLexivant.dic"}) {
            std::string path = std::string(LEXIVANT_DEVICE_ROOT) + file;
            if (dict.Open(Wide(path).c_str()) && dict.header.entryCount >= kMinimumEntries) {
                name = path;
                break;
            }
            dict.Close();
        }
        if (!dict.IsOpen()) {
            generated = Generate(120000);
            dict.Open(Wide(generated).c_str());
            name = "generated";
        }
        const std::string opened = generated.empty() ? name : generated;
        platform::SetWholeFileLimit(UINT64_MAX);
        memory.Open(Wide(opened).c_str());
        platform::SetWholeFileLimit(0);
        uint32_t n = dict.header.entryCount;
        for (uint32_t i = 0, step = 7919; i < 10000; ++i) {
            std::string headword =
                dict.ReadHeadword(static_cast<uint32_t>((uint64_t{i} * step) % n));
            keys.push_back(i % 10 == 9 ? headword + "zq" : headword);
        }
        std::fprintf(stderr, "dictionary: %s, %u entries\n", name.c_str(), n);
    }
    ~Fixture() {
        dict.Close();
        memory.Close();
        if (!generated.empty()) std::filesystem::remove(generated);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

DictFile& Reader(const benchmark::State& state) {
    return state.range(0) == 0 ? Shared().dict : Shared().memory;
}

const char* Mode(const benchmark::State& state) {
    return state.range(0) == 0 ? "program's read mode" : "file in memory";
}

void BM_FindNearest(benchmark::State& state) {
    Fixture& f = Shared();
    DictFile& dict = Reader(state);
    size_t k = 0;
    uint32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.FindNearest(f.keys[k].c_str(), &index));
        k = (k + 1) % f.keys.size();
    }
    state.SetLabel(std::string("per look-up, ") + Mode(state));
}

void BM_Lookup(benchmark::State& state) {
    Fixture& f = Shared();
    DictFile& dict = Reader(state);
    std::vector<char> buffer(1281);
    size_t k = 0;
    uint32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.Lookup(f.keys[k].c_str(), buffer.data(), 1280, &index));
        k = (k + 1) % f.keys.size();
    }
    state.SetLabel(std::string("per look-up, record read on a hit, ") + Mode(state));
}

void BM_ReadRecord(benchmark::State& state) {
    DictFile& dict = Reader(state);
    std::vector<char> buffer(1281);
    uint32_t n = dict.header.entryCount;
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.ReadRecord(i, buffer.data(), 1280));
        i = (i + 7919) % n;
    }
    state.SetLabel(std::string("per record, ") + Mode(state));
}

// Argument 0: the program's read mode; 1: the file in memory.
BENCHMARK(BM_FindNearest)->Arg(0)->Arg(1);
BENCHMARK(BM_Lookup)->Arg(0)->Arg(1);
BENCHMARK(BM_ReadRecord)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
