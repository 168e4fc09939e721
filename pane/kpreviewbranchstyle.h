#pragma once

#include <QProxyStyle>

// The tree view's style: a folder with children shows collapse.svg while closed and
// expand.svg while open as its branch indicator, drawn with icons that every pane shares, so
// that their rendered pixmaps are cached once for the process; everything else comes from an
// own instance of the given style.
class KPreviewBranchStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit KPreviewBranchStyle(const QStyle *like);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
