// For each archive given: the median time from the delivery of the listing's result to the
// pane until the tree page with its first level has been painted. For an archive whose root
// holds 50,000 entries this includes the first expansion of a folder with 50,000 children.
// Usage: bench_pane ARCHIVE...   (in $ARCPANE_HOME when it is set, else in a fresh suite home)

#include "kcoreapplication.h"
#include "klitesplittingbutton.h"
#include "kpreviewbottombanner.h"
#include "kpreviewtreeview.h"
#include "kuserstatuswidget.h"
#include "previewwidget.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int runs = 5;

// Notes the moment the queued listing result reaches the pane.
class ResultClock : public QObject
{
public:
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && !clock.isValid())
            clock.start();
        return QObject::eventFilter(watched, event);
    }
};

struct Run
{
    double ms = 0;
    int firstLevelRows = 0;
    // The optional parts the tree page was built with, under their remote switches.
    QStringList parts;
};

QStringList optionalParts(const PreviewWidget &pane)
{
    QStringList parts;
    if (pane.findChild<KLiteSplittingButton *>())
        parts << QStringLiteral("AI button");
    if (pane.findChild<KUserStatusWidget *>())
        parts << QStringLiteral("account area");
    if (pane.findChild<KPreviewBottomBanner *>())
        parts << QStringLiteral("banner");
    return parts;
}

Run openPainted(const QString &path)
{
    PreviewWidget pane(path, 0);
    ResultClock clock;
    pane.installEventFilter(&clock);
    pane.resize(480, 640);
    pane.show();
    KPreviewTreeView *view = nullptr;
    while (!(view = pane.findChild<KPreviewTreeView *>()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pane.repaint();
    Run run;
    run.ms = clock.clock.nsecsElapsed() / 1e6;
    run.firstLevelRows = view->model()->rowCount(view->model()->index(0, 0));
    run.parts = optionalParts(pane);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // A suite home of its own unless the caller names one.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("ARCPANE_HOME"))
        qputenv("ARCPANE_HOME", home.path().toUtf8());
    KCoreApplication app(argc, argv, QStringLiteral("arcpane"), QStringLiteral("rarevo"),
                         QStringLiteral("6.0"), false);
    QTextStream out(stdout);
    for (const QString &path : app.arguments().mid(1)) {
        QVector<double> times;
        Run run;
        for (int i = 0; i < runs; ++i) {
            run = openPainted(path);
            times << run.ms;
        }
        std::sort(times.begin(), times.end());
        const QString parts
            = run.parts.isEmpty() ? QString() : QStringLiteral(", with ") + run.parts.join(", ");
        out << QStringLiteral("%1: first level of %2 rows shown in %3 ms (median of %4)%5\n")
                   .arg(QFileInfo(path).fileName())
                   .arg(run.firstLevelRows)
                   .arg(times[runs / 2], 0, 'f', 1)
                   .arg(runs)
                   .arg(parts);
        out.flush();
    }
    return 0;
}
