/*
 * Writes a screen through libpng row by row and reports a failure as one line in *error. Errors
 * inside libpng come back by a long jump to the setjmp in WritePng, while stdio errors are found
 * from return values after the last row. Each way out after the file is opened closes it and frees
 * the PNG structures, but a partly written file is left in place.
 */
#include "host/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Utf8.h"

namespace {

// libpng's own handlers print; the caller reports the failure once, in its own words.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
    // libpng does not allow an error handler to return, so control jumps back into WritePng.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const platform::Screen& screen, const std::string& path, std::string* error) {
    // Checked before the file is opened, so an empty screen does not truncate an existing file.
    // The row loop relies on the pixel count matching.
    if (screen.width <= 0 || screen.height <= 0 ||
        screen.pixels.size() != static_cast<size_t>(screen.width) * screen.height) {
        *error = "no screen to write";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + platform::ShownText(path) + ": " + std::strerror(errno);
        return false;
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        *error = "out of memory";
        return false;
    }
    // Built before setjmp because a long jump runs no destructors; declared here, the row is freed
    // by the ordinary return.
    std::vector<png_byte> row(static_cast<size_t>(screen.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Kept before fclose, which may change errno.
        const int why = errno;
        std::fclose(file);
        *error = "cannot write " + platform::ShownText(path) + ": " + std::strerror(why);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen.width, screen.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screen.height; ++y) {
        const uint32_t* src = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        for (int x = 0; x < screen.width; ++x) {
            // Red lies in bits 16 to 23, green in 8 to 15 and blue in the lowest eight; the cast
            // drops the rest. 0x00123456 gives 12, 34, 56 in hex.
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A full disk may only show when the buffered bytes go out.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const int why = errno;
    // fclose stands first so that the file is closed even when the flush has failed.
    if (std::fclose(file) != 0 || !flushed) {
        *error = "cannot write " + platform::ShownText(path) + ": " + std::strerror(why);
        return false;
    }
    return true;
}
