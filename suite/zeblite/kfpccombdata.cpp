/*
 * Holds one entry's group, id and text as given at construction; there are no setters.
 */
#include "kfpccombdata.h"

KFpccombData::KFpccombData(qint64 group, qint64 id, const QString &text)
    : m_group(group), m_id(id), m_text(text)
{ }

qint64 KFpccombData::group() const
{
    return m_group;
}

qint64 KFpccombData::id() const
{
    return m_id;
}

QString KFpccombData::text() const
{
    return m_text;
}
