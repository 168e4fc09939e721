// Every JSON reader of the host's files and requests refuses a document that gives a key twice:
// Qt's parser leaks the first value of such a key when it is an object or an array (which the
// leak check of the sanitizer build reports), and the host reads these documents again and
// again.

#include "aifuncconfig.h"
#include "jsonhelper.h"
#include "kaccountstore.h"
#include "kpreviewrequest.h"
#include "kprivilegeresource.h"
#include "kskin.h"
#include "winregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool accountsReadable(const QByteArray &document)
{
    const vessa::KAccountStore store;
    bool ok = false;
    return writeFile(store.filePath(), document) && store.load(&ok).account("alice") && ok;
}

bool aiConfigReadable(const QByteArray &document)
{
    storeAiFuncConfig(QString::fromUtf8(document));
    return getAiSplitFuncList().size() == 1;
}

bool themeReadable(const QByteArray &document)
{
    const QTemporaryDir folder;
    KSkin skin;
    return writeFile(folder.filePath("extra.thpk"), document)
        && skin.addSubPackage("extra", folder.path(), "dark");
}

bool operationsConfigReadable(const QByteArray &document)
{
    const QString position = QStringLiteral("DUPLICATEKEYS");
    if (!writeFile(KPrivilegeResource::configPath(position), document))
        return false;
    QObject receiver;
    int status = -1;
    KPrivilegeResource::getCorvelConfigAsync(
        position, "arcpane", &receiver,
        [&status](CorvelStatus answer, const QList<QJsonObject> &) { status = answer; }, false, 0,
        {}, false);
    return QTest::qWaitFor([&] { return status >= 0; }) && status == CorvelSuccess;
}

bool registryReadable(const QByteArray &document)
{
    DWORD size = 0;
    return writeFile(platform::registryFile(), document)
        && RegGetValueW(HKEY_CURRENT_USER, u"Software\\Arcpane", u"Value", nullptr, nullptr, &size)
        == ERROR_SUCCESS;
}

bool requestReadable(const QByteArray &document)
{
    return KPreviewRequest::parse(QString::fromUtf8(document)).command == KPreviewRequest::Quit;
}

bool downloadedDocumentReadable(const QByteArray &document)
{
    return !JsonHelper::convertByteArrayToQJson(document).isEmpty();
}

} // namespace

class TestJsonReaders : public QObject
{
    Q_OBJECT

private slots:
    void keyTwiceRefused_data();
    void keyTwiceRefused();
};

void TestJsonReaders::keyTwiceRefused_data()
{
    // @ stands for the members that the test puts in.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("accounts file")
        << "accounts" << QByteArray(R"({"accounts": [{"id": "alice", @}], "current": "alice"})");
    QTest::newRow("AI configuration")
        << "ai"
        << QByteArray(R"([{"aiSplitFunc": [{"funcName": "S", "url": "https://a.example",)"
                      R"( "iconName": "i"}], @}])");
    QTest::newRow("theme package")
        << "theme" << QByteArray(R"({"skins": {"dark": {"Pane": {"color": "#102030", @}}}})");
    QTest::newRow("operations configuration")
        << "corvel" << QByteArray(R"({"status": 0, "items": [{"mk_key": "spring"}], @})");
    QTest::newRow("registry")
        << "registry"
        << QByteArray(R"({"Software\\Arcpane": {"Value": {"type": 3, "data": "01"}}, @})");
    QTest::newRow("pipe request") << "request" << QByteArray(R"({"cmd": "QUIT", @})");
    QTest::newRow("downloaded document")
        << "downloaded" << QByteArray(R"({"result": "ok", "data": {@}})");
}

void TestJsonReaders::keyTwiceRefused()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, document);
    const QHash<QString, bool (*)(const QByteArray &)> readers{
        {"accounts", accountsReadable},
        {"ai", aiConfigReadable},
        {"theme", themeReadable},
        {"corvel", operationsConfigReadable},
        {"registry", registryReadable},
        {"request", requestReadable},
        {"downloaded", downloadedDocumentReadable},
    };
    const auto readable = readers.value(reader);
    QVERIFY(readable);
    // A large value, as a file given by another program may hold.
    const QByteArray member = R"("pad": {"text": ")" + QByteArray(110 * 1024, 'x') + R"("})";
    QVERIFY(readable(QByteArray(document).replace("@", member)));
    QVERIFY(!readable(QByteArray(document).replace("@", member + ", " + member)));
    // The same key in sibling objects is no key twice.
    const QByteArray siblings = R"("a": {"pad": [1]}, "b": {"pad": [2]})";
    QVERIFY(readable(QByteArray(document).replace("@", siblings)));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    TestJsonReaders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_jsonreaders.moc"
