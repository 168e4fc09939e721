#pragma once

#include "kcoreapplication.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class QWidget;

// Helpers of the account and promotion tests: the suite application, the account store, the
// service logs, the suite launcher and pictures.
namespace accounttest {

// The suite application with the names the host gives it.
class AccountTestApplication : public KCoreApplication
{
public:
    AccountTestApplication(int &argc, char **argv)
        : KCoreApplication(argc, argv, QStringLiteral("arcpane"), QStringLiteral("rarevo"),
                           QStringLiteral("6.0"), false)
    { }
};

// A suite home and install folder of their own (ARCPANE_HOME, ARCPANE_SUITE_DIR) and the
// suite application; the body of an account test's main().
template<class Test> int runInSuite(int argc, char **argv)
{
    QTemporaryDir home;
    QTemporaryDir suite;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    qputenv("ARCPANE_SUITE_DIR", suite.path().toUtf8());
    AccountTestApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// One account of the store.
QJsonObject account(const QString &id, int type, bool loggedIn);
// Replaces the account store; false when it could not be written.
bool writeAccounts(const QJsonArray &accounts, const QString &currentId);
// Turns the account SDK of the suite application on or off.
void setAccountSdkEnabled(bool enabled);
// The requests of the account log, each {"request", "map"}, in order.
QList<QJsonObject> accountRequests();
// The lines of the operations-configuration log, each without its time, in order.
QList<QJsonObject> corvelLog();
// The parameters every show and click report carries.
QJsonObject corvelReportParams(const QString &location, const QString &mkKey);
// Writes <home>/corvel/<position>.json with the items and status.
bool writeCorvelConfig(const QString &position, const QJsonArray &items, int status = 0);
// The base URL of a service domain in <home>/settings/domains.ini.
void setDomainUrl(const QString &name, const QString &url);
// A remote value or switch in <home>/settings/remote.ini.
void setRemoteValue(const QString &group, const QString &key, const QVariant &value);

// Installs the launch recorder as the suite launcher.
bool installLauncherRecorder();
// Launches from now on record into a fresh file; returns its path.
QString recordLaunches(const QString &name);
// The program and arguments of the launch recorded at path, within 20 seconds; empty when
// none came.
QStringList recordedLaunch(const QString &path);

// Writes a PNG of the size filled with the colour.
bool writePicture(const QString &path, const QSize &size, const QColor &color);
QByteArray pictureBytes(const QSize &size, const QColor &color);

// Saves a picture of the widget as <build>/screenshots/<name>.png.
void saveScreenshot(QWidget *widget, const QString &name);

} // namespace accounttest
