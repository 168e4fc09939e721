#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class KArchiveTree;

struct TestEntry
{
    QByteArray name; // raw bytes as the archive stores them
    bool isDir = false;
};

// Writes entries without data with libarchive's writer; format and filter are libarchive's
// names ("zip", "7zip", "ustar", "newc"; "gzip"). Names are stored as raw bytes where the
// format allows it.
bool writeTestArchive(const QString &path, const char *format, const QVector<TestEntry> &entries,
                      const char *filter = nullptr);

// Runs a program to its end; true when it exits with 0.
bool runProgram(const QString &program, const QStringList &arguments, const QString &workDir);

// One line per node below the root, sorted by path: "d PATH" or "f PATH". A node whose
// key, name and path disagree gives a line starting with "!".
QStringList treeLines(const KArchiveTree &tree);

// The path of a fixture archive, or an empty text when the fixtures are missing.
QString fixturePath(const QString &name);
