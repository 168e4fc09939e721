#include "panetestsupport.h"

#include "previewwidget.h"
#include "usagelog.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QWidget>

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
    for (int i = 0; ok && i < entries.size(); ++i) {
        archive_entry_clear(entry);
        archive_entry_set_pathname_utf8(entry, entries[i].first.toUtf8().constData());
        archive_entry_set_filetype(entry, entries[i].second ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, entries[i].second ? 0755 : 0644);
        archive_entry_set_size(entry, 0);
        ok = archive_write_header(writer, entry) == ARCHIVE_OK;
    }
    archive_entry_free(entry);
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
    file.close();
    QProcess sevenZip;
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

QWidget *currentPage(PreviewWidget *pane)
{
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
    for (const QWidget *widget : widgets)
        area |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(screenshotPath(name));
}

} // namespace panetest
