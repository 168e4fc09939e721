#include "kfpccomb.h"
#include "suitesandbox.h"

#include <QSaveFile>
#include <QtTest>

namespace {

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QPair<qint64, qint64>> calls;

public slots:
    void onDataChange(qint64 group, qint64 id)
    {
        calls << qMakePair(group, id);
    }
    void onNothing() { }
};

} // namespace

class TestKFpccomb : public QObject
{
    Q_OBJECT
private slots:
    void changeReachesWatch_data();
    void changeReachesWatch();
    void watchesOnlyItsEntry();
    void refusesBadWatch();

private:
    SuiteSandbox m_sandbox;
};

void TestKFpccomb::changeReachesWatch_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QByteArray>("before"); // empty: no entry
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("after"); // empty: no entry
    QTest::newRow("created") << qint64(1) << QByteArray() << "write"
                             << QByteArray("[{\"funcKey\":\"a\"}]");
    QTest::newRow("rewritten in place")
        << qint64(2) << QByteArray("old") << "write" << QByteArray("new text");
    QTest::newRow("replaced by rename")
        << qint64(3) << QByteArray("old") << "replace" << QByteArray("renamed in");
    QTest::newRow("replaced twice")
        << qint64(4) << QByteArray("old") << "replace2" << QByteArray("second");
    QTest::newRow("removed") << qint64(5) << QByteArray("old") << "remove" << QByteArray();
}

void TestKFpccomb::changeReachesWatch()
{
    QFETCH(qint64, id);
    QFETCH(QByteArray, before);
    QFETCH(QString, action);
    QFETCH(QByteArray, after);
    const QString path = KFpccomb::entryPath(60, id);
    QCOMPARE(path, m_sandbox.home() + QStringLiteral("/fpc/60/%1").arg(id));
    if (!before.isEmpty())
        QVERIFY(SuiteSandbox::writeFile(path, before));

    KFpccomb *service = KFpccomb::getInstance();
    QVERIFY(service);
    Receiver receiver;
    QVERIFY(service->addWatch(60, id, &receiver, SLOT(onDataChange(qint64, qint64))));

    const auto replace = [&](const QByteArray &text) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    };
    if (action == "write") {
        QVERIFY(SuiteSandbox::writeFile(path, after));
    } else if (action == "replace") {
        QVERIFY(replace(after));
    } else if (action == "replace2") {
        QVERIFY(replace("first"));
        QTRY_VERIFY(!receiver.calls.isEmpty());
        QCOMPARE(service->getData(60, id)->text(), QStringLiteral("first"));
        receiver.calls.clear();
        QVERIFY(replace(after));
    } else {
        QVERIFY(QFile::remove(path));
    }

    QTRY_VERIFY(!receiver.calls.isEmpty());
    QCOMPARE(receiver.calls.last(), qMakePair(qint64(60), id));
    const QSharedPointer<KFpccombData> data = service->getData(60, id);
    QCOMPARE(data.isNull(), after.isEmpty());
    if (data) {
        QCOMPARE(data->text(), QString::fromUtf8(after));
        QCOMPARE(data->group(), qint64(60));
        QCOMPARE(data->id(), id);
    }
}

void TestKFpccomb::watchesOnlyItsEntry()
{
    KFpccomb *service = KFpccomb::getInstance();
    Receiver watched;
    Receiver other;
    QVERIFY(service->addWatch(60, 72387, &watched, SLOT(onDataChange(qint64, qint64))));
    QVERIFY(service->addWatch(60, 72388, &other, SLOT(onDataChange(qint64, qint64))));
    {
        // A receiver that is gone is skipped.
        Receiver gone;
        QVERIFY(service->addWatch(60, 72387, &gone, SLOT(onDataChange(qint64, qint64))));
    }
    QVERIFY(SuiteSandbox::writeFile(KFpccomb::entryPath(60, 72387), "{\"aifunc\":[]}"));
    QTRY_COMPARE(watched.calls, (QList<QPair<qint64, qint64>>{{60, 72387}}));
    QVERIFY(other.calls.isEmpty());
    QCOMPARE(service->getData(60, 72388), QSharedPointer<KFpccombData>());
}

void TestKFpccomb::refusesBadWatch()
{
    KFpccomb *service = KFpccomb::getInstance();
    Receiver receiver;
    QVERIFY(!service->addWatch(60, 9, &receiver, SLOT(noSuchSlot(qint64, qint64))));
    QVERIFY(!service->addWatch(60, 9, &receiver, SLOT(onNothing())));
    QVERIFY(!service->addWatch(60, 9, nullptr, SLOT(onDataChange(qint64, qint64))));

    const QString file = m_sandbox.home() + "/plain-file";
    QVERIFY(SuiteSandbox::writeFile(file, "x"));
    qputenv("ARCPANE_HOME", file.toLocal8Bit());
    QVERIFY(!service->addWatch(60, 9, &receiver, SLOT(onDataChange(qint64, qint64))));
    qputenv("ARCPANE_HOME", m_sandbox.home().toLocal8Bit());
}

QTEST_GUILESS_MAIN(TestKFpccomb)
#include "tst_kfpccomb.moc"
