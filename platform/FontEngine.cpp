/*
 * Turns a LOGFONTW into a chain of font faces and renders characters from it on demand. Resolve
 * only builds a request and caches the FontInstance under a text key; the first call that needs a
 * metric or an uncached glyph runs ChooseFaces, which takes the chain from a face record or from
 * fontconfig and then sizes it. LoadGlyph picks the first face that covers a character, opens its
 * file if need be, renders through a GlyphStrike or FreeType and keeps the result for good. The
 * faces share the FreeType library of the one FontEngine, which is never destroyed. Recording and
 * strike writing are the other direction: they store fontconfig's choices and rendered bitmap
 * faces for later use.
 */
#include "platform/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/GlyphStrike.h"
#include "platform/Utf8.h"
#include "platform/WideText.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig's configuration parser, and the desktop libraries under the window mode, leave a few
// blocks unreachable once a process; they are theirs, and the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libSDL2\nleak:libX11.so\n";
}
// Quietly: the programs' standard error is part of what their tests read.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace platform {

// One link of the chain. It starts as a file name plus coverage (charset or recorded, by where the
// choice came from) and loads the file only when Open is called, so unused fallbacks cost no file
// access.
struct FontInstance::Face {
    std::string file;
    int index = 0;
    FcCharSet* charset = nullptr;                // owned reference, when fontconfig chose the face
    const FaceRecord::Face* recorded = nullptr;  // when the face record named it
    std::shared_ptr<const FaceRecord> record;    // keeps `recorded` alive
    FT_Face face = nullptr;
    std::unique_ptr<GlyphStrike> strike;  // in place of FreeType, for a recorded bitmap face
    bool opened = false;
    bool sized = false;
    FT_Library library = nullptr;

    // The strike and the record go by themselves; the FreeType face and the fontconfig reference
    // are C handles that need explicit release. FT_Done_Face needs a live library, which holds
    // because the engine is never destroyed.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (charset) FcCharSetDestroy(charset);
    }
    bool Open() {
        if (!opened) {
            // Set before the attempt, so a file that fails to open is tried once and later calls
            // just report that it is not ready.
            opened = true;
            if (recorded && !recorded->strike.empty()) {
                strike = std::make_unique<GlyphStrike>();
                // The recorded size and modification time go along with the strike. When the
                // strike does not open, it is dropped and FreeType reads the font file instead.
                if (strike->Open(recorded->strike, recorded->size, recorded->mtime)) return true;
                strike.reset();
            }
            if (FT_New_Face(library, file.c_str(), index, &face) != 0) face = nullptr;
        }
        return Ready();
    }
    bool Ready() const { return face != nullptr || strike != nullptr; }
    // Whether the face draws the character with a glyph of its own.
    bool Draws(char32_t cp) const {
        // Needs an opened face. Glyph index 0 is the missing-glyph box, so it counts as not drawn.
        return strike ? strike->Has(cp) : FT_Get_Char_Index(face, cp) != 0;
    }
    // Answers from the coverage data alone, without opening the file; FaceFor relies on that to
    // skip faces cheaply. A face with neither source covers nothing.
    bool Has(char32_t cp) const {
        if (charset) return FcCharSetHasChar(charset, cp);
        return recorded && recorded->Has(cp);
    }
};

namespace {

// A glyph as FreeType renders it at the face's present size: grey levels, or bits as 0 and 255.
Glyph RenderGlyph(FT_Face ft, FT_UInt index) {
    Glyph g;
    // A glyph that fails to load or render comes back empty. Bitmap faces already deliver a
    // bitmap, so only outlines go through FT_Render_Glyph.
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT) != 0 ||
        (ft->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
         FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0))
        return g;
    FT_GlyphSlot slot = ft->glyph;
    // The slot belongs to the face and the next load overwrites it, so the pixels are copied out
    // below.
    const FT_Bitmap& b = slot->bitmap;
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest: 470 gives 7, 480 (7.5 pixels)
    // gives 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.rows = static_cast<int>(b.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        // Rows are pitch bytes apart, which may be more than the width needs.
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < g.width; ++x) {
            uint8_t v = 0;
            // One bit per pixel, leftmost in the high bit: x = 10 reads byte 1 with mask 0x20.
            // Pixel modes other than these two leave the coverage at 0.
            if (b.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (b.pixel_mode == FT_PIXEL_MODE_GRAY)
                v = row[x];
            g.coverage[static_cast<size_t>(y) * g.width + x] = v;
        }
    }
    return g;
}

}  // namespace

// Each pair holds the code point and the index of its first unit: "a", a surrogate pair and "b"
// give units 0, 1 and 3. Null or empty text gives an empty list.
std::vector<std::pair<char32_t, int>> CodePoints(const WCHAR* text, int count) {
    std::vector<std::pair<char32_t, int>> out;
    if (!text || count <= 0) return out;
    out.reserve(count);
    ForEachCodePoint(text, count, [&out](char32_t cp, int unit) { out.push_back({cp, unit}); });
    return out;
}

// What ChooseFaces needs, held only until the choice is made. Its presence in request_ is what
// marks a font as not yet chosen.
struct FontInstance::Request {
    FontEngine* engine = nullptr;
    FT_Library library = nullptr;
    FaceRequest faces;
};

namespace {

// What fontconfig counts a face as covering, as ranges.
FaceRecord::Ranges RangesOf(const FcCharSet* charset) {
    FaceRecord::Ranges ranges;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    // Fontconfig hands out the set in pages of 256 characters, eight 32-bit words each; next
    // carries the position from one call to the following one.
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            for (int bit = 0; bit < 32; ++bit) {
                if ((map[word] & (1u << bit)) == 0) continue;
                // For example, page base 0x100, word 2, bit 1 is 0x100 + 65 = 0x141.
                const char32_t c = base + static_cast<char32_t>(word * 32 + bit);
                // Characters arrive in ascending order, so comparing with the last range is enough
                // to merge neighbours, across word and page borders too.
                if (!ranges.empty() && ranges.back().second + 1 == c)
                    ranges.back().second = c;
                else
                    ranges.push_back({c, c});
            }
        }
    }
    return ranges;
}

}  // namespace

// pages_ gets 256 empty entries, one for each 256 characters of the Basic Multilingual Plane, so
// GlyphOf can index it unchecked for any code point below 0x10000.
FontInstance::FontInstance(std::unique_ptr<Request> request, int requestedHeight)
    : request_(std::move(request)), requestedHeight_(requestedHeight), pages_(0x10000 >> 8) {}

FontInstance::~FontInstance() = default;

const std::string& FontInstance::PrimaryFile() {
    // The choice has to come first, as faces_ is empty until then. The static empty string gives
    // the reference something to name when no face was found.
    Chosen();
    static const std::string none;
    return faces_.empty() ? none : faces_.front()->file;
}

std::vector<std::string> FontInstance::FaceFiles() {
    Chosen();
    std::vector<std::string> files;
    for (const auto& f : faces_) files.push_back(f->file);
    return files;
}

// The chain is fontconfig's sorted list of matches, trimmed to the faces that add characters,
// or the same chain as the face record kept it.
void FontInstance::ChooseFaces() {
    // Taking the request out empties request_, so Chosen() runs this once per font; the engine and
    // library pointers are read from the local copy.
    std::unique_ptr<Request> r = std::move(request_);
    const FaceRequest& q = r->faces;
    // Record() is null while recording, which sends every choice to fontconfig.
    if (std::shared_ptr<const FaceRecord> record = r->engine->Record()) {
        const std::vector<const FaceRecord::Face*> chain = record->Chain(q);
        for (const FaceRecord::Face* recorded : chain) {
            auto face = std::make_unique<Face>();
            face->file = recorded->file;
            face->index = recorded->index;
            face->recorded = recorded;
            // recorded points into the record, so each face shares ownership of it; the engine may
            // switch to another record while this font lives on.
            face->record = record;
            face->library = r->library;
            faces_.push_back(std::move(face));
        }
        // A record with no chain for this request falls through to fontconfig, which is therefore
        // started only when it is needed.
        if (!faces_.empty()) return SizeFaces(requestedHeight_);
    }

    // Must precede the substitution below, because it loads the rule that replaces "Courier New".
    r->engine->StartFontconfig();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(q.family.c_str()));
    if (!q.language.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(q.language.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, q.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, q.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, q.pixels);
    // Both substitutions complete the pattern before matching: first the configuration's rules,
    // then defaults for what is still unset. FcFontSort expects a pattern prepared this way.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);

    // The chain stops at 24 faces, and entries that name no file are skipped.
    for (int i = 0; set && i < set->nfont && faces_.size() < 24; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        auto face = std::make_unique<Face>();
        face->file = reinterpret_cast<const char*>(file);
        face->index = index;
        face->library = r->library;
        // The pattern only lends its charset. FcCharSetCopy takes a reference, so the coverage
        // outlives the font set destroyed below; ~Face gives it back.
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch)
            face->charset = FcCharSetCopy(charset);
        faces_.push_back(std::move(face));
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    // Stores the complete chain under the same request that Chain() is later asked with. A face
    // without a charset is stored with no ranges.
    if (const std::shared_ptr<FaceRecord>& recording = r->engine->Recording()) {
        std::vector<FaceRecord::ChosenFace> chosen;
        for (const auto& f : faces_)
            chosen.push_back(
                {f->file, f->index, f->charset ? RangesOf(f->charset) : FaceRecord::Ranges{}});
        recording->Add(q, chosen);
    }
    SizeFaces(requestedHeight_);
}

// Win32 heights: > 0 is the cell height (ascent + descent), < 0 the character height (the em).
void FontInstance::SizeFaces(int requestedHeight) {
    // Only the sign tells cell height from em height, so it is kept in requestedHeight while
    // wanted holds the magnitude, limited to 1..512.
    if (requestedHeight == 0) requestedHeight = kDefaultFontHeight;
    const int wanted = std::clamp(std::abs(requestedHeight), 1, 512);
    // Opens faces in order until one succeeds and leaves the rest closed. The first ready face
    // becomes the primary, whose metrics stand for the whole font.
    for (auto& f : faces_) {
        if (f->Open()) break;
    }
    Face* primary = nullptr;
    for (auto& f : faces_)
        if (f->Ready()) {
            primary = f.get();
            break;
        }
    if (!primary) {
        // With no usable face the text still gets a plausible line height: wanted 12 gives ascent
        // 9 and descent 3.
        ascent_ = wanted * 4 / 5;
        descent_ = wanted - ascent_;
        return;
    }
    if (primary->strike) {
        // One fixed strike: the size FreeType would have selected, with its metrics.
        const StrikeFace& strike = primary->strike->Face();
        family_ = strike.family;
        emPixels_ = wanted;
        strikeTarget_ = requestedHeight > 0 ? wanted : emPixels_;
        for (auto& f : faces_) SizeFace(*f);
        ascent_ = strike.ascent;
        descent_ = strike.descent;
        return;
    }
    FT_Face face = primary->face;
    family_ = face->family_name ? face->family_name : "";
    if (FT_IS_SCALABLE(face)) {
        double upem = face->units_per_EM ? face->units_per_EM : 1000;
        double a = face->ascender, d = -face->descender;
        // The OS/2 table's Windows ascent and descent, when present and not both zero, replace the
        // face's own. The descender is negated above because FreeType counts it negative below the
        // baseline.
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 && os2->usWinAscent + os2->usWinDescent > 0) {
            a = os2->usWinAscent;
            d = os2->usWinDescent;
        }
        // Keeps the divisions by a + d below away from zero.
        if (a + d <= 0) a = upem, d = 0;
        if (requestedHeight > 0) {
            // Example with 1000 units per em, a = 900 and d = 300: a cell height of 24 gives an em
            // of 20, ascent 18 and descent 6. Taking the descent as the remainder makes the two
            // add up to exactly the requested height.
            emPixels_ = std::max(1, static_cast<int>(std::lround(wanted * upem / (a + d))));
            ascent_ = static_cast<int>(std::lround(wanted * a / (a + d)));
            descent_ = wanted - ascent_;
        } else {
            emPixels_ = wanted;
            // For the same face, a height of -24 keeps the em at 24 and the cell grows to 22 + 7
            // pixels.
            ascent_ = static_cast<int>(std::lround(a * wanted / upem));
            descent_ = static_cast<int>(std::lround(d * wanted / upem));
        }
    } else {
        emPixels_ = wanted;
    }
    // Every face of the chain renders at the primary's size; a bitmap face picks the strike
    // closest to it from below. Faces opened later, for characters the first lacks, are sized
    // when they open.
    strikeTarget_ = requestedHeight > 0 ? wanted : emPixels_;
    for (auto& f : faces_) SizeFace(*f);
    // A bitmap face has usable size metrics only once a strike is selected, so this follows
    // SizeFace. Adding 63 rounds 1/64 pixels up: 641 gives 11.
    if (!FT_IS_SCALABLE(face)) {
        ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        descent_ = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        if (ascent_ + descent_ <= 0) ascent_ = face->available_sizes[0].height, descent_ = 0;
    }
}

// Asks the first face that opened, which need not be the first of the chain. The coverage data and
// the face itself must both agree, and no fallback is consulted.
bool FontInstance::PrimaryHas(char32_t codePoint) {
    Chosen();
    for (auto& f : faces_)
        if (f->Ready()) return f->Has(codePoint) && f->Draws(codePoint);
    return false;
}

void FontInstance::SizeFace(Face& f) {
    // An unopened face returns without being marked as sized, so FaceFor can size it after opening
    // it.
    if (!f.face || f.sized) return;  // a strike has the one size it was made at
    f.sized = true;
    FT_Face ft = f.face;
    if (FT_IS_SCALABLE(ft)) {
        FT_Set_Pixel_Sizes(ft, 0, emPixels_);
    } else if (ft->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 0; i < ft->num_fixed_sizes; ++i) {
            int h = ft->available_sizes[i].height, bh = ft->available_sizes[best].height;
            bool fits = h <= strikeTarget_, bestFits = bh <= strikeTarget_;
            // The tallest strike that fits wins, or the smallest one when none fits. For a target
            // of 16, heights 12, 14 and 18 give 14, while 18 and 20 give 18.
            if ((fits && (!bestFits || h > bh)) || (!fits && !bestFits && h < bh)) best = i;
        }
        FT_Select_Size(ft, best);
    }
}

FontInstance::Face* FontInstance::FaceFor(char32_t cp) {
    for (auto& f : faces_) {
        // Coverage is tested before Open, so only a face that claims the character has its file
        // read. One that fails to open is passed over for the next.
        if (f->Has(cp) && f->Open()) {
            SizeFace(*f);
            return f.get();
        }
    }
    for (auto& f : faces_)
        if (f->Ready()) return f.get();  // its missing-glyph box
    return nullptr;
}

const Glyph& FontInstance::LoadGlyph(char32_t cp) {
    Chosen();
    auto it = glyphs_.find(cp);
    // Reached for characters outside the Basic Multilingual Plane, which have no page entry and
    // are looked up here each time.
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (Face* f = FaceFor(cp)) {
        if (f->strike)
            g = f->strike->Load(cp);
        else
            g = RenderGlyph(f->face, FT_Get_Char_Index(f->face, cp));
    }
    // An empty glyph is stored as well, so a character that cannot be rendered is not tried again
    // on each paint.
    const Glyph& stored = glyphs_.emplace(cp, std::move(g)).first->second;
    if (cp < 0x10000) {
        // Lets GlyphOf find the glyph directly next time: U+4E2D goes to page 0x4E, slot 0x2D. A
        // page is created on first use with all its slots null.
        auto& page = pages_[cp >> 8];
        if (!page) page = std::make_unique<GlyphPage>(GlyphPage{});
        (*page)[cp & 0xFF] = &stored;
    }
    return stored;
}

int FontInstance::AverageCharWidth() {
    int sum = 0;
    for (char32_t c = 'a'; c <= 'z'; ++c) sum += Advance(c) + Advance(c - 'a' + 'A');
    // Halves with rounding after dividing by 26: 52 advances adding up to 390 (mean 7.5) give 15,
    // then 8.
    return (sum / 26 + 1) / 2;
}

FontEngine& FontEngine::Get() {
    static FontEngine* engine = new FontEngine;  // never destroyed: see WindowManager::Get
    return *engine;
}

FontEngine::FontEngine() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

// The device's faces that this platform stands in for with faces of its own: the program's
// letter face "Courier New" is drawn with DejaVu Sans Mono, a monospaced face that holds every
// Latin, Greek and Cyrillic letter of GB2312 (the tone-marked pinyin vowels among them), where
// the metric-compatible face fontconfig offers for the name lacks some of them.
constexpr char kFaceSubstitutes[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family" qual="first"><string>Courier New</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)";

void FontEngine::StartFontconfig() {
    if (fontconfigStarted_) return;
    // The flag goes up first, so the configuration is loaded once whatever the outcome. FcInit has
    // to come before the rule above is added to the current configuration.
    fontconfigStarted_ = true;
    FcInit();
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                   reinterpret_cast<const FcChar8*>(kFaceSubstitutes), FcFalse);
}

namespace {

// The language tag steers fontconfig to faces that cover the script. Null means no preference, and
// ChooseFaces then leaves the language out of the pattern.
const char* LanguageOfCharset(int charset) {
    switch (charset) {
        case GB2312_CHARSET:
            return "zh-cn";
        case RUSSIAN_CHARSET:
            return "ru";
        case 128:
            return "ja";  // SHIFTJIS_CHARSET
        case 129:
            return "ko";  // HANGUL_CHARSET
        case 136:
            return "zh-tw";  // CHINESEBIG5_CHARSET
        default:
            return nullptr;
    }
}

}  // namespace

// Opens no file and asks fontconfig nothing; it only describes the wanted font. The name's length
// is bounded by LF_FACESIZE.
std::shared_ptr<FontInstance> FontEngine::Resolve(const LOGFONTW& lf) {
    const std::string family =
        Utf8FromUtf16({lf.lfFaceName, static_cast<size_t>(WideLength(lf.lfFaceName, LF_FACESIZE))});
    const bool bold = lf.lfWeight >= 600;
    const int height = lf.lfHeight == 0 ? kDefaultFontHeight : lf.lfHeight;
    // The separator keeps neighbouring fields from running together. Arial at height -16, bold,
    // character set 0 has the fields "Arial", "-16", "b" and "0". Weights from 600 up are all one
    // bold, so 600 and 700 share a font.
    std::string key = family + '\x1f' + std::to_string(height) + '\x1f' + (bold ? "b" : "") +
                      (lf.lfItalic ? "i" : "") + '\x1f' + std::to_string(lf.lfCharSet);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    auto request = std::make_unique<FontInstance::Request>();
    request->engine = this;
    request->library = static_cast<FT_Library>(library_);
    FaceRequest& faces = request->faces;
    faces.family = family.empty() ? "sans-serif" : family;
    const char* language = LanguageOfCharset(lf.lfCharSet);
    faces.language = language ? language : "";
    faces.bold = bold;
    faces.italic = lf.lfItalic != 0;
    // A cell height is about 1.2 ems; the exact size follows from the chosen face.
    double pixels = height < 0 ? -height : height / 1.2;
    faces.pixels = std::clamp(pixels, 1.0, 512.0);
    auto instance = std::make_shared<FontInstance>(std::move(request), height);
    cache_[key] = instance;
    return instance;
}

void FontEngine::UseFaceRecord(std::shared_ptr<const FaceRecord> record) {
    record_ = std::move(record);
    // Cached fonts may hold faces from the previous source, so the next Resolve must build new
    // ones. Fonts still held elsewhere stay alive through their shared pointers.
    cache_.clear();
    default_.reset();
}

// Passing null ends the recording, and Record() then offers the earlier record again. The caches
// are emptied so that fonts resolved from now on make their choice anew and reach the recorder.
void FontEngine::RecordFaces(std::shared_ptr<FaceRecord> into) {
    recording_ = std::move(into);
    cache_.clear();
    default_.reset();
}

void FontEngine::WriteStrikes(FaceRecord& record, const std::string& recordPath) {
    FT_Library library = static_cast<FT_Library>(library_);
    if (library == nullptr) return;
    for (size_t n = 0; n < record.FaceCount(); ++n) {
        const FaceRecord::Face& recorded = record.FaceAt(n);
        if (!recorded.strike.empty()) {
            GlyphStrike existing;
            // A strike that still opens for the recorded size and time is current and is left
            // alone.
            if (existing.Open(recorded.strike, recorded.size, recorded.mtime)) continue;
        }
        // The old name is cleared before the attempt, so any failure below leaves the face without
        // a strike and it is drawn by FreeType.
        record.SetStrike(n, recordPath, "");
        FT_Face face = nullptr;
        if (FT_New_Face(library, recorded.file.c_str(), recorded.index, &face) != 0) continue;
        // One fixed strike only: a face of several would pick its strike by the font's size.
        if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes == 1 && FT_Select_Size(face, 0) == 0) {
            StrikeFace strike;
            strike.family = face->family_name ? face->family_name : "";
            // The same rounding and fallback as in SizeFaces, so a font measures the same whether
            // it is drawn from the strike or from the file.
            strike.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
            strike.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
            if (strike.ascent + strike.descent <= 0)
                strike.ascent = face->available_sizes[0].height, strike.descent = 0;
            std::vector<std::pair<char32_t, Glyph>> glyphs;
            FT_UInt index = 0;
            // Walks the face's character map in ascending order; a glyph index of 0 marks its end.
            for (FT_ULong cp = FT_Get_First_Char(face, &index); index != 0;
                 cp = FT_Get_Next_Char(face, cp, &index))
                glyphs.emplace_back(static_cast<char32_t>(cp), RenderGlyph(face, index));
            // Named by the face's position in the record: face 3 becomes "lexivant-face-3.strike".
            // Only this bare name is stored, while the file goes into the record's own folder.
            const std::string name = "lexivant-face-" + std::to_string(n) + ".strike";
            const size_t slash = recordPath.rfind('/');
            const std::string path =
                (slash == std::string::npos ? "" : recordPath.substr(0, slash + 1)) + name;
            // A face past the Basic Multilingual Plane, or with grey glyphs, keeps FreeType.
            if (WriteGlyphStrike(path, recorded.size, recorded.mtime, strike, RenderGlyph(face, 0),
                                 glyphs))
                record.SetStrike(n, recordPath, name);
        }
        FT_Done_Face(face);
    }
}

// Asked when a font chooses its faces, not when it is resolved.
std::shared_ptr<const FaceRecord> FontEngine::Record() const {
    return recording_ ? nullptr : record_;
}

// Goes through Resolve, so an equal LOGFONTW from a program shares this very font. The copy below
// includes the name's terminating zero.
std::shared_ptr<FontInstance> FontEngine::DefaultFont() {
    if (!default_) {
        LOGFONTW lf{};
        lf.lfHeight = kDefaultFontHeight;
        lf.lfWeight = FW_NORMAL;
        const char16_t name[] = u"sans-serif";
        std::copy(std::begin(name), std::end(name), lf.lfFaceName);
        default_ = Resolve(lf);
    }
    return default_;
}

}  // namespace platform
