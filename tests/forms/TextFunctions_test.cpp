// The shared text functions: blanks trimmed, fields counted in characters, the
// value at the start of a text, the two ways of writing a number, and digits.
#include "forms/TextFunctions.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Only the blank, U+0020, is trimmed; a tab counts as text. The QString and UTF-8 forms must give
// the same result.
TEST(TextFunctions, TrimRemovesOnlyBlanks) {
    const struct {
        const char* name;
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"blanks around", "  TOYOTA  ", "TOYOTA"},
        {"tab kept, trailing blank gone", "\tA ", "\tA"},
        {"only blanks", "   ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::trimBlanks(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed)) << c.name;
        EXPECT_EQ(forms::trimBlanksUtf8(c.text), c.trimmed) << c.name;
    }
}

struct FieldCase {
    const char* name;
    const char* value;    // UTF-8
    const char* expected; // the value trimmed, in a field of 8
};

// Every case uses a field 8 characters wide.
const FieldCase fieldCases[] = {
    {"short", "6204", "6204    "},
    {"blanks around", "  6204 ", "6204    "},
    {"only blanks", "   ", "        "},
    {"empty", "", "        "},
    {"blanks inside", " 62 04 ", "62 04   "},
    // Tabs are part of the value, not blanks.
    {"tab", "\t6204", "\t6204   "},
    {"exact", "12345678", "12345678"},
    {"longer is kept whole", "123456789AB", "123456789AB"},
    // Each of these characters takes one place, whatever its length in bytes or UTF-16 units, so that
    // every list puts its later columns alike.
    {"two-byte characters", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9     "},
    {"four-byte character", "\xF0\x9F\x94\xA7-1", "\xF0\x9F\x94\xA7-1     "},
    {"combining mark counts on its own", "e\xCC\x81", "e\xCC\x81      "},
};

// fieldBlankCountUtf8 gives 8 minus the code points, or 0 when there are more. "\xC3\xA9t\xC3\xA9"
// is 5 bytes but 3 code points, so 5 blanks. The wrench and "-1" make 3 code points, so 5 blanks.
// "e" with a combining mark makes 2, so 6.
TEST(TextFunctions, FieldOfTheTrimmedValueCountsCodePointsInUtf8AndUtf16Alike) {
    for (const FieldCase& c : fieldCases) {
        // The view returned points into the string literal c.value, which outlives it.
        const std::string_view trimmedUtf8 = forms::trimBlanksUtf8(c.value);
        EXPECT_EQ(std::string(trimmedUtf8) + std::string(forms::fieldBlankCountUtf8(trimmedUtf8, 8), ' '), c.expected)
            << c.name;

        const QString trimmed = forms::trimBlanks(QString::fromUtf8(c.value));
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(forms::fixedField(trimmed, 8), expected) << c.name;
        QString line = "|";
        // appendFixedField must write the same field onto the end of an existing line, after the
        // "|".
        forms::appendFixedField(line, trimmed, 8);
        EXPECT_EQ(line, u'|' + expected) << c.name;
    }
}

// The count is in code points, not UTF-16 units. For example, wrench + "AB" with 2 gives the
// wrench's surrogate pair and "A", three units. A count past the end gives the whole text.
TEST(TextFunctions, FirstCharactersNeverSplitsACharacter) {
    const QString wrench = QString::fromUtf8("\xF0\x9F\x94\xA7");
    const struct {
        QString text;
        qsizetype count;
        QString first;
    } cases[] = {
        {"ABCDE", 3, "ABC"},          {"AB", 3, "AB"}, {wrench + "AB", 2, wrench + "A"}, {"A" + wrench, 1, "A"},
        {wrench + wrench, 1, wrench},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::firstCharacters(c.text, c.count), c.first) << c.text.toStdString();
        // The result has count code points, or all of the text when the text is shorter.
        EXPECT_EQ(forms::characterCount(c.first), std::min(c.count, forms::characterCount(c.text)));
    }
}

// A leading blank is skipped, and reading stops at the first character that cannot continue the
// number. "7E" has no exponent digits and reads 7. A text with no number at its start reads 0.
TEST(TextFunctions, ValueOfTextIsTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12}, {" 3", 3}, {"2/3", 2}, {"-4", -4}, {"1.5x", 1.5}, {"1E3", 1000},
        {"7E", 7},  {"", 0},   {"abc", 0}, {"/", 0},   {"-", 0},      {" ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::valueOfText(c.text), c.value) << '"' << c.text << '"';
}

// signedNumberText puts a blank where the sign goes for zero and positive numbers; decimalText
// writes none.
TEST(TextFunctions, NumberTextWithAndWithoutSignPlace) {
    const struct {
        double number;
        const char* decimal;
        const char* withSignPlace;
    } cases[] = {
        {1, "1", " 1"}, {12, "12", " 12"}, {0, "0", " 0"}, {-1, "-1", "-1"}, {1.5, "1.5", " 1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::decimalText(c.number), c.decimal) << c.number;
        EXPECT_EQ(forms::signedNumberText(c.number), c.withSignPlace) << c.number;
    }
}

// Only '0' to '9' count. '/' and ':' are the ASCII neighbours on either side, and digits of other
// scripts are refused. digitValue gives 0 for every non-digit.
TEST(TextFunctions, DigitsAreZeroToNineOnly) {
    const struct {
        const char* name;
        QChar character;
        bool digit;
        int value;
    } cases[] = {
        {"zero", u'0', true, 0},
        {"seven", u'7', true, 7},
        {"nine", u'9', true, 9},
        {"slash before zero", u'/', false, 0},
        {"colon after nine", u':', false, 0},
        {"letter", u'P', false, 0},
        {"blank", u' ', false, 0},
        {"full-width one", QChar(0xFF11), false, 0},
        {"Arabic-Indic one", QChar(0x0661), false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::isDigit(c.character), c.digit) << c.name;
        EXPECT_EQ(forms::digitValue(c.character), c.value) << c.name;
    }
}

// Only one digit is read, so "12/12" gives 1. A caption without a digit gives 0.
TEST(TextFunctions, FirstDigitValueOfACaption) {
    const struct {
        const char* name;
        const char* caption;
        int value;
    } cases[] = {
        {"class 3", "3/5  Maker:[TOYOTA]", 3},
        {"class 12 reads as 1", "12/12  Maker:[TOYOTA]", 1},
        {"letter", "Car Select", 0},
        {"empty caption", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::firstDigitValue(c.caption), c.value) << c.name;
}

} // namespace
