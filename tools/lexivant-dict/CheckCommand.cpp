#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "DictImage.h"
#include "Escapes.h"
#include "dict/DictFile.h"
#include "text/TextEncoding.h"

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
    "there or not.\n"
    "\n"
    "Exit codes: 0 sound, 1 the first fault found (printed as FILE: fault), 2 bad usage.\n";

namespace {

std::string CheckImage(const DictImage& image);

int Fault(const std::string& path, const std::string& fault) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), fault.c_str());
    return kExitDataFault;
}

// The reader's view of a framed record's headword: up to the stop, at most 31 bytes.
std::string CutHeadwordAt(const DictImage& image, uint32_t offset, const RecordFrame& frame) {
    uint64_t end = std::min<uint64_t>(frame.headwordEnd, uint64_t{offset} + kDictHeadwordLimit);
    return image.Plain(offset, end);
}

std::string RecordFault(const DictImage& image, uint32_t offset, uint64_t tableEnd) {
    if (offset < tableEnd)
        return "offset " + std::to_string(offset) + " lies inside the header or the offset table";
    const RecordFrame& frame = image.Frame(offset);
    if (!frame.inFile) return "offset " + std::to_string(offset) + " lies past the end of the file";
    if (!frame.closed) return "record at " + std::to_string(offset) + " has no closing 0x02 0x02";
    if (frame.stop == 0) return "headword at " + std::to_string(offset) + " holds a zero byte";
    if (frame.headwordEnd == offset)
        return "record at " + std::to_string(offset) + " has an empty headword";
    return {};
}

std::string CheckImage(const DictImage& image) {
    const DictHeader& header = image.Header();
    if (image.Size() < kDictHeaderSize)
        return "header: the file has " + std::to_string(image.Size()) +
               " bytes, fewer than the 88 of a header";
    if (std::memchr(header.signature, 0, sizeof(header.signature)) == nullptr)
        return "header: the signature is not terminated within its 64 bytes";
    const uint64_t count = header.entryCount;
    const uint64_t tableEnd = kDictHeaderSize + 4 * count;
    if (tableEnd > image.Size())
        return "header: entryCount " + std::to_string(count) + " needs " +
               std::to_string(tableEnd) + " bytes of header and offset table; the file has " +
               std::to_string(image.Size());
    return {};
}

}  // namespace

int RunCheck(const Arguments& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return UsageError("check",
                          args.empty() ? "no dictionary file" : "expects exactly one FILE");
    const std::string& path = args[0];
    DictImage image;
    std::string error;
    if (!image.Load(path, error)) return Fault(path, "cannot open");
    std::string fault = CheckImage(image);
    if (!fault.empty()) return Fault(path, fault);

    const DictHeader& header = image.Header();
    const uint32_t count = header.entryCount;
    const uint64_t tableEnd = kDictHeaderSize + 4 * uint64_t{count};
    const HeadwordOrder order = OrderOfSignature(header.signature);
    const bool marked = SignatureMarksBodies(header.signature);
    std::vector<uint32_t> offsets;
    offsets.reserve(count);
    for (uint64_t i = 0; i < count; ++i) offsets.push_back(image.Slot(i) & kDictOffsetMask);
    image.FrameRecords(offsets);

    std::string previous;
    uint64_t longest = 0;
    for (uint32_t i = 0; i < count; ++i) {
        fault = RecordFault(image, offsets[i], tableEnd);
        if (!fault.empty()) return Fault(path, "entry " + std::to_string(i) + ": " + fault);
        const RecordFrame& frame = image.Frame(offsets[i]);
        longest = std::max<uint64_t>(longest, frame.headwordEnd - offsets[i]);
        if (marked) {
            const std::string record = image.Plain(frame.headwordEnd, frame.end);
            fault = MarkFault(record.data(), record.size());
            if (!fault.empty())
                return Fault(path, "entry " + std::to_string(i) + ": its body " + fault);
        }
        std::string headword = CutHeadwordAt(image, offsets[i], frame);
        if (i > 0 && CompareForSorting(order, previous.c_str(), headword.c_str()) > 0)
            return Fault(path, "entries " + std::to_string(i - 1) + " and " + std::to_string(i) +
                                   " are out of order");
        previous = std::move(headword);
    }
    if (header.maxHeadwordLength != longest)
        return Fault(path,
                     "header: maxHeadwordLength is " + std::to_string(header.maxHeadwordLength) +
                         " but the longest headword has " + std::to_string(longest) + " bytes");
    if (header.listCount != header.entryCount)
        return Fault(path, "header: listCount " + std::to_string(header.listCount) +
                               " differs from entryCount " + std::to_string(header.entryCount));
    return kExitOk;
}
