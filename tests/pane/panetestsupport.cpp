#include "panetestsupport.h"

#include "klitebutton.h"
#include "klitemenu.h"
#include "kpreviewtreeview.h"
#include "launchrecords.h"
#include "previewwidget.h"
#include "usagelog.h"
#include "vrx/dirs.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include <archive.h>
#include <archive_entry.h>

namespace panetest {

bool writeZip(const QString &path, const QVector<Entry> &entries)
{
    struct archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    bool ok
        = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    struct archive_entry *entry = archive_entry_new();
    // Stops at the first failure, but the entry and the writer are still released below.
    for (int i = 0; ok && i < entries.size(); ++i) {
        archive_entry_clear(entry);
        archive_entry_set_pathname_utf8(entry, entries[i].first.toUtf8().constData());
        archive_entry_set_filetype(entry, entries[i].second ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, entries[i].second ? 0755 : 0644);
        // With a size of 0, the header is all that has to be written for an entry.
        archive_entry_set_size(entry, 0);
        ok = archive_write_header(writer, entry) == ARCHIVE_OK;
    }
    archive_entry_free(entry);
    // Closing comes first in the condition so that it runs even after a failure; it also writes
    // the zip's directory, so its result counts.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

bool writeHeaderEncrypted7z(const QString &path)
{
    QTemporaryDir source;
    QFile file(source.filePath(QStringLiteral("secret.txt")));
    if (!source.isValid() || !file.open(QIODevice::WriteOnly) || file.write("secret\n") < 0)
        return false;
    // Flushes the text to disk before the other program reads the file.
    file.close();
    QProcess sevenZip;
    // Lets the file be named without a folder, so the archive holds just "secret.txt". A relative
    // path for the archive would be resolved against this folder too.
    sevenZip.setWorkingDirectory(source.path());
    sevenZip.start(QStringLiteral("7z"),
                   {QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-pTopSecret"),
                    QStringLiteral("-mhe=on"), path, QStringLiteral("secret.txt")});
    return sevenZip.waitForFinished(60000) && sevenZip.exitStatus() == QProcess::NormalExit
        && sevenZip.exitCode() == 0;
}

QStringList usageActions()
{
    return usageActions(readUsageLog(
        QDir(qEnvironmentVariable("ARCPANE_HOME")).filePath(QStringLiteral("logs/usage.jsonl"))));
}

QModelIndex childNamed(const QAbstractItemModel *model, const QModelIndex &parent,
                       const QString &name)
{
    // Looks at direct children only, and takes the first when several share the name.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

bool waitForTreePage(PreviewWidget *pane)
{
    return QTest::qWaitFor([pane] { return pane->findChild<KPreviewTreeView *>() != nullptr; },
                           20000);
}

QWidget *currentPage(PreviewWidget *pane)
{
    // Gives null when the pane has no layout yet or one of another kind.
    auto *pages = qobject_cast<QStackedLayout *>(pane->layout());
    return pages ? pages->currentWidget() : nullptr;
}

namespace {

QString screenshotPath(const QString &name)
{
    const QString dir = QStringLiteral(ARCPANE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

} // namespace

void saveScreenshot(QWidget *widget, const QString &name)
{
    widget->grab().save(screenshotPath(name));
}

void saveScreenshot(const QList<QWidget *> &widgets, const QString &name)
{
    QRect area;
    // Unites the widgets' rectangles in screen coordinates; the picture is the smallest rectangle
    // around them, including whatever lies between.
    for (const QWidget *widget : widgets)
        area |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(screenshotPath(name));
}

void glidePointerTo(const QPoint &global)
{
    // Approaches from the left at 6, 4 and 2 pixels and then lands on the point, with 20 ms of
    // event handling after each step.
    for (int step = 3; step >= 0; --step) {
        QCursor::setPos(global - QPoint(2 * step, 0));
        QTest::qWait(20);
    }
}

void whenShown(const std::function<QWidget *()> &finder,
               const std::function<void(QWidget *)> &action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    // 2000 rounds of 10 ms make the limit of 20 seconds; after that the action is never called.
    auto rounds = std::make_shared<int>(2000);
    QObject::connect(poll, &QTimer::timeout, [poll, rounds, finder, action] {
        QWidget *widget = finder();
        if (widget && widget->isVisible()) {
            poll->deleteLater();
            // Stopped before the action runs: the action may enter an event loop of its own, where
            // another tick would call it again. The timer is deleted later because its own handler
            // is still running.
            poll->stop();
            action(widget);
        } else if (--*rounds == 0) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

bool chooseMoreMenuRow(PreviewWidget *pane, const QString &rowName)
{
    bool chosen = false;
    // Has to be set up before the click below, which doesn't return until the menu's loop ends.
    whenShown([pane] { return pane->findChild<KLiteMenu *>(QStringLiteral("arcpane_more_menu")); },
              [&chosen, rowName](QWidget *widget) {
                  auto *menu = static_cast<KLiteMenu *>(widget);
                  auto *row = menu->findChild<QAction *>(rowName);
                  if (!row) {
                      // Closing the menu ends its loop, so the click returns and the result stays
                      // false.
                      menu->close();
                      return;
                  }
                  chosen = true;
                  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(row).center());
              });
    auto *more = pane->findChild<KLiteButton *>(QStringLiteral("arcpane_more_btn"));
    if (!more)
        return false;
    QTest::mouseClick(more, Qt::LeftButton);
    return chosen;
}

void setSuiteSetting(const QString &name, const QString &key, const QVariant &value)
{
    QSettings settings(vrx::dirs::settingsFile(name), QSettings::IniFormat);
    // Set before any value is read or written, so that text outside Latin-1 is kept. The file is
    // written at the latest when settings goes out of scope.
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
}

void setAiSwitch(bool on)
{
    setSuiteSetting(QStringLiteral("remote.ini"), QStringLiteral("PreviewMode/IsUseAIPPTtab"), on);
}

GermanTexts::GermanTexts() : translator(new QTranslator)
{
    // True only if the file was loaded and the translator was also installed.
    loaded = translator->load(QStringLiteral(PANE_TRANSLATIONS_DIR "/de_DE/arcpaneimp.qm"))
        && QCoreApplication::installTranslator(translator);
}

GermanTexts::~GermanTexts()
{
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

bool GermanTexts::isLoaded() const
{
    return loaded;
}

// The old folder is saved in the initializer, before the body overwrites the variable.
RecordingSuite::RecordingSuite() : previousSuite(qgetenv("ARCPANE_SUITE_DIR"))
{
    // Must come first, since copying doesn't create missing folders.
    QDir().mkpath(frameworks());
    for (const char *name : {"tovi.exe", "tovilite.exe", "nimbo.exe"})
        QFile::copy(QStringLiteral(RECORDER_PATH), program(QLatin1String(name)));
    qputenv("ARCPANE_SUITE_DIR", QFile::encodeName(root.path()));
    qputenv("ARCPANE_RECORD_FILE",
            QFile::encodeName(root.filePath(QStringLiteral("starts.jsonl"))));
}

RecordingSuite::~RecordingSuite()
{
    qputenv("ARCPANE_SUITE_DIR", previousSuite);
    qunsetenv("ARCPANE_RECORD_FILE");
}

bool RecordingSuite::isValid() const
{
    return root.isValid() && QFileInfo(program(QStringLiteral("tovilite.exe"))).isExecutable();
}

QString RecordingSuite::frameworks() const
{
    return root.filePath(QStringLiteral("frameworks"));
}

QString RecordingSuite::program(const QString &name) const
{
    return frameworks() + QLatin1Char('/') + name;
}

QList<QJsonObject> RecordingSuite::records() const
{
    return readLaunchRecords(root.filePath(QStringLiteral("starts.jsonl")));
}

QString RecordingSuite::recorder()
{
    return QStringLiteral(RECORDER_PATH);
}

bool RecordingSuite::waitForRecords(int count) const
{
    // More starts than count also satisfy the wait, so a test that needs an exact number has to
    // compare it itself.
    return QTest::qWaitFor([this, count] { return records().size() >= count; }, 20000);
}

} // namespace panetest
