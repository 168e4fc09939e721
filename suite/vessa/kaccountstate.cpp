#include "kaccountstate.h"

#include "jsonparse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace vessa {
namespace {

const QString kAccounts = QStringLiteral("accounts");
const QString kCurrent = QStringLiteral("current");
const QString kPrivileges = QStringLiteral("privileges");
const QString kId = QStringLiteral("id");
const QString kNickName = QStringLiteral("nickname");
const QString kUserId = QStringLiteral("userid");
const QString kAvatar = QStringLiteral("avatar");
const QString kDescription = QStringLiteral("description");
const QString kType = QStringLiteral("type");
const QString kLoggedIn = QStringLiteral("loggedin");
const QString kAutoLogin = QStringLiteral("autologin");

// The largest revision that a JSON number holds exactly; a bump beyond it starts again at 0.
constexpr qint64 kMaxRevision = qint64(1) << 53;

// The stored revision when it is a whole number from 0 to kMaxRevision, else 0.
qint64 revisionFromJson(const QJsonValue &value)
{
    const double number = value.toDouble();
    const bool readable
        = number >= 0 && number <= double(kMaxRevision) && std::trunc(number) == number;
    return readable ? qint64(number) : 0;
}

KAccountState::Account accountFromJson(const QJsonObject &object)
{
    KAccountState::Account account;
    account.id = object.value(kId).toString();
    account.nickName = object.value(kNickName).toString();
    account.userId = object.value(kUserId).toString();
    account.avatarPath = object.value(kAvatar).toString();
    account.description = object.value(kDescription).toString();
    account.type = object.value(kType).toInt();
    account.loggedIn = object.value(kLoggedIn).toBool();
    account.autoLogin = object.value(kAutoLogin).toBool();
    return account;
}

QJsonObject accountToJson(const KAccountState::Account &account)
{
    return {
        {kId, account.id},
        {kNickName, account.nickName},
        {kUserId, account.userId},
        {kAvatar, account.avatarPath},
        {kDescription, account.description},
        {kType, account.type},
        {kLoggedIn, account.loggedIn},
        {kAutoLogin, account.autoLogin},
    };
}

} // namespace

bool KAccountState::Account::operator==(const Account &other) const
{
    return id == other.id && nickName == other.nickName && userId == other.userId
        && avatarPath == other.avatarPath && description == other.description && type == other.type
        && loggedIn == other.loggedIn && autoLogin == other.autoLogin;
}

KAccountState KAccountState::fromJson(const QByteArray &text, bool *ok)
{
    const QJsonDocument document = platform::parseJson(text);
    const QJsonObject object = document.object();
    const bool valid = document.isObject() && object.value(kAccounts).isArray();
    if (ok)
        *ok = valid;
    KAccountState state;
    if (!valid)
        return state;
    for (const QJsonValue &value : object.value(kAccounts).toArray()) {
        if (value.isObject())
            state.add(accountFromJson(value.toObject()));
    }
    state.currentId = object.value(kCurrent).toString();
    state.privilegeRevision = revisionFromJson(object.value(kPrivileges));
    return state;
}

QByteArray KAccountState::toJson() const
{
    QJsonArray list;
    for (const Account &entry : accounts)
        list.append(accountToJson(entry));
    const QJsonObject object{
        {kAccounts, list},
        {kCurrent, currentId},
        {kPrivileges, double(privilegeRevision)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

const KAccountState::Account *KAccountState::account(const QString &id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : &accounts.at(index);
}

// Through the non-const index operator, so that a shared list is detached before a change.
KAccountState::Account *KAccountState::account(const QString &id)
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : &accounts[index];
}

bool KAccountState::add(const Account &entry)
{
    if (entry.id.isEmpty() || account(entry.id))
        return false;
    accounts.append(entry);
    if (currentId.isEmpty())
        currentId = entry.id;
    return true;
}

bool KAccountState::makeCurrent(const QString &id)
{
    if (id.isEmpty() || !account(id))
        return false;
    currentId = id;
    return true;
}

bool KAccountState::logIn(const QString &id)
{
    Account *target = id.isEmpty() ? defaultAccount() : account(id);
    if (!target)
        return false;
    target->loggedIn = true;
    if (id.isEmpty())
        currentId = target->id;
    return true;
}

bool KAccountState::autoLogIn()
{
    const Account *target = defaultAccount();
    return target && target->autoLogin && logIn(target->id);
}

bool KAccountState::logOut()
{
    Account *current = account(QString());
    if (!current)
        return false;
    current->loggedIn = false;
    return true;
}

bool KAccountState::switchTo(const QString &id)
{
    return makeCurrent(id) && logIn(id);
}

QString KAccountState::nextAccountId() const
{
    if (accounts.size() < 2)
        return QString();
    return accounts.at((indexOf(QString()) + 1) % accounts.size()).id;
}

void KAccountState::bumpPrivileges()
{
    privilegeRevision = privilegeRevision < kMaxRevision ? privilegeRevision + 1 : 0;
}

bool KAccountState::operator==(const KAccountState &other) const
{
    return accounts == other.accounts && currentId == other.currentId
        && privilegeRevision == other.privilegeRevision;
}

int KAccountState::indexOf(const QString &id) const
{
    const QString wanted = id.isEmpty() ? currentId : id;
    for (int i = 0; i < accounts.size() && !wanted.isEmpty(); ++i) {
        if (accounts.at(i).id == wanted)
            return i;
    }
    return -1;
}

KAccountState::Account *KAccountState::defaultAccount()
{
    Account *current = account(QString());
    return current ? current : accounts.isEmpty() ? nullptr : &accounts[0];
}

} // namespace vessa
