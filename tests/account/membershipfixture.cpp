#include "membershipfixture.h"

#include "accounttestsupport.h"
#include "kliteskin.h"
#include "kskin.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

namespace membershiptest {

bool MaterialServer::start()
{
    return server.start();
}

QString MaterialServer::nextTarget()
{
    return QStringLiteral("/materials/m%1.png").arg(++count);
}

QString MaterialServer::picture(const QSize &size, const QColor &color)
{
    const QString target = nextTarget();
    server.setReply(target, KHttpTestServer::ok(accounttest::pictureBytes(size, color)));
    return server.url(target);
}

QString MaterialServer::missingPicture()
{
    return server.url(nextTarget());
}

KHttpTestServer &MaterialServer::http()
{
    return server;
}

bool useThemePackage(QObject *owner)
{
    KLiteSkinInfo info;
    info.skinName = QStringLiteral("tovizip_white");
    info.packagePath = QStringLiteral(THEME_PACKAGE_PATH);
    KLiteSkin::setDefaultBaseSkinInfo(info);
    auto *skin = new KSkin(owner);
    return skin->setCurrentSkin(info.skinName, false);
}

QList<QJsonObject> reports(const QString &kind)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : accounttest::corvelLog()) {
        if (line.value(QLatin1String("kind")).toString() == kind)
            found.append(line);
    }
    return found;
}

int upgradeRequests()
{
    int count = 0;
    for (const QJsonObject &request : accounttest::accountRequests())
        count
            += request.value(QLatin1String("request")).toString() == QLatin1String("upgradeMember");
    return count;
}

QJsonObject reportParams(const QString &mkKey, const QString &location)
{
    return {{"callfrom", "arcpane"},
            {"csource", "pc_cloud_preview_panel"},
            {"location", location},
            {"mk_key", mkKey}};
}

void saveScreenshot(const QList<QWidget *> &windows, const QString &name)
{
    QRect area;
    for (QWidget *window : windows)
        area |= window->frameGeometry();
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (QWidget *window : windows)
        painter.drawPixmap(window->frameGeometry().topLeft() - area.topLeft(), window->grab());
    painter.end();
    saveScreenshot(picture, name);
}

void saveScreenshot(const QImage &picture, const QString &name)
{
    const QString dir = QStringLiteral(ARCPANE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QColor colorAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace membershiptest
