#include "FileName.h"

#include <optional>
#include <utility>

namespace {

constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

// A lone low surrogate in the kept-byte range; one behind a high surrogate is half a character.
bool IsKeptByte(const QString& text, qsizetype i)
{
    const char16_t unit = text[i].unicode();
    return unit >= FirstKeptByte && unit <= LastKeptByte && (i == 0 || !text[i - 1].isHighSurrogate());
}

bool HasKeptByte(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsKeptByte(text, i))
            return true;
    }
    return false;
}

// The well-formed UTF-8 sequence at `at`, as its code point and length; nothing when the byte
// there starts none (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::pair<char32_t, int>> SequenceAt(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return std::pair<char32_t, int>{lead, 1};
    // Lead bytes C0, C1 and F5 to FF start no sequence at all.
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF              ? 3
        : lead >= 0xF0 && lead <= 0xF4              ? 4
                                                    : 0;
    if (length == 0)
        return std::nullopt;
    constexpr char32_t leastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t point = lead & (0x7F >> length);
    if (at + length > bytes.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < leastOfLength[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return std::pair<char32_t, int>{point, length};
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    // Qt's decoder is strict: without a replacement character in its answer, every byte was text.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    text.clear();
    for (qsizetype at = 0; at < bytes.size();) {
        if (const auto sequence = SequenceAt(bytes, at)) {
            const char32_t point = sequence->first;
            text.append(QString::fromUcs4(&point, 1));
            at += sequence->second;
        } else {
            text.append(QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at]))));
            ++at;
        }
    }
    return text;
}

QByteArray FileNameBytes(const QString& text)
{
    if (!HasKeptByte(text))
        return text.toUtf8();
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsKeptByte(text, i))
            continue;
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(text[i].unicode() - 0xDC00);
        runStart = i + 1;
    }
    bytes += QStringView(text).mid(runStart).toUtf8();
    return bytes;
}

QString ReadableFileName(const QString& text)
{
    if (!HasKeptByte(text))
        return text;
    QString readable = text;
    for (qsizetype i = 0; i < readable.size(); ++i) {
        if (IsKeptByte(text, i))
            readable[i] = QChar::ReplacementCharacter;
    }
    return readable;
}
