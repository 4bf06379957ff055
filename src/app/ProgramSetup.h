#pragma once

class QApplication;
class QTranslator;

namespace norva {

// What the program does to the application before start-up: its name, the icon of every window frame, the
// Korean interface and the fitting of windows to the screen. The start-up benchmark does the same.
void SetUpApplication(QApplication &app, QTranslator &translator);

}  // namespace norva
