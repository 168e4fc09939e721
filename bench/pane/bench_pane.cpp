// Prints, for each benchmark archive, the median time from the delivery of the listing's
// result to the pane until the tree page with its first level has been painted, and the
// median time of the first expansion (with its paint) of a folder with 50,000 children.

#include "panetestsupport.h"

#include "kpreviewhostapplication.h"
#include "kpreviewtreeview.h"
#include "previewwidget.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEvent>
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
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && !clock.isValid())
            clock.start();
        return QObject::eventFilter(watched, event);
    }
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// Opens the archive in a shown pane; returns the pane once its tree page is painted.
PreviewWidget* openPainted(const QString& path, double* firstLevelMs)
{
    auto* pane = new PreviewWidget(path, 0);
    ResultClock clock;
    pane->installEventFilter(&clock);
    pane->resize(480, 640);
    pane->show();
    while (!pane->findChild<KPreviewTreeView*>())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pane->repaint();
    *firstLevelMs = msSince(clock.clock);
    pane->removeEventFilter(&clock);
    return pane;
}

double firstLevel(const QString& path)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        delete openPainted(path, &ms);
        times << ms;
    }
    return median(times);
}

double expansion(const QString& path, const QString& folder)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        double ignored = 0;
        PreviewWidget* pane = openPainted(path, &ignored);
        auto* view = pane->findChild<KPreviewTreeView*>();
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = model->index(0, 0);
        QModelIndex target;
        for (int row = 0; row < model->rowCount(root) && !target.isValid(); ++row) {
            if (model->index(row, 0, root).data().toString() == folder)
                target = model->index(row, 0, root);
        }
        QElapsedTimer clock;
        clock.start();
        view->setExpanded(target, true);
        view->repaint();
        times << msSince(clock);
        delete pane;
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    KPreviewHostApplication app(argc, argv);
    QTemporaryDir dir;

    QVector<panetest::Entry> tree;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 100; ++b) {
            for (int c = 0; c < 100; ++c)
                tree.append({QStringLiteral("dir%1/sub%2/file%3.txt").arg(a).arg(b).arg(c), false});
        }
    }
    QVector<panetest::Entry> flat;
    QVector<panetest::Entry> folder;
    for (int i = 0; i < 50000; ++i) {
        flat.append({QStringLiteral("file%1.dat").arg(i), false});
        folder.append({QStringLiteral("big/file%1.dat").arg(i), false});
    }
    const QString treePath = dir.filePath(QStringLiteral("tree100k.zip"));
    const QString flatPath = dir.filePath(QStringLiteral("flat50k.zip"));
    const QString folderPath = dir.filePath(QStringLiteral("folder50k.zip"));
    if (!panetest::writeZip(treePath, tree) || !panetest::writeZip(flatPath, flat)
        || !panetest::writeZip(folderPath, folder))
        return 1;

    QTextStream out(stdout);
    out << QStringLiteral("first level, 100,000 entries in 3 levels: %1 ms\n").arg(firstLevel(treePath), 0, 'f', 1);
    out << QStringLiteral("first level, 50,000 files at the root: %1 ms\n").arg(firstLevel(flatPath), 0, 'f', 1);
    out << QStringLiteral("first expansion, folder with 50,000 files: %1 ms\n")
               .arg(expansion(folderPath, QStringLiteral("big")), 0, 'f', 1);
    return 0;
}
