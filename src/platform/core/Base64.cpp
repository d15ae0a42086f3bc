#include "Base64.h"

QString EncodeBase64(const QByteArray& bytes, int lineLength)
{
    const QByteArray encoded = bytes.toBase64();
    if (lineLength <= 0)
        return QString::fromLatin1(encoded);
    QByteArray lines;
    lines.reserve(encoded.size() + (encoded.size() / lineLength + 1) * 2);
    for (qsizetype start = 0; start < encoded.size(); start += lineLength) {
        if (start > 0)
            lines.append("\r\n");
        lines.append(encoded.mid(start, lineLength));
    }
    return QString::fromLatin1(lines);
}

QByteArray DecodeBase64(const QString& text)
{
    QByteArray alphabetOnly;
    alphabetOnly.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        const bool inAlphabet = (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z')
            || (code >= u'0' && code <= u'9') || code == u'+' || code == u'/' || code == u'=';
        if (inAlphabet)
            alphabetOnly.append(static_cast<char>(code));
    }
    return QByteArray::fromBase64(alphabetOnly);
}
