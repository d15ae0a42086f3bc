#include "FileName.h"

#include <gtest/gtest.h>

namespace {

QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

TEST(FileName, EveryNameComesBackAsItsOwnBytes)
{
    struct Case {
        QByteArray bytes;
        QString readable;
    };
    const QChar r = QChar::ReplacementCharacter;
    const Case cases[] = {
        {"plain.jsx", QStringLiteral("plain.jsx")},
        {"bad\xff\xfe.jsx", QStringLiteral("bad") + r + r + QStringLiteral(".jsx")},
        // Decomposed Japanese stays decomposed.
        {"\xe3\x82\xb9\xe3\x82\xaf\xe3\x83\xaa\xe3\x83\x95\xe3\x82\x9a\xe3\x83\x88",
         QString::fromUtf16(u"\u30B9\u30AF\u30EA\u30D5\u309A\u30C8")},
        {"new\nline.jsx", QStringLiteral("new\nline.jsx")},
        // A sequence cut short, an overlong slash, an encoded surrogate, a lead byte past U+10FFFF.
        {"\xe3\x82.jsx", QString(r) + r + QStringLiteral(".jsx")},
        {"a\xc0\xaf"
         "b",
         QStringLiteral("a") + r + r + QStringLiteral("b")},
        {"\xed\xa0\x80", QString(3, r)},
        {"\xf5\x80\x80\x80", QString(4, r)},
        // A replacement character that is really in the name, next to a byte that is no text.
        {"\xef\xbf\xbd\xff", QString(2, r)},
        // A character whose second UTF-16 unit lies among those that stand for kept bytes.
        {"\xf0\x9f\x92\x80\x80", QString::fromUtf16(u"\U0001F480") + r},
        {"", QString()},
    };
    for (const Case& c : cases) {
        const QString text = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameBytes(text), c.bytes) << Hex(c.bytes).toStdString();
        EXPECT_EQ(ReadableFileName(text), c.readable) << Hex(c.bytes).toStdString();
    }
}

} // namespace
