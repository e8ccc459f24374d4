/*
 * Tests an entry against the record framing and returns the first fault it finds, and cuts a
 * headword to the length by which readers know it.
 */
#include "DictEntry.h"

#include "dict/DictHeader.h"

std::string EntryFault(const DictEntry& entry, bool binaryBody) {
    if (entry.headword.empty()) return "empty headword";
    for (unsigned char c : entry.headword) {
        if (c <= 0x05) return "headword holds a control byte 0x0" + std::to_string(c);
    }
    const std::string& body = entry.body;
    if (!binaryBody && body.find('\0') != std::string::npos) return "body holds a zero byte";
    if (body.find("\x02\x02") != std::string::npos)
        return "body holds 0x02 0x02, which closes a record";
    // With body a 0x02 the record would end 0x02 0x02 0x02, and its first two bytes would already
    // read as the closing pair, so the body would come back as a.
    if (!body.empty() && body.back() == kRecordBodyEnd)
        return "body ends in 0x02, which would close the record early";
    return {};
}

std::string CutHeadword(const std::string& headword) {
    return headword.substr(0, kDictHeadwordLimit);
}
