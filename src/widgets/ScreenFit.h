#pragma once

#include <QMargins>
#include <QRect>

class QApplication;
class QWidget;

namespace norva {

// Where a window's frame goes so that it lies inside `area`: no larger than the area and moved in from any edge
// it crosses (the top-left edges win when it is as large as the area).
QRect frameInside(const QRect &frame, const QRect &area);

// The available area (without panels and task bars) of the screen a window is on.
QRect availableArea(const QWidget &window);

// Puts a window inside the available area of its screen, frame included: it shrinks to the area and moves in,
// and its minimum size gives way to the area. A maximised or full-screen window keeps its state (the window
// manager places it); only its minimum gives way. A window whose frame is not known yet (not yet mapped)
// counts on the frame of another open window of the program.
void fitToAvailableArea(QWidget &window);

// The size part of the above: the window and its minimum no larger than the available area; it stays where it is.
void boundToAvailableArea(QWidget &window);

// Fits every top-level window of the program to the available area each time it opens (message boxes and
// dialogs of Qt too, after Qt has centred them on their window), and once more when the window manager has
// framed it, so that no window opens partly off a small screen. Call once after the application exists.
void fitWindowsAsTheyOpen(QApplication &app);

}  // namespace norva
