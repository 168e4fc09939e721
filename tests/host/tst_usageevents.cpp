/*
 * Checks that an action, posted through the application or the pane's function, becomes exactly
 * one "unzipfile_op" event. init() deletes the log before each row, so the event found belongs to
 * that row.
 */
#include "kdcinfoc.h"
#include "kpreviewhostapplication.h"
#include "usageevent.h"
#include "usagelog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

class TestUsageEvents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eventPerAction_data();
    void eventPerAction();
};

void TestUsageEvents::init()
{
    QFile::remove(KDcInfoC::logPath());
}

void TestUsageEvents::eventPerAction_data()
{
    QTest::addColumn<bool>("throughPane");
    QTest::addColumn<QString>("action");
    QTest::newRow("host") << false << "explorer";
    QTest::newRow("host, empty action") << false << "";
    QTest::newRow("pane") << true << "loading";
    // The surrounding spaces must reach the log unchanged.
    QTest::newRow("pane, untrimmed") << true << " expand ";
}

void TestUsageEvents::eventPerAction()
{
    QFETCH(bool, throughPane);
    QFETCH(QString, action);
    if (throughPane)
        postPaneUsageEvent(action);
    else
        static_cast<KPreviewHostApplication *>(qApp)->postUnzipFileOp(action);
    const QList<QJsonObject> events = readUsageLog(KDcInfoC::logPath());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].value("event").toString(), QStringLiteral("unzipfile_op"));
    // The whole object is compared, so a field too many fails as well as a wrong one.
    const QJsonObject expected{{"action", action}, {"entrance", "previewpane"}};
    QCOMPARE(events[0].value("fields").toObject(), expected);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the application is built, so that its whole life falls under the temporary home.
    qputenv("ARCPANE_HOME", QFile::encodeName(home.path()));
    KPreviewHostApplication app(argc, argv);
    TestUsageEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_usageevents.moc"
