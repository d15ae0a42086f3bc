#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of an XML document's bytes, in the encoding that its byte-order mark names, or else
// the way its first characters are written (UTF-16 or UTF-32 without a mark), or else its
// declaration (UTF-8 when it names none). Nothing when the encoding is unknown or the bytes
// are not valid in it: such a document cannot be read as what it holds.
std::optional<QString> XmlText(const QByteArray& bytes);
