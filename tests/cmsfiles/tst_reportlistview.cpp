/*
 * Checks that ReportListView lays out a tree widget from the send-list column definitions and
 * fills it from ListRow values. setColumns gives eight columns with the key column 0 hidden,
 * header texts and widths. setRows puts each row's key, texts, icon, alignment and tooltip on a
 * QTreeWidgetItem, replacing earlier rows.
 */
#include "cmsfiles/TransmissionFileLists.h"
#include "widgets/ReportListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

using namespace norva;

class TstReportListView : public QObject {
    Q_OBJECT
private slots:
    void sendListColumnsAndRows();
};

void TstReportListView::sendListColumnsAndRows()
{
    QTreeWidget LV2;
    ReportListView::setColumns(LV2, TransmissionFileLists::columns(TransmissionFileLists::Kind::Send));
    QCOMPARE(LV2.columnCount(), 8);
    QVERIFY(LV2.isColumnHidden(0));
    QCOMPARE(LV2.headerItem()->text(7), QStringLiteral("부분출금금액/임의해지"));
    // Widths are given in twips: at 15 twips per pixel, 1000 / 15 = 66.7, kept as 66.
    QCOMPARE(LV2.columnWidth(1), 66);  // 1000 twips

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    // Each ListRow holds a key, column texts, an icon number and a tooltip; the second row gives
    // only two texts.
    const QList<ListRow> rows{{QStringLiteral("TM1"), {QString(), QStringLiteral("EB120101"), QStringLiteral("2027-01-01"),
                                                       QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0"),
                                                       QStringLiteral("1"), QStringLiteral("0")}, 1, QString()},
                              {QStringLiteral("TM2"), {QString(), QStringLiteral("EB211215")}, 0, QStringLiteral("tip")}};
    // A second setRows call replaces the first call's rows, so two items remain, not three.
    ReportListView::setRows(LV2, {rows.first()});
    ReportListView::setRows(LV2, rows, {QIcon(pixmap)});

    QCOMPARE(LV2.topLevelItemCount(), 2);
    const QTreeWidgetItem &first = *LV2.topLevelItem(0);
    QCOMPARE(ReportListView::keyOf(first), QStringLiteral("TM1"));
    QCOMPARE(first.text(2), QStringLiteral("2027-01-01"));
    // With one icon passed, the row numbered 1 shows it and the row numbered 0 (checked at 454)
    // shows none.
    QVERIFY(!first.icon(0).isNull());
    QVERIFY(first.textAlignment(3) & Qt::AlignRight);
    QVERIFY(first.textAlignment(1) & Qt::AlignHCenter);
    QCOMPARE(ReportListView::keyOf(*LV2.topLevelItem(1)), QStringLiteral("TM2"));
    QVERIFY(LV2.topLevelItem(1)->icon(0).isNull());
    // The row's tooltip is checked on column 5.
    QCOMPARE(LV2.topLevelItem(1)->toolTip(5), QStringLiteral("tip"));
}

QTEST_MAIN(TstReportListView)
#include "tst_reportlistview.moc"
