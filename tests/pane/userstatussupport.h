#pragma once

#include <QApplication>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QEvent;

namespace vessa {
class KAccountSdkProxy;
}

// What the account-area tests share: the account tool, the SDK of this process, the real
// pointer and the operations-configuration log of the membership position.
namespace userstatustest {

extern const QString position;

bool runAccountTool(const QStringList &args);
vessa::KAccountSdkProxy *accountSdk();
// Waits until the SDK of this process reports userId as the logged-in user ("" nobody).
bool loggedInAs(const QString &userId);
// Moves the real pointer of the X server to a point of the widget.
void pointAt(QWidget *widget, QPoint local = QPoint(-1, -1));
void pointAway();
// Requests of the operations-configuration service for the membership position.
int configRequests();
// The material keys of the show reports of the membership badge.
QStringList badgeShowKeys();
bool anyPanelVisible();

template<class Panel> Panel *panelWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *panel = qobject_cast<Panel *>(top))
            return panel;
    return nullptr;
}

// Holds back the first queued call that reaches the area, runs change first, and lets it in.
class AnswerDelay : public QObject
{
public:
    std::function<void()> change;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace userstatustest
