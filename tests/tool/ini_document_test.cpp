/*
 * Checks an ini parser that keeps the original text, so that one value can be changed and the rest
 * written back byte for byte. Doc parses a text, and AfterSet adds one Set and returns the new
 * text for comparison with a literal. Get has to find names in any case, and Set has to refuse
 * what could not be read back. Further tests feed in stray control bytes and unusual line ends,
 * and the last one covers reading a value as an integer.
 */
#include "tool/ini_document.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A failed parse is reported and then replaced by an empty document, so the test goes on without
// dereferencing an empty optional.
IniDocument Doc(std::string_view text) {
    std::optional<IniDocument> doc = IniDocument::Parse(text);
    EXPECT_TRUE(doc.has_value()) << text;
    return doc ? *doc : *IniDocument::Parse("");
}

std::string AfterSet(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    IniDocument doc = Doc(text);
    // ASSERT_TRUE would not compile in a function that returns a value, so a refused Set is
    // reported and the text still compared.
    EXPECT_TRUE(doc.Set(section, key, value));
    return doc.Text();
}

TEST(IniDocument, TextComesBackByteForByte) {
    // The explicit length in the last entry keeps its NUL bytes; a view made from the bare literal
    // would end after the x.
    for (std::string_view text : std::initializer_list<std::string_view>{
             "",
             "\n",
             "[A]\r\nx=1\r\n\r\n; note\r\n",
             "; no final line ending\n[A]\n  x   =  1  ",
             "\xEF\xBB\xBF[A]\nx=1\n",
             "[A]\nkey with \xE4 Latin-1=\tv\f\n#comment\n",
             "[A]\r\r\nx=1\r\r\n\x1A",
             "[A]\rx=1\r\n\n\r",
             std::string_view("x\0y\n\0", 5),
         }) {
        EXPECT_EQ(Doc(text).Text(), text);
    }
}

TEST(IniDocument, GetFindsNamesInAnyCaseAndTrimsBlanks) {
    IniDocument doc =
        Doc("top=0\n"
            "[TimeSettings]\n"
            "; Max_Diff=7\n"
            "# Max_Diff=8\n"
            "  mAX_dIFF \t=  5000  \n"
            "Max_Diff=9\n"
            "Empty=\n"
            "[ windowsettings ]\n"
            "StayOnTop=1\n"
            "[timesettings]\n"
            "Later=3\n");
    EXPECT_EQ(doc.Get("TIMESETTINGS", "max_diff"), "5000");  // first one counts, comments don't
    // An empty value is an empty string, while a missing key gives nullopt, so callers can tell
    // the two apart.
    EXPECT_EQ(doc.Get("TimeSettings", "Empty"), "");
    EXPECT_EQ(doc.Get("WindowSettings", "STAYONTOP"), "1");
    EXPECT_EQ(doc.Get("TimeSettings", "Later"), "3");  // a repeated section continues
    EXPECT_EQ(doc.Get("TimeSettings", "StayOnTop"), std::nullopt);
    EXPECT_EQ(doc.Get("Other", "x"), std::nullopt);
    EXPECT_EQ(doc.Get("", "top"), std::nullopt);  // keys before any section belong to none
}

TEST(IniDocument, ByteOrderMarkDoesNotHideTheFirstSection) {
    EXPECT_EQ(Doc("\xEF\xBB\xBF[A]\nx=1\n").Get("a", "X"), "1");
}

TEST(IniDocument, ReplacingAValueTouchesNothingElse) {
    // Only the four bytes 5000 give way to 26. The key keeps the spelling max_diff, and the tab
    // and blanks around the value stay.
    EXPECT_EQ(AfterSet("; Vardel\r\n"
                       "[TimeSettings]\r\n"
                       "\r\n"
                       "Unknown = keep me\r\n"
                       "  max_diff =\t 5000   \r\n"
                       "# end\r\n",
                       "TimeSettings", "Max_Diff", "26"),
              "; Vardel\r\n"
              "[TimeSettings]\r\n"
              "\r\n"
              "Unknown = keep me\r\n"
              "  max_diff =\t 26   \r\n"
              "# end\r\n");
    // An empty value has no bytes to replace, so the new one goes right behind the equals sign.
    // The next line shows that a missing final line end stays missing.
    EXPECT_EQ(AfterSet("[A]\nx=\n", "A", "x", "-5"), "[A]\nx=-5\n");
    EXPECT_EQ(AfterSet("[A]\nx=1", "a", "X", "0"), "[A]\nx=0");
}

TEST(IniDocument, MissingKeyGoesAfterTheLastKeyOfItsSection) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In the CR LF file without a final line end two endings are added, one to x=1 and one to k=7.
    const Case cases[] = {
        // Before the blank lines and the next section's comment.
        {"[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n",
         "[A]\r\nx=1\r\nk=7\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
        // A section without keys: below its header and the comments right under it.
        {"[A]\n; keys of A\n\n; about B\n[B]\n", "[A]\n; keys of A\nk=7\n\n; about B\n[B]\n"},
        // The last line had no ending: it gets the file's style.
        {"[A]\r\nx=1", "[A]\r\nx=1\r\nk=7\r\n"},
        // The first of two same-named sections takes the key.
        {"[a]\n[B]\n[A]\nz=0\n", "[a]\nk=7\n[B]\n[A]\nz=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        EXPECT_EQ(AfterSet(c.before, "A", "k", "7"), c.after) << c.before;
    }
}

TEST(IniDocument, MissingSectionGoesAtTheEnd) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A blank line parts the new section from what stands before it, unless the text is empty or
    // already ends with one, as in the third case. The lone comment gets its own line end first,
    // hence two newlines before [S].
    const Case cases[] = {
        {"", "[S]\nk=7\n"},
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[S]\r\nk=7\r\n"},
        {"[A]\nx=1\n\n", "[A]\nx=1\n\n[S]\nk=7\n"},
        {"; only a comment", "; only a comment\n\n[S]\nk=7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        EXPECT_EQ(AfterSet(c.before, "S", "k", "7"), c.after) << c.before;
    }
}

TEST(IniDocument, SetRefusesWhatCannotBeOneLine) {
    IniDocument doc = Doc("[A]\nx=1\n");
    // The first rows would change meaning when read back: a bracket ends the section name, an
    // equals sign ends the key, a line break starts another line, outer blanks are trimmed, and a
    // key starting with ; # or [ reads as a comment or header.
    const std::string_view bad[][3] = {
        {"", "k", "1"},
        {"A", "", "1"},
        {"A]", "k", "1"},
        {"A", "k=", "1"},
        {"A\n", "k", "1"},
        {"A", "k\r", "1"},
        {"A", "k", "1\n"},
        {" A", "k", "1"},
        {"A", "k ", "1"},
        {"A", "k", " 1"},
        {"A", ";k", "1"},
        {"A", "#k", "1"},
        {"A", "[k", "1"},
        // Control characters could not be read back, and a section name with one would hide
        // every later key of the section.
        {"Time\x02Settings", "k", "1"},
        {"A", "k\x7F", "1"},
        {"A", "k", "1\x1A"},
        {"A", "k", "a\x01b"},
        {"A", "\x1A", "1"},
        {"A", "k", std::string_view("1\0", 2)},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(doc.Set(b[0], b[1], b[2])) << b[0] << "|" << b[1] << "|" << b[2];
    }
    // Checked once after all the rows: a refused Set must leave no trace in the text.
    EXPECT_EQ(doc.Text(), "[A]\nx=1\n");
}

// Files an editor or a copy from another system left odd: every key that can be read is read.
TEST(IniDocument, OddBytesSpoilOnlyTheirOwnLine) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> x;
    };
    // The s suffix builds strings that keep their NUL bytes. In the UTF-16 row \0001 is the octal
    // escape \000 followed by the digit 1.
    const Case cases[] = {
        {"end-of-file mark after the last line", "[A]\r\nx=25\r\n\x1A"s, "25"},
        {"end-of-file mark on the last line", "[A]\r\nx=25\x1A"s, "25"},
        {"CR CR LF line ends", "[A]\r\r\nq=0\r\r\nx=25\r\r\n"s, "25"},
        {"CR line ends", "[A]\rq=0\rx=25\r"s, "25"},
        {"control character in another line", "[A]\nq=\x01\n\x02junk\nx=25\n"s, "25"},
        {"NUL bytes in another line", "[A]\nq=1\0\0\nx=25\n"s, "25"},
        {"control character around the key", "[A]\n\x0C x \x1A= 25\n"s, "25"},
        {"key after a stray line is still in its section", "[A]\n\x7F\nx=25\n"s, "25"},
        {"control character inside a section name", "[A\x02B]\nx=25\n"s, std::nullopt},
        {"control character after a section name", "[A\x02]\nx=25\n"s, "25"},
        {"UTF-16 with byte order mark", "\xFF\xFE[\0A\0]\0\n\0x\0=\0001\0"s, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<IniDocument> doc = IniDocument::Parse(c.text);
        // A text that does not parse and a key that is not found both count as nullopt, so the
        // UTF-16 row accepts either.
        EXPECT_EQ(doc ? doc->Get("A", "x") : std::nullopt, c.x) << c.what;
    }
}

// A write into an odd file changes its own line, or adds lines, and keeps every other byte.
TEST(IniDocument, WriteIntoAnOddFileKeepsEveryOtherByte) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string before, section, after;
    };
    // Added lines go in front of a closing \x1A, not behind it. The CR-only file gets its new key
    // with a lone CR, whereas the section added to the CR CR LF file has CR LF ends and no extra
    // blank line before it.
    const Case cases[] = {
        {"value before the end-of-file mark", "[A]\r\nx=25\x1A"s, "A", "[A]\r\nx=7\x1A"s},
        {"new section before the end-of-file mark", "[A]\r\nx=25\r\n\x1A"s, "B",
         "[A]\r\nx=25\r\n\r\n[B]\r\nx=7\r\n\x1A"s},
        {"CR CR LF", "[A]\r\r\nx=25\r\r\n"s, "A", "[A]\r\r\nx=7\r\r\n"s},
        {"CR CR LF, new section", "[A]\r\r\nx=25\r\r\n"s, "B",
         "[A]\r\r\nx=25\r\r\n[B]\r\nx=7\r\n"s},
        {"CR only", "[A]\rq=1\r"s, "A", "[A]\rq=1\rx=7\r"s},
        {"control characters elsewhere", "\x02\n[A]\nq=\x01\0\nx=25 \x1A\n"s, "A",
         "\x02\n[A]\nq=\x01\0\nx=7 \x1A\n"s},
    };
    for (const Case& c : cases) {
        IniDocument doc = Doc(c.before);
        EXPECT_TRUE(doc.Set(c.section, "x", "7")) << c.what;
        EXPECT_EQ(doc.Text(), c.after) << c.what;
        // Reading back shows that the new value is also found under its section, which comparing
        // the text alone would not.
        EXPECT_EQ(doc.Get(c.section, "x"), "7") << c.what;
    }
}

TEST(ProfileInt, ReadsLeadingNumber) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading blanks and one sign are accepted, then digits up to the first other character: 0x1A
    // stops at the x and gives 0, and in "- 5" the blank comes before any digit. Values out of
    // range stick to the nearest limit instead of wrapping: 4294967297 is 2^32 + 1 and would wrap
    // to 1. The longest row exceeds even 64 bits, so the limit has to hold while the digits are
    // being read.
    const Case cases[] = {
        {"26", 26},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"  \t-7", -7},
        {"+5", 5},
        {"007", 7},
        {"5 ; note", 5},
        {"- 5", 0},
        {"0x1A", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"4294967297", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileInt(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
