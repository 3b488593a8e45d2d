/*
 * Text helpers over QString. Code points are counted by skipping low surrogates, fields are padded
 * with blanks to a width in code points, and a leading number is read with a fast path for whole
 * numbers. characterCount serves the field functions, firstCharacters serves blanksAfter, and
 * decimalText serves signedNumberText.
 */
#include "forms/TextFunctions.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace forms {

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

qsizetype characterCount(QStringView text) {
    // The second unit of a surrogate pair adds no character.
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

QString firstCharacters(const QString& text, qsizetype count) {
    qsizetype units = 0;
    // Two units are taken only for a high surrogate followed by a low one; an unpaired surrogate
    // counts as one character.
    for (qsizetype characters = 0; units < text.size() && characters < count; ++characters)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate() ? 2 : 1;
    return text.left(units);
}

bool blanksAfter(const QString& text, qsizetype from, qsizetype count) {
    // start is in UTF-16 units. For "ab  c" with from 2 and count 2, indices 2 and 3 are checked,
    // and both are blanks.
    const qsizetype start = firstCharacters(text, from).size();
    if (text.size() < start + count)
        return false;
    for (qsizetype i = start; i < start + count; ++i)
        if (text[i] != u' ')
            return false;
    return true;
}

QString fixedField(QString text, int width) {
    const qsizetype characters = characterCount(text);
    // Blanks make up the missing characters: "ab" at width 5 gains three. A text of width
    // characters or more stays as it is.
    if (characters < width)
        text.resize(text.size() + (width - characters), u' ');
    return text;
}

void appendFixedField(QString& line, const QString& text, int width) {
    line += text;
    const qsizetype characters = characterCount(text);
    if (characters < width)
        line.resize(line.size() + (width - characters), u' ');
}

double valueOfText(const QString& text) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto digitAt = [&](qsizetype at) { return at < size && isDigit(text[at]); };
    while (i < size && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    // Whole numbers, the usual case (a class, a level), are read without the
    // general conversion.
    qint64 whole = 0;
    int wholeDigits = 0;
    while (digitAt(i)) {
        whole = whole * 10 + digitValue(text[i]);
        ++wholeDigits;
        ++i;
        digits = true;
    }
    // " 3/5" stops at '/' and takes the fast path as 3. Up to 15 digits stay exact in a double.
    const bool plain = i >= size || (text[i] != u'.' && text[i] != u'e' && text[i] != u'E');
    if (digits && plain && wholeDigits <= 15)
        return text[start] == u'-' ? -double(whole) : double(whole);
    if (i < size && text[i] == u'.') {
        ++i;
        while (digitAt(i)) {
            ++i;
            digits = true;
        }
    }
    // "", "-", "." and "/" leave no digits and read as 0.
    if (!digits)
        return 0;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < size && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        // The exponent is taken only when a digit follows it. For "7E", i stays before the E and
        // "7" is converted.
        if (digitAt(exponent)) {
            i = exponent;
            while (digitAt(i))
                ++i;
        }
    }
    bool ok = false;
    // The C locale reads '.' as the decimal point whatever the system's locale.
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, i - start), &ok);
    return ok ? value : 0;
}

QString decimalText(double number) {
    // Whole numbers as plain digits, also beyond the range that 'g' writes without an exponent.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e18)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString signedNumberText(double number) {
    const QString digits = decimalText(number);
    // 3 gives " 3", 0 gives " 0", and -3 gives "-3".
    return number < 0 ? digits : u' ' + digits;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c) {
    return isDigit(c) ? c.unicode() - u'0' : 0;
}

int firstDigitValue(const QString& text) {
    return text.isEmpty() ? 0 : digitValue(text[0]);
}

} // namespace forms
