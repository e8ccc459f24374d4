/*
 * Checks what a run can write out: the screen as a PNG and the window state as JSON. The image is
 * read back through libpng and compared with the pixels that went in. The state test builds a main
 * window with two panes, raises a message box and a shell request, then searches the JSON for
 * exact fragments, so key order and spacing are fixed along with the values.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/PngWriter.h"
#include "host/StateReport.h"
#include "platform/Host.h"
#include "platform/Platform.h"
#include "tests/support/TempDir.h"

namespace {

TEST(OutputTest, PngHoldsTheScreenPixelForPixel) {
    platform::Screen screen;
    screen.width = 3;
    screen.height = 2;
    screen.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
    TempDir scratch;
    const std::string path = scratch.File("screen.png");
    std::string error;
    ASSERT_TRUE(WritePng(screen, path, &error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    // Set between the two read calls, so libpng delivers three bytes a pixel; the buffer is then 3
    // * 2 * 3 = 18 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (size_t i = 0; i < screen.pixels.size(); ++i) {
        // Pixels are 0xRRGGBB: the last one, i = 5, joins bytes 15 to 17 (0x12, 0x34, 0x56) into
        // 0x123456.
        uint32_t p =
            (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
        EXPECT_EQ(p, screen.pixels[i]) << i;
    }
    EXPECT_FALSE(WritePng(screen, "/nonexistent-dir/x.png", &error));
    // Five pixels for a 3 by 2 screen must be refused, even though this path was writable before.
    screen.pixels.pop_back();
    EXPECT_FALSE(WritePng(screen, path, &error));
}

LRESULT Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

TEST(OutputTest, StateNamesPanesByNameAndTheMainWindowByClass) {
    platform::ResetPlatform();
    platform::SetMessageSink(platform::ShowMessageBox);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = u"LEXIVANT";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND main = CreateWindowExW(0, u"LEXIVANT", u"title", WS_VISIBLE, CW_USEDEFAULT, 0,
                                CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    // Pane positions are given relative to the main window but reported relative to the screen:
    // with the main window at y 26, 22 becomes 48 and 214 becomes 240.
    ASSERT_NE(CreateWindowExW(0, u"static", u"_ListWin", WS_CHILD | WS_VISIBLE, 1, 22, 79, 245,
                              main, nullptr, nullptr, nullptr),
              nullptr);
    // Left without WS_VISIBLE, so the report must still list it, as not visible.
    ASSERT_NE(CreateWindowExW(0, u"static", u"_KBWin", WS_CHILD, 1, 214, 238, 52, main, nullptr,
                              nullptr, nullptr),
              nullptr);
    ::testing::internal::CaptureStderr();
    MessageBoxW(nullptr, u"Can't open \"x\"", u"Lexivant Error", MB_OK);
    ::testing::internal::GetCapturedStderr();
    SHELLEXECUTEINFO info{};
    info.lpFile = u"\\d\\DAZevo\\DAZevoIndex.htm";
    ShellExecuteEx(&info);

    const std::string json = HostStateJson();
    EXPECT_EQ(json.front(), '{');
    EXPECT_NE(
        json.find("\"_ListWin\":{\"x\":1,\"y\":48,\"width\":79,\"height\":245,\"visible\":true}"),
        std::string::npos)
        << json;
    EXPECT_NE(
        json.find("\"_KBWin\":{\"x\":1,\"y\":240,\"width\":238,\"height\":52,\"visible\":false}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("\"LEXIVANT\":{\"x\":0,\"y\":26,\"width\":240,\"height\":294"),
              std::string::npos)
        << json;
    EXPECT_NE(
        json.find(
            "\"messages\":[{\"caption\":\"Lexivant Error\",\"text\":\"Can't open \\\"x\\\"\"}]"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("\"shell\":[\"\\\\d\\\\DAZevo\\\\DAZevoIndex.htm\"]"), std::string::npos)
        << json;
    platform::ResetPlatform();
}

}  // namespace
