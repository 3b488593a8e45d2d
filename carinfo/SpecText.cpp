/*
 * Builds the fixed texts of a car information page (year column, group header, page caption,
 * column heading) and reads numbers back out of captions. captionPageNumber reads back the "P<n>"
 * prefix that pageCaption writes. headingColumns gives where each column starts in a line made of
 * the year column followed by each SpecColumns field, with one blank before every field.
 */
#include "carinfo/SpecText.h"

#include "forms/TextFunctions.h"

#include <QStringBuilder>

namespace carinfo {

bool yearTakesTenCharacters(const QString& year) {
    return forms::blanksAfter(year, 10, 15);
}

QString yearColumn(const QString& year, bool tenCharacters) {
    const int width = tenCharacters ? NarrowYearWidth : WideYearWidth;
    return forms::fixedField(forms::firstCharacters(year, width), width);
}

QString groupHeader(const QString& carCode, const QString& carName, const QString& type) {
    return u"CAR CODE:" % carCode % u"   CAR NAME:" % carName % u"   TYPE:" % type;
}

QString pageCaption(int pageNumber, const QString& maker, const QString& model) {
    return QStringLiteral("P") + QString::number(pageNumber) + QStringLiteral(" Maker:") + maker +
           QStringLiteral("  CarName:") + model;
}

int captionPageNumber(const QString& caption) {
    if (caption.size() < 2 || caption[0] != u'P' || !forms::isDigit(caption[1]))
        return -1;
    // For "P12 Maker:..." the digits give 1 and then 12, and the loop stops at the blank.
    long long number = 0;
    for (qsizetype i = 1; i < caption.size() && forms::isDigit(caption[i]); ++i) {
        number = number * 10 + forms::digitValue(caption[i]);
        // No page has a number this large; a caption that claims one names no page.
        if (number > 1000000000)
            return -1;
    }
    return static_cast<int>(number);
}

// Normalises the leading decimal number of the caption. Leading blanks are skipped, then an
// optional sign is read, then whole and fraction digits; reading stops at the first other
// character. For " -007.50x" this gives "-7.5", and for text without digits it gives "0".
QString classNumberText(const QString& caption) {
    auto digitAt = [&](qsizetype i) { return i < caption.size() && forms::isDigit(caption[i]); };
    qsizetype i = 0;
    while (i < caption.size() && caption[i] == u' ')
        ++i;
    bool negative = false;
    if (i < caption.size() && (caption[i] == u'-' || caption[i] == u'+')) {
        negative = caption[i] == u'-';
        ++i;
    }
    QString whole;
    while (digitAt(i))
        whole += caption[i++];
    QString fraction;
    if (i < caption.size() && caption[i] == u'.') {
        ++i;
        while (digitAt(i))
            fraction += caption[i++];
    }
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Zero drops its sign: "-0.00" gives "0".
    if (whole == u"0" && fraction.isEmpty())
        return whole;
    QString number = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        number += u'.' + fraction;
    return number;
}

const QString& columnHeading() {
    static const QString heading = QString(3, u' ') + QStringLiteral("YEAR") + QString(19, u' ') +
                                   QStringLiteral("MODEL(Code)") + QString(25, u' ') + QStringLiteral("DISPLACEMENT") +
                                   QString(8, u' ') + QStringLiteral("ENGINE") + QString(19, u' ') +
                                   QStringLiteral("TRANSMISSION");
    return heading;
}

// Positions start at 0 for the year and then advance by each width plus one blank. With a narrow
// year width of 10 and a first column of width 20, this gives 0, 11, 32.
std::vector<int> headingColumns() {
    std::vector<int> columns{0};
    int next = NarrowYearWidth + 1;
    for (const SpecColumn& column : SpecColumns) {
        columns.push_back(next);
        next += column.width + 1;
    }
    return columns;
}

} // namespace carinfo
