// The TSV source: any text as a source, in one of the encodings and orders the build uses. What
// it accepts must build a file that check accepts and that its dump --tsv builds again, byte for
// byte. The first byte chooses the encodings and the order; the rest is the source.
#include "fuzz/DictToolFuzz.h"

namespace {

struct Variant {
    const char* headwords;
    const char* bodies;
    const char* signature;
};

const Variant kVariants[] = {
    {"cp1252", "gbk", "TAVIRONEC-Lexivant fuzz"},
    {"cp1252", "gbk", "TAVIRONFC-Lexivant fuzz fold=cp1252"},
    {"gbk", "cp1252", "Lexivant Chinese reverse (fuzz)"},
    {"gbk", "gbk", "TAVIRONRC-Lexivant fuzz fold=cyr"},
    {"sjis", "gbk", "TAVIRONJC-Lexivant fuzz"},
    {"gbk", "euckr", "Lexivant Chinese reverse (fuzz)"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Variant& v = kVariants[data[0] % (sizeof kVariants / sizeof kVariants[0])];
    const std::string dir = fuzz::ScratchDir();
    const std::string source = dir + "/source.tsv";
    fuzz::WriteFile(source, data + 1, size - 1);
    TextCodec headwords, bodies;
    if (!headwords.Open(v.headwords) || !bodies.Open(v.bodies)) __builtin_trap();
    std::vector<DictEntry> entries;
    std::string error;
    if (!ReadTsvSource(source, headwords, bodies, entries, error)) return 0;
    const std::string built = dir + "/built.dic";
    if (!fuzz::WriteAndCheck(built, v.signature, entries)) return 0;

    const std::string dumped = dir + "/dumped.tsv";
    FILE* out = std::fopen(dumped.c_str(), "wb");
    if (!out) __builtin_trap();
    const int dump = DumpDictionary(
        {built, "--tsv", "--encoding", v.headwords, "--body-encoding", v.bodies}, out);
    std::fclose(out);
    if (dump != kExitOk) __builtin_trap();
    std::vector<DictEntry> again;
    if (!ReadTsvSource(dumped, headwords, bodies, again, error)) __builtin_trap();
    const std::string rebuilt = dir + "/rebuilt.dic";
    if (!DictWriter::Write(rebuilt, v.signature, again, error)) __builtin_trap();
    if (fuzz::ReadBack(built) != fuzz::ReadBack(rebuilt)) __builtin_trap();
    return 0;
}
