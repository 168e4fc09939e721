/*
 * Draws a usage bar whose length follows the used share and whose colour follows the free bytes.
 * The constructor starts a download of the two colour thresholds, and until it succeeds the
 * built-in values apply. Usage and thresholds arrive independently, and each asks for a repaint,
 * so their order does not matter.
 */
#include "kusercloudspacebar.h"

#include "jsonhelper.h"
#include "kcoreapplication.h"
#include "kdomainmgr.h"
#include "kdownloadmgr.h"
#include "kdownloadparams.h"
#include "klitestyle.h"
#include "spacesize.h"
#include "vrx/kprocess.h"

#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Sizes before DPI scaling; the used share is multiplied by the width first and the product is
// then scaled.
constexpr double designWidth = 252.0;
constexpr double designHeight = 6.0;

QPainterPath roundedBar(int width, int height, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
    return path;
}

} // namespace

KUserCloudSpaceBar::KUserCloudSpaceBar(QWidget *parent) : QWidget(parent)
{
    getCloudSpaceThreshold();
}

QSize KUserCloudSpaceBar::sizeHint() const
{
    return KLiteStyle::dpiScaledSize(int(designWidth), int(designHeight));
}

void KUserCloudSpaceBar::setUsage(double ratio, qint64 free)
{
    usedRatio = ratio;
    freeBytes = free;
    update();
}

void KUserCloudSpaceBar::getCloudSpaceThreshold()
{
    KCoreApplication *app = KCoreApplication::current();
    KDomainMgr *domains = app ? app->getDomainMgr() : nullptr;
    // Giving up here or at the URL check is harmless to drawing: the built-in thresholds stay,
    // 314572800 bytes (300 * 1024 * 1024) for orange and 1024 for red.
    if (!domains)
        return;
    const QString url = domains->getDomainUrl(QStringLiteral("personalact"))
        + QStringLiteral("/banner/v1/config?position=personal_center_cloud_card");
    if (!vrx::vardo::KProcess::checkUrl(url))
        return;
    KDownloadParams params;
    params.setUrl(url);
    params.setOperation(5);
    params.setPriority(2);
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(params);
    // A child of the bar, so that a download still running goes with it.
    auto *task = new KDownloadTask(this);
    task->attach(id, nullptr);
    // Both signals are connected before run, so a result cannot come too early to be noticed.
    connect(task, &KDownloadTask::onSuccess, this,
            &KUserCloudSpaceBar::onGetCloudSpaceThresholdSuccess);
    // Released on failure too.
    connect(task, &KDownloadTask::onError, task, &QObject::deleteLater);
    task->run();
}

void KUserCloudSpaceBar::onGetCloudSpaceThresholdSuccess(TASKID, const QString &)
{
    // The task is known only as the sender, so this slot works only when called through its
    // signal.
    auto *task = qobject_cast<KDownloadTask *>(sender());
    if (!task)
        return;
    const QJsonObject document = JsonHelper::convertByteArrayToQJson(task->getData());
    const QJsonValue result = document.value(QStringLiteral("result"));
    // Any other answer keeps the present thresholds.
    if (result.isString() && result.toString() == QLatin1String("ok")) {
        const QJsonArray entries = document.value(QStringLiteral("data"))
                                       .toObject()
                                       .value(QStringLiteral("data"))
                                       .toArray();
        // Each entry overwrites the one before, so the last entry's values stand.
        for (const QJsonValue &entry : entries) {
            const QJsonObject thresholds = entry.toObject();
            thresholdA = parseSpaceSize(thresholds.value(QStringLiteral("threshold_a")).toString());
            thresholdC = parseSpaceSize(thresholds.value(QStringLiteral("threshold_c")).toString());
        }
    }
    // The task is still emitting its signal at this point, so it may not be deleted at once.
    task->deleteLater();
    update();
}

void KUserCloudSpaceBar::mouseReleaseEvent(QMouseEvent *event)
{
    emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void KUserCloudSpaceBar::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

QBrush KUserCloudSpaceBar::fillBrush() const
{
    // Red is tested first, because space this low would normally meet the orange limit too. With
    // the built-in values 1024 free bytes give red, 1025 up to 314572800 orange, and 314572801 the
    // blue gradient.
    if (freeBytes <= thresholdC)
        return QColor(0xDD, 0x33, 0x32);
    if (freeBytes <= thresholdA)
        return QColor(0xE9, 0x9D, 0x00);
    // The end moves with the used share, so a half-full bar, at 126, still runs through to the
    // second colour.
    QLinearGradient gradient(0, 0, usedRatio * designWidth, 0);
    gradient.setColorAt(0.0, QColor(0x31, 0x83, 0xFF));
    gradient.setColorAt(1.0, QColor(0x0F, 0xD9, 0xD9));
    return gradient;
}

void KUserCloudSpaceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = KLiteStyle::dpiScaledInt(3.0);
    const int height = KLiteStyle::dpiScaledInt(designHeight);
    painter.fillPath(roundedBar(KLiteStyle::dpiScaledInt(designWidth), height, radius),
                     QColor(0xEB, 0xEE, 0xF2));
    // Painted over the track, so it must come second. A share of 0.05 gives 0.05 * 252 = 12.6
    // before scaling, still wide enough for the rounded ends of radius 3.
    painter.fillPath(roundedBar(KLiteStyle::dpiScaledInt(usedRatio * designWidth), height, radius),
                     fillBrush());
}
