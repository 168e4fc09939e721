#include "kpreviewbranchstyle.h"

#include "kdrawhelper.h"

#include <QStyleFactory>
#include <QStyleOption>

KPreviewBranchStyle::KPreviewBranchStyle(const QStyle *like)
    : QProxyStyle(like ? QStyleFactory::create(like->objectName()) : nullptr)
{ }

void KPreviewBranchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (element != PE_IndicatorBranch || !(option->state & State_Children)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QIcon icon = KDrawHelper::loadIcon(option->state & State_Open
                                                 ? QStringLiteral(":/icons_svg/expand.svg")
                                                 : QStringLiteral(":/icons_svg/collapse.svg"));
    icon.paint(painter, option->rect, Qt::AlignCenter);
}
