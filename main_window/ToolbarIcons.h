#pragma once
// The main window's toolbar pictures, keyed by command id: drawn in code on a 32 x 32 grid, so
// they stay sharp at any size and need no image files.

#include <QHash>
#include <QIcon>

namespace ToolbarIcons {

// The image list of the toolbar: one picture for each of the command ids 5001 to 5013, 5020,
// 5021, 5030, 5031, 5990 and 5996 to 5999. Disabled buttons show their picture greyed.
QHash<int, QIcon> imlToolbarIcons();

// The desk's own icon, drawn in the same style: the main window's, which every window it opens
// takes as its own.
QIcon deskIcon();

} // namespace ToolbarIcons
