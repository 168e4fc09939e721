#pragma once

#include "kcorvelcfgparser.h"

#include <QPainterPath>
#include <QPoint>
#include <QWidget>

class KToastTextLable;

// The membership badge's hover bubble: a frameless tool-tip window with a soft shadow, a
// border and an arrow whose tip stands at the anchor (where windows blend; else a plain
// opaque box). Its text comes from the operations configuration; a click on the text runs the
// configured action.
class KUserPrivilegeToast : public QWidget, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KUserPrivilegeToast(QWidget *parent = nullptr);
    ~KUserPrivilegeToast() override;

    bool hasContent() const;
    void clearContent();
    // Shows the bubble with its arrow's tip at anchor (screen coordinates).
    void popupAt(const QPoint &anchor);

    // The arrow in the strip, its tip at the anchor's x on the strip's upper edge.
    QPainterPath arrowPath(const QRect &strip) const;

    void requestResources() override;
    void applyResources() override;

signals:
    void clicked();
    void sigLeaveToast();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUi();
    void updatePosition();
    void onTextClicked();
    void drawSoftShadow(QPainter *painter, const QRect &rect, const QPainterPath &bubble) const;

    bool content = false;
    QPoint anchor;
    KToastTextLable *textLabel = nullptr;
};
