#include "membershipfixture.h"

#include "accounttestsupport.h"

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

QList<QJsonObject> reports(const QString &kind)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : accounttest::corvelLog()) {
        if (line.value(QLatin1String("kind")).toString() == kind)
            found.append(line);
    }
    return found;
}

QJsonObject reportParams(const QString &mkKey, const QString &location)
{
    return {{"callfrom", "arcpane"},
            {"csource", "pc_cloud_preview_panel"},
            {"location", location},
            {"mk_key", mkKey}};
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
