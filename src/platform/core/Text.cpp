#include "Text.h"

namespace {

// Index in UTF-16 units of the code point numbered `count` from the start.
qsizetype UnitsForCodePoints(const QString& text, qsizetype from, int count, int step)
{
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

bool TextEquals(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString LinesFromCarriageReturns(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    return lines;
}
