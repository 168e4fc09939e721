#pragma once

#include <QFileSystemWatcher>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

#include "kfpccombdata.h"

// The suite's configuration-entry service. An entry is the file <home>/fpc/<group>/<id>
// (UTF-8 text); a watch calls its slot (group, id) when the entry's content changes,
// appears or goes, also when the file is replaced by a rename. GUI thread only.
class KFpccomb : public QObject
{
    Q_OBJECT
public:
    // The service, a child of the application object; null without an application.
    static KFpccomb *getInstance();

    // slot: a SLOT() signature of receiver taking (qint64, qint64); false when receiver has
    // no such slot or the entry's folder cannot be watched.
    bool addWatch(qint64 group, qint64 id, QObject *receiver, const char *slot);
    // The entry; null when it does not exist.
    QSharedPointer<KFpccombData> getData(qint64 group, qint64 id) const;

    static QString entryPath(qint64 group, qint64 id);

private:
    struct Watch
    {
        qint64 group;
        qint64 id;
        QPointer<QObject> receiver;
        QMetaMethod slot;
        QByteArray content;
        bool exists;
    };

    explicit KFpccomb(QObject *parent);
    void onWatchedPathChanged();
    void watchEntryFile(const Watch &watch);

    QFileSystemWatcher m_watcher;
    QVector<Watch> m_watches;
};
