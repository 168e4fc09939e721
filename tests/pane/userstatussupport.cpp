#include "userstatussupport.h"

#include "accountactions.h"
#include "accounttestsupport.h"
#include "iaccount.h"
#include "kcoreapplication.h"
#include "kenterpriseuserpanel.h"
#include "kpersonaluserpanel.h"

#include <QCursor>
#include <QEvent>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <utility>

using namespace accounttest;

namespace userstatustest {

const QString position = QStringLiteral("FGWYOEZBZF4247");

bool runAccountTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(ACCOUNT_TOOL_PATH), args);
    return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit
        && tool.exitCode() == 0;
}

vessa::KAccountSdkProxy *accountSdk()
{
    return KCoreApplication::currentAccountSdk();
}

bool loggedInAs(const QString &userId)
{
    return QTest::qWaitFor([&] {
        const vessa::IAccount *account = currentAccount();
        const QString current = account && account->isLoggedIn() ? account->userId() : QString();
        return current == userId;
    });
}

void pointAt(QWidget *widget, QPoint local)
{
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
}

void pointAway()
{
    QCursor::setPos(QPoint(1500, 950));
}

int configRequests()
{
    int count = 0;
    for (const QJsonObject &line : corvelLog())
        count += line["kind"] == "request" && line["position"] == position;
    return count;
}

QStringList badgeShowKeys()
{
    QStringList keys;
    for (const QJsonObject &line : corvelLog())
        if (line["kind"] == "show" && line["params"].toObject()["location"] == "avatar")
            keys.append(line["params"].toObject()["mk_key"].toString());
    return keys;
}

bool anyPanelVisible()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if ((qobject_cast<KPersonalUserPanel *>(top) || qobject_cast<KEnterpriseUserPanel *>(top))
            && top->isVisible())
            return true;
    return false;
}

bool AnswerDelay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MetaCall && change) {
        const std::function<void()> run = std::exchange(change, nullptr);
        run();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace userstatustest
