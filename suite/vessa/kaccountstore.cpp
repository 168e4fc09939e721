#include "kaccountstore.h"

#include "vrx/dirs.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

namespace vessa {

KAccountStore::KAccountStore() : m_folder(vrx::dirs::halvaneHome() + QStringLiteral("/account")) { }

QString KAccountStore::folder() const
{
    return m_folder;
}

QString KAccountStore::filePath() const
{
    return m_folder + QStringLiteral("/accounts.json");
}

KAccountState KAccountStore::load(bool *ok) const
{
    QFile file(filePath());
    if (!file.exists()) {
        if (ok)
            *ok = true;
        return KAccountState();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return KAccountState();
    }
    return KAccountState::fromJson(file.readAll(), ok);
}

KAccountStore::Result KAccountStore::update(const std::function<bool(KAccountState &)> &change,
                                            int lockWaitMs) const
{
    if (!QDir().mkpath(m_folder))
        return Result::Failed;
    QLockFile lock(m_folder + QStringLiteral("/accounts.lock"));
    if (!lock.tryLock(lockWaitMs))
        return lock.error() == QLockFile::LockFailedError ? Result::Busy : Result::Failed;
    bool ok = false;
    const KAccountState stored = load(&ok);
    if (!ok)
        return Result::Malformed;
    KAccountState state = stored;
    if (!change(state))
        return Result::Declined;
    if (state == stored)
        return Result::Unchanged;
    return save(state) ? Result::Changed : Result::Failed;
}

bool KAccountStore::save(const KAccountState &state) const
{
    QSaveFile file(filePath());
    const QByteArray text = state.toJson();
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace vessa
