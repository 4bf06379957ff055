#pragma once

#include <QApplication>
#include <QTest>

// The main of a QTest suite whose windows open on one 1024×768 screen (the offscreen platform, windows with
// frames of 2 pixels a side). `prepare(app)` readies the application as the program does.
#define NORVA_SMALL_SCREEN_MAIN(TestClass, prepare)                                                            \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" NORVA_SOURCE_DIR "/tests/fixtures/screen-1024x768.json"); \
        QApplication app(argc, argv);                                                                        \
        prepare(app);                                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
