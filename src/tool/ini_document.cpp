#include "tool/ini_document.h"

#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsControl(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f;
}

// Around names and values, stray control characters (a DOS end-of-file mark, a form feed)
// count as blanks: they are kept in the text but are no part of what is read.
bool IsPad(char c) {
    return IsBlank(c) || IsControl(c);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsPad(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsPad(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsComment(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The name of a section header line, else nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') {
        return std::nullopt;
    }
    size_t close = t.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(t.substr(1, close - 1));
}

// Where the value of a key line lies: [begin, end) of the line, blanks around it excluded.
struct KeyLine {
    std::string_view key;
    size_t valueBegin;
    size_t valueEnd;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    if (IsComment(line) || SectionName(line)) {
        return std::nullopt;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) {
        return std::nullopt;
    }
    size_t begin = eq + 1;
    while (begin < line.size() && IsPad(line[begin])) {
        ++begin;
    }
    size_t end = line.size();
    while (end > begin && IsPad(line[end - 1])) {
        --end;
    }
    return KeyLine{key, begin, end};
}

// Names and values must read back as written: no byte that ends a line or that a reader
// might drop, only a tab between other characters.
bool HasControl(std::string_view s) {
    for (char c : s) {
        if (IsControl(c) && c != '\t') {
            return true;
        }
    }
    return false;
}

bool WritableName(std::string_view name) {
    return !name.empty() && Trim(name) == name && !HasControl(name);
}

// A DOS editor's end-of-file mark: whatever follows it is not meant to be read.
constexpr std::string_view kEndOfFileMark = "\x1A";

}  // namespace

std::optional<IniDocument> IniDocument::Parse(std::string_view text) {
    IniDocument doc;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) {
        doc.bom_ = kBom;
        text.remove_prefix(kBom.size());
    } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        return std::nullopt;
    }
    std::optional<std::string> firstLf;  // the first ending with a line feed sets the style
    bool crSeen = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t next = 0;
        if (text[i] == '\n') {
            next = i + 1;
        } else if (text[i] == '\r') {
            next = (i + 1 < text.size() && text[i + 1] == '\n') ? i + 2 : i + 1;
        } else {
            continue;
        }
        Line line{std::string(text.substr(start, i - start)),
                  std::string(text.substr(i, next - i))};
        if (line.ending == "\r") {
            crSeen = true;
        } else if (!firstLf) {
            firstLf = line.ending;
        }
        doc.lines_.push_back(std::move(line));
        start = next;
        i = next - 1;
    }
    if (start < text.size()) {
        doc.lines_.push_back(Line{std::string(text.substr(start)), ""});
    }
    doc.newline_ = firstLf ? *firstLf : crSeen ? "\r" : "\n";
    return doc;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (auto name = SectionName(line.text)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (auto kl = ParseKeyLine(line.text); kl && SameName(kl->key, key)) {
            return line.text.substr(kl->valueBegin, kl->valueEnd - kl->valueBegin);
        }
    }
    return std::nullopt;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!WritableName(section) || section.find(']') != std::string_view::npos) {
        return false;
    }
    if (!WritableName(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';' || key.front() == '#') {
        return false;
    }
    if (Trim(value) != value || HasControl(value)) {
        return false;
    }

    // Where a missing key goes: after the last key of the first matching section, or, in a
    // section without keys, after its header and the comment lines directly below it.
    std::optional<size_t> insertAfter;
    bool inSection = false;
    bool firstSection = false;
    bool headerRun = false;  // still in the non-blank lines right below the first header
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& text = lines_[i].text;
        if (auto name = SectionName(text)) {
            inSection = SameName(*name, section);
            firstSection = inSection && !insertAfter;
            headerRun = firstSection;
            if (firstSection) {
                insertAfter = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        auto kl = ParseKeyLine(text);
        if (kl && SameName(kl->key, key)) {
            lines_[i].text.replace(kl->valueBegin, kl->valueEnd - kl->valueBegin, value);
            return true;
        }
        if (!firstSection) {
            continue;
        }
        if (kl) {
            insertAfter = i;
            headerRun = false;
        } else if (headerRun && !Trim(text).empty()) {
            insertAfter = i;
        } else {
            headerRun = false;
        }
    }

    std::string keyLine = std::string(key) + "=" + std::string(value);
    if (insertAfter) {
        InsertLine(*insertAfter + 1, std::move(keyLine));
        return true;
    }
    size_t end = lines_.size();
    if (end > 0 && lines_[end - 1].text == kEndOfFileMark && lines_[end - 1].ending.empty()) {
        --end;  // the mark stays last, or the new section would be hidden behind it
    }
    if (end > 0 && !Trim(lines_[end - 1].text).empty()) {
        InsertLine(end++, "");  // keeps sections apart
    }
    InsertLine(end++, "[" + std::string(section) + "]");
    InsertLine(end, std::move(keyLine));
    return true;
}

void IniDocument::InsertLine(size_t index, std::string text) {
    // A last line without an ending gets one, or the new line would run on from it.
    if (index > 0 && lines_[index - 1].ending.empty()) {
        lines_[index - 1].ending = newline_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), newline_});
}

std::string IniDocument::Text() const {
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

int32_t ProfileInt(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    // Magnitudes are capped just past the 32-bit range, so the sum never overflows.
    constexpr int64_t kCap = int64_t{1} << 32;
    int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (value[i] - '0');
        if (magnitude > kCap) {
            magnitude = kCap;
        }
    }
    int64_t n = negative ? -magnitude : magnitude;
    if (n > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (n < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(n);
}
