// The pipe's requests as the server reads them, among them requests that give a key twice:
// Qt's parser leaks the first value of such a key when it is an object or an array, which the
// leak check of the sanitizer build reports.

#include "kpreviewrequest.h"

#include <QTest>

Q_DECLARE_METATYPE(KPreviewRequest::Command)

namespace {

// JSON written with single quotes, for readability.
QString json(const char *text)
{
    return QString::fromUtf8(text).replace(u'\'', u'"');
}

} // namespace

class TestKPreviewRequest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestKPreviewRequest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<KPreviewRequest::Command>("command");
    QTest::addColumn<uint>("window");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("quitSource");

    const auto served = [](const char *name, const char *text, KPreviewRequest::Command command,
                           uint window, const QString &filePath, const QString &quitSource) {
        QTest::newRow(name) << json(text) << command << window << filePath << quitSource;
    };
    const auto dropped = [](const char *name, const char *text) {
        QTest::newRow(name) << json(text) << KPreviewRequest::Dropped << 0u << QString()
                            << QString();
    };
    served("create", "{'cmd':'CREATE','hwndParent':'42','filePath':'/a b.zip'}",
           KPreviewRequest::Create, 42, "/a b.zip", "");
    served("create, parent beyond 32 bits",
           "{'cmd':'CREATE','hwndParent':'4294967338','filePath':'a'}", KPreviewRequest::Create, 42,
           "a", "");
    served("close", "{'cmd':'CLOSE','hwndPreview':'7'}", KPreviewRequest::Close, 7, "", "");
    served("quit", "{'cmd':'QUIT','quitSource':'explorer'}", KPreviewRequest::Quit, 0, "",
           "explorer");
    served("quit, source not text", "{'cmd':'QUIT','quitSource':5}", KPreviewRequest::Quit, 0, "",
           "");
    dropped("not JSON", "QUIT");
    dropped("array", "['QUIT']");
    dropped("lower-case command", "{'cmd':'quit'}");
    dropped("numeric parent", "{'cmd':'CREATE','hwndParent':42,'filePath':'a'}");
    dropped("zero parent", "{'cmd':'CREATE','hwndParent':'0','filePath':'a'}");
    dropped("numeric close handle", "{'cmd':'CLOSE','hwndPreview':7}");
    dropped("zero in the path",
            "{'cmd':'CREATE','hwndParent':'42','filePath':'/a/sample.zip\\u0000.txt'}");
    dropped("zero ending the path", "{'cmd':'CREATE','hwndParent':'42','filePath':'a.zip\\u0000'}");

    // A key twice, at any depth, drops the request.
    dropped("command twice", "{'cmd':'QUIT','cmd':'QUIT'}");
    dropped("object then text", "{'cmd':{'a':1},'cmd':'QUIT'}");
    dropped("array then text", "{'cmd':'QUIT','quitSource':['a','b'],'quitSource':'x'}");
    dropped("nested object",
            "{'cmd':'CREATE','hwndParent':'42','filePath':'a','x':{'k':{'a':[1]},'k':2}}");
    dropped("object in an array", "{'cmd':'QUIT','x':[1,{'k':[],'k':{}}]}");
    dropped("deep", "{'cmd':'QUIT','a':[[{'b':{'c':{'k':[0],'k':1}}}]]}");
    dropped("escaped spelling", "{'cmd':'QUIT','\\u0063md':{'a':1}}");
    dropped("escaped quote and backslash", "{'cmd':'QUIT','a\\\"\\\\':[1],'a\\\"\\\\':1}");
    dropped("non-ASCII key", "{'cmd':'QUIT','ключ':{'a':1},'\\u043a\\u043b\\u044e\\u0447':1}");
    dropped("blanks around", " { 'cmd' : 'QUIT' , 'x' : { } ,\n\t'x' : 1 } ");
    // Alike, but no key twice in one object.
    served("same key in sibling objects", "{'cmd':'QUIT','a':{'k':{}},'b':{'k':{}},'c':[{'k':1}]}",
           KPreviewRequest::Quit, 0, "", "");
    served("key only as a value", "{'cmd':'QUIT','x':'cmd','y':['cmd','cmd']}",
           KPreviewRequest::Quit, 0, "", "");
    served("keys that differ in case", "{'cmd':'QUIT','Cmd':{'a':1},'CMD':[1]}",
           KPreviewRequest::Quit, 0, "", "");
    served("quote inside a key", "{'cmd':'QUIT','a\\\"b':[1],'a':[2],'b':{}}",
           KPreviewRequest::Quit, 0, "", "");
    served("key of an inner object again outside",
           "{'x':{'cmd':{'a':1}},'cmd':'CLOSE','hwndPreview':'9'}", KPreviewRequest::Close, 9, "",
           "");
}

void TestKPreviewRequest::parse()
{
    QFETCH(QString, text);
    QFETCH(KPreviewRequest::Command, command);
    QFETCH(uint, window);
    QFETCH(QString, filePath);
    QFETCH(QString, quitSource);

    const KPreviewRequest request = KPreviewRequest::parse(text);
    QCOMPARE(request.command, command);
    QCOMPARE(request.window, HWND(window));
    QCOMPARE(request.filePath, filePath);
    QCOMPARE(request.quitSource, quitSource);
}

QTEST_GUILESS_MAIN(TestKPreviewRequest)
#include "tst_kpreviewrequest.moc"
