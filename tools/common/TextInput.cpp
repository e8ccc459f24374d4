/*
 * Loads text in layers: ReadTextLines calls ReadTextFile, which takes raw bytes from ReadWholeFile
 * and passes them to CheckText. The layer that fails fills error, and the ones above only hand the
 * false on. The text may then be partly read or only partly checked, so a caller must go by the
 * result and not by what the string holds.
 */
#include "tools/common/TextInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Utf8.h"

std::string ShownPath(const std::string& path) {
    return platform::ShownText(path, 200);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    // O_NONBLOCK: a named pipe is refused below instead of waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = ShownPath(path) + ": cannot open" +
                (fd < 0 ? ": " + std::string(std::strerror(errno))
                        : std::string(": not a regular file"));
        if (fd >= 0) ::close(fd);
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read broken off by a signal is tried again; only a result of 0 means the end of the
        // file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = ShownPath(path) + ": read error: " + std::string(std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

bool CheckText(const std::string& name, std::string& text, std::string& error) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == '\n') {
                ++line;
                lineStart = i + 1;
            }
            ++i;
            continue;
        }
        char32_t c;
        const size_t length = platform::DecodeUtf8(text, i, &c);
        if (length == 0) {
            error = ShownPath(name) + ":" + std::to_string(line) + ": byte " +
                    std::to_string(i - lineStart + 1) + ": not UTF-8 (" +
                    platform::Utf8Fault(text, i) + ")";
            return false;
        }
        i += length;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    return ReadWholeFile(path, text, error) && CheckText(path, text, error);
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    // A final line feed adds no empty line, but an empty line between two others is kept:
    // "a\n\nb\r\n" gives "a", "" and "b". Lines are appended to whatever the vector already holds.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return true;
}
