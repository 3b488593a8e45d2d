// The text functions that the forms build their captions, list lines and
// queries with: blanks trimmed, fixed-width fields, the value of a text, a
// number written with its sign place, and the digit test of a character.
//
// A blank is the space character only; a tab or other white space is part of
// a value. A fixed-width field never cuts its text: a longer text goes in
// whole, because a cut parts or bearing number would read as another number.
//
//     QString line;
//     forms::appendFixedField(line, forms::trimBlanks(partsNo), 15);   // "90369-T0003    "
//     forms::signedNumberText(forms::valueOfText(" 3/5"));             // " 3"
//
// A character is a code point wherever these functions count: a character
// beyond U+FFFF (two UTF-16 units, four UTF-8 bytes) counts once, so that the
// columns of every list stand alike. Combining marks count on their own.
//
// The ...Utf8 forms work on the bytes of UTF-8 text as the catalogue delivers
// its values, so that a listing of a million rows goes from the catalogue into
// the list without a text of its own per piece.
//
// Error policy: nothing here throws.
#pragma once

#include <QChar>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace forms {

// The text without its leading and trailing blanks.
QString trimBlanks(const QString& text);
// The same for UTF-8 text: a view into utf8.
std::string_view trimBlanksUtf8(std::string_view utf8);

// The number of characters (code points) of the text.
qsizetype characterCount(QStringView text);
// The first count characters of the text; the whole text when it is shorter.
QString firstCharacters(const QString& text, qsizetype count);
// Whether the count characters after the first from characters of the text are
// all blanks; false when the text ends before them.
bool blanksAfter(const QString& text, qsizetype from, qsizetype count);

// The text left-aligned in a field of width characters, blanks added on the
// right; a longer text is returned whole.
QString fixedField(QString text, int width);
// Appends the text to line as fixedField(text, width) would give it, without
// a text of its own in between.
void appendFixedField(QString& line, const QString& text, int width);
// The number of characters (code points) of UTF-8 text.
std::size_t characterCountUtf8(std::string_view utf8);
// The number of blanks that fill UTF-8 text up to a field of width
// characters; 0 for a longer text. Characters are counted as code points, as
// in characterCount.
std::size_t fieldBlankCountUtf8(std::string_view utf8, int width);

// A field of a list line: its UTF-8 text, and with a width the blanks that
// fill it to a field of that many characters followed by one separating blank,
// so that a longer text still stands apart.
struct LineField {
    std::string_view text;
    int width = 0;
};

// The number at the start of the text, leading blanks skipped: an optional
// sign, digits with an optional fraction and an exponent that counts only
// when digits follow it ("1E3" is 1000, "7E" is 7). 0 when the text does not
// begin with a number ("", "/", a letter, "-").
double valueOfText(const QString& text);

// A number in decimal without blanks: a whole number as its digits ("12",
// "-3"), any other in its shortest form ("1.5").
QString decimalText(double number);
// A number with its sign place: one blank before a number that is not
// negative (" 1"), "-" before a negative one ("-1").
QString signedNumberText(double number);

// Whether the character is one of "0" to "9" (no other kind of digit).
bool isDigit(QChar c);
// The value of a digit character, 0 for any other character.
int digitValue(QChar c);
// The digit value of the first character of a text; 0 when that is no digit
// or the text is empty.
int firstDigitValue(const QString& text);

// The UTF-8 functions are inline: a listing of a million rows goes through them.

inline std::string_view trimBlanksUtf8(std::string_view utf8) {
    std::size_t first = 0;
    std::size_t last = utf8.size();
    while (first < last && utf8[first] == ' ')
        ++first;
    while (last > first && utf8[last - 1] == ' ')
        --last;
    return utf8.substr(first, last - first);
}

inline std::size_t characterCountUtf8(std::string_view utf8) {
    // Every byte but a continuation byte (10xxxxxx) begins a character; text is
    // counted eight bytes at a time, and a word of ASCII alone at a glance. The
    // shift moves each byte's bit 6 onto its own bit 7, whatever the order of
    // the bytes in the word.
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    std::size_t continuations = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, utf8.data() + i, 8);
        if (word & highBits)
            continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & highBits));
    }
    for (; i < utf8.size(); ++i)
        continuations += (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
    return utf8.size() - continuations;
}

inline std::size_t fieldBlankCountUtf8(std::string_view utf8, int width) {
    const auto wanted = static_cast<std::size_t>(width > 0 ? width : 0);
    const std::size_t characters = characterCountUtf8(utf8);
    return characters < wanted ? wanted - characters : 0;
}

} // namespace forms
