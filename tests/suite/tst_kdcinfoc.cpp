#include "kdcinfoc.h"
#include "kdcinfocdetail.h"
#include "suitesandbox.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestKDcInfoC : public QObject
{
    Q_OBJECT
private slots:
    void eventsReadBackInOrder();
    void clientIdentity();

private:
    SuiteSandbox m_sandbox;
};

void TestKDcInfoC::eventsReadBackInOrder()
{
    const QString log = m_sandbox.home() + "/logs/usage.jsonl";
    QCOMPARE(KDcInfoC::logPath(), log);
    QVERIFY(!QFileInfo::exists(m_sandbox.home() + "/logs"));

    const QList<QMap<QString, QString>> posted{
        {{"action", "explorer"}, {"entrance", "previewpane"}},
        {{"action", ""}, {"entrance", "previewpane"}},
        {{"action", QString::fromUtf8("KI-\u00dcbersetzung \"x\"\n\\")},
         {"entrance", "previewpane"}},
    };
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    KDcInfoC service;
    for (const auto &fields : posted) {
        QVERIFY(service.postGeneralEvent("unzipfile_op", fields, 0, 0, 1));
        QVERIFY(QFileInfo(log).size() > 0); // written at once, not on exit
    }

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), posted.size() + 1);
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < posted.size(); ++i) {
        QJsonParseError error;
        const QJsonObject record = QJsonDocument::fromJson(lines.at(i), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(record.keys(), (QStringList{"event", "fields", "time"}));
        QCOMPARE(record.value("event").toString(), QStringLiteral("unzipfile_op"));
        QMap<QString, QString> fields;
        const QJsonObject fieldObject = record.value("fields").toObject();
        for (auto it = fieldObject.begin(); it != fieldObject.end(); ++it)
            fields.insert(it.key(), it.value().toString());
        QCOMPARE(fields, posted.at(i));
        const QDateTime time
            = QDateTime::fromString(record.value("time").toString(), Qt::ISODateWithMs);
        QVERIFY(time.isValid());
        QCOMPARE(time.timeSpec(), Qt::UTC);
        QVERIFY(time >= start && time <= QDateTime::currentDateTimeUtc());
    }
}

void TestKDcInfoC::clientIdentity()
{
    QCOMPARE(KDcInfoCDetail::getMC(), QString());
    QVERIFY(SuiteSandbox::writeFile(m_sandbox.suite() + "/resources/settings/suite.ini",
                                    "[dc]\nmc=130101\n"));
    QCOMPARE(KDcInfoCDetail::getMC(), QStringLiteral("130101"));

    const QString guid = KDcInfoCDetail::getGuid();
    QVERIFY(!QUuid::fromString(guid).isNull());
    QCOMPARE(KDcInfoCDetail::getGuid(), guid);
    QSettings stored(m_sandbox.home() + "/settings/suite.ini", QSettings::IniFormat);
    QCOMPARE(stored.value("dc/guid").toString(), guid);

    QFile machineId("/etc/machine-id");
    const QString hdid = KDcInfoCDetail::getHdid2();
    if (machineId.open(QIODevice::ReadOnly) && !machineId.readAll().trimmed().isEmpty()) {
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(hdid).hasMatch());
        QCOMPARE(KDcInfoCDetail::getHdid2(), hdid);
    } else {
        QCOMPARE(hdid, QString());
    }

    QCoreApplication::setApplicationVersion("6.0");
    QCOMPARE(KDcInfoCDetail::getVersion(), QStringLiteral("6.0"));
}

QTEST_GUILESS_MAIN(TestKDcInfoC)
#include "tst_kdcinfoc.moc"
