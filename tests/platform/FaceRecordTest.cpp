// The face record and the strike files stand in for fontconfig and for FreeType's bitmap faces at
// start-up: what they give must be exactly what those give, and anything they cannot vouch for
// (a face file changed or gone, a damaged record or strike) must fall back, never mislead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/FaceRecord.h"
#include "platform/FontEngine.h"
#include "platform/GlyphStrike.h"
#include "tests/support/TempDir.h"

namespace {

using platform::FaceRecord;
using platform::FaceRequest;
using platform::FontEngine;
using platform::Glyph;

// Builds the request a program would make. At most LF_FACESIZE - 1 units of the name are copied,
// and since the structure starts zeroed, the name stays terminated even when cut.
LOGFONTW Font(const char16_t* face, LONG height, BYTE charSet, bool bold = false) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = charSet;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

// The program's fonts, and characters each face of their chains may have to draw: Latin,
// accented, Cyrillic, Han, kana, hangul, a symbol, the replacement character, an emoji and a
// character no face has.
const LOGFONTW kFonts[] = {
    Font(u"Courier New", -12, RUSSIAN_CHARSET),
    Font(u"\u5b8b\u4f53", 12, GB2312_CHARSET),
    Font(u"sans-serif", -12, ANSI_CHARSET),
    Font(u"Tahoma", 13, ANSI_CHARSET, true),
};
const char32_t kCharacters[] = {U'A',      U'g',      U'\u00e9',     U'\u0416',
                                U'\u4e2d', U'\u300a', U'\u3041',     U'\ud55c',
                                U'\u2192', U'\ufffd', U'\U0001f600', 0x10fffd};

// What can be observed of one resolved font, held by value so that it can be compared after the
// engine has been switched to another source.
struct Drawn {
    std::vector<std::string> files;
    std::string family;
    int ascent = 0, descent = 0, average = 0;
    std::vector<bool> primaryHas;
    std::vector<Glyph> glyphs;
    bool operator==(const Drawn&) const = default;
};

// Resolves through whatever source the engine has at the moment. The same call therefore serves
// twice: first with fontconfig while a record is being filled, then with the record read back.
Drawn Draw(const LOGFONTW& lf) {
    Drawn d;
    std::shared_ptr<platform::FontInstance> font = FontEngine::Get().Resolve(lf);
    d.files = font->FaceFiles();
    d.family = font->FamilyName();
    d.ascent = font->Ascent();
    d.descent = font->Descent();
    d.average = font->AverageCharWidth();
    // Both runs walk the same characters in the same order, so entry c of one result answers entry
    // c of the other.
    for (char32_t c : kCharacters) {
        d.primaryHas.push_back(font->PrimaryHas(c));
        d.glyphs.push_back(font->GlyphOf(c));
    }
    return d;
}

// Leaves the engine as the other tests expect it: fontconfig alone.
struct EngineScope {
    // The engine is shared by the whole test program. Doing this in a destructor resets it even
    // when an ASSERT leaves the test early.
    ~EngineScope() {
        FontEngine::Get().RecordFaces(nullptr);
        FontEngine::Get().UseFaceRecord(nullptr);
    }
};

TEST(FaceRecordTest, FontsFromTheRecordAndItsStrikesDrawExactlyWhatFontconfigAndFreeTypeDraw) {
    TempDir dir;
    // Declared after the directory, so it is destroyed first: the engine lets go of the record
    // before the record's files are removed.
    EngineScope scope;
    FontEngine& engine = FontEngine::Get();
    auto recording = std::make_shared<FaceRecord>();
    engine.RecordFaces(recording);
    std::vector<Drawn> chosen;
    for (const LOGFONTW& lf : kFonts) chosen.push_back(Draw(lf));
    // Recording ends before anything is written, so what is saved covers just the fonts drawn
    // above.
    engine.RecordFaces(nullptr);

    const std::string path = dir.File("lexivant.faces");
    // Strikes are written before the record is saved, because the record read back has to name
    // them; the strike field of the Han face is checked below.
    engine.WriteStrikes(*recording, path);
    ASSERT_TRUE(recording->Save(path));
    // A fresh object is loaded from disk, so the comparison tests the saved form and not what
    // recording left in memory.
    auto record = std::make_shared<FaceRecord>();
    ASSERT_TRUE(record->Load(path));
    // The Han face is a bitmap face: its glyphs must come from a strike file for this test to
    // hold the strikes to FreeType.
    const std::vector<const FaceRecord::Face*> han =
        record->Chain({"\xe5\xae\x8b\xe4\xbd\x93", "zh-cn", false, false, 10});
    // The request must equal the one recorded for the second font, whose height 12 is held as size
    // 10. With an empty chain, front() below would be undefined.
    ASSERT_FALSE(han.empty());
    ASSERT_FALSE(han.front()->strike.empty()) << han.front()->file;

    engine.UseFaceRecord(record);
    for (size_t i = 0; i < std::size(kFonts); ++i) {
        SCOPED_TRACE(i);
        const Drawn recorded = Draw(kFonts[i]);
        // Members are compared one at a time so that a failure names the one that differs.
        EXPECT_EQ(recorded.files, chosen[i].files);
        EXPECT_EQ(recorded.family, chosen[i].family);
        EXPECT_EQ(recorded.ascent, chosen[i].ascent);
        EXPECT_EQ(recorded.descent, chosen[i].descent);
        EXPECT_EQ(recorded.average, chosen[i].average);
        EXPECT_EQ(recorded.primaryHas, chosen[i].primaryHas);
        for (size_t c = 0; c < std::size(kCharacters); ++c)
            EXPECT_TRUE(recorded.glyphs[c] == chosen[i].glyphs[c])
                << "U+" << std::hex << static_cast<unsigned>(kCharacters[c]);
    }
}

// A record of one font whose one face is a file of the test's own.
std::string RecordOneFace(const TempDir& dir, const std::string& faceFile) {
    FaceRecord record;
    // The request is followed by its chain of faces. Both ends of a range belong to it: 0x7e and
    // 0x4e2d are covered, 0x1f and 0x4e2e are not.
    record.Add({"Face", "", false, false, 12}, {{faceFile, 0, {{0x20, 0x7e}, {0x4e00, 0x4e2d}}}});
    const std::string path = dir.File("one.faces");
    // An EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(record.Save(path));
    return path;
}

TEST(FaceRecordTest, AFaceFileChangedOrGoneSendsItsFontsBackToFontconfig) {
    TempDir dir;
    // The text need not be a font: no glyph is drawn here, and the ranges come from the record.
    const std::string face = dir.Write("face.ttf", "not really a face");
    const std::string path = RecordOneFace(dir, face);
    const FaceRequest request{"Face", "", false, false, 12};
    {
        FaceRecord record;
        ASSERT_TRUE(record.Load(path));
        const auto chain = record.Chain(request);
        ASSERT_EQ(chain.size(), 1u);
        EXPECT_TRUE(chain[0]->Has(U'~'));
        EXPECT_TRUE(chain[0]->Has(U'\u4e2d'));
        EXPECT_FALSE(chain[0]->Has(U'\u4e2e'));
        EXPECT_FALSE(chain[0]->Has(U'\x1f'));
        // Another request, another size: not recorded.
        EXPECT_TRUE(record.Chain({"Face", "", false, false, 13}).empty());
    }
    // The new text has 29 bytes against 17, so the file differs in size even if both writes get
    // the same time stamp.
    dir.Write("face.ttf", "not really a face, and longer");
    FaceRecord changed;
    // The record itself is intact and still loads; it is the look-up that comes back empty and
    // leaves the font to fontconfig.
    ASSERT_TRUE(changed.Load(path));
    EXPECT_TRUE(changed.Chain(request).empty());
    ASSERT_EQ(unlink(face.c_str()), 0);
    FaceRecord gone;
    ASSERT_TRUE(gone.Load(path));
    EXPECT_TRUE(gone.Chain(request).empty());
}

TEST(FaceRecordTest, DamagedRecordsAreRefusedAndARecordChangedAfterReadingCoversNothing) {
    TempDir dir;
    const std::string face = dir.Write("face.ttf", "face");
    std::string good;
    {
        std::ifstream in(RecordOneFace(dir, face));
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Changes the first match only. A pattern that is not found is reported, since the case would
    // otherwise hold an undamaged record; the text is then returned as it is, because replace
    // would throw at npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each text is the good record with one thing wrong, so a refusal can be put down to that. In
    // the chain case, for example, "0,1" names face 1 while the record holds face 0 alone.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"another version", replaced("record 2", "record 1")},
        {"no section line", replaced("section\n", "")},
        {"a chain past the faces", replaced("12\t0\n", "12\t0,1\n")},
        {"a face number out of order", replaced("face\t0", "face\t1")},
        {"ranges past the end", replaced("\t0\t15\t", "\t900\t15\t")},
        {"an unknown line", replaced("section\n", "fonts\nsection\n")},
        {"a count that is not a number", replaced("\t0\t0\t", "\t0\tx\t")},
        {"cut inside the head", good.substr(0, good.find("font"))},
        {"empty", ""},
    };
    for (const auto& [what, text] : damaged) {
        FaceRecord record;
        EXPECT_FALSE(record.Load(dir.Write("damaged.faces", text))) << what;
        // A refused record must not stay half filled: the request that the good record answers
        // finds nothing.
        EXPECT_TRUE(record.Chain({"Face", "", false, false, 12}).empty()) << what;
    }
    EXPECT_FALSE(FaceRecord().Load(dir.File("missing.faces")));

    // Read, then rewritten before the ranges are asked for: they are not read from the new file.
    const std::string path = dir.Write("live.faces", good);
    FaceRecord record;
    ASSERT_TRUE(record.Load(path));
    // The added line break leaves the earlier bytes where they were, so the old positions would
    // still give the right ranges. The change itself has to be noticed.
    dir.Write("live.faces", good + "\n");
    const auto chain = record.Chain({"Face", "", false, false, 12});
    // The face file has not changed, so its chain is still given. 'A' lies within 0x20 to 0x7e, so
    // the answer below is false only because the ranges can no longer be read.
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_FALSE(chain[0]->Has(U'A'));
}

// Makes a glyph of full or empty pixels, taking the pattern from its lowest bit up and starting
// over after 32 pixels. With width 5, 0x12345678 gives a first row of three empty pixels and two
// full ones.
Glyph Bits(int advance, int width, int rows, uint32_t pattern) {
    Glyph g;
    g.advance = advance;
    g.left = 1;
    // With no rows this is -2, so the blank glyph also checks that a negative value survives the
    // file.
    g.top = rows - 2;
    g.width = width;
    g.rows = rows;
    for (int i = 0; i < width * rows; ++i)
        g.coverage.push_back((pattern >> (i % 32)) & 1 ? 255 : 0);
    return g;
}

TEST(GlyphStrikeTest, AStrikeGivesBackEveryGlyphAndTheMissingOneForTheRest) {
    TempDir dir;
    const std::string path = dir.File("face.strike");
    const Glyph missing = Bits(12, 10, 12, 0xF00F0FF0u);
    // The characters must rise in code order, as the writer refuses any other.
    const std::vector<std::pair<char32_t, Glyph>> glyphs = {
        {U' ', Bits(6, 0, 0, 0)},
        {U'A', Bits(6, 5, 9, 0x12345678u)},
        {U'\u4e2d', Bits(12, 11, 12, 0x9ABCDEF1u)},
        {U'\uffe5', Bits(12, 17, 3, 0xFFFFFFFFu)},  // wider than two bytes a row
    };
    ASSERT_TRUE(platform::WriteGlyphStrike(path, 1000, 42, {"Song", 10, 2}, missing, glyphs));
    platform::GlyphStrike strike;
    // The two numbers must be those given when writing; they stand for the version of the face
    // file.
    ASSERT_TRUE(strike.Open(path, 1000, 42));
    EXPECT_EQ(strike.Face().family, "Song");
    EXPECT_EQ(strike.Face().ascent, 10);
    EXPECT_EQ(strike.Face().descent, 2);
    for (const auto& [c, glyph] : glyphs) {
        EXPECT_TRUE(strike.Has(c));
        EXPECT_TRUE(strike.Load(c) == glyph) << static_cast<unsigned>(c);
    }
    // B and U+4E2E come directly after stored characters, so a search that settles for the nearest
    // lower one would be caught.
    for (char32_t absent : {U'B', U'\u4e2e', U'\U0001f600'}) {
        EXPECT_FALSE(strike.Has(absent));
        EXPECT_TRUE(strike.Load(absent) == missing);
    }
    // Made from another version of the face: not used.
    EXPECT_FALSE(platform::GlyphStrike().Open(path, 1001, 42));
    EXPECT_FALSE(platform::GlyphStrike().Open(path, 1000, 43));
}

TEST(GlyphStrikeTest, WhatAStrikeCannotHoldIsNotWrittenAndADamagedOneDrawsNothing) {
    TempDir dir;
    const std::string path = dir.File("face.strike");
    const Glyph missing = Bits(12, 2, 2, 0);
    Glyph grey = Bits(6, 2, 2, 0);
    // A strike keeps one bit a pixel, so a value between 0 and 255 has no place in it.
    grey.coverage[1] = 128;
    EXPECT_FALSE(platform::WriteGlyphStrike(path, 1, 1, {}, missing, {{U'A', grey}}));
    // Characters above U+FFFF are refused.
    EXPECT_FALSE(platform::WriteGlyphStrike(path, 1, 1, {}, missing, {{U'\U0001f600', missing}}));
    EXPECT_FALSE(platform::WriteGlyphStrike(path, 1, 1, {}, missing,
                                            {{U'B', missing}, {U'A', missing}}));  // order
    struct stat info {};
    // This has to come before the good write below, which uses the same path.
    EXPECT_NE(stat(path.c_str(), &info), 0) << "nothing left behind";

    ASSERT_TRUE(platform::WriteGlyphStrike(path, 1, 1, {"F", 8, 2}, missing,
                                           {{U'A', Bits(6, 5, 9, 0x0F0F0F0Fu)}}));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cut inside the header, then inside the last glyph.
    EXPECT_FALSE(platform::GlyphStrike().Open(dir.Write("cut.strike", bytes.substr(0, 30)), 1, 1));
    platform::GlyphStrike cut;
    // The header is whole, so the strike opens. The last glyph has lost three bytes, and Load
    // gives an empty glyph, neither a partial picture nor the missing one, whose advance is 12.
    ASSERT_TRUE(cut.Open(dir.Write("cut.strike", bytes.substr(0, bytes.size() - 3)), 1, 1));
    EXPECT_TRUE(cut.Load(U'A') == Glyph{});
}

}  // namespace
