#include "jsonlines.h"
#include "kprivilegeresource.h"
#include "suitesandbox.h"

#include <QJsonArray>
#include <QScopedPointer>
#include <QThread>
#include <QtTest>

namespace {

struct Answer
{
    int calls = 0;
    CorvelStatus status = CorvelSuccess;
    QList<QJsonObject> items;
    QThread *thread = nullptr;
};

KPrivilegeResource::CorvelCallback recordInto(Answer *answer)
{
    return [answer](CorvelStatus status, const QList<QJsonObject> &items) {
        ++answer->calls;
        answer->status = status;
        answer->items = items;
        answer->thread = QThread::currentThread();
    };
}

bool request(const QString &position, QObject *receiver, Answer *answer)
{
    return KPrivilegeResource::getCorvelConfigAsync(position, "arcpane", receiver,
                                                    recordInto(answer), false, 500, {}, true);
}

} // namespace

class TestKPrivilegeResource : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void readsAnewLater();
    void receiverGoneFirst();
    void receiverThread();
    void reports();

private:
    void writeConfig(const QString &position, const QByteArray &text);
    SuiteSandbox m_sandbox;
};

void TestKPrivilegeResource::writeConfig(const QString &position, const QByteArray &text)
{
    QVERIFY(SuiteSandbox::writeFile(KPrivilegeResource::configPath(position), text));
}

void TestKPrivilegeResource::answers_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("no file") << "P0" << QByteArray() << 1 << QStringList();
    QTest::newRow("items in order")
        << "P1" << QByteArray(R"({"items":[{"id":"a"},{"id":"b"}]})") << 0 << QStringList{"a", "b"};
    QTest::newRow("status of the file")
        << "P2" << QByteArray(R"({"status":7,"items":[{"id":"a"}]})") << 7 << QStringList{"a"};
    QTest::newRow("no items") << "P3" << QByteArray("{}") << 0 << QStringList();
    QTest::newRow("non-objects skipped")
        << "P4" << QByteArray(R"({"items":[1,"x",{"id":"c"},null]})") << 0 << QStringList{"c"};
    QTest::newRow("not json") << "P5" << QByteArray("items") << 2 << QStringList();
    QTest::newRow("array") << "P6" << QByteArray(R"([{"id":"a"}])") << 2 << QStringList();
    QTest::newRow("status text") << "P7" << QByteArray(R"({"status":"0"})") << 2 << QStringList();
    QTest::newRow("items object") << "P8" << QByteArray(R"({"items":{}})") << 2 << QStringList();
    QTest::newRow("climbing position")
        << "../escape" << QByteArray(R"({"items":[{"id":"a"}]})") << 1 << QStringList();
    QTest::newRow("empty position") << "" << QByteArray("{}") << 1 << QStringList();
}

// The answer comes from the event loop, after the request returned.
void TestKPrivilegeResource::answers()
{
    QFETCH(QString, position);
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QStringList, ids);
    if (!file.isNull())
        writeConfig(position, file);
    Answer answer;
    QVERIFY(request(position, this, &answer));
    QCOMPARE(answer.calls, 0);
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(int(answer.status), status);
    QStringList received;
    for (const QJsonObject &item : answer.items)
        received << item.value("id").toString();
    QCOMPARE(received, ids);
}

void TestKPrivilegeResource::readsAnewLater()
{
    writeConfig("AGAIN", R"({"items":[{"id":"first"}]})");
    Answer first;
    QVERIFY(request("AGAIN", this, &first));
    QTRY_COMPARE(first.calls, 1);
    writeConfig("AGAIN", R"({"status":3})");
    Answer second;
    QVERIFY(request("AGAIN", this, &second));
    QTRY_COMPARE(second.calls, 1);
    QCOMPARE(int(second.status), 3);
    QVERIFY(second.items.isEmpty());
    QVERIFY(!KPrivilegeResource::getCorvelConfigAsync("AGAIN", "arcpane", nullptr,
                                                      recordInto(&second), false, 500, {}, true));
    QVERIFY(!KPrivilegeResource::getCorvelConfigAsync("AGAIN", "arcpane", this, {}, false, 500, {},
                                                      true));
}

void TestKPrivilegeResource::receiverGoneFirst()
{
    Answer answer;
    QScopedPointer<QObject> receiver(new QObject);
    QVERIFY(request("P1", receiver.data(), &answer));
    receiver.reset();
    QTest::qWait(50);
    QCOMPARE(answer.calls, 0);
}

void TestKPrivilegeResource::receiverThread()
{
    QThread thread;
    thread.start();
    QObject receiver;
    receiver.moveToThread(&thread);
    Answer answer;
    QVERIFY(request("P1", &receiver, &answer));
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.thread, &thread);
    thread.quit();
    thread.wait();
}

void TestKPrivilegeResource::reports()
{
    QFile::remove(KPrivilegeResource::logPath());
    writeConfig("P2", R"({"status":7,"items":[{"id":"a"}]})");
    QCOMPARE(KPrivilegeResource::logPath(), m_sandbox.home() + "/logs/corvel.jsonl");
    const QMap<QString, QString> params{{"callfrom", "arcpane"}, {"mk_key", ""}};
    Answer answer;
    QVariantMap extra{{"k", 1}};
    QVERIFY(KPrivilegeResource::getCorvelConfigAsync("P2", "arcpane", this, recordInto(&answer),
                                                     true, 250, extra, false));
    QVERIFY(KPrivilegeResource::collectCorvelClicked("P2", "close_bunner", params, ""));
    QVERIFY(KPrivilegeResource::collectCorvelShow("P2", params, ProbabiltyNormal, "x"));

    QList<QJsonObject> lines = readJsonLines(KPrivilegeResource::logPath());
    QCOMPARE(lines.size(), 3);
    for (QJsonObject &line : lines)
        QVERIFY(line.take("time").toString().endsWith('Z'));
    const QJsonObject paramsJson{{"callfrom", "arcpane"}, {"mk_key", ""}};
    QCOMPARE(lines.at(0),
             (QJsonObject{{"kind", "request"},
                          {"position", "P2"},
                          {"app", "arcpane"},
                          {"refresh", true},
                          {"waitMs", 250},
                          {"extra", QJsonObject{{"k", 1}}},
                          {"useCache", false},
                          {"status", 7},
                          {"items", 1}}));
    QCOMPARE(lines.at(1),
             (QJsonObject{{"kind", "click"},
                          {"position", "P2"},
                          {"element", "close_bunner"},
                          {"params", paramsJson},
                          {"extra", ""}}));
    QCOMPARE(lines.at(2),
             (QJsonObject{{"kind", "show"},
                          {"position", "P2"},
                          {"params", paramsJson},
                          {"level", 1},
                          {"extra", "x"}}));
    QTRY_COMPARE(answer.calls, 1);
}

QTEST_GUILESS_MAIN(TestKPrivilegeResource)
#include "tst_kprivilegeresource.moc"
