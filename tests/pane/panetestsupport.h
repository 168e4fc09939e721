#pragma once

#include "kcoreapplication.h"
#include "paneskin.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

class PreviewWidget;
class QWidget;

namespace panetest {

// One archive entry: a path with "/" separators and whether it is a folder.
using Entry = QPair<QString, bool>;

// Writes a zip with empty files and folder entries through libarchive; false on failure.
bool writeZip(const QString &path, const QVector<Entry> &entries);

// Writes a 7-Zip archive whose headers are encrypted, with the 7z program; false on failure.
bool writeHeaderEncrypted7z(const QString &path);

// The actions of the "unzipfile_op" usage events logged so far under $ARCPANE_HOME.
QStringList usageActions();

// The widget that the pane's page stack shows.
QWidget *currentPage(PreviewWidget *pane);

// Saves a picture of the widget as <build>/screenshots/<name>.png.
void saveScreenshot(QWidget *widget, const QString &name);

// The suite application with the names the host gives it.
class PaneTestApplication : public KCoreApplication
{
public:
    PaneTestApplication(int &argc, char **argv)
        : KCoreApplication(argc, argv, QStringLiteral("arcpane"), QStringLiteral("rarevo"),
                           QStringLiteral("6.0"), false)
    { }
};

// Runs the test object of class Test in the suite application with the pane's skin (the
// test program stands in for the module) and a suite home of its own; the body of a pane
// test's main().
template<class Test> int runWithSkinnedPane(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    PaneTestApplication app(argc, argv);
    setupPaneSkin(&app, QCoreApplication::applicationDirPath());
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace panetest
