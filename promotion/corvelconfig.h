#pragma once

#include <QString>
#include <QStringList>

// The operations positions: one for the membership widgets, one for the promotion banner.
inline const QString corvelMembershipPosition = QStringLiteral("FGWYOEZBZF4247");
inline const QString corvelBannerPosition = QStringLiteral("AUTOYPCYLYMTST2830");

// What a click on a promotion widget does.
enum CorvelActionMode {
    CorvelActionNone = 0,
    // Opens the membership pay panel.
    CorvelActionPay = 1,
    // Opens a web page.
    CorvelActionLink = 2,
};

// One operations configuration of a promotion widget.
struct CorvelConfig
{
    int mode = CorvelActionNone;
    QString link;
    QString csource;
    QString payconfig;
    QString position;
    QString component;
    QString mkKey;
    QString skuKey;
    QString text;
    // "rgba(r, g, b, a)" with a from 0 to 1.
    QString textColor;
    // URLs of the material pictures, in the order the widget uses them.
    QStringList materialKeys;
};
