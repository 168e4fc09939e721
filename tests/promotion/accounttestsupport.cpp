#include "accounttestsupport.h"

#include "jsonlines.h"
#include "kaccountsdkproxy.h"
#include "kprivilegeresource.h"
#include "launchrecords.h"
#include "vrx/dirs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

namespace accounttest {
namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QJsonObject account(const QString &id, int type, bool loggedIn)
{
    return {{"id", id},
            {"nickname", "Nick " + id},
            {"userid", "u-" + id},
            {"type", type},
            {"loggedin", loggedIn}};
}

bool writeAccounts(const QJsonArray &accounts, const QString &currentId)
{
    const QJsonObject store{{"accounts", accounts}, {"current", currentId}};
    return writeFile(vrx::dirs::halvaneHome() + "/account/accounts.json",
                     QJsonDocument(store).toJson());
}

void setAccountSdkEnabled(bool enabled)
{
    QSettings suite(vrx::dirs::settingsFile("suite.ini"), QSettings::IniFormat);
    suite.setValue("account/sdk", enabled);
}

QList<QJsonObject> accountRequests()
{
    QList<QJsonObject> requests;
    for (QJsonObject line : readJsonLines(vessa::KAccountSdkProxy::requestLogPath())) {
        line.remove("time");
        requests.append(line);
    }
    return requests;
}

QList<QJsonObject> corvelLog()
{
    QList<QJsonObject> lines;
    for (QJsonObject line : readJsonLines(KPrivilegeResource::logPath())) {
        line.remove("time");
        lines.append(line);
    }
    return lines;
}

QJsonObject corvelReportParams(const QString &location, const QString &mkKey)
{
    return {{"callfrom", "arcpane"},
            {"csource", "pc_cloud_preview_panel"},
            {"location", location},
            {"mk_key", mkKey}};
}

bool writeCorvelConfig(const QString &position, const QJsonArray &items, int status)
{
    const QJsonObject config{{"status", status}, {"items", items}};
    return writeFile(KPrivilegeResource::configPath(position), QJsonDocument(config).toJson());
}

void setDomainUrl(const QString &name, const QString &url)
{
    QSettings domains(vrx::dirs::settingsFile("domains.ini"), QSettings::IniFormat);
    domains.setValue("domains/" + name, url);
}

void setRemoteValue(const QString &group, const QString &key, const QVariant &value)
{
    QSettings remote(vrx::dirs::settingsFile("remote.ini"), QSettings::IniFormat);
    remote.setValue(group + '/' + key, value);
}

bool installLauncherRecorder()
{
    const QString launcher = vrx::dirs::launchExePath();
    QDir().mkpath(QFileInfo(launcher).absolutePath());
    QFile::remove(launcher);
    return QFile::copy(RECORDER_PATH, launcher);
}

QString recordLaunches(const QString &name)
{
    const QString path = vrx::dirs::halvaneHome() + "/launches/" + name + ".json";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    qputenv("ARCPANE_RECORD_FILE", path.toLocal8Bit());
    return path;
}

QStringList recordedLaunch(const QString &path)
{
    QList<QJsonObject> records;
    const auto recorded = [&] {
        records = readLaunchRecords(path);
        return !records.isEmpty();
    };
    if (!QTest::qWaitFor(recorded, 20000))
        return QStringList();
    return QStringList{recordProgram(records.first())} + recordArguments(records.first());
}

QByteArray pictureBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool writePicture(const QString &path, const QSize &size, const QColor &color)
{
    return writeFile(path, pictureBytes(size, color));
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = QStringLiteral(ARCPANE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace accounttest
