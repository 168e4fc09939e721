#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Splits a Windows command line into switches ("/name", "-name", with a value after "=" or
// ":") and positional tokens, and answers switch look-ups by name in any letter case.
class KCommandLineParser
{
public:
    KCommandLineParser();
    ~KCommandLineParser();

    // False for an empty text or one without tokens. A later parse adds to the switches and
    // positional tokens of an earlier one.
    bool parse(const QString &cmdLine, bool firstIsProgram);
    static bool isSwitch(const QString &token);
    void parseSwitch(const QString &token);
    // Empty when the switch is absent or has no value.
    QString value(const QString &name) const;

    // The recorded switch names, in lower case and sorted.
    QStringList switchNames() const;
    QString programName() const;
    int leadingTokenCount() const;
    QString remainderText() const;
    QStringList positionalTokens() const;

private:
    QStringList args;
    QString program;
    int leadingCount = 0;
    QMap<QString, QString> switches;
    QString remainder;
    QStringList positionals;
};
