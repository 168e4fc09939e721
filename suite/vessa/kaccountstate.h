#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace vessa {

// The accounts of the account store, the current one and the privilege revision, with the
// changes that the SDK's requests make to them.
class KAccountState
{
public:
    struct Account
    {
        QString id;
        QString nickName;
        QString userId;
        QString avatarPath;
        QString description;
        int type = 0;
        bool loggedIn = false;
        // Whether a silent automatic login may log this account in.
        bool autoLogin = false;

        bool operator==(const Account &other) const;
        bool operator!=(const Account &other) const
        {
            return !(*this == other);
        }
    };

    QVector<Account> accounts;
    QString currentId;
    // From 0 to 2^53, the whole numbers that the file holds exactly.
    qint64 privilegeRevision = 0;

    // Null *ok and an empty state for text that is not an account document; entries without
    // an id, and repeated ids, are skipped; a revision out of range reads as 0.
    static KAccountState fromJson(const QByteArray &text, bool *ok = nullptr);
    QByteArray toJson() const;

    // The account of id, "" the current one; null when there is none.
    const Account *account(const QString &id) const;
    Account *account(const QString &id);

    // False when the id is empty or taken; the first account becomes the current one.
    bool add(const Account &account);
    // False for an empty or unknown id.
    bool makeCurrent(const QString &id);
    // Logs id in; "" the default account, the current one, else the first, which becomes the
    // current one. False without such an account.
    bool logIn(const QString &id);
    // As logIn(""), but only for a default account that allows automatic login.
    bool autoLogIn();
    // Logs the current account out; false without one.
    bool logOut();
    // Makes id current and logs it in; false for an empty or unknown id.
    bool switchTo(const QString &id);
    // The account after the current one, round the list; empty with fewer than two accounts.
    QString nextAccountId() const;
    // A new revision, always another than the one before.
    void bumpPrivileges();

    bool operator==(const KAccountState &other) const;
    bool operator!=(const KAccountState &other) const
    {
        return !(*this == other);
    }

private:
    // The index of id, "" the current account; -1 when there is none.
    int indexOf(const QString &id) const;
    Account *defaultAccount();
};

} // namespace vessa
