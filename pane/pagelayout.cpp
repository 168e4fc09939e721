#include "pagelayout.h"

#include "klitelabel.h"
#include "klitestyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QVBoxLayout *newPageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    return layout;
}

QHBoxLayout *newCentredRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(widget);
    return row;
}

KLiteLabel *newPageIcon(const QString &resource)
{
    auto *label = new KLiteLabel;
    const QSize size = KLiteStyle::dpiScaledSize(80, 80);
    label->setMinimumSize(size);
    label->setPixmap(QPixmap(resource).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

KLiteLabel *newPageText(const QString &text, const QString &themeClass)
{
    auto *label = new KLiteLabel(text);
    label->applyThemeClass(themeClass, false);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
