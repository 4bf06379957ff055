#pragma once

class QApplication;
class QTranslator;

namespace norva {

// Standard buttons read 예/아니요/확인, and Korean renders in a Korean face wherever one is installed.
void UseKoreanUi(QApplication &app, QTranslator &translator);

}  // namespace norva
