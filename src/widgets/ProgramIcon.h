#pragma once

#include <QIcon>

namespace norva {

// The program's icon (the one its desktop entry shows: a record sheet and an arrow), drawn at the sizes window
// frames and task bars ask for, so no image plugin is needed.
QIcon programIcon();

// The small icon of a notice in a list, drawn in the same manner: reading a picture file would load and probe
// every image format plugin, which start-up (the login window's notice list) does without.
QIcon noticeIcon();

}  // namespace norva
