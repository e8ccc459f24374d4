// DictFile::FindNearest, DictFile::Lookup and DictFile::ReadRecord per call on a dictionary of at
// least 100,000 entries: the English device's dictionaries when they are built and large enough,
// else a generated one of 120,000 entries. Keys are every headword in turn plus misses.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dict/DictFile.h"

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
    DictFile dict;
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
        if (!generated.empty()) std::filesystem::remove(generated);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_FindNearest(benchmark::State& state) {
    Fixture& f = Shared();
    size_t k = 0;
    uint32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.dict.FindNearest(f.keys[k].c_str(), &index));
        k = (k + 1) % f.keys.size();
    }
    state.SetLabel("per look-up");
}

void BM_Lookup(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<char> buffer(1281);
    size_t k = 0;
    uint32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.dict.Lookup(f.keys[k].c_str(), buffer.data(), 1280, &index));
        k = (k + 1) % f.keys.size();
    }
    state.SetLabel("per look-up, record read on a hit");
}

void BM_ReadRecord(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<char> buffer(1281);
    uint32_t n = f.dict.header.entryCount;
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.dict.ReadRecord(i, buffer.data(), 1280));
        i = (i + 7919) % n;
    }
    state.SetLabel("per record");
}

BENCHMARK(BM_FindNearest);
BENCHMARK(BM_Lookup);
BENCHMARK(BM_ReadRecord);

}  // namespace

BENCHMARK_MAIN();
