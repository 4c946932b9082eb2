#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI text held line by line, so that a change touches only the line it must and every other
// byte (comments, blank lines, spacing, line endings, unknown keys) is written back as it was.
//
// A section starts at a line "[name]"; a key line is "key=value" inside a section. Lines whose
// first non-blank character is ';' or '#' are comments. Section and key names are compared
// without regard to ASCII letter case; blanks around names and values do not count. When a
// name occurs twice, the first occurrence counts, for reading and for writing alike.
class IniDocument {
  public:
    // Any text is read line by line: a line ends at LF, CR LF or a CR alone, and a line that is
    // neither a section header, a key nor a comment (stray control characters, a DOS end-of-file
    // mark) is kept as it stands and skipped when reading. Nullopt only for a UTF-16 text,
    // which this editor can neither read nor write without spoiling it. A leading UTF-8 byte
    // order mark is kept and does not count as part of the first line.
    static std::optional<IniDocument> Parse(std::string_view text);

    // The value of `key` in `section`, blanks around it removed; nullopt when either is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Sets `key` in `section` to `value`. An existing key keeps its line, and only the value
    // part changes; a missing key goes after the last key of its section; a missing section is
    // added at the end of the text (before a DOS end-of-file mark that ends it). New lines take
    // the text's own line ending (LF in a text without one). False, and nothing changed, when a
    // name or the value could not be read back as written: an empty name, a control character
    // (a line break among them; a tab is allowed inside), blanks at either end, '=' in a key,
    // ']' in a section name, a key starting with '[', ';' or '#'.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, with every change made so far.
    std::string Text() const;

  private:
    struct Line {
        std::string text;    // without its ending
        std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
    };

    IniDocument() = default;
    void InsertLine(size_t index, std::string text);

    std::string bom_;
    std::vector<Line> lines_;
    std::string newline_ = "\n";
};

// A stored value as a whole number, the way profile values are read: leading blanks skipped,
// then an optional sign and the decimal digits that follow it; the first other character ends
// the number ("12abc" is 12, "abc" and "" are 0). A number beyond 32 bits is held at the
// nearest 32-bit limit rather than wrapped, so that it stays on its own side of any range.
int32_t ProfileInt(std::string_view value);
