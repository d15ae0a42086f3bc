#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes; the desktops this runs on mean them as UTF-8, but nothing makes them so.
// A name's text keeps every byte that is not UTF-8 as a lone surrogate, U+DC80 to U+DCFF, so
// that the text turns back into the very same bytes.

// The name's text; never fails.
QString FileNameFromBytes(const QByteArray& bytes);
// The bytes that the text stands for: UTF-8, with each kept byte restored.
QByteArray FileNameBytes(const QString& text);
// The text as a person reads it: each kept byte shows as U+FFFD.
QString ReadableFileName(const QString& text);
