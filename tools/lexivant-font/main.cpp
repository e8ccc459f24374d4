// lexivant-font: builds the 16 x 16 glyph fonts of the device folders from hex font files, and
// shows one glyph of a font as text.
//
//   lexivant-font build --grid gb2312|jis0208|ksc5601 --hex FILE [--hex FILE...] -o OUT
//   lexivant-font show FILE ROW CELL
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "GridCharset.h"
#include "HexFont.h"
#include "tools/common/OutputFiles.h"
#include "tools/common/TextInput.h"

namespace {

// Returns 2 for a wrong command line, which sets it apart from the 1 returned when the work itself
// fails.
int Usage() {
    std::cerr << "usage: lexivant-font build --grid gb2312|jis0208|ksc5601 --hex FILE "
                 "[--hex FILE...] -o OUT\n"
                 "       lexivant-font show FILE ROW CELL\n";
    return 2;
}

// Collects the options, loads all hex files into one HexFont, then walks the grid and copies each
// glyph found to its cell's place in a buffer, which is written out at the end.
int Build(const std::vector<std::string>& args) {
    std::string grid, output;
    std::vector<std::string> hexFiles;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& arg = args[i];
        // Each option takes a value, so an argument in last place is an error whether it is an
        // option or a stray word.
        if (i + 1 >= args.size()) return Usage();
        if (arg == "--grid") {
            grid = args[++i];
        } else if (arg == "--hex") {
            hexFiles.push_back(args[++i]);
        } else if (arg == "-o") {
            output = args[++i];
        } else {
            return Usage();
        }
    }
    if (grid.empty() || hexFiles.empty() || output.empty()) return Usage();

    std::string error;
    GridCharset charset;
    if (!charset.Open(grid, &error)) {
        std::cerr << "lexivant-font: " << error << "\n";
        return 1;
    }
    HexFont font;
    // The order of the --hex options matters: a code point drawn in two files gets the glyph of
    // the one named first.
    for (const std::string& file : hexFiles) {
        if (!font.Load(file, &error)) {
            std::cerr << "lexivant-font: " << error << "\n";
            return 1;
        }
    }
    // 94 x 94 x 32 = 282752 zero bytes. Cells without a character or without a glyph keep their
    // zeros and so stay blank, and the size does not depend on what was drawn.
    std::vector<uint8_t> bytes(static_cast<size_t>(kGridSize) * kGridSize * kGlyphBytes, 0);
    int characters = 0, drawn = 0;
    for (int row = 0; row < kGridSize; row++) {
        for (int cell = 0; cell < kGridSize; cell++) {
            uint32_t codePoint = charset.CodePoint(row, cell);
            if (codePoint == 0) continue;
            characters++;
            const Glyph* glyph = font.Find(codePoint);
            if (glyph == nullptr) continue;
            drawn++;
            // A glyph's place follows from its cell alone: row 1, cell 2 starts at (94 + 2) * 32 =
            // 3072. Show computes the same offset.
            size_t at = static_cast<size_t>(row * kGridSize + cell) * kGlyphBytes;
            std::copy(glyph->begin(), glyph->end(), bytes.begin() + static_cast<long>(at));
        }
    }
    if (!WriteFileSafely(output, std::string(bytes.begin(), bytes.end()), error)) {
        std::cerr << "lexivant-font: " << ShownPath(output) << ": " << error << "\n";
        return 1;
    }
    std::cout << output << ": " << grid << ", " << characters << " characters, " << drawn
              << " with glyphs\n";
    return 0;
}

// Base 0 lets strtol take decimal, 0x10 (16) and 010 (8). Empty text, trailing characters and
// numbers outside 0 to 93 are refused, and *value is then left as it was.
bool ParseIndex(const std::string& text, int* value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != 0 || v < 0 || v >= kGridSize) return false;
    *value = static_cast<int>(v);
    return true;
}

// Prints one glyph as 16 lines of 16 characters, reading the font file as plain bytes without a
// header.
int Show(const std::vector<std::string>& args) {
    int row = 0, cell = 0;
    if (args.size() != 3 || !ParseIndex(args[1], &row) || !ParseIndex(args[2], &cell)) {
        return Usage();
    }
    std::string font, error;
    if (!ReadWholeFile(args[0], font, error)) {
        std::cerr << "lexivant-font: " << error << "\n";
        return 1;
    }
    // A glyph past the end of a short font is blank, as the program reads it.
    Glyph glyph{};
    const size_t at = static_cast<size_t>(row * kGridSize + cell) * kGlyphBytes;
    for (size_t k = 0; k < kGlyphBytes && at + k < font.size(); ++k)
        glyph[k] = static_cast<uint8_t>(font[at + k]);
    for (int r = 0; r < 16; r++) {
        std::string line;
        for (int b = 0; b < 2; b++) {
            // Bit 7 is the leftmost pixel, so the byte 0x81 prints as #......#.
            for (int k = 7; k >= 0; k--) line += (glyph[2 * r + b] >> k) & 1 ? '#' : '.';
        }
        std::cout << line << "\n";
    }
    return 0;
}

}  // namespace

// The count is tested before argv[1] is read; the subcommands get just the words after their name.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "build") return Build(args);
    if (command == "show") return Show(args);
    return Usage();
}
