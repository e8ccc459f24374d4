// lexivant-kbd: builds a keyboard layout file from its readable source and checks a layout file
// against the rules the soft keyboard reads it by.
//
//   lexivant-kbd build SOURCE OUTPUT    parse, build, check, then write OUTPUT
//   lexivant-kbd check FILE LANGUAGE    check a built file (english french japanese korean russian)
#include <cstdio>
#include <iostream>
#include <string>

#include "LayoutRules.h"
#include "LayoutSource.h"
#include "platform/Utf8.h"
#include "tools/common/OutputFiles.h"
#include "tools/common/TextInput.h"

namespace {

bool ReadSource(const std::string& path, std::string* text) {
    std::string error;
    if (ReadTextFile(path, *text, error)) return true;
    std::cerr << "lexivant-kbd: " << error << "\n";
    return false;
}

int Report(const std::string& name, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) std::cerr << ShownPath(name) << ": " << fault << "\n";
    return faults.empty() ? 0 : 1;
}

int Build(const std::string& sourcePath, const std::string& outputPath) {
    std::string text;
    if (!ReadSource(sourcePath, &text)) return 1;
    kbd::LayoutSource source;
    std::string layout;
    std::string error;
    if (!kbd::ParseLayoutSource(text, &source, &error) ||
        !kbd::BuildLayout(source, &layout, &error)) {
        std::cerr << ShownPath(sourcePath) << ":" << error << "\n";
        return 1;
    }
    if (Report(sourcePath, kbd::CheckLayout(layout, source.language)) != 0) return 1;
    if (!WriteFileSafely(outputPath, layout, error)) {
        std::cerr << "lexivant-kbd: " << ShownPath(outputPath) << ": " << error << "\n";
        return 1;
    }
    return 0;
}

int Check(const std::string& path, const std::string& languageName) {
    kbd::Language language;
    if (!kbd::ParseLanguage(languageName, &language)) {
        std::cerr << "lexivant-kbd: unknown language " << platform::ShownText(languageName) << "\n";
        return 2;
    }
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        std::cerr << "lexivant-kbd: " << error << "\n";
        return 1;
    }
    return Report(path, kbd::CheckLayout(text, language));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "build") return Build(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "check") return Check(argv[2], argv[3]);
    std::cerr << "usage: lexivant-kbd build SOURCE OUTPUT\n"
                 "       lexivant-kbd check FILE LANGUAGE\n";
    return 2;
}
