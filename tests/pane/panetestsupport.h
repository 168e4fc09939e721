#pragma once

#include "kcloudsvrproxy.h"
#include "kcoreapplication.h"
#include "paneskin.h"

#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QVector>
#include <functional>

class PreviewWidget;
class QAbstractItemModel;
class QTranslator;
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

// The child row of parent whose text is name; invalid when there is none.
QModelIndex childNamed(const QAbstractItemModel *model, const QModelIndex &parent,
                       const QString &name);

// Waits until the pane shows its tree page; false when it did not within 20 seconds.
bool waitForTreePage(PreviewWidget *pane);

// The widget that the pane's page stack shows.
QWidget *currentPage(PreviewWidget *pane);

// Saves a picture of the widget as <build>/screenshots/<name>.png.
void saveScreenshot(QWidget *widget, const QString &name);
// Saves what the screen shows of the widgets (pop-ups over each other, for instance),
// the same way.
void saveScreenshot(const QList<QWidget *> &widgets, const QString &name);

// Moves the pointer onto the global point in a few small steps, as a hand does: a menu takes
// the first motions inside it for the pointer's arrival and lights a row up only after them.
void glidePointerTo(const QPoint &global);

// Once finder gives a visible widget (polled from the event loop, also inside a modal menu's
// or dialog's own loop, for at most 20 seconds), calls action with it.
void whenShown(const std::function<QWidget *()> &finder,
               const std::function<void(QWidget *)> &action);

// Clicks the pane's More button and, inside the menu's loop, the row named rowName; returns once
// the menu has closed. False when the menu or the row was not there.
bool chooseMoreMenuRow(PreviewWidget *pane, const QString &rowName);

// Sets a value in the per-user settings file name (suite.ini, domains.ini, ...).
void setSuiteSetting(const QString &name, const QString &key, const QVariant &value);

// Turns the remote switch of the AI functions ("PreviewMode", "IsUseAIPPTtab") on or off.
void setAiSwitch(bool on);

// The pane's texts in German while it lives (the translation the build provides).
class GermanTexts
{
public:
    GermanTexts();
    ~GermanTexts();
    GermanTexts(const GermanTexts &) = delete;
    GermanTexts &operator=(const GermanTexts &) = delete;
    bool isLoaded() const;

private:
    QTranslator *translator;
    bool loaded = false;
};

// A suite install folder whose launcher (tovi.exe), compact launcher (tovilite.exe) and cloud
// client (nimbo.exe) are the recording program, each start appending to one record file;
// ARCPANE_SUITE_DIR and ARCPANE_RECORD_FILE name them while it lives.
class RecordingSuite
{
public:
    RecordingSuite();
    ~RecordingSuite();
    RecordingSuite(const RecordingSuite &) = delete;
    RecordingSuite &operator=(const RecordingSuite &) = delete;

    bool isValid() const;
    QString frameworks() const;
    // frameworks/<name>
    QString program(const QString &name) const;
    // Every start recorded so far, in order.
    QList<QJsonObject> records() const;
    // Waits until at least count starts are recorded (20 seconds at most).
    bool waitForRecords(int count) const;
    // The recording program itself.
    static QString recorder();

private:
    QTemporaryDir root;
    QByteArray previousSuite;
};

// The suite application with the names the host gives it, and a cloud-service proxy as the
// host offers one (none once offerCloudProxy(false) is called).
class PaneTestApplication : public KCoreApplication
{
public:
    PaneTestApplication(int &argc, char **argv)
        : KCoreApplication(argc, argv, QStringLiteral("arcpane"), QStringLiteral("rarevo"),
                           QStringLiteral("6.0"), false)
    { }

    KCloudSvrProxy *cloudSvrProxy() override
    {
        if (offered && !proxy)
            proxy = new KCloudSvrProxy(this);
        return offered ? proxy : nullptr;
    }
    void offerCloudProxy(bool offer)
    {
        offered = offer;
    }

private:
    KCloudSvrProxy *proxy = nullptr;
    bool offered = true;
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
