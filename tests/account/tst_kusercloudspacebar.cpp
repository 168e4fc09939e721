#include "accounttestsupport.h"
#include "kdownloadtask.h"
#include "khttptestserver.h"
#include "klitestyle.h"
#include "kusercloudspacebar.h"
#include "vrx/dirs.h"

#include <QtTest>

namespace {

const QString thresholdPath
    = QStringLiteral("/banner/v1/config?position=personal_center_cloud_card");

} // namespace

// The threshold document of the personal-centre domain, fetched over HTTP when a bar is built.
class TestKUserCloudSpaceBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void thresholds_data();
    void thresholds();
    void destroyedWhileFetching();
    void noDomain();

private:
    // Points the domain at the server's folder and builds a bar; true once the fetch ended.
    bool fetchedBar(const QString &folder, std::unique_ptr<KUserCloudSpaceBar> *bar);
    void setDomain(const QString &url);

    KHttpTestServer m_server;
};

void TestKUserCloudSpaceBar::initTestCase()
{
    QVERIFY(m_server.start());
}

void TestKUserCloudSpaceBar::setDomain(const QString &url)
{
    accounttest::setDomainUrl("personalact", url);
}

bool TestKUserCloudSpaceBar::fetchedBar(const QString &folder,
                                        std::unique_ptr<KUserCloudSpaceBar> *bar)
{
    setDomain(m_server.url(folder));
    const int before = m_server.requestCount(folder + thresholdPath);
    bar->reset(new KUserCloudSpaceBar);
    return QTest::qWaitFor([&] {
        return m_server.requestCount(folder + thresholdPath) == before + 1
            && (*bar)->findChildren<KDownloadTask *>().isEmpty();
    });
}

void TestKUserCloudSpaceBar::thresholds_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<qint64>("thresholdA");
    QTest::addColumn<qint64>("thresholdC");
    const qint64 defaultA = 314572800;
    const qint64 defaultC = 1024;
    QTest::newRow("ok, the second element wins")
        << 200 << QByteArray(R"({"result":"ok","data":{"data":[
               {"threshold_a":"100MB","threshold_c":"10MB"},
               {"threshold_a":" 2048MB ","threshold_c":"512KB"}]}})")
        << qint64(2048) * 1048576 << qint64(512) * 1024;
    QTest::newRow("a number instead of a size text")
        << 200 << QByteArray(R"({"result":"ok","data":{"data":[
               {"threshold_a":300,"threshold_c":"1MB"}]}})")
        << qint64(0) << qint64(1048576);
    QTest::newRow("an element without threshold_c")
        << 200 << QByteArray(R"({"result":"ok","data":{"data":[{"threshold_a":"1MB"}]}})")
        << qint64(1048576) << qint64(0);
    QTest::newRow("ok without elements")
        << 200 << QByteArray(R"({"result":"ok","data":{}})") << defaultA << defaultC;
    QTest::newRow("result 1") << 200
                              << QByteArray(
                                     R"({"result":1,"data":{"data":[{"threshold_a":"1MB"}]}})")
                              << defaultA << defaultC;
    QTest::newRow("result null")
        << 200 << QByteArray(R"({"result":null,"data":{"data":[{"threshold_a":"1MB"}]}})")
        << defaultA << defaultC;
    QTest::newRow("result OK") << 200
                               << QByteArray(
                                      R"({"result":"OK","data":{"data":[{"threshold_a":"1MB"}]}})")
                               << defaultA << defaultC;
    QTest::newRow("not json") << 200 << QByteArray("ok") << defaultA << defaultC;
    // A failed download keeps the defaults and releases its task all the same.
    QTest::newRow("server error")
        << 500 << QByteArray(R"({"result":"ok","data":{"data":[{"threshold_a":"1MB"}]}})")
        << defaultA << defaultC;
}

void TestKUserCloudSpaceBar::thresholds()
{
    QFETCH(int, status);
    QFETCH(QByteArray, document);
    static int run = 0;
    const QString folder = QStringLiteral("/run%1").arg(++run);
    KHttpTestServer::Reply reply = KHttpTestServer::ok(document);
    reply.status = status;
    m_server.setReply(folder + thresholdPath, reply);
    std::unique_ptr<KUserCloudSpaceBar> bar;
    QVERIFY(fetchedBar(folder, &bar));
    QTEST(bar->property("thresholdA").toLongLong(), "thresholdA");
    QTEST(bar->property("thresholdC").toLongLong(), "thresholdC");
}

void TestKUserCloudSpaceBar::destroyedWhileFetching()
{
    KHttpTestServer::Reply held = KHttpTestServer::ok(R"({"result":"ok"})");
    held.hold = true;
    m_server.setReply("/held" + thresholdPath, held);
    setDomain(m_server.url("/held"));
    {
        KUserCloudSpaceBar bar;
        QTRY_COMPARE(m_server.heldCount(), 1);
    }
    m_server.release();
}

void TestKUserCloudSpaceBar::noDomain()
{
    setDomain(QString());
    const int before = m_server.requests().size();
    KUserCloudSpaceBar bar;
    QVERIFY(bar.findChildren<KDownloadTask *>().isEmpty());
    QCOMPARE(bar.property("thresholdA").toLongLong(), qint64(314572800));
    QCOMPARE(bar.property("thresholdC").toLongLong(), qint64(1024));
    QCOMPARE(m_server.requests().size(), before);
    QCOMPARE(bar.sizeHint(), KLiteStyle::dpiScaledSize(252, 6));
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserCloudSpaceBar>(argc, argv);
}

#include "tst_kusercloudspacebar.moc"
