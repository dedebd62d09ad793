// The icon resources reach an executable that links them only through a
// static library, without any Q_INIT_RESOURCE call.

#include "ResourceProbe.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void eachSizeIsAnImageOfThatSize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d px", size) << size;
    }

    void eachSizeIsAnImageOfThatSize()
    {
        QFETCH(int, size);
        const QImage image(QStringLiteral(":/icons/tarnok-%1.png").arg(size));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // The sea fills the middle of the icon: not a transparent pixel there.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        // The corners are rounded off (at 16 px the curve grazes the corner pixel).
        QVERIFY(qAlpha(image.pixel(0, 0)) < 32);
    }

    void windowIconOffersEverySize()
    {
        const QIcon icon = probeWindowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QCOMPARE(sizes.size(), 6);
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
    }
};

QTEST_MAIN(TestResources)
#include "test_resources.moc"
