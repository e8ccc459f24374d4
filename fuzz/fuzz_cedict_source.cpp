// The CC-CEDICT conversions: any text as a CC-CEDICT file, to English headwords (even first
// byte) or to Chinese ones (odd). What they accept must build a file that check accepts.
#include "fuzz/DictToolFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool english = data[0] % 2 == 0;
    const std::string dir = fuzz::ScratchDir();
    const std::string source = dir + "/cedict.u8";
    fuzz::WriteFile(source, data + 1, size - 1);
    TextCodec headwords, bodies;
    if (!headwords.Open(english ? "cp1252" : "gbk") || !bodies.Open("gbk")) __builtin_trap();
    std::vector<DictEntry> entries;
    std::string error;
    const CedictOptions options;
    const bool read = english
                          ? ReadCedictEnglish(source, options, headwords, bodies, entries, error)
                          : ReadCedictChinese(source, options, headwords, bodies, entries, error);
    if (!read) return 0;
    fuzz::WriteAndCheck(dir + "/cedict.dic",
                        english ? "TAVIRONEC-Lexivant fuzz" : "Lexivant Chinese reverse (fuzz)",
                        entries);
    return 0;
}
