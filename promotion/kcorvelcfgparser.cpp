#include "kcorvelcfgparser.h"

#include "corvelpicture.h"
#include "kaccountsdkproxy.h"
#include "kcoreapplication.h"
#include "kcorvelresdownloader.h"
#include "klitestyle.h"
#include "pagebrowserlaunch.h"
#include "vrx/dirs.h"
#include "vrx/tolm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace {

bool isPlainFolderName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

QString payString(const CorvelConfig &config)
{
    // One pass: a "%n" inside a value stays as it is.
    QString pay = QStringLiteral("%1&position=%2&component=%3&payconfig=%4")
                      .arg(config.csource, config.position, config.component, config.payconfig);
    if (!config.mkKey.isEmpty()) {
        const QJsonObject content{{QStringLiteral("mk_key"), config.mkKey}};
        pay += QStringLiteral("&biz_content=")
            + QString::fromLatin1(QJsonDocument(content).toJson(QJsonDocument::Compact).toBase64());
    }
    if (!config.skuKey.isEmpty())
        pay += QStringLiteral("&sku_key=") + config.skuKey;
    return pay;
}

// A colour part truncated toward zero; -1 when it is not a finite number from 0 to 255.
int colorPart(double value)
{
    if (!std::isfinite(value) || value <= -1.0 || value >= 256.0)
        return -1;
    return int(value);
}

} // namespace

KCorvelCfgParser::KCorvelCfgParser() : downloader(new KCorvelResDownloader) { }

KCorvelCfgParser::~KCorvelCfgParser()
{
    downloader->deleteLater();
}

void KCorvelCfgParser::setConfig(const CorvelConfig &config)
{
    this->config = config;
    requestResources();
}

void KCorvelCfgParser::setValues(QStringList values)
{
    this->values = std::move(values);
}

void KCorvelCfgParser::doAction(QWidget *widget)
{
    Q_UNUSED(widget)
    if (config.mode == CorvelActionPay) {
        vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk();
        if (sdk)
            sdk->upgradeMember({{QStringLiteral("src"), QStringLiteral("corvelhelper")},
                                {QStringLiteral("csource"), payString(config)}});
    } else if (config.mode == CorvelActionLink) {
        openPageBrowser(config.link, false, QString());
    }
}

QString KCorvelCfgParser::productName()
{
    const QString word = vrx::tolm::value(QStringLiteral("PluginPlatformProductName"),
                                          QStringLiteral("value"), nullptr);
    return isPlainFolderName(word) ? word : QStringLiteral("tovi");
}

QString KCorvelCfgParser::resourceDir(const QString &code)
{
    static const QString product = productName();
    if (!isPlainFolderName(code))
        return QString();
    const QString base = vrx::dirs::halvaneHome() + QLatin1Char('/') + product
        + QStringLiteral("/addons/data/win-i386");
    if (!QFileInfo::exists(base))
        QDir().mkpath(base);
    const QString dir
        = base + QDir::separator() + QStringLiteral("kcorvelhelper") + QDir::separator() + code;
    if (!QFileInfo::exists(dir))
        QDir().mkpath(dir);
    return QDir::toNativeSeparators(dir);
}

QPixmap KCorvelCfgParser::loadPixmap(const QString &path, QSize size)
{
    if (!QFileInfo::exists(path))
        return QPixmap();
    const QSize own = corvelpicture::pictureSize(path);
    if (!own.isValid())
        return QPixmap();
    if (!size.isValid())
        size = KLiteStyle::dpiScaledSize(own);
    return corvelpicture::pictureIcon(path).pixmap(size, QIcon::Normal, QIcon::Off);
}

QIcon KCorvelCfgParser::createStateIcon(const QStringList &paths, const QSize &size)
{
    if (paths.size() != 3)
        return QIcon();
    QIcon icon;
    icon.addPixmap(loadPixmap(paths.at(0), size), QIcon::Selected, QIcon::Off);
    icon.addPixmap(loadPixmap(paths.at(1), size), QIcon::Active, QIcon::Off);
    icon.addPixmap(loadPixmap(paths.at(2), size), QIcon::Normal, QIcon::Off);
    return icon;
}

QColor KCorvelCfgParser::colorFromRgba(QString text)
{
    text.remove(QStringLiteral("rgba(")).remove(QLatin1Char(')'));
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QColor();
    const int red = colorPart(parts.at(0).toDouble());
    const int green = colorPart(parts.at(1).toDouble());
    const int blue = colorPart(parts.at(2).toDouble());
    const int alpha = colorPart(parts.at(3).toDouble() * 255.0);
    if (red < 0 || green < 0 || blue < 0 || alpha < 0)
        return QColor();
    return QColor(red, green, blue, alpha);
}

void KCorvelCfgParser::requestMaterials(QWidget *widget, const QString &code)
{
    const QPointer<QWidget> guard(widget);
    const QStringList keys = config.materialKeys;
    downloader->download(keys, resourceDir(code),
                         [this, guard, keys](const QMap<QString, QString> &files) {
                             if (!guard)
                                 return;
                             QStringList local;
                             for (const QString &key : keys)
                                 local.append(files.value(key));
                             setValues(local);
                             applyResources();
                         });
}
