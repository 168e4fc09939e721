// Environment, registry and module calls.

#include "widestring.h"
#include "winenvironment.h"
#include "winmodule.h"
#include "winregistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using platform::fromWide;
using platform::toWide;

namespace {

const char16_t detailsKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Modules\\Gl"
                              u"obalSettings\\DetailsContainer";

QByteArray readValue(LPCWSTR key, LPCWSTR name, DWORD *type = nullptr, LONG *status = nullptr)
{
    DWORD size = 0;
    LONG result = RegGetValueW(HKEY_CURRENT_USER, key, name, nullptr, nullptr, &size);
    QByteArray data(int(size), '\0');
    if (result == ERROR_SUCCESS)
        result = RegGetValueW(HKEY_CURRENT_USER, key, name, type, data.data(), &size);
    if (status)
        *status = result;
    return result == ERROR_SUCCESS ? data : QByteArray();
}

} // namespace

class TestWinSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void environmentRoundTrip();
    void environmentLongValueAndSmallBuffer();
    void environmentRejectsBadNames();
    void registryKeepsBinaryValues();
    void registryAnswersSizesAndMissingValues();
    void registryMatchesWithoutCase();
    void registryKeepsConcurrentWrites();
    void registryLeavesUnreadableStore_data();
    void registryLeavesUnreadableStore();
    void moduleOfAnAddress();
    void moduleFileNameIsCut();

private:
    QTemporaryDir home;
};

void TestWinSystem::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("ARCPANE_HOME", QFile::encodeName(home.path()));
    QCOMPARE(platform::registryFile(), home.path() + "/registry.json");
}

void TestWinSystem::environmentRoundTrip()
{
    WCHAR buffer[MAX_PATH] = {};
    QCOMPARE(SetEnvironmentVariableW(u"ARCPANE_T1", u"wert \u00e4\u4e2d"), TRUE);
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T1", buffer, MAX_PATH), DWORD(7));
    QCOMPARE(fromWide(buffer), QString::fromUtf16(u"wert \u00e4\u4e2d"));
    // The C environment stays as it was; a started program gets the value.
    QVERIFY(!qEnvironmentVariableIsSet("ARCPANE_T1"));
    QCOMPARE(platform::processEnvironment().value("ARCPANE_T1"),
             QString::fromUtf16(u"wert \u00e4\u4e2d"));

    QCOMPARE(SetEnvironmentVariableW(u"ARCPANE_T1", nullptr), TRUE);
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T1", buffer, MAX_PATH), DWORD(0));
    QVERIFY(!platform::processEnvironment().contains("ARCPANE_T1"));

    // An inherited variable is read until the process removes it, and is then gone for the
    // programs it starts, while the C environment keeps it.
    qputenv("ARCPANE_T3", "inherited");
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T3", buffer, MAX_PATH), DWORD(9));
    QCOMPARE(SetEnvironmentVariableW(u"ARCPANE_T3", nullptr), TRUE);
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T3", buffer, MAX_PATH), DWORD(0));
    QVERIFY(!platform::processEnvironment().contains("ARCPANE_T3"));
    QCOMPARE(qgetenv("ARCPANE_T3"), QByteArray("inherited"));

    QCOMPARE(SetEnvironmentVariableW(u"ARCPANE_T1", u""), TRUE);
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T1", buffer, MAX_PATH), DWORD(0));
}

void TestWinSystem::environmentLongValueAndSmallBuffer()
{
    const QString value(300, u'x');
    QCOMPARE(SetEnvironmentVariableW(u"ARCPANE_T2", toWide(value).c_str()), TRUE);
    WCHAR small[MAX_PATH] = {};
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T2", small, MAX_PATH), DWORD(301));
    QCOMPARE(small[0], WCHAR(0));
    std::u16string big(301, u'\0');
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T2", big.data(), 301), DWORD(300));
    QCOMPARE(fromWide(big.c_str()), value);
    // A value exactly filling the buffer leaves no room for the zero.
    QCOMPARE(GetEnvironmentVariableW(u"ARCPANE_T2", big.data(), 300), DWORD(301));
}

void TestWinSystem::environmentRejectsBadNames()
{
    WCHAR buffer[8] = {};
    QCOMPARE(SetEnvironmentVariableW(u"", u"v"), FALSE);
    QCOMPARE(SetEnvironmentVariableW(u"A=B", u"v"), FALSE);
    QCOMPARE(SetEnvironmentVariableW(nullptr, u"v"), FALSE);
    QCOMPARE(GetEnvironmentVariableW(nullptr, buffer, 8), DWORD(0));
    QCOMPARE(GetEnvironmentVariableW(u"A=B", buffer, 8), DWORD(0));
}

void TestWinSystem::registryKeepsBinaryValues()
{
    const QByteArray value("\x02\x00\x00\x00\x02\x00\x00\x00", 8);
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, detailsKey, u"DetailsContainer", REG_BINARY,
                             value.constData(), DWORD(value.size())),
             ERROR_SUCCESS);
    const QByteArray zeros(4, '\0');
    QCOMPARE(
        RegSetKeyValueW(HKEY_CURRENT_USER, detailsKey, u"Zeros", REG_BINARY, zeros.constData(), 4),
        ERROR_SUCCESS);
    DWORD type = 0;
    QCOMPARE(readValue(detailsKey, u"DetailsContainer", &type), value);
    QCOMPARE(type, REG_BINARY);
    QCOMPARE(readValue(detailsKey, u"Zeros"), zeros);

    // The store is a readable file.
    QFile file(platform::registryFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject store = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject values = store.value(fromWide(detailsKey)).toObject();
    QCOMPARE(values.value("DetailsContainer").toObject().value("data").toString(),
             QString("0200000002000000"));
}

void TestWinSystem::registryAnswersSizesAndMissingValues()
{
    const DWORD number = 0x01020304;
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\T", u"n", REG_DWORD, &number, 4),
             ERROR_SUCCESS);
    DWORD size = 0;
    DWORD type = 0;
    QCOMPARE(RegGetValueW(HKEY_CURRENT_USER, u"Software\\T", u"n", &type, nullptr, &size),
             ERROR_SUCCESS);
    QCOMPARE(size, DWORD(4));
    QCOMPARE(type, REG_DWORD);
    char small[2];
    size = sizeof small;
    QCOMPARE(RegGetValueW(HKEY_CURRENT_USER, u"Software\\T", u"n", nullptr, small, &size),
             ERROR_MORE_DATA);
    QCOMPARE(size, DWORD(4));
    DWORD read = 0;
    size = 4;
    QCOMPARE(RegGetValueW(HKEY_CURRENT_USER, u"Software\\T", u"n", nullptr, &read, &size),
             ERROR_SUCCESS);
    QCOMPARE(read, number);

    LONG status = 0;
    readValue(u"Software\\T", u"missing", nullptr, &status);
    QCOMPARE(status, ERROR_FILE_NOT_FOUND);
    readValue(u"Software\\Missing", u"n", nullptr, &status);
    QCOMPARE(status, ERROR_FILE_NOT_FOUND);
    QCOMPARE(RegSetKeyValueW(HKEY(0x80000002), u"Software\\T", u"n", REG_DWORD, &number, 4),
             ERROR_INVALID_HANDLE);
}

void TestWinSystem::registryMatchesWithoutCase()
{
    const char first[] = "1";
    const char second[] = "22";
    QCOMPARE(
        RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Case\\Key", u"Value", REG_BINARY, first, 1),
        ERROR_SUCCESS);
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, u"\\SOFTWARE\\case\\KEY\\", u"VALUE", REG_BINARY,
                             second, 2),
             ERROR_SUCCESS);
    QCOMPARE(readValue(u"software\\CASE\\key", u"value"), QByteArray("22"));
    QFile file(platform::registryFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject store = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(store.contains("Software\\Case\\Key"));
    QVERIFY(!store.contains("SOFTWARE\\case\\KEY"));
}

void TestWinSystem::registryKeepsConcurrentWrites()
{
    QList<int> writers;
    for (int i = 0; i < 16; ++i)
        writers.append(i);
    QtConcurrent::blockingMap(writers, [](int i) {
        const std::u16string name = toWide(QString("w%1").arg(i));
        RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Concurrent", name.c_str(), REG_DWORD, &i, 4);
    });
    for (int i : writers) {
        const std::u16string name = toWide(QString("w%1").arg(i));
        QCOMPARE(readValue(u"Software\\Concurrent", name.c_str()),
                 QByteArray(reinterpret_cast<const char *>(&i), 4));
    }
}

void TestWinSystem::registryLeavesUnreadableStore_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("cut short") << QByteArray(R"({"Software\\U": {"n": )");
    QTest::newRow("array") << QByteArray(R"([{"Software\\U": {}}])");
    QTest::newRow("key twice") << QByteArray(R"({"Software\\U": {"n": {"type": 4,)"
                                             R"( "data": "01000000"}}, "Software\\U": {}})");
}

void TestWinSystem::registryLeavesUnreadableStore()
{
    QFETCH(QByteArray, text);
    QFile file(platform::registryFile());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray store = file.readAll();
    const auto restore = qScopeGuard([&] {
        file.resize(0);
        file.write(store);
    });
    QVERIFY(file.resize(0) && file.write(text) == text.size() && file.flush());

    const DWORD number = 7;
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\U", u"m", REG_DWORD, &number, 4),
             ERROR_REGISTRY_CORRUPT);
    LONG status = 0;
    readValue(u"Software\\U", u"n", nullptr, &status);
    QCOMPARE(status, ERROR_FILE_NOT_FOUND);
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), text);
}

void TestWinSystem::moduleOfAnAddress()
{
    HMODULE module = nullptr;
    const DWORD flags
        = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    WCHAR path[MAX_PATH] = {};
    QCOMPARE(GetModuleHandleExA(flags, reinterpret_cast<const void *>(&readValue), &module), TRUE);
    QVERIFY(GetModuleFileNameW(module, path, MAX_PATH) > 0);
    QCOMPARE(fromWide(path), QCoreApplication::applicationFilePath());

    QCOMPARE(GetModuleHandleExA(flags, reinterpret_cast<const void *>(&qVersion), &module), TRUE);
    QVERIFY(GetModuleFileNameW(module, path, MAX_PATH) > 0);
    const QFileInfo qtCore(fromWide(path));
    QVERIFY2(qtCore.fileName().startsWith("libQt5Core.so"), qPrintable(qtCore.filePath()));
    QVERIFY(qtCore.isAbsolute());
    QVERIFY(qtCore.exists());

    QVERIFY(GetModuleFileNameW(nullptr, path, MAX_PATH) > 0);
    QCOMPARE(fromWide(path), QCoreApplication::applicationFilePath());

    QCOMPARE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<const void *>(&readValue), &module),
             FALSE);
    QCOMPARE(module, nullptr);
    int onTheStack = 0;
    QCOMPARE(GetModuleHandleExA(flags, &onTheStack, &module), FALSE);
    QCOMPARE(GetModuleFileNameW(&onTheStack, path, MAX_PATH), DWORD(0));
}

void TestWinSystem::moduleFileNameIsCut()
{
    WCHAR path[5] = {u'x', u'x', u'x', u'x', u'x'};
    QCOMPARE(GetModuleFileNameW(nullptr, path, 5), DWORD(5));
    QCOMPARE(fromWide(path), QCoreApplication::applicationFilePath().left(4));
    QCOMPARE(GetModuleFileNameW(nullptr, path, 0), DWORD(0));
}

QTEST_GUILESS_MAIN(TestWinSystem)
#include "tst_winsystem.moc"
