#pragma once

#include <QString>

// The framework's text rules: equality ignores case; Left, Right and Len count characters
// (code points, so a character above U+FFFF counts once).
bool TextEquals(const QString& a, const QString& b);
// One key for all the texts that TextEquals calls equal, and a different one for any other,
// to find a text in a hash table.
QString TextKey(const QString& text);

// The first or last n characters, or the whole text when it is shorter (nothing for n <= 0).
QString Left(const QString& text, int n);
QString Right(const QString& text, int n);
int Len(const QString& text);

// The platform's line break, as the framework's EndOfLine gives it.
inline const QString EndOfLine = QStringLiteral("\n");

// A carriage return (code 13) starts a new line in captions, labels and dialog texts;
// Qt's widgets break at line feeds.
QString LinesFromCarriageReturns(const QString& text);
