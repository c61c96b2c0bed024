// One formatter for every numeric picture, one for every date picture, and the general texts.

#include "platform/values/Format.h"

#include "platform/values/DecimalText.h"
#include "platform/values/RegionalSettings.h"

#include <QList>

#include <array>
#include <charconv>
#include <cmath>

namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == u'#' || c == u'0';
}

// Counts the picture's placeholders first, then rounds, then walks the picture from left to right
// placing digits. 1234.5 under "###,##0.00" has six whole placeholders and one required digit; the
// first two places stay empty, and with "," and "." as separators the text is "1,234.50".
QString numberPicture(const DecimalText &value, const QString &picture)
{
    const RegionalSettings &settings = RegionalSettings::current();
    const qsizetype point = picture.indexOf(u'.');
    const QStringView wholePart = QStringView(picture).left(point < 0 ? picture.size() : point);
    const QStringView fractionPart =
        point < 0 ? QStringView() : QStringView(picture).mid(point + 1);

    // A "0" makes every decimal to its left required too ("#0" shows two decimals).
    int maxDecimals = 0;
    int minDecimals = 0;
    for (QChar c : fractionPart) {
        if (isDigitPlaceholder(c)) {
            ++maxDecimals;
            if (c == u'0')
                minDecimals = maxDecimals;
        }
    }
    // Likewise a "0" in the whole part requires every digit from there to the point.
    int placeholders = 0;
    int minDigits = 0;
    bool grouping = false;
    // Walked from the point leftwards, so that the count at a "0" is the number of digits it
    // requires.
    for (auto it = wholePart.rbegin(); it != wholePart.rend(); ++it) {
        if (isDigitPlaceholder(*it)) {
            ++placeholders;
            if (*it == u'0')
                minDigits = placeholders;
        } else if (*it == u',') {
            grouping = true;
        }
    }

    // Must precede the counting of digits: 999.5 under "##0" becomes 1000 and has four. It also
    // settles the sign, as -0.001 under "0.00" rounds to an unsigned zero.
    const DecimalText rounded = value.rounded(maxDecimals);
    std::string digits = rounded.whole();
    // 7 under "000" becomes "007". Without a "0" a zero has no whole digit, so under "#.##" it
    // gives an empty text.
    if (int(digits.size()) < minDigits)
        digits.insert(0, std::size_t(minDigits) - digits.size(), '0');
    const int shown = int(digits.size());

    QString text;
    if (rounded.isNegative())
        text += u'-';
    // Digits are numbered from the point leftwards; grouping follows those numbers, not the
    // places of the commas in the picture.
    auto addDigit = [&](int position) {
        // Position 0 is the units digit, the last in the string. A separator follows positions 3,
        // 6 and so on, each being the last digit before a group of three.
        text += QLatin1Char(digits[std::size_t(shown - 1 - position)]);
        if (grouping && position > 0 && position % 3 == 0)
            text += settings.groupSeparator();
    };
    // Counts down to 0 at the units place; while it still equals placeholders, no placeholder has
    // been met.
    int position = placeholders;
    bool leftDigitShown = false;
    for (QChar c : wholePart) {
        if (isDigitPlaceholder(c)) {
            // Digits beyond the picture's placeholders go in front of the first one.
            if (position == placeholders) {
                // 12345 under "#0" has two placeholders, so the digits at positions 4, 3 and 2 are
                // written here before the last two take their places.
                for (int extra = shown - 1; extra >= position; --extra)
                    addDigit(extra);
            }
            --position;
            leftDigitShown = position < shown;
            if (leftDigitShown)
                addDigit(position);
        } else if (c == u',') {
            // Commas only switch grouping on; the separators come from addDigit.
            continue;
        } else if (position == placeholders || position == 0 || leftDigitShown) {
            // Between placeholders a literal belongs to the digit on its left, so that a small
            // number under "## ### ###" gets no leading blanks.
            text += c;
        }
    }
    // A picture such as ".00" has no place for whole digits, so they are added here: 12.5 gives
    // 12.50 with a decimal point, and 0.5 gives .50.
    if (placeholders == 0) {
        for (int p = shown - 1; p >= 0; --p)
            addDigit(p);
    }

    std::string decimals = rounded.fraction();
    if (int(decimals.size()) < minDecimals)
        decimals.append(std::size_t(minDecimals) - decimals.size(), '0');
    // The separator depends on the decimals left, not on the picture: 1 under "0.##" shows as "1".
    if (!decimals.empty())
        text += settings.decimalSeparator();
    std::size_t next = 0;
    // Literals stay even when the "#" before them has no digit left. A "%" is such a literal and
    // does not multiply the value.
    for (QChar c : fractionPart) {
        if (!isDigitPlaceholder(c))
            text += c;
        else if (next < decimals.size())
            text += QLatin1Char(decimals[next++]);
    }
    return text;
}

// One piece of a date picture: a run of one letter, or a literal character (count 0).
struct DateToken
{
    QChar letter;
    int count = 0;
};

bool isDateLetter(QChar c)
{
    // Case counts: "D", "Y" and "S" are not date letters and are copied as they stand.
    return QStringView(u"dMmyhHns").contains(c);
}

// "dd/MM" becomes a run of two "d", a "/" with count 0 and a run of two "M". Literals are never
// merged, so each one is a token of its own.
QList<DateToken> dateTokens(const QString &picture)
{
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        qsizetype end = i + 1;
        if (isDateLetter(c)) {
            while (end < picture.size() && picture[end] == c)
                ++end;
        }
        tokens.append({c, isDateLetter(c) ? int(end - i) : 0});
        i = end;
    }
    return tokens;
}

// "m" means minutes right after an hour or right before seconds (literals in between aside).
bool meansMinutes(const QList<DateToken> &tokens, qsizetype index)
{
    // Only the nearest run on the left decides. "hh:mm" means minutes and "dd/mm" the month, but
    // in "dd mm:ss" the search to the right still finds the seconds.
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (tokens[i].count > 0) {
            if (tokens[i].letter == u'h' || tokens[i].letter == u'H')
                return true;
            break;
        }
    }
    for (qsizetype i = index + 1; i < tokens.size(); ++i) {
        if (tokens[i].count > 0)
            return tokens[i].letter == u's';
    }
    return false;
}

QString datePart(int value, int count)
{
    // Longer runs add nothing: "ddd" gives the day in two digits, not its name.
    return count >= 2 ? QString::number(value).rightJustified(2, u'0') : QString::number(value);
}

} // namespace

QString Format::number(double value, const QString &picture)
{
    // A value that is not finite never reaches the picture, where DecimalText would show it as
    // zero.
    if (picture.isEmpty() || !std::isfinite(value))
        return generalNumber(value);
    return numberPicture(DecimalText::fromDouble(value), picture);
}

QString Format::number(Currency value, const QString &picture)
{
    if (picture.isEmpty())
        return generalNumber(value);
    return numberPicture(DecimalText::fromCurrency(value), picture);
}

QString Format::generalNumber(double value)
{
    // Handled apart because a negative zero would otherwise be written as "-0".
    if (value == 0)
        return QStringLiteral("0");
    std::array<char, 32> buffer;
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads 0.3; very large or small
    // values come out with an exponent, as "1E+20".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    return text.replace(u'.', RegionalSettings::current().decimalSeparator()).replace(u'e', u'E');
}

QString Format::generalNumber(Currency value)
{
    return value.toPlainText().replace(u'.', RegionalSettings::current().decimalSeparator());
}

QString Format::date(const QDateTime &value, const QString &picture)
{
    // Only the date is tested; without a valid one nothing of the picture is shown, not even its
    // literals.
    if (!value.date().isValid())
        return {};
    const RegionalSettings &settings = RegionalSettings::current();
    const QDate d = value.date();
    const QTime t = value.time();
    const QList<DateToken> tokens = dateTokens(picture);
    QString text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const DateToken &token = tokens[i];
        switch (token.letter.unicode()) {
        case u'd':
            text += datePart(d.day(), token.count);
            break;
        case u'm':
            // The one letter that depends on its neighbours; "M" is the month and "n" the minutes
            // wherever they stand.
            text += datePart(meansMinutes(tokens, i) ? t.minute() : d.month(), token.count);
            break;
        case u'M':
            text += datePart(d.month(), token.count);
            break;
        case u'y':
            // Three or more letters give the year in four digits; one or two give its last two, so
            // 2005 under "y" is "05".
            text += token.count >= 3 ? QString::number(d.year()).rightJustified(4, u'0')
                                     : datePart(d.year() % 100, 2);
            break;
        case u'h':
        case u'H':
            text += datePart(t.hour(), token.count);
            break;
        case u'n':
            text += datePart(t.minute(), token.count);
            break;
        case u's':
            text += datePart(t.second(), token.count);
            break;
        case u'/':
            // In a picture "/" and ":" stand for the regional separators and may come out as other
            // characters.
            text += settings.dateSeparator();
            break;
        case u':':
            text += settings.timeSeparator();
            break;
        default:
            text += token.letter;
        }
    }
    return text;
}

QString Format::date(const QDate &value, const QString &picture)
{
    // Midnight is supplied as the time, so hour, minute and second letters show zeros.
    return date(QDateTime(value, QTime(0, 0)), picture);
}

QString Format::shortDate(const QDate &value)
{
    return date(value, RegionalSettings::current().shortDatePattern());
}

QString Format::generalDate(const QDateTime &value)
{
    QString text = shortDate(value.date());
    // Exactly midnight counts as a date without a time and shows the date alone. An invalid date
    // leaves the text empty, so no stray blank or time is added.
    if (!text.isEmpty() && value.time() != QTime(0, 0))
        text += u' ' + date(value, QStringLiteral("hh:nn:ss"));
    return text;
}
