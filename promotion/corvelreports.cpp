#include "corvelreports.h"

#include "kprivilegeresource.h"

#include <QMap>

namespace {

QMap<QString, QString> reportParams(const QString &mkKey, const QString &location)
{
    return {
        {QStringLiteral("callfrom"), QStringLiteral("arcpane")},
        {QStringLiteral("csource"), QStringLiteral("pc_cloud_preview_panel")},
        {QStringLiteral("location"), location},
        {QStringLiteral("mk_key"), mkKey},
    };
}

} // namespace

void reportCorvelClick(const QString &position, const QString &mkKey, const QString &location,
                       const QString &element)
{
    KPrivilegeResource::collectCorvelClicked(position, element, reportParams(mkKey, location),
                                             QString());
}

void reportCorvelShow(const QString &position, const QString &mkKey, const QString &location)
{
    KPrivilegeResource::collectCorvelShow(position, reportParams(mkKey, location), ProbabiltyNormal,
                                          QString());
}
