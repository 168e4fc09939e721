#pragma once

#include <QScrollBar>

// A slim scroll bar with a rounded handle. With the dynamic property "ScrollBarOverlap"
// set to true it floats over its scroll area's viewport instead of taking room beside it.
class KLiteScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit KLiteScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setAddLineButtonVisible(bool visible);
    void setSubLineButtonVisible(bool visible);
    bool isAddLineButtonVisible() const;
    bool isSubLineButtonVisible() const;
    bool overlapsViewport() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool addLineVisible = true;
    bool subLineVisible = true;
};
