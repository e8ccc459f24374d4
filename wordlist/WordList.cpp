// The word list's model: a cache of at most 29 consecutive dictionary rows between two sentinel
// rows, the search that rebuilds it at the nearest headword, and the moves that walk it.
//
// Choices the list makes where the dictionary's shape could mislead it:
// - Near the end of the dictionary a rebuild reads on from the nearest entry to the last entry
//   and stops there, so the searched headword stays the top row (the row the input line selects)
//   and no entry is read twice. Only when nothing follows the nearest entry at all (a text that
//   sorts after every headword) does the list show the dictionary's last page instead of nothing.
//   The header's second entry count is not used to jump back: every read is bounded by the
//   dictionary's own entry count.
// - When the last visible row is recomputed and the rows below the top row do not fill a page,
//   the top row moves up as far as a full page needs, and may become the first cached row, so
//   a short page never hides cached rows.
// - A text that sorts before every headword lists the dictionary from its first entry (the lookup
//   reports entry 0 for it as for a text just after the first headword).
// - A headword longer than the row's 31-byte field is cut at the last whole character that fits.
// - Chinese input mode with a Japanese or Korean target: see WordList::MakeRowText.
#include "wordlist/WordList.h"

#include <cstring>

#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "input/InputLine.h"
#include "platform/Platform.h"
#include "platform/WideText.h"
#include "russian/StressMark.h"
#include "russian/WordRuleDict.h"
#include "settings/AppSettings.h"
#include "text/CyrillicMap.h"
#include "text/TextEncoding.h"

namespace {

constexpr int kRowTextBytes = ListRow::kRecordLimit + 1;

bool IsEmptyText(const void* text) {
    if (text == nullptr) return true;
    if (AppSettings::sourceLanguage == kLanguageChinese) {
        return static_cast<const WCHAR*>(text)[0] == 0;
    }
    return static_cast<const char*>(text)[0] == 0;
}

}  // namespace

// ---- ListRow -------------------------------------------------------------------------------

ListRow::ListRow()
    : entryIndex(-1), recordText(nullptr), headword{}, next(nullptr), previous(nullptr) {}

ListRow::ListRow(const char* text, int32_t index, bool twoByteText)
    : entryIndex(index), recordText(nullptr), headword{}, next(nullptr), previous(nullptr) {
    if (text == nullptr) text = "";
    int length = static_cast<int>(strnlen(text, kRecordLimit));
    recordText = new char[length + 1];
    std::memcpy(recordText, text, length);
    recordText[length] = 0;

    const char* end = static_cast<const char*>(std::memchr(recordText, kRecordHeadwordEnd, length));
    int headwordLength = end ? static_cast<int>(end - recordText) : length;
    headwordLength = WholeCharacterPrefix(recordText, headwordLength, kHeadwordLimit, twoByteText);
    std::memcpy(headword, recordText, headwordLength);
    headword[headwordLength] = 0;
}

ListRow::~ListRow() {
    if (next != nullptr) next->previous = previous;
    if (previous != nullptr) previous->next = next;
    delete[] recordText;
}

// ---- WordList: construction ------------------------------------------------------------------

WordList::WordList()
    : textFromList(0),
      refillPending(1),
      paintLanguage(0),
      height(0),
      width(0),
      top(0),
      left(0),
      window(nullptr),
      topRow(nullptr),
      selectedRow(nullptr),
      lastVisibleRow(nullptr),
      rowCount(0),
      storedText{},
      storedWideText{},
      visibleRows(0),
      rowHeight(18),
      pageUpIcon(nullptr),
      pageDownIcon(nullptr),
      pageUpPressedIcon(nullptr),
      pageDownPressedIcon(nullptr),
      pageUpArea{},
      pageDownArea{},
      listArea{},
      formIndex(-1),
      typedForm{} {
    startSentinel.next = &endSentinel;
    endSentinel.previous = &startSentinel;
}

WordList::~WordList() {
    Clear(true);
    if (pageUpIcon) DestroyIcon(pageUpIcon);
    if (pageDownIcon) DestroyIcon(pageDownIcon);
    if (pageUpPressedIcon) DestroyIcon(pageUpPressedIcon);
    if (pageDownPressedIcon) DestroyIcon(pageDownPressedIcon);
}

int WordList::VisibleRowsFor(int paneHeight) {
    int rows = (paneHeight - 16) / 19;
    if (rows < 1) return 1;
    if (rows > kMaxVisibleRows) return kMaxVisibleRows;
    return rows;
}

bool WordList::ChineseInput() {
    return AppSettings::sourceLanguage == kLanguageChinese;
}

DictFile& WordList::Dictionary() const {
    return ChineseInput() ? *partners.reverseDictionary : *partners.mainDictionary;
}

ListRow* WordList::FirstRow() const {
    return startSentinel.next == &endSentinel ? nullptr : startSentinel.next;
}

ListRow* WordList::LastRow() const {
    return endSentinel.previous == &startSentinel ? nullptr : endSentinel.previous;
}

// ---- Row text ---------------------------------------------------------------------------------

// rowText holds kRowTextBytes zero bytes. In Chinese input mode a reverse-dictionary record becomes
// the row's text by its target language. Japanese and Korean targets: a record whose body is text
// is copied as stored, as for a Western target, so the row shows its Chinese headword and the view
// its translation. A body that is a list of entry numbers (it holds a zero byte before the closing
// pair, as every entry number below 2^24 does) is no text to show; the row keeps the headword and
// its 0x01 alone.
// Copies at most n bytes of a zero-terminated record; rowText is already zero-filled.
static void CopyRecordText(char* rowText, const char* record, size_t n) {
    std::memcpy(rowText, record, strnlen(record, n));
}

void WordList::MakeRowText(const char* record, char* rowText) const {
    if (!ChineseInput()) {
        CopyRecordText(rowText, record, ListRow::kRecordLimit);
        return;
    }
    switch (AppSettings::targetLanguage) {
        case kLanguageRussian:
            // The listed words with their stress, when the word rules can split their entries.
            if (partners.wordRules != nullptr)
                ExpandStressedReferences(*partners.mainDictionary, *partners.wordRules, record,
                                         rowText, ListRow::kRecordLimit);
            else
                partners.mainDictionary->ExpandReferences(record, rowText, ListRow::kRecordLimit);
            return;
        case kLanguageWestern:
            CopyRecordText(rowText, record, ListRow::kRecordLimit);
            return;
        case kLanguageJapanese:
        case kLanguageKorean:
            break;
        default:
            return;
    }
    const char* headwordEnd = static_cast<const char*>(
        std::memchr(record, kRecordHeadwordEnd, strnlen(record, kRowTextBytes)));
    if (headwordEnd == nullptr) {
        CopyRecordText(rowText, record, ListRow::kRecordLimit);
        return;
    }
    int bodyStart = static_cast<int>(headwordEnd - record) + 1;
    bool numbers = false;
    for (int i = bodyStart; i + 1 < ListRow::kRecordLimit; ++i) {
        if (record[i] == kRecordBodyEnd && record[i + 1] == kRecordBodyEnd) break;
        if (record[i] == 0) {
            numbers = true;
            break;
        }
    }
    CopyRecordText(rowText, record, numbers ? bodyStart : ListRow::kRecordLimit);
}

// Reads the entry before or after index from the mode's dictionary and makes it row text.
bool WordList::ReadNeighbour(bool before, int32_t index, char* rowText, int32_t* newIndex) {
    char record[kRowTextBytes] = {};
    uint32_t readIndex = static_cast<uint32_t>(index);
    DictFile& dictionary = Dictionary();
    bool ok = before ? dictionary.ReadPrevious(readIndex, record, ListRow::kRecordLimit, &readIndex)
                     : dictionary.ReadNext(readIndex, record, ListRow::kRecordLimit, &readIndex);
    if (!ok) return false;
    std::memset(rowText, 0, kRowTextBytes);
    MakeRowText(record, rowText);
    *newIndex = static_cast<int32_t>(readIndex);
    return true;
}

// ---- Cache ------------------------------------------------------------------------------------

void WordList::AddRow(const char* recordText, int32_t entryIndex, bool atFront) {
    ListRow* row =
        new ListRow(recordText, entryIndex, AppSettings::sourceLanguage != kLanguageWestern);
    ListRow* before = atFront ? &startSentinel : endSentinel.previous;
    row->previous = before;
    row->next = before->next;
    before->next->previous = row;
    before->next = row;
    ++rowCount;

    if (rowCount > kMaxRows) EvictRow(atFront ? LastRow() : FirstRow(), !atFront);
    FindLastVisible(topRow);
}

// fromFront: the first row goes (a row was appended); otherwise the last row goes.
void WordList::EvictRow(ListRow* row, bool fromFront) {
    if (row == nullptr) return;
    ListRow* neighbour = fromFront ? row->next : row->previous;
    if (neighbour == &startSentinel || neighbour == &endSentinel) neighbour = nullptr;
    if (selectedRow == row) selectedRow = neighbour;
    if (topRow == row) topRow = neighbour;
    if (lastVisibleRow == row) lastVisibleRow = neighbour;
    delete row;
    --rowCount;
}

void WordList::FindLastVisible(ListRow* top) {
    if (top == nullptr) {
        lastVisibleRow = nullptr;
        return;
    }
    int steps = 0;
    ListRow* row = top;
    while (steps < visibleRows - 1 && row->next != &endSentinel) {
        row = row->next;
        ++steps;
    }
    lastVisibleRow = row;
    if (steps >= visibleRows - 1) {
        topRow = top;
        return;
    }
    // The page ends at the last cached row: start it R - 1 rows further up, or at the first row.
    ListRow* pageTop = row;
    for (steps = 0; steps < visibleRows - 1 && pageTop->previous != &startSentinel; ++steps) {
        pageTop = pageTop->previous;
    }
    topRow = pageTop;
}

void WordList::Clear(bool forget) {
    if (forget) {
        std::memset(storedText, 0, sizeof storedText);
        std::memset(storedWideText, 0, sizeof storedWideText);
    }
    topRow = nullptr;
    selectedRow = nullptr;
    lastVisibleRow = nullptr;
    while (startSentinel.next != &endSentinel) delete startSentinel.next;
    rowCount = 0;
}

// ---- Search -----------------------------------------------------------------------------------

bool WordList::SameAsStored(const void* text) const {
    if (ChineseInput()) {
        const WCHAR* wide = static_cast<const WCHAR*>(text);
        int length = platform::WideLength(wide);
        return length < kStoredUnits &&
               std::memcmp(wide, storedWideText, (length + 1) * sizeof(WCHAR)) == 0;
    }
    return std::strncmp(static_cast<const char*>(text), storedText, sizeof storedText) == 0;
}

void WordList::StoreText(const void* text) {
    if (ChineseInput()) {
        const WCHAR* wide = static_cast<const WCHAR*>(text);
        int length = platform::WideLength(wide);
        if (length < kStoredUnits) std::memcpy(storedWideText, wide, (length + 1) * sizeof(WCHAR));
        return;
    }
    const char* bytes = static_cast<const char*>(text);
    size_t length = std::strlen(bytes);
    if (length < sizeof storedText) std::memcpy(storedText, bytes, length + 1);
}

// Looks the key up and returns the entry index before the first row still to read.
int32_t WordList::RebuildStart(const void* text, const char* key) {
    if (IsEmptyText(text)) return -1;
    DictFile& dictionary = Dictionary();
    char record[kRowTextBytes] = {};
    uint32_t index = 0;
    bool found = dictionary.Lookup(key, record, kSearchLimit, &index);
    int32_t nearest = static_cast<int32_t>(dictionary.CurrentIndex());
    if (found) {
        char rowText[kRowTextBytes] = {};
        MakeRowText(record, rowText);
        AddRow(rowText, nearest, false);
        return nearest;
    }
    // An inflected word the dictionary does not hold lists its dictionary form, as if typed.
    uint32_t form = 0;
    if (!ChineseInput() && partners.wordRules != nullptr &&
        partners.wordRules->FindDictionaryForm(dictionary, key, &form) &&
        dictionary.ReadRecord(form, record, kSearchLimit)) {
        AddRow(record, static_cast<int32_t>(form), false);
        formIndex = static_cast<int32_t>(form);
        std::strncpy(typedForm, key, sizeof typedForm - 1);
        return formIndex;
    }
    // A miss reports entry 0 also for a key that sorts before every headword; entry 0 is then
    // the nearest headword after the key and heads the list.
    if (nearest == 0 && CompareInOrder(dictionary.order, dictionary.ReadHeadword(0), key) > 0)
        return -1;
    return nearest;
}

void WordList::Search(const void* text) {
    if (text == nullptr) return;
    if (refillPending == 0 && SameAsStored(text)) {
        Paint();
        NotifySelection();
        return;
    }
    StoreText(text);

    int32_t start = -1;
    if (IsEmptyText(text) && refillPending == 1) {
        refillPending = 0;
        if (topRow != nullptr) start = topRow->entryIndex - 1;
    }

    char key[kSearchLimit + 1] = {};
    if (ChineseInput()) {
        CyrillicMap converter;
        converter.ToGbk(static_cast<const WCHAR*>(text), key, 2 * (kStoredUnits - 1));
        key[2 * (kStoredUnits - 1)] = 0;
    } else {
        std::strncpy(key, static_cast<const char*>(text), kSearchLimit);
    }

    if (rowCount > 0) Clear(false);
    formIndex = -1;
    std::memset(typedForm, 0, sizeof typedForm);
    if (!IsEmptyText(text)) start = RebuildStart(text, key);

    char rowText[kRowTextBytes];
    int32_t index = start;
    for (int i = 0; i < visibleRows && ReadNeighbour(false, index, rowText, &index); ++i) {
        AddRow(rowText, index, false);
    }
    // A text past the last headword: show the last page rather than an empty list.
    if (rowCount == 0 && !IsEmptyText(text)) {
        int64_t count = Dictionary().IsOpen() ? Dictionary().header.entryCount : 0;
        int64_t first = count - visibleRows;
        index = static_cast<int32_t>(first > 0 ? first - 1 : -1);
        for (int i = 0; i < visibleRows && ReadNeighbour(false, index, rowText, &index); ++i) {
            AddRow(rowText, index, false);
        }
    }
    refillPending = 0;
    Paint();
    NotifySelection();
}

// ---- Moves ------------------------------------------------------------------------------------

bool WordList::IsOnPage(const ListRow* row) const {
    for (const ListRow* r = topRow; r != nullptr && r != &endSentinel; r = r->next) {
        if (r == row) return true;
        if (r == lastVisibleRow) break;
    }
    return false;
}

// Selects the row next to the selected one at the page's edge, reading it from the dictionary
// when the cache ends there. The page scrolls by one row when the new selection lies off it; a
// short page that grew to take the new row keeps its top.
void WordList::StepPastEdge(bool up) {
    ListRow* neighbour = up ? selectedRow->previous : selectedRow->next;
    if (neighbour == &startSentinel || neighbour == &endSentinel) {
        char rowText[kRowTextBytes];
        int32_t index = 0;
        if (!ReadNeighbour(up, selectedRow->entryIndex, rowText, &index)) return;
        AddRow(rowText, index, up);
        neighbour = up ? selectedRow->previous : selectedRow->next;
    }
    selectedRow = neighbour;
    if (!IsOnPage(selectedRow)) {
        topRow = up ? topRow->previous : topRow->next;
        FindLastVisible(topRow);
    }
}

void WordList::AfterMove(bool notify) {
    if (!notify) return;
    // The flag goes first, so that the input line's repaint does not reselect the top row.
    textFromList = 1;
    partners.inputLine->SetText(selectedRow->headword);
    Paint();
    NotifySelection();
}

int WordList::MoveUp(bool notify) {
    if (rowCount == 0) return 0;
    if (topRow == nullptr) topRow = FirstRow();
    if (lastVisibleRow == nullptr) FindLastVisible(topRow);

    if (selectedRow == nullptr) {
        selectedRow = lastVisibleRow;
    } else if (selectedRow != topRow) {
        selectedRow = selectedRow->previous;
    } else {
        StepPastEdge(true);
    }
    AfterMove(notify);
    return 1;
}

int WordList::MoveDown(bool notify) {
    if (rowCount == 0) return 0;
    if (topRow == nullptr) topRow = FirstRow();
    if (lastVisibleRow == nullptr) FindLastVisible(topRow);

    if (selectedRow == nullptr) {
        selectedRow = topRow;
    } else if (selectedRow != lastVisibleRow) {
        selectedRow = selectedRow->next;
    } else {
        StepPastEdge(false);
    }
    AfterMove(notify);
    return 1;
}

// A page move ends as every move does: the selected headword goes into the line, which then
// no longer reselects the top row when it repaints.
int WordList::PageUp() {
    for (int i = 0; i < visibleRows - 1 && MoveUp(false) != 0; ++i) {
    }
    if (selectedRow != nullptr) {
        AfterMove(true);
        return 1;
    }
    Paint();
    NotifySelection();
    return 1;
}

int WordList::PageDown() {
    for (int i = 0; i < visibleRows - 1 && MoveDown(false) != 0; ++i) {
    }
    if (selectedRow != nullptr) {
        AfterMove(true);
        return 1;
    }
    Paint();
    NotifySelection();
    return 1;
}

void WordList::KeepPlace() {
    if (topRow == nullptr) topRow = FirstRow();
    // Rows enough below the top row for the page, read on from the dictionary.
    int below = 0;
    for (ListRow* r = topRow; r != nullptr && r != &endSentinel; r = r->next) ++below;
    char rowText[kRowTextBytes];
    const int32_t keptTop = topRow != nullptr ? topRow->entryIndex : -1;
    while (below < visibleRows && LastRow() != nullptr) {
        int32_t index = 0;
        if (!ReadNeighbour(false, LastRow()->entryIndex, rowText, &index)) break;
        AddRow(rowText, index, false);
        ++below;
    }
    // Adding rows may have moved the page up while it was short; the top row goes back.
    for (ListRow* r = FirstRow(); r != nullptr && r != &endSentinel; r = r->next) {
        if (r->entryIndex == keptTop) topRow = r;
    }
    FindLastVisible(topRow);
    if (selectedRow != nullptr && !IsOnPage(selectedRow)) {
        // The page shrank under the selection: the selection becomes its last row.
        ListRow* pageTop = selectedRow;
        for (int i = 0; i < visibleRows - 1 && pageTop->previous != &startSentinel; ++i) {
            pageTop = pageTop->previous;
        }
        topRow = pageTop;
        FindLastVisible(topRow);
    }
}

int WordList::SelectRow(int n) {
    if (topRow == nullptr) topRow = FirstRow();
    if (lastVisibleRow == nullptr) FindLastVisible(topRow);
    if (n < 0 || n > visibleRows - 1) return 0;

    ListRow* row = topRow;
    for (int count = 0; row != nullptr && row != &endSentinel; ++count) {
        if (count == n) {
            selectedRow = row;
            Paint();
            break;
        }
        if (row == lastVisibleRow) break;
        row = row->next;
    }
    NotifySelection();
    return 1;
}

void WordList::NotifySelection() {
    if (selectedRow != nullptr) {
        const bool typedForIt = formIndex >= 0 && selectedRow->entryIndex == formIndex;
        partners.entryView->ShowEntry(selectedRow->recordText, typedForIt ? typedForm : nullptr);
        return;
    }
    if (IsEmptyText(partners.inputLine->Text())) partners.entryView->ShowEntry("");
}
