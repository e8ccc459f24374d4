// Turning a record into the entry view's title and display text, and measuring the text on the
// painter's cell grid for scrolling.
#include <cstdlib>
#include <cstring>

#include "dict/DictFile.h"
#include "entryview/EntryView.h"
#include "platform/Platform.h"
#include "russian/GrammarTable.h"
#include "russian/StressMark.h"
#include "russian/WordRuleDict.h"
#include "settings/AppSettings.h"
#include "text/TextEncoding.h"
#include "text/TextGrid.h"
#include "text/TextPainter.h"

// 《Lexivant 英汉词典》 and 《Lexivant 法汉词典》.
const char EntryView::kEnglishBanner[] =
    "\xa1\xb6"
    "Lexivant "
    "\xd3\xa2\xba\xba\xb4\xca\xb5\xe4"
    "\xa1\xb7";
const char EntryView::kFrenchBanner[] =
    "\xa1\xb6"
    "Lexivant "
    "\xb7\xa8\xba\xba\xb4\xca\xb5\xe4"
    "\xa1\xb7";
// The family banner 松涛字舟系列软件, two spaces, then 《Lexivant 日汉词典》, 《Lexivant 韩汉词典》
// and 《Lexivant 俄汉词典》.
const char EntryView::kJapaneseBanner[] = LEXIVANT_FAMILY_BANNER
    "  \xa1\xb6"
    "Lexivant "
    "\xc8\xd5\xba\xba\xb4\xca\xb5\xe4"
    "\xa1\xb7";
const char EntryView::kKoreanBanner[] = LEXIVANT_FAMILY_BANNER
    "  \xa1\xb6"
    "Lexivant "
    "\xba\xab\xba\xba\xb4\xca\xb5\xe4"
    "\xa1\xb7";
const char EntryView::kRussianBanner[] = LEXIVANT_FAMILY_BANNER
    "  \xa1\xb6"
    "Lexivant "
    "\xb6\xed\xba\xba\xb4\xca\xb5\xe4"
    "\xa1\xb7";

// The display text of an empty record is 50 bytes long.
static_assert(sizeof EntryView::kEnglishBanner <= 50);
static_assert(sizeof EntryView::kFrenchBanner <= 50);
static_assert(sizeof EntryView::kJapaneseBanner <= 50);
static_assert(sizeof EntryView::kKoreanBanner <= 50);
static_assert(sizeof EntryView::kRussianBanner <= 50);

namespace {

constexpr int kSpareBytes = 50;
constexpr int kGrammarBytes = 50;
constexpr int kStressBytes = 10;

// Appends to a zero-terminated text in a buffer of capacity bytes, never past its end.
class TextBuilder {
public:
    TextBuilder(char* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}
    void Append(const char* text) {
        while (*text != 0 && length_ + 1 < capacity_) buffer_[length_++] = *text++;
        buffer_[length_] = 0;
    }
    void Append(char byte) {
        char text[2] = {byte, 0};
        Append(text);
    }
    int Length() const { return length_; }

private:
    char* buffer_;
    int capacity_;
    int length_ = 0;
};

// The definition's line marks: 0x04 0x05 goes, 0x05 becomes a line break, a lone 0x03 or 0x04
// goes; in a reverse-dictionary record the first 0x02 ends the text.
void CleanDefinition(char* text, bool reverseShape) {
    int from = 0;
    int to = 0;
    while (text[from] != 0) {
        char byte = text[from];
        if (byte == kRecordStressEnd && text[from + 1] == kRecordLineMark) {
            from += 2;
        } else if (byte == kRecordLineMark) {
            text[to++] = 0x0A;
            ++from;
        } else if (byte == kRecordGrammarEnd || byte == kRecordStressEnd) {
            ++from;
        } else if (reverseShape && byte == kRecordBodyEnd) {
            break;
        } else {
            text[to++] = text[from++];
        }
    }
    text[to] = 0;
}

// Whether a Western headword holds a byte of 0x80 or above: in a marked display text it then
// goes between run marks, as the bodies' own CP1252 letters do.
bool HasHighByte(const char* text) {
    for (; *text != 0; ++text) {
        if (static_cast<uint8_t>(*text) >= 0x80) return true;
    }
    return false;
}

}  // namespace

const char* EntryView::BannerFor(int32_t textLanguage) {
    switch (textLanguage) {
        case kLanguageWestern:
            return kEnglishBanner;
        case kLanguageJapanese:
            return kJapaneseBanner;
        case kLanguageKorean:
            return kKoreanBanner;
        case kLanguageRussian:
            return kRussianBanner;
        default:
            return "";
    }
}

// The title keeps at most kTitleBytes bytes, cut before a two-byte character that would not fit
// whole. Every headword a dictionary holds, with its stress mark, fits.
void EntryView::SetTitle(const char* newTitle) {
    std::memset(title, 0, sizeof title);
    if (newTitle == nullptr) return;
    const bool twoByte = AppSettings::sourceLanguage != kLanguageWestern;
    const int length = WholeCharacterPrefix(newTitle, static_cast<int>(std::strlen(newTitle)),
                                            kTitleBytes, twoByte);
    std::memcpy(title, newTitle, length);
}

void EntryView::ShowEntry(const char* record, const char* typedForm) {
    if (record == nullptr) record = "";
    int length = static_cast<int>(std::strlen(record));
    const int formBytes =
        typedForm != nullptr ? static_cast<int>(strnlen(typedForm, kTitleBytes)) : 0;
    delete[] text;
    // Room for the typed form's line: the form, an arrow and the headword.
    const int room = length + kSpareBytes + (formBytes > 0 ? formBytes + kTitleBytes + 8 : 0);
    text = new char[room]();
    headwordLine = 0;
    marked = length > 0 && MarkedSource();

    if (length == 0) {
        // The pair's own banner while its language is typed; none after the direction turns.
        const bool own = banner != nullptr && AppSettings::textLanguage != kLanguageChinese;
        std::strncpy(text, own ? banner : BannerFor(AppSettings::textLanguage), kSpareBytes - 1);
        SetTitle("");
    } else if (AppSettings::sourceLanguage == kLanguageChinese) {
        ShowReverseEntry(record, length);
    } else {
        ShowMainEntry(record, length, formBytes > 0 ? typedForm : nullptr);
    }

    topLine = 0;
    topOffset = 0;
    Relayout();
    Paint();
}

bool EntryView::MarkedSource() const {
    const DictFile* source = AppSettings::sourceLanguage == kLanguageChinese
                                 ? partners.reverseDictionary
                                 : partners.mainDictionary;
    return source != nullptr && source->IsOpen() && SignatureMarksBodies(source->Signature());
}

void EntryView::ShowReverseEntry(const char* record, int length) {
    char* copy = new char[length + 1];
    std::memcpy(copy, record, length + 1);
    char* rest = static_cast<char*>(std::memchr(copy, kRecordHeadwordEnd, length));
    if (rest != nullptr) {
        *rest++ = 0;
    } else {
        rest = copy + length;
    }
    SetTitle(copy);

    TextBuilder display(text, length + kSpareBytes);
    display.Append(copy);
    display.Append('\n');
    headwordLine = display.Length();
    if (*rest != 0) {
        CleanDefinition(rest, true);
        display.Append(rest);
        display.Append('\n');
    }
    delete[] copy;
}

void EntryView::ShowMainEntry(const char* record, int length, const char* typedForm) {
    // The headword field is as wide as the dictionary's longest headword and 3 bytes, cut so
    // that the title keeps room for the stress mark.
    constexpr uint32_t kHeadwordMost = kTitleBytes - 2;
    uint32_t widest = partners.mainDictionary->header.maxHeadwordLength;
    int headwordLimit = static_cast<int>(widest < kHeadwordMost - 3 ? widest + 3 : kHeadwordMost);
    char headword[kTitleBytes + 1] = {};
    // One spare byte each, so the fields stay terminated whatever the splitter leaves.
    char grammar[kGrammarBytes + 1] = {};
    char stress[kStressBytes + 1] = {};
    char* definition = new char[length + 1]();
    partners.wordRuleDict->SplitEntryRecord(record, headword, grammar, definition, stress,
                                            headwordLimit);
    headword[kHeadwordMost] = 0;

    bool russian = AppSettings::textLanguage == kLanguageRussian;
    if (russian) MarkStress(headword, sizeof headword, stress);
    SetTitle(headword);

    const int formBytes = typedForm != nullptr ? static_cast<int>(std::strlen(typedForm)) : 0;
    TextBuilder display(text,
                        length + kSpareBytes + (formBytes > 0 ? formBytes + kTitleBytes + 8 : 0));
    const bool markHeadword =
        marked && AppSettings::sourceLanguage == kLanguageWestern && HasHighByte(headword);
    if (markHeadword) display.Append(kRunOpen);
    display.Append(headword);
    if (markHeadword) display.Append(kRunClose);
    display.Append('\n');
    headwordLine = display.Length();
    if (typedForm != nullptr) {
        // "книги → книга": the form typed and the word it is a form of.
        display.Append(typedForm);
        display.Append(" \xA1\xFA ");
        display.Append(title);
        display.Append('\n');
    }
    if (russian && grammar[0] != 0) {
        const char* description = partners.grammarTable->Describe(grammar);
        if (description != nullptr && description[0] != 0) {
            display.Append(description);
            display.Append('\n');
        }
    }
    if (definition[0] != 0) {
        CleanDefinition(definition, false);
        display.Append(definition);
        display.Append('\n');
    }
    delete[] definition;
}
