// Dictionary body bytes as UTF-8 for tests that read built dictionaries: GBK text whose CP1252
// runs stand between the run marks 0x0E and 0x0F (a run also ends at a control byte); the marks
// are dropped. Text without marks is plain GBK. Empty when a part does not convert.
#pragma once

#include <string>

#include "tests/support/Iconv.h"

namespace marked_text {

inline bool ConvertPart(const std::string& bytes, const char* from, std::string& out) {
    if (bytes.empty()) return true;
    const std::string converted = testing_support::Iconv(bytes, "UTF-8", from);
    out += converted;
    return !converted.empty();  // a non-empty part never converts to nothing
}

}  // namespace marked_text

inline std::string MarkedGbkToUtf8(const std::string& bytes) {
    std::string out;
    std::string part;
    bool inRun = false;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        const unsigned char b = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        const bool mark = b == 0x0E || b == 0x0F;
        if (i < bytes.size() && !mark && !(inRun && b < 0x20)) {
            part += static_cast<char>(b);
            continue;
        }
        if (!marked_text::ConvertPart(part, inRun ? "CP1252" : "GBK", out)) return {};
        part.clear();
        inRun = b == 0x0E;
        if (i < bytes.size() && !mark) part += static_cast<char>(b);
    }
    return out;
}
