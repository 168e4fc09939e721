// arcpane-account: shows and edits the accounts of the account SDK, through the same store as
// the host, so that a running host notifies the change.
// Usage: arcpane-account show | login [ID] | logout | switch ID | current ID | privileges
//                        | add ID [FIELD=VALUE...] | set ID FIELD=VALUE...
// Fields: nickname, userid, avatar (a local file), description, type (1 personal,
// 2 enterprise), loggedin, autologin (true or false).

#include "kaccountstore.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>

using vessa::KAccountState;
using vessa::KAccountStore;
using Change = std::function<bool(KAccountState &)>;

namespace {

constexpr int kBadUse = 2;
constexpr int kFailed = 1;

const char kUsage[] = "usage: arcpane-account show | login [ID] | logout | switch ID | current ID\n"
                      "                      | privileges | add ID [FIELD=VALUE...]\n"
                      "                      | set ID FIELD=VALUE...\n"
                      "fields: nickname, userid, avatar, description, type, loggedin, autologin\n";

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "arcpane-account: %s\n", qUtf8Printable(message));
    return status;
}

bool parseBool(const QString &text, bool *value)
{
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        *value = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        *value = false;
    else
        return false;
    return true;
}

// Sets one FIELD=VALUE of the account; false with a message for a bad one.
bool setField(KAccountState::Account &account, const QString &assignment, QString *error)
{
    const int equals = assignment.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        *error = QStringLiteral("expected FIELD=VALUE, not \"%1\"").arg(assignment);
        return false;
    }
    const QString field = assignment.left(equals);
    const QString value = assignment.mid(equals + 1);
    bool ok = true;
    if (field == QLatin1String("nickname")) {
        account.nickName = value;
    } else if (field == QLatin1String("userid")) {
        account.userId = value;
    } else if (field == QLatin1String("avatar")) {
        account.avatarPath = value.isEmpty() ? value : QFileInfo(value).absoluteFilePath();
    } else if (field == QLatin1String("description")) {
        account.description = value;
    } else if (field == QLatin1String("type")) {
        account.type = value.toInt(&ok);
    } else if (field == QLatin1String("loggedin")) {
        ok = parseBool(value, &account.loggedIn);
    } else if (field == QLatin1String("autologin")) {
        ok = parseBool(value, &account.autoLogin);
    } else {
        *error = QStringLiteral("unknown field \"%1\"").arg(field);
        return false;
    }
    if (!ok)
        *error = QStringLiteral("bad value for %1: \"%2\"").arg(field, value);
    return ok;
}

bool setFields(KAccountState::Account &account, const QStringList &assignments, QString *error)
{
    for (const QString &assignment : assignments) {
        if (!setField(account, assignment, error))
            return false;
    }
    return true;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int show(const KAccountStore &store)
{
    bool ok = false;
    const KAccountState state = store.load(&ok);
    if (!ok)
        return fail(kFailed, QStringLiteral("%1 is not an account file").arg(store.filePath()));
    std::printf("current: %s\nprivileges: %lld\n", qUtf8Printable(state.currentId),
                static_cast<long long>(state.privilegeRevision));
    for (const KAccountState::Account &account : state.accounts) {
        std::printf("%s %s nickname=%s userid=%s avatar=%s description=%s type=%d loggedin=%s "
                    "autologin=%s\n",
                    account.id == state.currentId ? "*" : " ", qUtf8Printable(account.id),
                    qUtf8Printable(account.nickName), qUtf8Printable(account.userId),
                    qUtf8Printable(account.avatarPath), qUtf8Printable(account.description),
                    account.type, qUtf8Printable(yesNo(account.loggedIn)),
                    qUtf8Printable(yesNo(account.autoLogin)));
    }
    return 0;
}

// The change that the command asks for; none for bad use. Changes set *error when they
// decline.
Change changeFor(const QString &command, const QStringList &args, QString *error)
{
    const QString id = args.value(0);
    const QString noAccount = QStringLiteral("no account \"%1\"").arg(id);
    const int count = args.size();
    if (count >= 1 && id.isEmpty())
        return nullptr;
    if (command == QLatin1String("login") && count <= 1) {
        return [=](KAccountState &state) {
            *error = id.isEmpty() ? QStringLiteral("no account to log in") : noAccount;
            return state.logIn(id);
        };
    }
    if (command == QLatin1String("logout") && count == 0) {
        return [=](KAccountState &state) {
            *error = QStringLiteral("no current account");
            return state.logOut();
        };
    }
    if (command == QLatin1String("switch") && count == 1) {
        return [=](KAccountState &state) {
            *error = noAccount;
            return state.switchTo(id);
        };
    }
    if (command == QLatin1String("current") && count == 1) {
        return [=](KAccountState &state) {
            *error = noAccount;
            return state.makeCurrent(id);
        };
    }
    if (command == QLatin1String("privileges") && count == 0) {
        return [](KAccountState &state) {
            state.bumpPrivileges();
            return true;
        };
    }
    if (command == QLatin1String("add") && count >= 1) {
        return [=](KAccountState &state) {
            KAccountState::Account account;
            account.id = id;
            if (!setFields(account, args.mid(1), error))
                return false;
            *error = QStringLiteral("account \"%1\" exists").arg(id);
            return state.add(account);
        };
    }
    if (command == QLatin1String("set") && count >= 2) {
        return [=](KAccountState &state) {
            KAccountState::Account *account = state.account(id);
            if (!account)
                *error = noAccount;
            return account && setFields(*account, args.mid(1), error);
        };
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    const KAccountStore store;
    if (command == QLatin1String("show") && args.isEmpty())
        return show(store);
    QString error;
    const Change change = changeFor(command, args, &error);
    if (!change) {
        std::fputs(kUsage, stderr);
        return kBadUse;
    }
    switch (store.update(change)) {
    case KAccountStore::Result::Changed:
    case KAccountStore::Result::Unchanged:
        return 0;
    case KAccountStore::Result::Declined:
        return fail(kBadUse, error);
    case KAccountStore::Result::Malformed:
        return fail(kFailed, QStringLiteral("%1 is not an account file").arg(store.filePath()));
    case KAccountStore::Result::Busy:
        return fail(kFailed, QStringLiteral("%1 stays locked").arg(store.filePath()));
    case KAccountStore::Result::Failed:
        break;
    }
    return fail(kFailed, QStringLiteral("cannot write %1").arg(store.filePath()));
}
