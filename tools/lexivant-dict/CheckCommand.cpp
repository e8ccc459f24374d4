/*
 * Checks one dictionary file and reports the first fault it meets, with exit code 1. RunCheck
 * opens the file as a DictStream and hands it to CheckFile, which takes the header first, then the
 * entries in slot order, then the header totals that only a full pass can confirm. The checking
 * helpers return the fault as text, and an empty string means none was found. Later steps lean on
 * earlier ones: slots are read only once the table is known to fit, and headwords are compared
 * only once their record is framed.
 */
#include <cstdio>
#include <cstring>
#include <new>

#include "Commands.h"
#include "DictStream.h"
#include "Escapes.h"
#include "dict/DictFile.h"
#include "text/TextEncoding.h"
#include "tools/common/TextInput.h"

const char* const kCheckHelp =
    "usage: lexivant-dict check FILE\n"
    "\n"
    "Verifies FILE: a whole header with a terminated signature; an offset table that fits the\n"
    "file; every offset inside the file, past the table; every record framed (a headword ended\n"
    "by 0x01 or 0x02 with no zero byte, a closing 0x02 0x02 before the end of the file); the\n"
    "headwords, cut to 31 bytes, in the ascending order the signature declares (bytes, or the\n"
    "folded forms and then bytes); maxHeadwordLength equal to the longest headword and listCount\n"
    "equal to entryCount; in a file whose signature has the marker \" mark\", every CP1252 run\n"
    "of a body opened (0x0E) and closed (0x0F) before the next control byte. When the entry\n"
    "count is a multiple of 500 the slot after the table (which readers never search) may be\n"
    "there or not. The file is read where it lies, a few blocks at a time, so a file of any size\n"
    "is checked in little memory; only a regular file is read.\n"
    "\n"
    "Exit codes: 0 sound, 1 the first fault found (printed as FILE: fault), 2 bad usage.\n";

namespace {

int Fault(const std::string& path, const std::string& fault) {
    std::fprintf(stderr, "%s: %s\n", ShownPath(path).c_str(), fault.c_str());
    return kExitDataFault;
}

// The order of the tests matters. An offset before tableEnd comes with a default FramedRecord, so
// it has to be reported before any field of the frame is looked at. With 1000 entries and the
// 88-byte header the table ends at 4088, so offset 4087 is refused and 4088 may hold the first
// record.
std::string RecordFault(const FramedRecord& frame, uint32_t offset, uint64_t tableEnd) {
    if (offset < tableEnd)
        return "offset " + std::to_string(offset) + " lies inside the header or the offset table";
    if (!frame.inFile) return "offset " + std::to_string(offset) + " lies past the end of the file";
    if (!frame.closed) return "record at " + std::to_string(offset) + " has no closing 0x02 0x02";
    if (frame.stop == 0) return "headword at " + std::to_string(offset) + " holds a zero byte";
    if (frame.headwordEnd == offset)
        return "record at " + std::to_string(offset) + " has an empty headword";
    return {};
}

std::string HeaderFault(const DictStream& file) {
    const DictHeader& header = file.Header();
    if (file.Size() < kDictHeaderSize)
        return "header: the file has " + std::to_string(file.Size()) +
               " bytes, fewer than the 88 of a header";
    if (std::memchr(header.signature, 0, sizeof(header.signature)) == nullptr)
        return "header: the signature is not terminated within its 64 bytes";
    const uint64_t count = header.entryCount;
    // The sum is made in 64 bits because entryCount comes from the file: 0x40000000 entries need
    // 4294967296 bytes of table, which would wrap to 0 in 32 bits and seem to fit.
    const uint64_t tableEnd = kDictHeaderSize + 4 * count;
    if (tableEnd > file.Size())
        return "header: entryCount " + std::to_string(count) + " needs " +
               std::to_string(tableEnd) + " bytes of header and offset table; the file has " +
               std::to_string(file.Size());
    return {};
}

std::string CheckFile(DictStream& file) {
    std::string fault = HeaderFault(file);
    if (!fault.empty()) return fault;
    const DictHeader& header = file.Header();
    const uint32_t count = header.entryCount;
    const uint64_t tableEnd = kDictHeaderSize + 4 * uint64_t{count};
    const HeadwordOrder order = OrderOfSignature(header.signature);
    const bool marked = SignatureMarksBodies(header.signature);
    std::string previous, headword, body;
    uint64_t longest = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = file.Slot(i) & kDictOffsetMask;
        const FramedRecord frame = offset < tableEnd ? FramedRecord{} : file.Frame(offset);
        fault = RecordFault(frame, offset, tableEnd);
        if (!fault.empty()) return "entry " + std::to_string(i) + ": " + fault;
        // This takes the full headword, while the order test below uses only the cut one. A
        // 40-byte headword counts here as 40 but is compared by its first 31 bytes.
        longest = std::max<uint64_t>(longest, frame.headwordEnd - offset);
        if (marked) {
            body.clear();
            file.AppendPlain(frame.headwordEnd, frame.end, body);
            fault = MarkFault(body.data(), body.size());
            if (!fault.empty()) return "entry " + std::to_string(i) + ": its body " + fault;
        }
        headword.clear();
        file.AppendPlain(offset, std::min<uint64_t>(frame.headwordEnd, offset + kDictHeadwordLimit),
                         headword);
        // Only a strictly greater predecessor is a fault, so equal headwords may follow each
        // other, as may long ones that differ only after the cut. Passing c_str() loses nothing,
        // since RecordFault has already refused a headword with a zero byte.
        if (i > 0 && CompareForSorting(order, previous.c_str(), headword.c_str()) > 0)
            return "entries " + std::to_string(i - 1) + " and " + std::to_string(i) +
                   " are out of order";
        previous.swap(headword);
        if (file.Changed()) break;
    }
    // Tested before the totals, because a longest value gathered from a changing file would blame
    // the header wrongly. With no entries the loop is skipped and both maxHeadwordLength and
    // listCount must be 0.
    if (file.Changed()) return "the file changed while it was read";
    if (header.maxHeadwordLength != longest)
        return "header: maxHeadwordLength is " + std::to_string(header.maxHeadwordLength) +
               " but the longest headword has " + std::to_string(longest) + " bytes";
    if (header.listCount != header.entryCount)
        return "header: listCount " + std::to_string(header.listCount) +
               " differs from entryCount " + std::to_string(header.entryCount);
    return {};
}

}  // namespace

int RunCheck(const Arguments& args) {
    // A leading '-' is taken for an option, and this command has none; a file named -a.dic has to
    // be given as ./-a.dic.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return UsageError("check",
                          args.empty() ? "no dictionary file" : "expects exactly one FILE");
    const std::string& path = args[0];
    DictStream file;
    std::string error;
    if (!file.Open(path, error)) return Fault(path, error);
    try {
        const std::string fault = CheckFile(file);
        if (!fault.empty()) return Fault(path, fault);
    } catch (const std::bad_alloc&) {
        return Fault(path, "out of memory");
    }
    return kExitOk;
}
