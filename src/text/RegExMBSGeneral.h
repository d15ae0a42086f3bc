#pragma once

#include "RegExMBS.h"

#include <QString>

#include <memory>

// Replacement by regular expression, as the palette takes extensions off file names.
namespace RegExMBSGeneral {

// The expression of the most recent call, compiled or not; empty before the first call.
extern std::unique_ptr<RegExMBS> r;

// The text with every match replaced. A pattern that does not compile is shown in a message
// box, with the engine's reason, and the text comes back unchanged.
QString RegExMBS_ReplaceAll(const QString& text, const QString& pattern, const QString& replacement);
// The text with its first match replaced; otherwise as RegExMBS_ReplaceAll.
QString RegExMBS_Replace(const QString& text, const QString& pattern, const QString& replacement);

} // namespace RegExMBSGeneral
