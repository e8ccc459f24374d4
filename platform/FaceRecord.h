// The faces chosen for each font the program asks for, kept in a file so that a start need not
// ask fontconfig again: fontconfig reads some eighty configuration files and two dozen caches
// before it answers its first question, many times the rest of a start. A run with recording on
// (lexivant --record-faces FILE, done once by the build) writes down, for every font request,
// the chain of face files fontconfig gave and the characters each face covers as fontconfig
// counts them; a later start that finds the record beside the executable takes its chains from
// there, so it draws with exactly the faces and fallbacks fontconfig would have chosen.
//
// A request the record lacks, or whose chain names a file that is gone or changed since (size
// or modification time), is answered by fontconfig as before.
//
// The file is text, one item a line, fields between tabs: a head that a start reads whole,
//   lexivant face record 2
//   face <n> <face index> <size> <mtime> <chars offset> <chars length> <path>
//   strike <n> <file name beside the record>        (a bitmap face's glyphs: GlyphStrike.h)
//   font <family> <language or -> <bold|regular> <italic|roman> <pixels> <n>,<n>,...
//   section
// then the characters each face covers, read only for the faces a run asks about: at the chars
// offset after the section line, ranges "<first>-<last>" in hexadecimal, ascending, between
// spaces, one face a line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The record file a record was read from, as it was then.
struct RecordSource {
    std::string path;
    uint64_t size = 0;
    int64_t mtime = 0;
    uint64_t section = 0;  // where the ranges begin
};

// What a font asks fontconfig for; its text form is the record's key.
struct FaceRequest {
    std::string family;
    std::string language;  // empty for none
    bool bold = false;
    bool italic = false;
    double pixels = 12;

    std::string Key() const;
};

class FaceRecord {
public:
    using Ranges = std::vector<std::pair<char32_t, char32_t>>;  // ascending, inclusive

    struct Face {
        std::string file;
        int index = 0;
        uint64_t size = 0;
        int64_t mtime = 0;
        std::string strike;  // the strike file's path, or empty

        // Whether the face covers the character, as fontconfig counted it.
        bool Has(char32_t codePoint) const;
        const Ranges& Covered() const;

    private:
        friend class FaceRecord;
        std::string strikeName;  // as the record names it, beside itself
        // Where the record file keeps the ranges, read on first use.
        std::shared_ptr<const struct RecordSource> source;
        uint64_t charsOffset = 0;
        uint64_t charsLength = 0;
        mutable Ranges ranges;
        mutable bool parsed = false;
        mutable int current = -1;  // whether the file is still the one recorded; -1 not asked
    };

    // Reads a record; false, and nothing kept, for a missing or malformed file.
    bool Load(const std::string& path);
    // Writes the record through a temporary file renamed into place; false when it cannot.
    bool Save(const std::string& path) const;

    // The faces recorded for a request, best first, when every one of them is still the file
    // recorded; null otherwise.
    std::vector<const Face*> Chain(const FaceRequest& request) const;

    // Recording: the chain fontconfig chose for a request, each face with what it covers.
    struct ChosenFace {
        std::string file;
        int index = 0;
        Ranges covered;
    };
    void Add(const FaceRequest& request, const std::vector<ChosenFace>& chain);

    bool Empty() const { return fonts_.empty(); }

    size_t FaceCount() const { return faces_.size(); }
    const Face& FaceAt(size_t n) const { return *faces_[n]; }
    // Names the strike file of face n: `name` beside the record file at `recordPath`.
    void SetStrike(size_t n, const std::string& recordPath, const std::string& name);

private:
    int FaceNumber(const std::string& file, int index);
    bool Current(const Face& face) const;

    std::vector<std::unique_ptr<Face>> faces_;
    std::map<std::pair<std::string, int>, int> numbers_;  // (file, index) -> face number
    std::map<std::string, std::vector<int>> fonts_;       // request key -> face numbers
};

}  // namespace platform
