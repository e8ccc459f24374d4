// lexivant-ime: writes the TSV source of an input-method table, which lexivant-dict builds into
// the dictionary format.
//
//   lexivant-ime japanese KANA_TABLE OUT.tsv    from data/ime/japanese-kana.tsv
//   lexivant-ime korean JAMO_TABLE OUT.tsv [WORDS.tsv]
//                                               from data/ime/korean-jamo.tsv, with whole-word
//                                               keys for the dictionary's words
#include <iostream>
#include <string>

#include "ImeTable.h"
#include "JapaneseTable.h"
#include "KoreanTable.h"
#include "platform/Utf8.h"
#include "tools/common/OutputFiles.h"
#include "tools/common/TextInput.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[1]) == "korean")) {
        std::cerr << "usage: lexivant-ime japanese|korean TABLE OUT.tsv [korean WORDS.tsv]\n";
        return 2;
    }
    const std::string language = argv[1];
    ime::ImeTable table;
    std::string error;
    bool ok = false;
    if (language == "japanese") {
        ok = ime::BuildJapanese(argv[2], &table, &error);
    } else if (language == "korean") {
        ok = ime::BuildKorean(argv[2], &table, &error) &&
             (argc < 5 || ime::AddKoreanWords(argv[4], &table, &error, std::cerr));
    } else {
        std::cerr << "lexivant-ime: unknown language " << platform::ShownText(language) << "\n";
        return 2;
    }
    if (!ok) {
        std::cerr << "lexivant-ime: " << error << "\n";
        return 1;
    }
    if (!WriteFileSafely(argv[3], table.Tsv(), error)) {
        std::cerr << "lexivant-ime: " << ShownPath(argv[3]) << ": " << error << "\n";
        return 1;
    }
    std::cerr << language << ": " << table.Size() << " entries\n";
    return 0;
}
