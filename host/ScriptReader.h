// The headless script, read a line at a time: never more than one line in memory, a line no
// longer than kLineLimit bytes, a UTF-8 byte-order mark at the start skipped, and a read error
// told apart from the end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ScriptReader {
public:
    // The longest line, in bytes, its line end not counted.
    static constexpr size_t kLineLimit = size_t{1} << 20;

    enum class Result { Line, End, TooLong, Error };

    // Reads from an open descriptor, which stays the caller's.
    explicit ScriptReader(int fd) : fd_(fd) {}
    // Reads the text itself, for tests.
    explicit ScriptReader(std::string text);

    // The next line without its line end (a CR before the LF is the parser's to drop).
    Result Next(std::string* line);
    // The number of the line Next last gave or stopped in, from 1.
    int LineNumber() const { return line_; }
    // Why the read failed, after Result::Error.
    const std::string& ErrorText() const { return error_; }

private:
    bool Fill();

    int fd_ = -1;
    std::vector<char> buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    bool fixed_ = false;  // the text was given: no descriptor to read
    bool first_ = true;
    int line_ = 0;
    std::string error_;
};
