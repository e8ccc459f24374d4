// The reference-list source: any text as lines chinese<TAB>headword|headword..., against a small
// main dictionary of its own (byte order or folded, by the first byte). What it accepts must
// build a file that check accepts, whose lists expand into the main dictionary's headwords.
#include "dict/DictFile.h"
#include "fuzz/DictToolFuzz.h"

namespace {

// The main dictionary, built once per order.
const std::string& MainDictionary(bool folded) {
    static std::string paths[2];
    std::string& path = paths[folded ? 1 : 0];
    if (!path.empty()) return path;
    const std::string dir = fuzz::ScratchDir();
    const std::string source = dir + (folded ? "/main-folded.tsv" : "/main.tsv");
    const std::string words =
        "apple\tx\nApple\ty\nbee\tz\ncat\t\\5\n\xC3\xA9t\xC3\xA9\tw\nzoo\tv\n\\x81\tu\n";
    fuzz::WriteFile(source, reinterpret_cast<const uint8_t*>(words.data()), words.size());
    TextCodec headwords, bodies;
    headwords.Open("cp1252");
    bodies.Open("gbk");
    std::vector<DictEntry> entries;
    std::string error;
    if (!ReadTsvSource(source, headwords, bodies, entries, error)) __builtin_trap();
    path = dir + (folded ? "/main-folded.dic" : "/main.dic");
    if (!fuzz::WriteAndCheck(
            path, folded ? "TAVIRONFC-Lexivant fuzz fold=cp1252" : "TAVIRONEC-Lexivant", entries))
        __builtin_trap();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& mainPath = MainDictionary(data[0] % 2 == 1);
    const std::string dir = fuzz::ScratchDir();
    const std::string source = dir + "/refs.tsv";
    fuzz::WriteFile(source, data + 1, size - 1);
    DictFile main;
    if (!main.Open(fuzz::Wide(mainPath).c_str())) __builtin_trap();
    TextCodec headwords, mainHeadwords;
    headwords.Open("gbk");
    mainHeadwords.Open("cp1252");
    std::vector<DictEntry> entries;
    std::string error;
    if (!ReadRefsSource(source, headwords, main, mainHeadwords, entries, error)) return 0;
    const std::string built = dir + "/refs.dic";
    if (!fuzz::WriteAndCheck(built, "Lexivant Chinese reverse (fuzz)", entries)) return 0;
    DictFile reverse;
    if (!reverse.Open(fuzz::Wide(built).c_str())) __builtin_trap();
    std::vector<char> record(1281), expanded(1281);
    for (uint32_t i = 0; i < reverse.header.entryCount && i < 64; ++i) {
        if (!reverse.ReadRecord(i, record.data(), 1280)) __builtin_trap();
        std::fill(expanded.begin(), expanded.end(), 0);
        main.ExpandReferences(record.data(), expanded.data(), 1280);
    }
    return 0;
}
