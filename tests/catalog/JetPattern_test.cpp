// Like patterns as the Jet engine reads them.
#include "catalog/base/CatalogError.h"
#include "catalog/query/JetPattern.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// Each case is a pattern, a text and whether the pattern must match the whole text.
const PatternCase PatternCases[] = {
    {"90311*", "90311-12", true},
    {"90311*", "9031", false},
    {"ab*", "ABC", true}, // ASCII case is ignored
    {"*", "", true},
    {"a*c", "abbbc", true},
    {"a*c", "abbbcd", false},
    {"*b*b*", "abab", true},
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"?", "ä", true}, // one character, though two bytes
    {"#-#", "1-2", true},
    {"#", "x", false},
    {"[abc]x", "Bx", true},
    {"[a-c]", "d", false},
    {"[!a-c]", "d", true},
    {"[!a-c]", "B", false},
    {"[*]*", "*x", true},
    {"[*]*", "ax", false},
    {"[?]", "?", true},
    {"a[]b", "ab", true},
    {"[!]", "!", true},
    {"100%", "100%", true}, // SQLite's wildcards are plain characters here
    {"a_c", "abc", false},
    {"Äb*", "äb", false}, // only ASCII letters fold
    {"Äb*", "ÄB", true},
};

TEST(JetPattern, MatchesAsTheJetEngine) {
    for (const PatternCase& c : PatternCases) {
        // Names the pattern and text of the case in any failure.
        SCOPED_TRACE(std::string(c.pattern) + " against " + c.text);
        EXPECT_EQ(catalog::JetPattern(c.pattern).matches(c.text), c.matches);
    }
}

TEST(JetPattern, LiteralPrefixStopsAtTheFirstPatternCharacter) {
    // The prefix runs up to the first wildcard, here '*'.
    EXPECT_EQ(catalog::JetPattern("90311*").literalPrefix(), "90311");
    // A bracketed "[*]" gives a literal '*' and the prefix goes on past it, while '#' ends it:
    // "ab[*]c#*" gives "ab*c".
    EXPECT_EQ(catalog::JetPattern("ab[*]c#*").literalPrefix(), "ab*c");
    // A pattern that starts with a wildcard has an empty prefix.
    EXPECT_EQ(catalog::JetPattern("*x").literalPrefix(), "");
}

TEST(JetPattern, RejectsMalformedLists) {
    // An unclosed list and a reversed range both throw when the pattern is built, before any
    // match.
    EXPECT_THROW(catalog::JetPattern("[abc"), catalog::CatalogError);
    EXPECT_THROW(catalog::JetPattern("[c-a]"), catalog::CatalogError);
}

} // namespace
