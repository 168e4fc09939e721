// Replays the inputs that once made a fuzz target fail, kept in a folder per target.

#include <QtTest>

#include "fuzztargets.h"

namespace {

using Target = int (*)(const uint8_t *, size_t);

// The names are also the folder names under the input folder, so a renamed entry no longer finds
// its inputs.
const QPair<const char *, Target> targets[] = {
    {"listing", fuzzListing},
    {"namecharset", fuzzNameCharset},
    {"commandline", fuzzCommandLine},
    {"piperequest", fuzzPipeRequest},
};

} // namespace

// Lets QTest store the function pointer in a data column; it has to stand at global scope, outside
// the namespace above.
Q_DECLARE_METATYPE(Target)

class TestFuzzReplay : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void TestFuzzReplay::replay_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("input");

    const QDir inputs(QStringLiteral(ARCPANE_FUZZ_INPUTS));
    for (const auto &target : targets) {
        const QDir folder(inputs.filePath(target.first));
        // A file "x" for the first target becomes the row "listing/x"; a folder that does not
        // exist adds no rows.
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QString(target.first) + '/' + name))
                << target.second << folder.filePath(name);
    }
}

void TestFuzzReplay::replay()
{
    QFETCH(Target, target);
    QFETCH(QString, input);

    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A target reports a failed check through abort(), which ends the program, so the rows after
    // it do not run.
    QCOMPARE(target(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())), 0);
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
