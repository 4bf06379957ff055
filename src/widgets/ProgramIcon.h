#pragma once

#include <QIcon>

namespace norva {

// The program's icon (the one its desktop entry shows: a record sheet and an arrow), drawn at the sizes window
// frames and task bars ask for, so no image plugin is needed.
QIcon programIcon();

}  // namespace norva
