#pragma once

#include "kdownloadtask.h"

#include <QWidget>

// The usage bar of the cloud-space row: a track and a fill of the used share, blue while
// enough space is free, orange and then red as the free space falls to the thresholds. The
// thresholds come from a document fetched once when the bar is built.
class KUserCloudSpaceBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double usedRatio MEMBER usedRatio)
    Q_PROPERTY(qint64 freeBytes MEMBER freeBytes)
    Q_PROPERTY(qint64 thresholdA MEMBER thresholdA)
    Q_PROPERTY(qint64 thresholdC MEMBER thresholdC)
public:
    explicit KUserCloudSpaceBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The used share as drawn (0.0, or 0.05 to 1.0) and the free bytes; repaints.
    void setUsage(double usedRatio, qint64 freeBytes);

signals:
    void clicked();

private slots:
    void onGetCloudSpaceThresholdSuccess(TASKID id, const QString &path);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void getCloudSpaceThreshold();
    QBrush fillBrush() const;

    double usedRatio = 0.0;
    qint64 freeBytes = 0;
    qint64 thresholdA = 314572800;
    // 1 KiB, not 1 MiB.
    qint64 thresholdC = 1024;
};
