#include "russian/GrammarTable.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/FileApi.h"
#include "text/StringList.h"
#include "text/TextEncoding.h"

namespace {

constexpr DWORD kRecordBytes = 28;
constexpr int kCountOffset = 15;  // after "[GRAMMAR-NUMS]" and a space
constexpr int kDescribedCodes = 3;
constexpr size_t kDescriptionLimit = 39;
const char kHeaderTag[] = "[GRAMMAR-NUMS]";

// The header's count as the standard conversion reads it, kept within int.
int32_t ParseCount(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < 0) return 0;
    return static_cast<int32_t>(value);
}

// A table of its own never needs more: the shipped one has a few dozen codes.
constexpr int32_t kMaxRecords = 16384;

// Entry records the file can hold after its header, a record cut by the end included, and never
// more than kMaxRecords: a damaged or sparse file's claim costs nothing.
int32_t RecordsInFile(HANDLE file) {
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_SET_FILE_POINTER && high == 0) return 0;
    const uint64_t size = (uint64_t{high} << 32) | low;
    if (size <= kRecordBytes) return 0;
    const uint64_t records = (size - 1) / kRecordBytes;
    return records < static_cast<uint64_t>(kMaxRecords) ? static_cast<int32_t>(records)
                                                        : kMaxRecords;
}

void Append(char* text, const char* more) {
    size_t used = std::strlen(text);
    while (*more != 0 && used < kDescriptionLimit) text[used++] = *more++;
    text[used] = 0;
}

}  // namespace

GrammarEntry::GrammarEntry() : code(nullptr), description(nullptr) {}

GrammarEntry::~GrammarEntry() {
    delete[] code;
    delete[] description;
}

GrammarTable::GrammarTable() : loaded(0), file(nullptr), entries(nullptr), count(0) {
    std::memset(description, 0, sizeof description);
}

GrammarTable::~GrammarTable() {
    delete[] entries;
}

bool GrammarTable::Load(LPCWSTR path) {
    loaded = 0;
    if (path == nullptr || path[0] == 0) return false;
    file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        file = nullptr;
        return false;
    }
    char record[kRecordBytes + 1] = {};
    DWORD read = 0;
    ReadFile(file, record, kRecordBytes, &read, nullptr);
    char header[kRecordBytes + 1];
    std::memcpy(header, record, sizeof header);
    char* space = std::strchr(header, ' ');
    if (space != nullptr) *space = 0;
    if (std::strstr(header, kHeaderTag) == nullptr) {
        CloseHandle(file);
        file = nullptr;
        return false;
    }
    // A damaged header may claim far more records than the file holds: the count is cut to
    // the records present and to a limit of the table's own, and the entries grow as records
    // are really read, so a file that shrinks meanwhile never costs its claim.
    const int32_t claimed = ParseCount(record + kCountOffset);
    const int32_t present = RecordsInFile(file);
    const int32_t wanted = claimed < present ? claimed : present;
    delete[] entries;
    entries = nullptr;
    count = 0;
    int32_t capacity = 0;
    while (count < wanted) {
        if (count == capacity) {
            const int32_t grown =
                capacity == 0 ? 64 : (capacity > wanted / 2 ? wanted : capacity * 2);
            auto* larger = new (std::nothrow) GrammarEntry[grown];
            if (larger == nullptr) {
                delete[] entries;
                entries = nullptr;
                count = 0;
                CloseHandle(file);
                file = nullptr;
                return false;
            }
            for (int32_t i = 0; i < count; i++) {
                std::swap(larger[i].code, entries[i].code);
                std::swap(larger[i].description, entries[i].description);
            }
            delete[] entries;
            entries = larger;
            capacity = grown;
        }
        if (!ReadEntry(&entries[count])) break;
        count++;
    }
    CloseHandle(file);
    file = nullptr;
    loaded = 1;
    return true;
}

bool GrammarTable::ReadEntry(GrammarEntry* entry) {
    char record[kRecordBytes + 1] = {};
    DWORD read = 0;
    // A record cut by the end is kept as far as it goes; none at all ends the table.
    if (!ReadFile(file, record, kRecordBytes, &read, nullptr) || read == 0) return false;
    for (DWORD i = 0; i < kRecordBytes; i++) {
        if (record[i] == ' ') record[i] = 0;
    }
    entry->code = DuplicateString(record);
    size_t next = std::strlen(record) + 1;
    while (next < kRecordBytes && record[next] == 0) next++;
    if (next < kRecordBytes) entry->description = DuplicateString(record + next);
    return true;
}

int GrammarTable::Find(const char* code) const {
    if (code == nullptr || code[0] == 0 || !loaded || entries == nullptr) return -1;
    for (int32_t i = 0; i < count; i++) {
        if (entries[i].code != nullptr && std::strcmp(entries[i].code, code) == 0) return i;
    }
    return -1;
}

const char* GrammarTable::Describe(const char* codes) {
    description[0] = 0;
    if (codes == nullptr || codes[0] == 0 || !loaded) return description;
    StringList items;
    items.Split(codes, ',');
    int taking = items.count < kDescribedCodes ? items.count : kDescribedCodes;
    for (int i = 0; i < taking; i++) {
        int position = Find(items.Item(i));
        if (position < 0) break;
        if (entries[position].description != nullptr) {
            Append(description, entries[position].description);
        }
        if (i < taking - 1) Append(description, ",");
    }
    items.Clear();
    return description;
}
