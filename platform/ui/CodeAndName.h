#pragma once
// A label's line of a code and its name ("FDX104729   Filtro de óleo"): the code is read aloud
// at the counter and is always shown whole; a name longer than the label has room for gives
// way, ending in "…", and the label's tooltip then holds the whole line.

#include <QString>

class QLabel;

namespace CodeAndName {

// The code, three blanks and the name; the label emptied when the code has no name to show.
void show(QLabel &label, const QString &code, const QString &name);

} // namespace CodeAndName
