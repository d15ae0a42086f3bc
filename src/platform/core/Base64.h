#pragma once

#include <QByteArray>
#include <QString>

// Standard Base64. With a line length above 0 the text is broken into lines of that many
// characters separated by CR LF, as the platform writes it; "" for no bytes.
QString EncodeBase64(const QByteArray& bytes, int lineLength = 0);

// The bytes of Base64 text; white space and other characters outside the alphabet are
// skipped, so an invalid text decodes to what its valid characters give (never a failure).
QByteArray DecodeBase64(const QString& text);
