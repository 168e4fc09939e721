#pragma once

#include <QString>

// One configuration entry of the suite.
class KFpccombData
{
public:
    KFpccombData(qint64 group, qint64 id, const QString &text);

    qint64 group() const;
    qint64 id() const;
    QString text() const;

private:
    qint64 m_group;
    qint64 m_id;
    QString m_text;
};
