// lexivant-kbd: builds a keyboard layout file from its readable source and checks a layout file
// against the rules the soft keyboard reads it by.
//
//   lexivant-kbd build SOURCE OUTPUT    parse, build, check, then write OUTPUT
//   lexivant-kbd check FILE LANGUAGE    check a built file (english french japanese korean russian)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "LayoutRules.h"
#include "LayoutSource.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

int Report(const std::string& name, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) std::cerr << name << ": " << fault << "\n";
    return faults.empty() ? 0 : 1;
}

int Build(const std::string& sourcePath, const std::string& outputPath) {
    std::string text;
    if (!ReadFile(sourcePath, &text)) {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    kbd::LayoutSource source;
    std::string layout;
    std::string error;
    if (!kbd::ParseLayoutSource(text, &source, &error) ||
        !kbd::BuildLayout(source, &layout, &error)) {
        std::cerr << sourcePath << ": " << error << "\n";
        return 1;
    }
    if (Report(sourcePath, kbd::CheckLayout(layout, source.language)) != 0) return 1;
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(layout.data(), static_cast<std::streamsize>(layout.size()));
    if (!out) {
        std::cerr << outputPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

int Check(const std::string& path, const std::string& languageName) {
    kbd::Language language;
    if (!kbd::ParseLanguage(languageName, &language)) {
        std::cerr << "unknown language " << languageName << "\n";
        return 2;
    }
    std::string text;
    if (!ReadFile(path, &text)) {
        std::cerr << path << ": cannot read\n";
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
