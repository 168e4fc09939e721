#pragma once

#include "iaccount.h"
#include "kaccountstore.h"

#include <QFileSystemWatcher>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <map>
#include <memory>

namespace vessa {

class KAccount;
class KAccountService;

// The account SDK over the account store. Every request is appended to the request log and
// applied to the store; one that finds the store locked by another process waits, with those
// after it, for a later pass of the event loop, and is retried until it is applied. Changes of
// the store, by this process or another, are notified on a later pass of the event loop, and
// only what really changed. GUI thread only.
class KAccountSdkProxy : public QObject
{
    Q_OBJECT
public:
    explicit KAccountSdkProxy(QObject *parent = nullptr);
    ~KAccountSdkProxy() override;

    // The account of accountId, "" the current one; null when there is none. Owned by the
    // proxy and valid at least until control returns to the event loop.
    IAccount *getAccount(const QString &accountId);
    IAccountService *getAccountService();
    // Logs in the current account (else the first); a request with "bAutoLogin" only one that
    // allows automatic login. True when the request was logged and an account logged in, or
    // when it was logged and waits for the store.
    bool login(const QVariantMap &request);
    // Logs the current account out; true when logged and applied, or logged and waiting.
    bool logout(const QVariantMap &request);
    // A fresh random id on every call.
    QString generateConfirmId();
    // Only logged; true when it was.
    bool upgradeMember(const QVariantMap &request);
    // Calls member (SLOT() or SIGNAL() notation, no arguments) of receiver when the logged-in
    // state, or the user information, of accountId ("" the current account) changes. The
    // receiver is held weakly. False for a missing receiver or member.
    bool connectToLoginInfoChanged(const QString &accountId, QObject *receiver, const char *member);
    bool connectToUserInfoChanged(const QString &accountId, QObject *receiver, const char *member);

    // <home>/logs/account.jsonl: {"request", "map", "time"} per request.
    static QString requestLogPath();

signals:
    void accountInfoReady();
    void privilegeInfoChanged();
    void currentAccountChanged();

private:
    friend class KAccountService;

    struct Receiver
    {
        QString accountId;
        QPointer<QObject> object;
        QMetaMethod method;
    };
    using SameInfo = bool (*)(const KAccountState::Account *, const KAccountState::Account *);

    using Change = std::function<bool(KAccountState &)>;

    bool submit(const QString &request, const QVariantMap &map, const Change &change);
    void applyWaiting();
    bool addReceiver(QVector<Receiver> &receivers, const QString &accountId, QObject *receiver,
                     const char *member);
    void armWatcher();
    void scheduleReload();
    void reload();
    static void dropGoneReceivers(QVector<Receiver> &receivers);
    void notifyReceivers(QVector<Receiver> &receivers, const KAccountState &old, SameInfo same);

    KAccountStore m_store;
    KAccountState m_state;
    QFileSystemWatcher m_watcher;
    QTimer m_reloadTimer;
    // Requests that found the store locked, in order, and the timer of their next try.
    QVector<Change> m_waiting;
    QTimer m_retryTimer;
    std::map<QString, std::unique_ptr<KAccount>> m_accounts;
    std::unique_ptr<KAccountService> m_service;
    QVector<Receiver> m_loginReceivers;
    QVector<Receiver> m_userReceivers;
};

} // namespace vessa
