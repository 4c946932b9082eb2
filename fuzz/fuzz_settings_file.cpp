// The settings file editor on any bytes: the text comes back as it was, a write reads back,
// touches no other line and hides no other key, and plain names are never refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tool/ini_document.h"

namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Letters, digits and '_', with single blanks inside for a value: what the program itself
// writes and what any editor must accept.
bool Plain(std::string_view s, bool blanksInside) {
    if (s.empty() || s.front() == ' ' || s.back() == ' ') {
        return false;
    }
    for (char c : s) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && !(blanksInside && c == ' ')) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(24);
    const std::string key = in.ConsumeRandomLengthString(24);
    const std::string value = in.ConsumeRandomLengthString(24);
    const std::string otherKey = in.ConsumeRandomLengthString(24);
    const std::string text = in.ConsumeRemainingBytesAsString();

    std::optional<IniDocument> doc = IniDocument::Parse(text);
    if (!doc) {
        Require(text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0,
                "only a UTF-16 text is refused");
        return 0;
    }
    Require(doc->Text() == text, "parse and write give back the same text");

    const std::optional<std::string> otherBefore = doc->Get(section, otherKey);
    IniDocument changed = *doc;
    if (!changed.Set(section, key, value)) {
        Require(changed.Text() == text, "a refused write changes nothing");
        Require(
            !(Plain(section, false) && Plain(key, false) && (value.empty() || Plain(value, true))),
            "plain names and values are written");
        return 0;
    }
    const std::string after = changed.Text();
    Require(changed.Get(section, key) == value, "the value reads back");
    std::optional<IniDocument> reread = IniDocument::Parse(after);
    Require(reread && reread->Get(section, key) == value, "the written text reads back");
    if (!IniDocument::Parse("[s]\n" + key + "=1")->Get("s", otherKey)) {
        Require(reread->Get(section, otherKey) == otherBefore, "other keys keep their values");
    }

    // Every byte outside one changed stretch is kept, and that stretch spans no line break of
    // the old text: at most one line changed, any others were added.
    size_t prefix = 0;
    while (prefix < text.size() && prefix < after.size() && text[prefix] == after[prefix]) {
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < after.size() - prefix &&
           text[text.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::string_view removed =
        std::string_view(text).substr(prefix, text.size() - prefix - suffix);
    Require(!HasLineBreak(removed), "untouched lines stay byte-identical");
    return 0;
}
