#pragma once
// The desktop clipboard, as text.

#include <QString>

namespace Clipboard {

// Empties the clipboard, then puts the text on it.
void setText(const QString &text);
QString text();

} // namespace Clipboard
