// The numbers that the car information pages read out of captions: the class
// number of the queries and the page number of a car information page.
#include "carinfo/SpecText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QString caption;
    QString expected;
};

// Each caption starts with a number that is read as a decimal and written back without leading
// zeros, trailing fraction zeros or a minus on zero. A caption with no leading number gives "0",
// and nothing after the number, a quote included, reaches the result.
TEST(SpecText, ClassNumberTextIsTheNumberAtTheStartOfLabel3) {
    const TextCase cases[] = {
        {"leading blank of a class", " 3", "3"},
        {"two digits", " 12", "12"},
        {"empty caption", "", "0"},
        {"letter", "A", "0"},
        {"only blanks", "   ", "0"},
        {"negative", "-2", "-2"},
        {"negative zero", " -0", "0"},
        {"leading zeros", "007", "7"},
        {"fraction kept, trailing zeros dropped", " 1.50", "1.5"},
        {"whole written with a point", "4.0", "4"},
        {"text after the number", " 5/7", "5"},
        {"quote after the number is not copied", "2\" Or 1=1", "2"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(carinfo::classNumberText(c.caption), c.expected) << c.name;
}

struct NumberCase {
    const char* name;
    QString caption;
    int expected;
};

// Only an upper-case P at the start, followed directly by digits, counts, and all the digits are
// read, so "P12" gives 12. Parts list captions such as "1/3", a bare P, a lower-case p and an
// empty caption give -1.
TEST(SpecText, PageNumbersAreTheWholeNumberAfterP) {
    const NumberCase cases[] = {
        {"page 1", "P1 Maker:TOYOTA  CarName:CROWN", 1},
        {"page 12 is not page 1", "P12 Maker:TOYOTA  CarName:CROWN", 12},
        {"parts list page", "1/3  Maker:[TOYOTA]", -1},
        {"parts list page of class 12", "12/12  Maker:[TOYOTA]", -1},
        {"car selection", "Car Select", -1},
        {"P alone", "P", -1},
        {"empty caption", "", -1},
        {"lower-case p", "p2 Maker:", -1},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(carinfo::captionPageNumber(c.caption), c.expected) << c.name;
}

// QString's length counts the wrench as two UTF-16 units, but both functions count it as one
// character, so in the third case the wrench and nine more characters fill the ten. The years that
// take ten have blanks from the 11th to the 25th character; the others are padded with blanks, or
// cut, to 25 characters.
TEST(SpecText, YearColumnCountsCharactersAsCodePoints) {
    const QString wrench = u"\U0001F527"_qs;
    const struct {
        const char* name;
        QString year;
        bool tenCharacters;
        QString column;
    } cases[] = {
        {"ten and fifteen blanks", "1995.01-   " + QString(14, u' ') + "X", true, "1995.01-  "},
        {"short year", "1995", false, "1995" + QString(21, u' ')},
        {"character beyond U+FFFF in the ten", wrench + "995.01-  " + QString(15, u' '), true, wrench + "995.01-  "},
        {"character beyond U+FFFF in the twenty-five", wrench + "1995", false, wrench + "1995" + QString(20, u' ')},
        {"cut after twenty-five characters", wrench + QString(30, u'9'), false, wrench + QString(24, u'9')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(carinfo::yearTakesTenCharacters(c.year), c.tenCharacters) << c.name;
        EXPECT_EQ(carinfo::yearColumn(c.year, c.tenCharacters), c.column) << c.name;
    }
}

} // namespace
