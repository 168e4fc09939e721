#include "accounttestsupport.h"
#include "klitestyle.h"
#include "kuserprivilegebutton.h"
#include "kuserprivilegelabel.h"
#include "membershipfixture.h"

#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace membershiptest;

namespace {

CorvelConfig pictures(const QStringList &urls)
{
    CorvelConfig config;
    config.materialKeys = urls;
    return config;
}

CorvelConfig linkTo(const QString &link)
{
    CorvelConfig config;
    config.mode = CorvelActionLink;
    config.link = link;
    return config;
}

// The colour the icon paints in a mode.
QColor iconColor(const QIcon &icon, const QSize &size, QIcon::Mode mode)
{
    const QImage image = icon.pixmap(size, mode, QIcon::Off).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The membership button and label configured through records, with pictures served on the
// loopback interface and real pointer moves and clicks.
class TestKUserPrivilegeButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void buttonPictures_data();
    void buttonPictures();
    void buttonStatePictures();
    void buttonSizeFromPicture();
    void buttonSizeWithoutPicture();
    void buttonEnterAndLeave();
    void buttonClickActs();
    void buttonDestroyedWhileDownloading();
    void labelRecords_data();
    void labelRecords();
    void labelTextAfterPicture();
    void labelClickActs();

private:
    // A window at a fixed place, the pointer outside it.
    void showWindow();

    MaterialServer materials;
    QScopedPointer<QWidget> window;
};

void TestKUserPrivilegeButton::showWindow()
{
    window.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    window->setFixedSize(400, 200);
    window->move(1000, 200);
    QCursor::setPos(1500, 900);
}

void TestKUserPrivilegeButton::initTestCase()
{
    QVERIFY(materials.start());
    QVERIFY(accounttest::installLauncherRecorder());
}

void TestKUserPrivilegeButton::cleanup()
{
    window.reset();
}

void TestKUserPrivilegeButton::buttonPictures_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QColor>("painted");
    QTest::newRow("none: hidden") << 0 << false << QColor();
    QTest::newRow("one") << 1 << true << QColor(Qt::green);
    QTest::newRow("two: the first") << 2 << true << QColor(Qt::green);
}

void TestKUserPrivilegeButton::buttonPictures()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(QColor, painted);
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedSize(KLiteStyle::dpiScaledSize(64, 24));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QVERIFY(button->isVisible());
    const QStringList urls = QStringList{materials.picture(QSize(64, 24), Qt::green),
                                         materials.picture(QSize(64, 24), Qt::red)}
                                 .mid(0, count);
    button->setConfig(pictures(urls));
    if (!shown) {
        QTRY_VERIFY(!button->isVisible());
        QVERIFY(button->icon().isNull());
        return;
    }
    QTRY_VERIFY(!button->icon().isNull());
    QVERIFY(button->isVisible());
    QCOMPARE(button->iconSize(), button->size());
    QVERIFY(near(colorAt(button, button->rect().center()), painted));
}

// The second of three pictures failed: pressed and normal pictures, none for hover.
void TestKUserPrivilegeButton::buttonStatePictures()
{
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedSize(KLiteStyle::dpiScaledSize(64, 24));
    button->move(20, 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    button->setConfig(
        pictures({materials.picture(QSize(64, 24), Qt::red), materials.missingPicture(),
                  materials.picture(QSize(64, 24), Qt::blue)}));
    QTRY_VERIFY(!button->icon().isNull());
    QVERIFY(button->isVisible());
    const QIcon icon = button->icon();
    QVERIFY(!icon.availableSizes(QIcon::Selected, QIcon::Off).isEmpty());
    QVERIFY(icon.availableSizes(QIcon::Active, QIcon::Off).isEmpty());
    QVERIFY(near(iconColor(icon, button->size(), QIcon::Selected), Qt::red));
    QVERIFY(near(iconColor(icon, button->size(), QIcon::Normal), Qt::blue));

    const QPoint centre = button->rect().center();
    QVERIFY(near(colorAt(button, centre), Qt::blue));
    QCursor::setPos(button->mapToGlobal(centre));
    QTRY_VERIFY(button->underMouse());
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QVERIFY(near(colorAt(button, centre), Qt::red));
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    QVERIFY(near(colorAt(button, centre), Qt::blue));
}

void TestKUserPrivilegeButton::buttonSizeFromPicture()
{
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedHeight(KLiteStyle::dpiScaledInt(24));
    button->setSizeFromImage(true);
    window->show();
    button->setConfig(pictures({materials.picture(QSize(120, 40), Qt::green)}));
    QTRY_VERIFY(!button->icon().isNull());
    QCOMPARE(button->size(), KLiteStyle::dpiScaledSize(120, 40));
    QCOMPARE(button->minimumSize(), button->maximumSize());
    QCOMPARE(button->iconSize(), KLiteStyle::dpiScaledSize(120, 40));
}

// A first picture that did not come keeps the size the owner gave.
void TestKUserPrivilegeButton::buttonSizeWithoutPicture()
{
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedSize(50, 24);
    button->setSizeFromImage(true);
    window->show();
    button->setIcon(QIcon(QPixmap(4, 4)));
    button->setConfig(pictures({materials.missingPicture()}));
    QTRY_VERIFY(button->icon().isNull());
    QVERIFY(button->isVisible());
    QCOMPARE(button->size(), QSize(50, 24));
}

void TestKUserPrivilegeButton::buttonEnterAndLeave()
{
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedSize(64, 24);
    button->move(20, 20);
    QSignalSpy entered(button, &KUserPrivilegeButton::sigMouseEnterBtn);
    QSignalSpy left(button, &KUserPrivilegeButton::sigMouseLeaveBtn);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QVERIFY(button->icon().isNull());
    QCursor::setPos(button->mapToGlobal(QPoint(10, 10)));
    QTRY_COMPARE(entered.count(), 1);
    QCursor::setPos(button->mapToGlobal(QPoint(30, 12)));
    QCursor::setPos(window->mapToGlobal(QPoint(300, 150)));
    QTRY_COMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
}

// A click runs the record's action.
void TestKUserPrivilegeButton::buttonClickActs()
{
    showWindow();
    auto *button = new KUserPrivilegeButton(window.data());
    button->setFixedSize(64, 24);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    CorvelConfig config = linkTo("https://example.com/vip");
    config.materialKeys = QStringList{materials.picture(QSize(64, 24), Qt::green)};
    button->setConfig(config);
    QTRY_VERIFY(!button->icon().isNull());
    const QString record = accounttest::recordLaunches("button");
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    const QStringList argv = accounttest::recordedLaunch(record);
    QVERIFY(
        argv.contains("plugin://pageBrowser?" + QByteArray("https://example.com/vip").toBase64()));
}

// A button gone before its pictures come is left alone by the download.
void TestKUserPrivilegeButton::buttonDestroyedWhileDownloading()
{
    KHttpTestServer::Reply held
        = KHttpTestServer::ok(accounttest::pictureBytes(QSize(8, 8), Qt::green));
    held.hold = true;
    materials.http().setReply("/materials/held.png", held);
    QPointer<KUserPrivilegeButton> button = new KUserPrivilegeButton;
    button->setConfig(pictures({materials.http().url("/materials/held.png")}));
    QTRY_COMPARE(materials.http().heldCount(), 1);
    delete button;
    materials.http().release();
    QTest::qWait(200);
    QVERIFY(button.isNull());
}

void TestKUserPrivilegeButton::labelRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("picture"); // 0 none, 1 served, 2 missing
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<bool>("showsPicture");
    QTest::newRow("text and colour") << "Expires 2027-01-01"
                                     << "rgba(255,0,0,1)" << 0 << QColor(Qt::red) << false;
    QTest::newRow("text without colour") << "Expires 2027-01-01"
                                         << "" << 0 << QColor("#123456") << false;
    QTest::newRow("malformed colour") << "Expires 2027-01-01"
                                      << "rgba(1,2,3)" << 0 << QColor("#123456") << false;
    QTest::newRow("picture") << "Expires 2027-01-01"
                             << "" << 1 << QColor("#123456") << true;
    QTest::newRow("picture that failed: the text stays") << "Expires 2027-01-01"
                                                         << "" << 2 << QColor("#123456") << false;
}

void TestKUserPrivilegeButton::labelRecords()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(int, picture);
    QFETCH(QColor, textColor);
    QFETCH(bool, showsPicture);
    showWindow();
    auto *label = new KUserPrivilegeLabel(window.data());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor("#123456"));
    label->setPalette(pal);
    label->move(20, 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    CorvelConfig config;
    config.text = text;
    config.textColor = color;
    if (picture == 1)
        config.materialKeys = QStringList{materials.picture(QSize(60, 20), Qt::green)};
    else if (picture == 2)
        config.materialKeys = QStringList{materials.missingPicture()};
    label->setConfig(config);
    if (showsPicture) {
        QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label->size(), label->pixmap(Qt::ReturnByValue).size());
        QVERIFY(label->width() >= 60 && label->height() >= 20);
        QVERIFY(label->text().isEmpty());
        return;
    }
    QTRY_COMPARE(label->text(), text);
    QVERIFY(label->isVisible());
    QVERIFY(label->width() > 0 && label->height() > 0);
    QCOMPARE(label->textColor(), textColor);
    label->adjustSize();
    QCursor::setPos(label->mapToGlobal(QPoint(3, 3)));
    QTRY_VERIFY(label->underMouse());
    QCOMPARE(label->textColor(), textColor);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(label->textColor(), textColor);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(3, 3));
}

// A text-only record after a picture keeps the picture's size.
void TestKUserPrivilegeButton::labelTextAfterPicture()
{
    showWindow();
    auto *label = new KUserPrivilegeLabel(window.data());
    window->show();
    CorvelConfig config;
    config.materialKeys = QStringList{materials.picture(QSize(60, 20), Qt::green)};
    label->setConfig(config);
    QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    const QSize pictureSize = label->size();
    config.materialKeys.clear();
    config.text = "Renew now";
    label->setConfig(config);
    QTRY_COMPARE(label->text(), QString("Renew now"));
    QCOMPARE(label->size(), pictureSize);
}

void TestKUserPrivilegeButton::labelClickActs()
{
    showWindow();
    auto *label = new KUserPrivilegeLabel(window.data());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    CorvelConfig config = linkTo("https://example.com/renew");
    config.text = "Renew now";
    label->setConfig(config);
    QTRY_COMPARE(label->text(), QString("Renew now"));
    label->adjustSize();
    const QString record = accounttest::recordLaunches("label");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    const QStringList argv = accounttest::recordedLaunch(record);
    QVERIFY(argv.contains("plugin://pageBrowser?"
                          + QByteArray("https://example.com/renew").toBase64()));
}

int main(int argc, char **argv)
{
    return accounttest::runInSuite<TestKUserPrivilegeButton>(argc, argv);
}

#include "tst_kuserprivilegebutton.moc"
