#include "accountactions.h"
#include "accounttestsupport.h"
#include "iaccount.h"
#include "kliteclickablelabel.h"
#include "klitestyle.h"
#include "kusercloudspacebar.h"
#include "kusercloudspacewidget.h"
#include "membershipfixture.h"
#include "vrx/dirs.h"
#include "vrx/ktovicloudsettings.h"

#include <QSignalSpy>
#include <QtTest>

using namespace accounttest;

namespace {

constexpr qint64 GiB = 1073741824;

// The colour of the bar's fill at its middle: "red", "orange", "blue", or "none" without fill.
QString fillColour(KUserCloudSpaceBar *bar)
{
    const QImage image = bar->grab().toImage();
    const int fill = KLiteStyle::dpiScaledInt(bar->property("usedRatio").toDouble() * 252.0);
    if (fill < 4)
        return QStringLiteral("none");
    const QColor c = image.pixelColor(fill / 2, image.height() / 2);
    if (c.red() > 200 && c.green() < 80)
        return QStringLiteral("red");
    if (c.red() > 200 && c.green() > 130 && c.blue() < 60)
        return QStringLiteral("orange");
    if (c.blue() > 200 && c.red() < 80)
        return QStringLiteral("blue");
    return c.name();
}

void storeSizes(const QString &userId, const QVariant &used, const QVariant &total)
{
    vrx::KToviCloudSettings settings(QSettings::UserScope);
    settings.remove(QStringLiteral("usercenter"));
    settings.beginGroup(QStringLiteral("usercenter"));
    if (!userId.isEmpty())
        settings.beginGroup(userId);
    if (used.isValid())
        settings.setValue(QStringLiteral("usedSize"), used);
    if (total.isValid())
        settings.setValue(QStringLiteral("totalSize"), total);
}

} // namespace

class TestKUserCloudSpaceWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void usage_data();
    void usage();
    void withoutAccount();
    void readAnewAtEveryShow();
    void openLandingPage_data();
    void openLandingPage();
    void expand();
    void expandWithoutSdk();

private:
    void showRow(KUserCloudSpaceWidget *row);
    KLiteClickableLabel *spaceLabel(KUserCloudSpaceWidget *row);
};

void TestKUserCloudSpaceWidget::initTestCase()
{
    QVERIFY(membershiptest::useThemePackage(this));
    QVERIFY(installLauncherRecorder());
    setDomainUrl("personalact", "https://act.example.com");
}

void TestKUserCloudSpaceWidget::init()
{
    setAccountSdkEnabled(true);
    QVERIFY(writeAccounts({account("me", 1, true)}, "me"));
    QTRY_VERIFY(currentAccount() && currentAccount()->userId() == "u-me");
}

void TestKUserCloudSpaceWidget::showRow(KUserCloudSpaceWidget *row)
{
    row->show();
    QVERIFY(QTest::qWaitForWindowExposed(row));
}

KLiteClickableLabel *TestKUserCloudSpaceWidget::spaceLabel(KUserCloudSpaceWidget *row)
{
    // The size text is the first of the two links; "Expand" the second.
    const QList<KLiteClickableLabel *> labels = row->findChildren<KLiteClickableLabel *>();
    return labels.value(0);
}

void TestKUserCloudSpaceWidget::usage_data()
{
    QTest::addColumn<QVariant>("used");
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("colour");
    const QVariant none;
    const qint64 tenGiB = 10 * GiB;
    const qint64 thresholdA = 314572800;
    QTest::newRow("total missing") << QVariant(5) << none << "1.00GB/1GB" << 1.0 << "red";
    QTest::newRow("total 0") << QVariant(5) << QVariant(0) << "1.00GB/1GB" << 1.0 << "red";
    QTest::newRow("total not a number")
        << QVariant(5) << QVariant("lots") << "1.00GB/1GB" << 1.0 << "red";
    QTest::newRow("used 0") << QVariant(0) << QVariant(tenGiB) << "0KB/10GB" << 0.0 << "none";
    QTest::newRow("1 byte of 10 GiB")
        << QVariant(1) << QVariant(tenGiB) << "1KB/10GB" << 0.05 << "blue";
    QTest::newRow("half, as decimal texts")
        << QVariant("5368709120") << QVariant("10737418240") << "5.00GB/10GB" << 0.5 << "blue";
    QTest::newRow("used above total")
        << QVariant(2 * tenGiB) << QVariant(tenGiB) << "20.00GB/10GB" << 1.0 << "red";
    QTest::newRow("total 1023") << QVariant(0) << QVariant(1023) << "NetWork Error" << 0.0
                                << "none";
    QTest::newRow("total 1024") << QVariant(0) << QVariant(1024) << "0KB/1KB" << 0.0 << "none";
    QTest::newRow("free equal to the red threshold")
        << QVariant(tenGiB - 1024) << QVariant(tenGiB) << "10.00GB/10GB"
        << double(tenGiB - 1024) / double(tenGiB) << "red";
    QTest::newRow("free just above the red threshold")
        << QVariant(tenGiB - 1025) << QVariant(tenGiB) << "10.00GB/10GB"
        << double(tenGiB - 1025) / double(tenGiB) << "orange";
    QTest::newRow("free equal to the orange threshold")
        << QVariant(tenGiB - thresholdA) << QVariant(tenGiB) << "9.71GB/10GB"
        << double(tenGiB - thresholdA) / double(tenGiB) << "orange";
    QTest::newRow("free just above the orange threshold")
        << QVariant(tenGiB - thresholdA - 1) << QVariant(tenGiB) << "9.71GB/10GB"
        << double(tenGiB - thresholdA - 1) / double(tenGiB) << "blue";
    QTest::newRow("sizes beyond the signed range")
        << QVariant("1") << QVariant("18446744073709551615") << "1KB/8192PB" << 0.05 << "blue";
    QTest::newRow("used beyond the signed range")
        << QVariant("18446744073709551615") << QVariant(tenGiB) << "8192.00PB/10GB" << 1.0 << "red";
}

void TestKUserCloudSpaceWidget::usage()
{
    QFETCH(QVariant, used);
    QFETCH(QVariant, total);
    QFETCH(double, ratio);
    storeSizes("u-me", used, total);
    KUserCloudSpaceWidget row;
    showRow(&row);
    auto *bar = row.findChild<KUserCloudSpaceBar *>();
    QVERIFY(bar);
    QTEST(spaceLabel(&row)->text(), "text");
    QCOMPARE(bar->property("usedRatio").toDouble(), ratio);
    QTEST(fillColour(bar), "colour");
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == "1 byte of 10 GiB" || tag == "free equal to the orange threshold"
        || tag == "used above total" || tag == "total 1023")
        saveScreenshot(&row, "cloud_row_" + QString(tag).replace(' ', '_'));
}

void TestKUserCloudSpaceWidget::withoutAccount()
{
    QVERIFY(writeAccounts({}, QString()));
    QTRY_VERIFY(!currentAccount());
    storeSizes(QString(), 512 * 1048576, 2 * GiB);
    KUserCloudSpaceWidget row;
    showRow(&row);
    QCOMPARE(spaceLabel(&row)->text(), QStringLiteral("512.00MB/2GB"));
}

void TestKUserCloudSpaceWidget::readAnewAtEveryShow()
{
    storeSizes("u-me", 0, 1023);
    KUserCloudSpaceWidget row;
    showRow(&row);
    KLiteClickableLabel *label = spaceLabel(&row);
    QCOMPARE(label->text(), QStringLiteral("NetWork Error"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xEC, 0x5E, 0x5F));
    row.hide();
    storeSizes("u-me", GiB, 2 * GiB);
    showRow(&row);
    QCOMPARE(label->text(), QStringLiteral("1.00GB/2GB"));
    // The size text is no longer drawn in the error colour.
    QVERIFY(label->palette().color(QPalette::WindowText) != QColor(0xEC, 0x5E, 0x5F));
}

void TestKUserCloudSpaceWidget::openLandingPage_data()
{
    QTest::addColumn<bool>("onBar");
    QTest::newRow("size text") << false;
    QTest::newRow("bar") << true;
}

void TestKUserCloudSpaceWidget::openLandingPage()
{
    QFETCH(bool, onBar);
    storeSizes("u-me", GiB, 2 * GiB);
    KUserCloudSpaceWidget row;
    showRow(&row);
    QSignalSpy hide(&row, &KUserCloudSpaceWidget::hidePanel);
    const QString record = recordLaunches(QTest::currentDataTag());
    QWidget *target
        = onBar ? static_cast<QWidget *>(row.findChild<KUserCloudSpaceBar *>()) : spaceLabel(&row);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(hide.count(), 1);
    const QByteArray url = "https://act.example.com/online-repo/cloud-landing-pages/"
                           "index.html?source=arcpane&component=arcpane";
    QCOMPARE(recordedLaunch(record),
             (QStringList{vrx::dirs::launchExePath(), "/meridian",
                          "plugin://pageBrowser?" + QString::fromLatin1(url.toBase64()),
                          "/:showtofront"}));
}

void TestKUserCloudSpaceWidget::expand()
{
    KUserCloudSpaceWidget row;
    showRow(&row);
    QSignalSpy hide(&row, &KUserCloudSpaceWidget::hidePanel);
    const int before = accountRequests().size();
    KLiteClickableLabel *expand = row.findChildren<KLiteClickableLabel *>().value(1);
    QCOMPARE(expand->text(), QStringLiteral("Expand"));
    QTest::mouseClick(expand, Qt::LeftButton);
    QCOMPARE(hide.count(), 1);
    const QList<QJsonObject> requests = accountRequests().mid(before);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0]["request"].toString(), QStringLiteral("upgradeMember"));
    const QJsonObject map = requests[0]["map"].toObject();
    QCOMPARE(map.keys(), (QStringList{"csource", "parentWidget", "src"}));
    QCOMPARE(map["src"].toString(), QStringLiteral("arcpane"));
    QCOMPARE(map["csource"].toString(),
             QStringLiteral("pc_cloud_space&position=arcpane&component=id_card&payconfig="
                            "pc_cloud_tovi_svip"));
    QCOMPARE(map["parentWidget"].toDouble(), double(qlonglong(quintptr(&row))));
}

void TestKUserCloudSpaceWidget::expandWithoutSdk()
{
    setAccountSdkEnabled(false);
    KUserCloudSpaceWidget row;
    showRow(&row);
    QSignalSpy hide(&row, &KUserCloudSpaceWidget::hidePanel);
    const int before = accountRequests().size();
    QTest::mouseClick(row.findChildren<KLiteClickableLabel *>().value(1), Qt::LeftButton);
    QCOMPARE(hide.count(), 1);
    QCOMPARE(accountRequests().size(), before);
}

int main(int argc, char **argv)
{
    return runInSuite<TestKUserCloudSpaceWidget>(argc, argv);
}

#include "tst_kusercloudspacewidget.moc"
