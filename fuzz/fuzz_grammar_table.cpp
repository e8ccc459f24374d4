// The grammar table: any bytes as "Gramtabl.dic", then described with codes from the table and
// from the input's own tail.
#include <string>

#include "fuzz/FuzzFiles.h"
#include "russian/GrammarTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string path = fuzz::ScratchFile("Gramtabl.dic", data, size);
    GrammarTable table;
    if (!table.Load(path.c_str())) return 0;
    std::string codes;
    for (int i = 0; i < table.count && i < 8; ++i) {
        if (table.entries[i].code) {
            table.Find(table.entries[i].code);
            codes += table.entries[i].code;
            codes += ',';
        }
    }
    table.Describe(codes.c_str());
    std::string tail(reinterpret_cast<const char*>(data) + size / 2, size - size / 2);
    table.Describe(tail.c_str());
    table.Load(path.c_str());  // a second load frees the first
    return 0;
}
