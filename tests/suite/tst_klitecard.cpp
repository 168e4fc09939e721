#include "kdrawhelper.h"
#include "klitecard.h"
#include "klitestyle.h"

#include <QtTest>

class TestKLiteCard : public QObject
{
    Q_OBJECT
private slots:
    void childKeepsShadowRoom();
    void windowWithoutBlendingFillsItself();
};

void TestKLiteCard::childKeepsShadowRoom()
{
    QWidget window;
    window.resize(300, 200);
    KLiteCard card(&window);
    card.setGeometry(10, 10, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QMargins margins = card.shadowMargins();
    QVERIFY(margins.left() > 0 && margins.top() > 0);
    // Below its content the shadow reaches further than above it.
    QVERIFY(margins.bottom() > margins.top());
    QCOMPARE(margins.left(), margins.right());
    const QImage image = card.grab().toImage();
    QCOMPARE(image.pixelColor(100, 60), QColor(Qt::white));
    QVERIFY(image.pixelColor(margins.left() / 2, 60) != QColor(Qt::white));
}

void TestKLiteCard::windowWithoutBlendingFillsItself()
{
    if (KDrawHelper::canBlendWindows())
        QSKIP("the display blends windows");
    KLiteCard card(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    card.setAttribute(Qt::WA_TranslucentBackground);
    card.resize(200, 120);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(card.shadowMargins(), QMargins());
    QCOMPARE(card.grab().toImage().pixelColor(3, 60), QColor(Qt::white));
}

QTEST_MAIN(TestKLiteCard)
#include "tst_klitecard.moc"
