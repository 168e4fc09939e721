#include "kaccountsdkproxy.h"

#include "kaccount.h"
#include "kaccountservice.h"
#include "vrx/dirs.h"
#include "vrx/jsonlog.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QUuid>
#include <algorithm>
#include <utility>

namespace vessa {
namespace {

using Account = KAccountState::Account;

// The pause before the next try of the requests that found the store locked.
constexpr int kRetryMs = 10;

QString idOf(const Account *account)
{
    return account ? account->id : QString();
}

bool sameLogin(const Account *a, const Account *b)
{
    return idOf(a) == idOf(b) && (!a || a->loggedIn == b->loggedIn);
}

bool sameUser(const Account *a, const Account *b)
{
    return idOf(a) == idOf(b)
        && (!a
            || (a->nickName == b->nickName && a->userId == b->userId
                && a->avatarPath == b->avatarPath && a->description == b->description
                && a->type == b->type));
}

bool sameRecord(const Account *a, const Account *b)
{
    return idOf(a) == idOf(b) && (!a || *a == *b);
}

// The argument-free method that a SLOT() or SIGNAL() text names; invalid when there is none.
QMetaMethod memberMethod(const QObject *receiver, const char *member)
{
    if (!receiver || !member || (member[0] != '1' && member[0] != '2'))
        return QMetaMethod();
    const QMetaObject *meta = receiver->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(member + 1));
    const QMetaMethod method = index < 0 ? QMetaMethod() : meta->method(index);
    return method.parameterCount() == 0 ? method : QMetaMethod();
}

} // namespace

KAccountSdkProxy::KAccountSdkProxy(QObject *parent)
    : QObject(parent), m_service(new KAccountService(this))
{
    QDir().mkpath(m_store.folder());
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(0);
    connect(&m_reloadTimer, &QTimer::timeout, this, &KAccountSdkProxy::reload);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &KAccountSdkProxy::applyWaiting);
    const auto onChange = [this] {
        armWatcher();
        scheduleReload();
    };
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, onChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, onChange);
    // Watched first, read then: no change falls between the two.
    armWatcher();
    m_state = m_store.load();
}

// A last try for requests still waiting.
KAccountSdkProxy::~KAccountSdkProxy()
{
    if (!m_waiting.isEmpty())
        applyWaiting();
}

IAccount *KAccountSdkProxy::getAccount(const QString &accountId)
{
    const Account *record = std::as_const(m_state).account(accountId);
    if (!record)
        return nullptr;
    std::unique_ptr<KAccount> &account = m_accounts[record->id];
    if (!account)
        account.reset(new KAccount(*record));
    return account.get();
}

IAccountService *KAccountSdkProxy::getAccountService()
{
    return m_service.get();
}

bool KAccountSdkProxy::login(const QVariantMap &request)
{
    const bool automatic = request.value(QStringLiteral("bAutoLogin")).toBool();
    return submit(QStringLiteral("login"), request, [automatic](KAccountState &state) {
        return automatic ? state.autoLogIn() : state.logIn(QString());
    });
}

bool KAccountSdkProxy::logout(const QVariantMap &request)
{
    return submit(QStringLiteral("logout"), request,
                  [](KAccountState &state) { return state.logOut(); });
}

QString KAccountSdkProxy::generateConfirmId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool KAccountSdkProxy::upgradeMember(const QVariantMap &request)
{
    return submit(QStringLiteral("upgradeMember"), request, nullptr);
}

bool KAccountSdkProxy::connectToLoginInfoChanged(const QString &accountId, QObject *receiver,
                                                 const char *member)
{
    return addReceiver(m_loginReceivers, accountId, receiver, member);
}

bool KAccountSdkProxy::connectToUserInfoChanged(const QString &accountId, QObject *receiver,
                                                const char *member)
{
    return addReceiver(m_userReceivers, accountId, receiver, member);
}

QString KAccountSdkProxy::requestLogPath()
{
    return vrx::dirs::halvaneHome() + QStringLiteral("/logs/account.jsonl");
}

bool KAccountSdkProxy::submit(const QString &request, const QVariantMap &map, const Change &change)
{
    const bool logged
        = vrx::jsonlog::appendRecord(requestLogPath(),
                                     {{QStringLiteral("request"), request},
                                      {QStringLiteral("map"), QJsonObject::fromVariantMap(map)}});
    if (!change)
        return logged;
    // Behind requests that wait already, so that they apply in order.
    if (!m_waiting.isEmpty()) {
        m_waiting.append(change);
        return logged;
    }
    const KAccountStore::Result result = m_store.update(change, 0);
    if (result == KAccountStore::Result::Busy) {
        m_waiting.append(change);
        m_retryTimer.start();
        return logged;
    }
    if (result == KAccountStore::Result::Changed)
        scheduleReload();
    return logged
        && (result == KAccountStore::Result::Changed || result == KAccountStore::Result::Unchanged);
}

// All waiting requests under one take of the lock, each as if it had its own.
void KAccountSdkProxy::applyWaiting()
{
    const KAccountStore::Result result = m_store.update(
        [this](KAccountState &state) {
            bool applied = false;
            for (const Change &change : qAsConst(m_waiting)) {
                KAccountState next = state;
                if (change(next)) {
                    state = std::move(next);
                    applied = true;
                }
            }
            return applied;
        },
        0);
    if (result == KAccountStore::Result::Busy) {
        m_retryTimer.start();
        return;
    }
    m_waiting.clear();
    if (result == KAccountStore::Result::Changed)
        scheduleReload();
}

bool KAccountSdkProxy::addReceiver(QVector<Receiver> &receivers, const QString &accountId,
                                   QObject *receiver, const char *member)
{
    const QMetaMethod method = memberMethod(receiver, member);
    if (method.isValid()) {
        // Receivers gone since the last notification make room: panes come and go.
        dropGoneReceivers(receivers);
        receivers.append({accountId, receiver, method});
    }
    return method.isValid();
}

// A replaced file is a new one to the watcher, so the file is watched afresh on every change;
// the home folder brings back a removed account folder.
void KAccountSdkProxy::armWatcher()
{
    const QString file = m_store.filePath();
    if (m_watcher.files().contains(file))
        m_watcher.removePath(file);
    for (const QString &path : {vrx::dirs::halvaneHome(), m_store.folder(), file}) {
        if (QFileInfo::exists(path) && !m_watcher.directories().contains(path)
            && !m_watcher.files().contains(path))
            m_watcher.addPath(path);
    }
}

void KAccountSdkProxy::scheduleReload()
{
    m_reloadTimer.start();
}

void KAccountSdkProxy::reload()
{
    KAccountState state = m_store.load();
    if (state == m_state)
        return;
    const KAccountState old = std::exchange(m_state, std::move(state));
    for (auto &[id, account] : m_accounts) {
        if (const Account *record = m_state.account(id))
            account->setRecord(*record);
    }
    const Account *before = old.account(QString());
    const Account *after = m_state.account(QString());
    const bool currentChanged = idOf(before) != idOf(after);
    const bool infoChanged = !sameRecord(before, after);
    const bool privilegesChanged = old.privilegeRevision != m_state.privilegeRevision;

    notifyReceivers(m_loginReceivers, old, sameLogin);
    notifyReceivers(m_userReceivers, old, sameUser);
    if (currentChanged)
        emit currentAccountChanged();
    if (infoChanged)
        emit accountInfoReady();
    if (privilegesChanged)
        emit privilegeInfoChanged();
}

void KAccountSdkProxy::dropGoneReceivers(QVector<Receiver> &receivers)
{
    receivers.erase(std::remove_if(receivers.begin(), receivers.end(),
                                   [](const Receiver &receiver) { return !receiver.object; }),
                    receivers.end());
}

void KAccountSdkProxy::notifyReceivers(QVector<Receiver> &receivers, const KAccountState &old,
                                       SameInfo same)
{
    dropGoneReceivers(receivers);
    // A called receiver may connect or destroy others: work on a copy, check each before use.
    const QVector<Receiver> targets = receivers;
    for (const Receiver &receiver : targets) {
        if (!same(old.account(receiver.accountId), m_state.account(receiver.accountId))
            && receiver.object)
            receiver.method.invoke(receiver.object, Qt::DirectConnection);
    }
}

} // namespace vessa
