/*
 * Drives the real frmDownSub window through its DownloadView calls and checks that its labels,
 * progress bar and visibility show what was passed. It also checks that its busy pointer nests
 * like a stack.
 */
#include "update/frmDownSub.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace norva;

class TstFrmDownSub : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheCheckReports();
    void busyPointerNests();
};

void TstFrmDownSub::showsWhatTheCheckReports()
{
    frmDownSub window;
    window.showInstalledStamp(QStringLiteral("Auto-UpGrade V1.5   2004.09.06/01h"));
    window.showWindow();
    QVERIFY(window.isVisible());
    // Status, percent and byte texts each go to their own label unchanged, and the bar takes the
    // number.
    window.showStatus(QStringLiteral("업데이트 여부를 조회하고 있습니다."));
    window.showProgress(42, QStringLiteral("(42%)"), QStringLiteral("Downloading   42 of 100"));
    QCOMPARE(window.LBL_Version->text(), QStringLiteral("Auto-UpGrade V1.5   2004.09.06/01h"));
    QCOMPARE(window.LBL_Status->text(), QStringLiteral("업데이트 여부를 조회하고 있습니다."));
    QCOMPARE(window.LBL_Percent->text(), QStringLiteral("(42%)"));
    QCOMPARE(window.LBL_Bytes->text(), QStringLiteral("Downloading   42 of 100"));
    QCOMPARE(window.ProgressBar1->value(), 42);
    // A full bar is accepted as well, so the bar's range reaches 100.
    window.showProgress(100, QStringLiteral("(100%)"), QStringLiteral("Downloading   100 of 100"));
    QCOMPARE(window.ProgressBar1->value(), 100);
    window.hideWindow();
    QVERIFY(!window.isVisible());
}

void TstFrmDownSub::busyPointerNests()
{
    frmDownSub window;
    window.setBusyPointer(true);
    window.setBusyPointer(true);
    // Two sets and one clear still leave the wait cursor; only the second clear removes the
    // override, so each true needs its own false.
    window.setBusyPointer(false);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window.setBusyPointer(false);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TstFrmDownSub)
#include "tst_frmdownsub.moc"
