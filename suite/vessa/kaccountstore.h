#pragma once

#include "kaccountstate.h"

#include <functional>

namespace vessa {

// The account files under <home>/account/: accounts.json holds the state, written atomically;
// accounts.lock serialises the changes of every process.
class KAccountStore
{
public:
    enum class Result { Changed, Unchanged, Declined, Malformed, Busy, Failed };

    KAccountStore();

    QString folder() const;
    QString filePath() const;

    // The stored state; empty when the file is missing, and also when it cannot be read as an
    // account document, which sets *ok to false.
    KAccountState load(bool *ok = nullptr) const;
    // Loads the state under the lock and lets change edit it; a change that returns true is
    // written when it changed anything. A malformed file is left as it is. Busy when another
    // holder keeps the lock for lockWaitMs (0: a single try); holders keep it for one small
    // read and write.
    Result update(const std::function<bool(KAccountState &)> &change, int lockWaitMs = 2000) const;

private:
    bool save(const KAccountState &state) const;

    QString m_folder;
};

} // namespace vessa
