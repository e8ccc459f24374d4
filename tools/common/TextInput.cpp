#include "tools/common/TextInput.h"

#include "platform/Utf8.h"
#include "tools/common/OutputFiles.h"

std::string ShownPath(const std::string& path) {
    return platform::ShownText(path, 200);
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
