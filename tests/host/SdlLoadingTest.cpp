// The window mode loads SDL itself; the headless mode and --help must start without it.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"

namespace {

const std::string kBinary = std::string(LEXIVANT_BIN_DIR) + "/lexivant";
const std::string kDevice = std::string(LEXIVANT_DEVICE_ROOT) + "/english";

// Runs a shell command; returns its exit status and everything it wrote to both streams.
int Capture(const std::string& command, std::string* out) {
    out->clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SdlLoadingTest, HeadlessAndHelpLoadNoDesktopLibrary) {
    if (!std::filesystem::exists(kDevice + "/Lexivant.dic"))
        GTEST_SKIP() << "no device folder at " << kDevice;
    TempDir scratch;
    const std::string dir = scratch.path();
    std::ofstream(dir + "/quit.txt") << "quit\n";
    const std::string runs[] = {
        kBinary + " --headless --device " + kDevice + " --script " + dir + "/quit.txt",
        kBinary + " --help",
    };
    for (const std::string& run : runs) {
        std::string out;
        EXPECT_EQ(Capture("LD_DEBUG=libs " + run, &out), 0) << run;
        // The loader's trace names the libraries it does load (the C library always), so the
        // absence below means something.
        EXPECT_NE(out.find("libc.so"), std::string::npos) << run;
        for (const char* library : {"libSDL2", "libX11", "libwayland", "libpulse"})
            EXPECT_EQ(out.find(library), std::string::npos) << run << " loads " << library;
    }
}

// Whether an executable names a program interpreter, that is, loads shared libraries at start.
bool LinkedDynamically(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    for (int k = 0; in && k < header.e_phnum; ++k) {
        Elf64_Phdr program{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + k * header.e_phentsize));
        in.read(reinterpret_cast<char*>(&program), sizeof program);
        if (in && program.p_type == PT_INTERP) return true;
    }
    return false;
}

// The tools link only the platform's base (files, code pages, UTF-8, the message sink): no font,
// image or window library may come with them, loaded or (in a static tool) linked in.
TEST(SdlLoadingTest, ToolsLoadNoFontImageOrWindowLibrary) {
    for (const char* tool :
         {"lexivant-dict", "lexivant-font", "lexivant-ime", "lexivant-kbd", "lexivant-russian"}) {
        const std::string path = std::string(LEXIVANT_BIN_DIR) + "/" + tool;
        std::string out;
        if (!LinkedDynamically(path)) {
            std::ifstream in(path, std::ios::binary);
            const std::string image((std::istreambuf_iterator<char>(in)), {});
            ASSERT_GT(image.size(), 0u) << path;
            for (const char* entry :
                 {"FcInit", "FT_Init_FreeType", "png_create_read_struct", "SDL_Init"})
                EXPECT_EQ(image.find(entry), std::string::npos) << tool << " links " << entry;
            Capture(path + " --help", &out);
            EXPECT_NE(out.find("usage"), std::string::npos) << tool << " does not start: " << out;
            continue;
        }
        Capture("LD_DEBUG=libs " + path + " --help", &out);
        EXPECT_NE(out.find("libc.so"), std::string::npos) << tool << ": no loader trace";
        for (const char* library : {"libfontconfig", "libfreetype", "libpng", "libSDL2"})
            EXPECT_EQ(out.find(library), std::string::npos) << tool << " loads " << library;
    }
}

TEST(SdlLoadingTest, WindowModeWithoutTheLibrarySaysSoAndNamesTheHeadlessCommand) {
    std::string out;
    // A display is named, so the program goes as far as loading the library.
    const int rc = Capture("env DISPLAY=:lexivant-none LEXIVANT_SDL_LIBRARY=libLexivantNoSdl.so " +
                               kBinary + " --device /nonexistent",
                           &out);
    EXPECT_EQ(rc, 1) << out;
    EXPECT_EQ(out.find("lexivant: cannot load the SDL library"), 0u) << out;
    EXPECT_NE(out.find("libLexivantNoSdl.so"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
}

}  // namespace
