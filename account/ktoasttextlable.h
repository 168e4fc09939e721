#pragma once

#include "klitewidget.h"

#include <QColor>

class KLiteLabel;

// The membership bubble's text: the part before a "*" in a colour of its own, then the
// plain part, side by side. A left press on it emits clicked.
class KToastTextLable : public KLiteWidget
{
    Q_OBJECT
public:
    explicit KToastTextLable(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The two labels, children of this widget made by its owner.
    void setLabels(KLiteLabel *colorLabel, KLiteLabel *plainLabel);
    KLiteLabel *colorPartLabel() const;
    KLiteLabel *plainPartLabel() const;

    void setText(const QString &text);
    // An invalid colour leaves the coloured label's palette as it is.
    void setTextAndColor(const QString &text, const QColor &color);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    KLiteLabel *colorLabel = nullptr;
    KLiteLabel *plainLabel = nullptr;
};
