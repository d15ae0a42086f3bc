/*
 * Compares, folds, cuts and counts text by code points, although QString stores UTF-16 units and a
 * code point beyond U+FFFF takes two of them. Left and Right share UnitsForCodePoints, which turns
 * a number of code points into an index that QString can cut at.
 */
#include "Text.h"

namespace {

// Index in UTF-16 units of the code point numbered `count` from the start.
qsizetype UnitsForCodePoints(const QString& text, qsizetype from, int count, int step)
{
    // Stops at the edge of the text, so a count beyond its length takes all of it. With "a",
    // U+1F600 and "b", four units, two steps back go from 4 to 3 to 1.
    qsizetype index = from;
    for (int taken = 0; taken < count; ++taken) {
        if (step > 0) {
            if (index >= text.size())
                break;
            index += (text[index].isHighSurrogate() && index + 1 < text.size()) ? 2 : 1;
        } else {
            if (index <= 0)
                break;
            index -= (text[index - 1].isLowSurrogate() && index >= 2) ? 2 : 1;
        }
    }
    return index;
}

} // namespace

bool TextEquals(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString TextKey(const QString& text)
{
    // The comparison ignoring case folds each code point on its own, one to one, a surrogate
    // pair as one code point and a lone surrogate as itself: so does this.
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A shortcut for ASCII, with the same result as the general folding below.
        if (unit < 0x80) {
            key.append(QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit));
            continue;
        }
        char32_t point = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            point = QChar::surrogateToUcs4(unit, text[++i].unicode());
        const char32_t folded = QChar::toCaseFolded(point);
        if (QChar::requiresSurrogates(folded)) {
            key.append(QChar(QChar::highSurrogate(folded)));
            key.append(QChar(QChar::lowSurrogate(folded)));
        } else {
            key.append(QChar(static_cast<char16_t>(folded)));
        }
    }
    return key;
}

QString Left(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return text.left(UnitsForCodePoints(text, 0, n, +1));
}

QString Right(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return text.mid(UnitsForCodePoints(text, text.size(), n, -1));
}

int Len(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate right after a high one belongs to a code point already counted.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString LinesFromCarriageReturns(const QString& text)
{
    QString lines = text;
    // The pairs must go first, or each would become two line feeds.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}
