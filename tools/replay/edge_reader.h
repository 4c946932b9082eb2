#pragma once

#include <climits>
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>

// A line of the edge list that is not an edge time.
class EdgeInputError : public std::runtime_error {
  public:
    EdgeInputError(long line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    long line() const { return line_; }

  private:
    long line_;
};

// Reads edge times (whole milliseconds, ascending or equal, at most `lastMs`), one per line;
// blank lines and lines starting with '#' are skipped.
class EdgeReader {
  public:
    explicit EdgeReader(std::istream& in, int64_t lastMs = INT64_MAX) : in_(in), lastMs_(lastMs) {}
    // The next edge time, or nullopt at the end. Throws EdgeInputError for a bad line.
    std::optional<int64_t> Next();

  private:
    std::istream& in_;
    int64_t lastMs_;
    long line_ = 0;
    std::optional<int64_t> last_;
};
