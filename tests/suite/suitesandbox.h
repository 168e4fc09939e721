/*
 * Points ARCPANE_HOME, ARCPANE_SUITE_DIR and XDG_RUNTIME_DIR at three temporary folders, which are
 * removed with the object. Build it before any code reads these variables, and keep it alive as
 * long as the folders are in use. The static helpers take full paths and are not tied to the
 * folders.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// A private per-user home, install folder and runtime folder for one test process.
class SuiteSandbox
{
public:
    SuiteSandbox()
    {
        qputenv("ARCPANE_HOME", m_home.path().toLocal8Bit());
        qputenv("ARCPANE_SUITE_DIR", m_suite.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    QString home() const
    {
        return m_home.path();
    }
    QString suite() const
    {
        return m_suite.path();
    }

    // Writes text to path below root, creating folders.
    static bool writeFile(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A short write counts as a failure too.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(text) == text.size();
    }

    static QJsonObject readJson(const QString &path)
    {
        // A missing file, broken JSON and a top level that is no object all give an empty object.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_suite;
    QTemporaryDir m_runtime;
};
