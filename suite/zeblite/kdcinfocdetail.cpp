#include "kdcinfocdetail.h"

#include "vrx/dirs.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QUuid>

namespace {

const QString kGuidKey = QStringLiteral("dc/guid");

} // namespace

QString KDcInfoCDetail::getMC()
{
    const QSettings suite(
        vrx::dirs::settingsFile(QStringLiteral("suite.ini"), QSettings::SystemScope),
        QSettings::IniFormat);
    return suite.value(QStringLiteral("dc/mc")).toString();
}

QString KDcInfoCDetail::getGuid()
{
    QSettings suite(vrx::dirs::settingsFile(QStringLiteral("suite.ini")), QSettings::IniFormat);
    QString guid = suite.value(kGuidKey).toString();
    if (guid.isEmpty()) {
        guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        suite.setValue(kGuidKey, guid);
    }
    return guid;
}

QString KDcInfoCDetail::getHdid2()
{
    QFile machineId(QStringLiteral("/etc/machine-id"));
    if (!machineId.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray id = machineId.readAll().trimmed();
    if (id.isEmpty())
        return QString();
    // The raw machine id stays on the machine; the label only makes the derived id the suite's own.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash("arcpane-hdid2", id, QCryptographicHash::Sha256).toHex());
}

QString KDcInfoCDetail::getVersion()
{
    return QCoreApplication::applicationVersion();
}
