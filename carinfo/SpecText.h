// The texts of the car information pages: the year column and its rule, the
// group header, the page caption and its page number, the column heading and
// the class number of the queries.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace carinfo {

// The columns of a specification line: the year, in a column of NarrowYearWidth
// or WideYearWidth characters (NullYearWidth blanks for a Null year), then each
// of SpecColumns, its field's text in a field of its width; one blank stands
// between two columns.
constexpr int NarrowYearWidth = 10;
constexpr int WideYearWidth = 25;
constexpr int NullYearWidth = 15;
struct SpecColumn {
    const char* field;
    int width;
};
constexpr std::array<SpecColumn, 4> SpecColumns{{{"Model", 20}, {"Displacement", 10}, {"Engine", 10}, {"Mission", 20}}};

// Whether a Year value takes the 10-character column: it has at least 25
// characters and its characters 11 to 25 are all blanks.
bool yearTakesTenCharacters(const QString& year);
// The year column of a Year value: its first 10 characters in a field of 10
// when tenCharacters, else its first 25 characters in a field of 25.
QString yearColumn(const QString& year, bool tenCharacters);

// "CAR CODE:" + carCode + "   CAR NAME:" + carName + "   TYPE:" + type, the
// pieces as given (the caller trims them or puts the blanks of a Null value).
QString groupHeader(const QString& carCode, const QString& carName, const QString& type);

// "P" + pageNumber + " Maker:" + maker + "  CarName:" + model, maker and model as they stand.
QString pageCaption(int pageNumber, const QString& maker, const QString& model);

// The whole number after a leading "P" of a caption ("P12 Maker:..." gives
// 12); -1 when the caption does not begin with "P" and a digit.
int captionPageNumber(const QString& caption);

// The class number of a parts list page's Label3 caption as the queries write
// it: the number at the start of the caption, leading blanks skipped, in
// decimal without blanks ("3" for " 3", "0" for "" or a letter, "-2" for
// " -2", "1.5" for "1.50"); digits are copied, never rounded.
QString classNumberText(const QString& caption);

// The column heading above every list of a page (119 characters).
const QString& columnHeading();
// The character columns (from 0) where the heading's titles stand: where the
// year and each of SpecColumns begin in a line with a 10-character year.
std::vector<int> headingColumns();

} // namespace carinfo
