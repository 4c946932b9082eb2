/*
 * Checks how a link label composes its target and hint, how text is replaced without regard to
 * case, and how the label's font reacts to the mouse. Composing and replacing are driven by
 * tables, and each composing row sets up a label of its own. The hint and font tests run a
 * sequence of calls on one label instead, because the outcome depends on their order: setters
 * rebuild the hint, and mouse events overwrite the font.
 */
#include "tool/url_label_logic.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ComposeCase {
    std::string name;
    // A function rather than plain data, so that each row decides which properties it sets and in
    // what order.
    std::function<void(UrlLabelLogic&)> set;
    std::string url;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ComposeCase. Failure messages then show the row's name instead of raw bytes.
void PrintTo(const ComposeCase& c, std::ostream* os) {
    *os << c.name;
}

class ComposeUrlTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeUrlTest, ComposesTheTarget) {
    UrlLabelLogic label;
    GetParam().set(label);
    EXPECT_EQ(label.ComposeUrl(), GetParam().url);
    EXPECT_EQ(label.Hint(), GetParam().url);  // the hint follows every URL property
}

// SetURL comes last and rebuilds the hint, so the hint matches the type and URL set here.
UrlLabelLogic& Target(UrlLabelLogic& l, TUrlType type, const std::string& url) {
    l.SetURLType(type);
    l.SetURL(url);
    return l;
}

const ComposeCase kComposeCases[] = {
    {"CustomWithoutPrefixIsTheUrlItself", [](auto& l) { Target(l, utCustom, "a.b/c"); }, "a.b/c"},
    {"CustomPrefix",
     [](auto& l) {
         // Has to come before Target: a new prefix alone does not rebuild the hint, and the test
         // compares the hint as well as the URL.
         l.SetCustomURLType("irc://");
         Target(l, utCustom, "host");
     },
     "irc://host"},
    {"File", [](auto& l) { Target(l, utFile, "/x"); }, "file:///x"},
    {"Ftp", [](auto& l) { Target(l, utFtp, "h"); }, "ftp://h"},
    {"Gopher", [](auto& l) { Target(l, utGopher, "h"); }, "gopher://h"},
    {"HttpByDefault", [](auto& l) { l.SetURL("h"); }, "http://h"},
    {"Https", [](auto& l) { Target(l, utHttps, "h"); }, "https://h"},
    {"News", [](auto& l) { Target(l, utNews, "g"); }, "news:g"},
    {"Telnet", [](auto& l) { Target(l, utTelnet, "h"); }, "telnet:h"},
    {"Wais", [](auto& l) { Target(l, utWais, "h"); }, "wais:h"},
    {"MailAlone", [](auto& l) { Target(l, utMail, "a@b"); }, "mailto:a@b"},
    {"MailSubjectOnly",
     [](auto& l) {
         Target(l, utMail, "a@b");
         l.SetMailSubject("Hi there");
     },
     "mailto:a@b?Subject=Hi there"},
    {"MailBodyOnlyStartsWithQuestionMark",
     [](auto& l) {
         Target(l, utMail, "a@b");
         // Every body line gets its own %0D%0A, the last one too, so "x" and "y" become
         // x%0D%0Ay%0D%0A.
         l.SetMailBody({"x", "y"});
     },
     "mailto:a@b?Body=x%0D%0Ay%0D%0A"},
    {"MailEmptyBodyAddsNothing",
     [](auto& l) {
         Target(l, utMail, "a@b");
         // An empty body counts as absent, so Cc becomes the first part and takes the question
         // mark.
         l.SetMailBody({});
         l.SetCc("c@d");
     },
     "mailto:a@b?Cc=c@d"},
    {"MailAllPartsInOrder",
     [](auto& l) {
         Target(l, utMail, "a@b");
         // The setters run in another order than the parts appear in the URL. The result is always
         // subject, body, Bcc, Cc, the first joined with "?" and the others with "&".
         l.SetCc("c@d");
         l.SetBcc("e@f");
         l.SetMailBody({"L1"});
         l.SetMailSubject("S");
     },
     "mailto:a@b?Subject=S&Body=L1%0D%0A&Bcc=e@f&Cc=c@d"},
    {"MailBccAlone",
     [](auto& l) {
         Target(l, utMail, "a@b");
         l.SetBcc("e@f");
     },
     "mailto:a@b?Bcc=e@f"},
    {"MailPartsIgnoredForOtherTypes",
     [](auto& l) {
         l.SetMailSubject("S");
         Target(l, utHttps, "h");
     },
     "https://h"},
};

INSTANTIATE_TEST_SUITE_P(UrlTypes, ComposeUrlTest, ::testing::ValuesIn(kComposeCases),
                         [](const auto& tp) { return tp.param.name; });

struct ReplaceCase {
    std::string name;
    std::string pattern, replacement, source, result;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceAllTextTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTextTest, Replaces) {
    const ReplaceCase& c = GetParam();
    // All three arguments are strings, so swapping two of them would still compile; the pattern
    // comes first and the searched text last.
    EXPECT_EQ(ReplaceAllText(c.pattern, c.replacement, c.source), c.result);
}

// The search goes on behind the inserted text. Replacing "ab" by "a" in "aabb" finds one match at
// index 1 and gives "aab"; the "ab" that this forms is left alone.
const ReplaceCase kReplaceCases[] = {
    {"NoOccurrence", "x", "y", "abc", "abc"},
    {"EveryOccurrence", "ab", "-", "abcabab", "-c--"},
    {"IgnoresCaseKeepsTheRest", "aB", "x", "Abc ABC abc", "xc xC xc"},
    {"ReplacementNotSearchedAgain", "a", "aa", "aXa", "aaXaa"},
    {"ReplacementFormsNoNewMatch", "ab", "a", "aabb", "aab"},
    {"LineEnds", "\r\n", "%0D%0A", "x\r\ny\r\n", "x%0D%0Ay%0D%0A"},
    {"LoneCarriageReturnStays", "\r\n", "%0D%0A", "x\ry\n", "x\ry\n"},
    {"EmptyPatternChangesNothing", "", "z", "abc", "abc"},
    {"EmptySource", "a", "b", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTextTest, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& tp) { return tp.param.name; });

TEST(UrlLabelHint, ShowUrlHintOffClearsOnlyTheComposedUrl) {
    UrlLabelLogic label;
    label.SetURL("h");
    label.SetShowUrlHint(false);
    EXPECT_EQ(label.Hint(), "");
    label.SetURL("other");  // no longer rebuilt
    EXPECT_EQ(label.Hint(), "");

    // A hint set by hand survives switching off, but switching on overwrites it. The result also
    // shows that "other" was stored while the hint was off.
    label.SetHint("Hilfe");
    label.SetShowUrlHint(false);
    EXPECT_EQ(label.Hint(), "Hilfe");
    label.SetShowUrlHint(true);
    EXPECT_EQ(label.Hint(), "http://other");
}

TEST(UrlLabelHint, CustomTypeAloneLeavesTheHintUntilAnotherPropertyChanges) {
    UrlLabelLogic label;
    Target(label, utCustom, "h");
    label.SetCustomURLType("x:");
    EXPECT_EQ(label.Hint(), "h");
    // Cc was empty already, yet the call still rebuilds the hint and so brings in the prefix set
    // before.
    label.SetCc("");
    EXPECT_EQ(label.Hint(), "x:h");
}

TEST(UrlLabelFont, StartsNavyWithoutStyle) {
    const UrlLabelLogic label;
    EXPECT_EQ(label.Font(), (UrlFontLook{kRgbNavy}));
    EXPECT_EQ(label.ActiveColor(), kRgbBlue);
    EXPECT_EQ(label.URLType(), utHttp);
}

TEST(UrlLabelFont, HoverUnderlinesInActiveColourAndLeavingDropsEveryStyle) {
    UrlLabelLogic label;
    // Entering replaces the whole style by the underline, so bold is lost at that point and
    // leaving has nothing to restore it from.
    label.Font().bold = true;
    label.MouseEnter();
    EXPECT_EQ(label.Font(), (UrlFontLook{kRgbBlue, false, false, true, false}));
    label.MouseLeave();
    EXPECT_EQ(label.Font(), (UrlFontLook{kRgbNavy}));  // bold is gone for good
}

TEST(UrlLabelFont, WithoutUnderlineOnEnterOnlyTheColourChangesButLeavingStillResetsStyle) {
    UrlLabelLogic label;
    // Entering now leaves the style alone, so italic lasts through the hover; it is MouseLeave
    // that clears it.
    label.SetUnderlineOnEnter(false);
    label.Font().italic = true;
    label.MouseEnter();
    EXPECT_EQ(label.Font(), (UrlFontLook{kRgbBlue, false, true, false, false}));
    label.MouseLeave();
    EXPECT_EQ(label.Font(), (UrlFontLook{kRgbNavy}));
}

TEST(UrlLabelFont, WithoutDetectMouseStaysUnderlinedAndNeverChanges) {
    UrlLabelLogic label;
    label.Font().bold = true;
    // Takes effect at once: the underline is added to the bold already set, and later mouse events
    // are ignored.
    label.SetDetectMouse(false);
    const UrlFontLook fixed{kRgbNavy, true, false, true, false};
    EXPECT_EQ(label.Font(), fixed);
    label.MouseEnter();
    EXPECT_EQ(label.Font(), fixed);
    label.MouseLeave();
    EXPECT_EQ(label.Font(), fixed);
    // Removes only the underline and keeps bold, unlike MouseLeave, which drops every style.
    label.SetDetectMouse(true);
    EXPECT_FALSE(label.Font().underline);
    EXPECT_TRUE(label.Font().bold);
}

}  // namespace
