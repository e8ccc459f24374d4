// Fonts: fontconfig chooses the faces for a LOGFONTW, FreeType renders them. A font is a chain of
// faces: the best match first, then fallbacks for characters it lacks. Glyphs are rendered once
// and kept, since every pane repaints its text on each keystroke.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FaceRecord.h"
#include "platform/Glyph.h"
#include "platform/Types.h"

namespace platform {

// The faces are chosen when the font is first measured or drawn, not when it is created: a
// program creates its fonts at start-up, and one that leaves before painting (or never uses a
// font) does not pay for fontconfig's configuration and the face files.
class FontInstance {
public:
    struct Face;
    struct Request;  // what fontconfig is asked for
    FontInstance(std::unique_ptr<Request> request, int requestedHeight);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    int Ascent() {
        Chosen();
        return ascent_;
    }
    int Descent() {
        Chosen();
        return descent_;
    }
    int Height() {
        Chosen();
        return ascent_ + descent_;
    }
    // The dialog base unit: the mean width of the 52 Latin letters, rounded.
    int AverageCharWidth();
    const std::string& FamilyName() {
        Chosen();
        return family_;
    }
    const std::string& PrimaryFile();
    // The face files of the chain, best match first.
    std::vector<std::string> FaceFiles();
    // Whether the chain's first face draws the character itself (no fallback face).
    bool PrimaryHas(char32_t codePoint);

    // Every character of every pane goes through here on each paint: a glyph already rendered
    // is found by two indexings (for the Basic Multilingual Plane) rather than a hash look-up.
    const Glyph& GlyphOf(char32_t codePoint) {
        if (codePoint < 0x10000)
            if (const GlyphPage* page = pages_[codePoint >> 8].get())
                if (const Glyph* g = (*page)[codePoint & 0xFF]) return *g;
        return LoadGlyph(codePoint);
    }
    int Advance(char32_t codePoint) { return GlyphOf(codePoint).advance; }

private:
    using GlyphPage = std::array<const Glyph*, 256>;
    void Chosen() {
        if (request_) ChooseFaces();
    }
    void ChooseFaces();
    void SizeFaces(int requestedHeight);
    void SizeFace(Face& face);
    Face* FaceFor(char32_t codePoint);
    const Glyph& LoadGlyph(char32_t codePoint);

    std::unique_ptr<Request> request_;  // until the faces are chosen
    int requestedHeight_ = 0;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, Glyph> glyphs_;  // owns the glyphs; its nodes never move
    std::vector<std::unique_ptr<GlyphPage>> pages_;
    int ascent_ = 0;
    int descent_ = 0;
    int emPixels_ = 12;
    int strikeTarget_ = 12;  // the height a bitmap face's strike is chosen for
    std::string family_;
};

class FontEngine {
public:
    static FontEngine& Get();
    // Fonts with the same face, height, weight, slant and character set are shared.
    std::shared_ptr<FontInstance> Resolve(const LOGFONTW& font);
    // The system font every new device context carries.
    std::shared_ptr<FontInstance> DefaultFont();

    // Fontconfig reads its configuration here, the first time a font's faces are chosen.
    void StartFontconfig();

    // Faces from a record where it has them (platform/FaceRecord.h), fontconfig for the rest;
    // null for fontconfig alone. Fonts resolved before keep their faces.
    void UseFaceRecord(std::shared_ptr<const FaceRecord> record);
    // While `into` is set, every font's faces come from fontconfig and are written into it.
    void RecordFaces(std::shared_ptr<FaceRecord> into);
    // The record faces are taken from: none while recording.
    std::shared_ptr<const FaceRecord> Record() const;
    const std::shared_ptr<FaceRecord>& Recording() const { return recording_; }
    // Renders every one-strike bitmap face of the record into a strike file beside the record
    // (platform/GlyphStrike.h) and names it in the record; a strike still current is kept.
    void WriteStrikes(FaceRecord& record, const std::string& recordPath);

private:
    FontEngine();
    bool fontconfigStarted_ = false;
    std::shared_ptr<const FaceRecord> record_;
    std::shared_ptr<FaceRecord> recording_;
    std::map<std::string, std::shared_ptr<FontInstance>> cache_;
    std::shared_ptr<FontInstance> default_;
    void* library_ = nullptr;  // FT_Library
};

// The default font: a proportional sans face of this character height in pixels.
constexpr int kDefaultFontHeight = -12;

// Calls visit(codePoint, unit) for each code point of a UTF-16 string (unpaired surrogates kept
// as they are), with the index of the unit it starts at.
template <typename Visit>
void ForEachCodePoint(const WCHAR* text, int count, Visit&& visit) {
    if (!text) return;
    for (int i = 0; i < count; ++i) {
        const char32_t u = text[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            visit(static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00)),
                  i);
            ++i;
        } else {
            visit(u, i);
        }
    }
}

// The same code points as a list.
std::vector<std::pair<char32_t, int>> CodePoints(const WCHAR* text, int count);

}  // namespace platform
