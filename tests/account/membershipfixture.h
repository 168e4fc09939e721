#pragma once

#include "khttptestserver.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>

class QObject;
class QWidget;

// Helpers of the membership widget tests: pictures served on the loopback interface and the
// operations reports of the service log.
namespace membershiptest {

// Serves each picture under a name of its own, so that the picture folder never holds it yet.
class MaterialServer
{
public:
    bool start();
    // The URL of a new PNG of the size and colour.
    QString picture(const QSize &size, const QColor &color);
    // The URL of a new PNG that the server does not have.
    QString missingPicture();
    KHttpTestServer &http();

private:
    QString nextTarget();

    KHttpTestServer server;
    int count = 0;
};

// A skin over the module's theme package, owned by owner.
bool useThemePackage(QObject *owner);

// The show or click reports ("show", "click") of the service log, in order.
QList<QJsonObject> reports(const QString &kind);
// How many pay-panel requests the account SDK has had.
int upgradeRequests();
// The four report parameters of a membership widget.
QJsonObject reportParams(const QString &mkKey, const QString &location);

// Saves the windows, each at its place on the screen, as one picture
// <build>/screenshots/<name>.png.
void saveScreenshot(const QList<QWidget *> &windows, const QString &name);
// Saves the picture as <build>/screenshots/<name>.png.
void saveScreenshot(const QImage &picture, const QString &name);

// The widget's colour at a point, from a fresh rendering.
QColor colorAt(QWidget *widget, const QPoint &point);
// Whether two colours differ by at most tolerance in every channel.
bool near(const QColor &a, const QColor &b, int tolerance = 8);

} // namespace membershiptest
