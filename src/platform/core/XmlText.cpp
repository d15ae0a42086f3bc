#include "XmlText.h"

#include <QStringDecoder>

#include <array>
#include <string_view>

namespace {

// Byte-order marks, and the "<?" of a declaration in the encodings that have no ASCII bytes,
// the longer first so that UTF-32 little-endian is not taken for UTF-16.
struct Signature {
    std::string_view bytes;
    QStringConverter::Encoding encoding;
    bool mark;
};
constexpr std::array Signatures{
    Signature{{"\xFF\xFE\0\0", 4}, QStringConverter::Utf32LE, true},
    Signature{{"\0\0\xFE\xFF", 4}, QStringConverter::Utf32BE, true},
    Signature{{"<\0\0\0?\0\0\0", 8}, QStringConverter::Utf32LE, false},
    Signature{{"\0\0\0<\0\0\0?", 8}, QStringConverter::Utf32BE, false},
    Signature{{"\xEF\xBB\xBF", 3}, QStringConverter::Utf8, true},
    Signature{{"\xFF\xFE", 2}, QStringConverter::Utf16LE, true},
    Signature{{"\xFE\xFF", 2}, QStringConverter::Utf16BE, true},
    Signature{{"<\0?\0", 4}, QStringConverter::Utf16LE, false},
    Signature{{"\0<\0?", 4}, QStringConverter::Utf16BE, false},
};

// The encoding that the declaration at the start names; "" when there is none or it names none.
QByteArray DeclaredEncoding(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.left(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < declaration.size()
           && (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\r' || declaration[at] == '\n'
               || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    return close < 0 ? QByteArray() : declaration.mid(at + 1, close - at - 1);
}

std::optional<QString> Decoded(QStringDecoder decoder, QByteArrayView bytes)
{
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> XmlText(const QByteArray& bytes)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (const Signature& signature : Signatures) {
        if (view.starts_with(signature.bytes)) {
            const qsizetype skipped = signature.mark ? static_cast<qsizetype>(signature.bytes.size()) : 0;
            return Decoded(QStringDecoder(signature.encoding, QStringConverter::Flag::Stateless),
                           QByteArrayView(bytes).sliced(skipped));
        }
    }
    // Past the signatures the first bytes are ASCII, so a declared UTF-16 or UTF-32 can only be
    // the bytes' own UTF-8 misnamed.
    const QByteArray declared = DeclaredEncoding(bytes).toUpper();
    if (declared.isEmpty() || declared == "UTF-8" || declared.startsWith("UTF-16") || declared.startsWith("UTF-32"))
        return Decoded(QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless), bytes);
    return Decoded(QStringDecoder(declared.constData(), QStringConverter::Flag::Stateless), bytes);
}
