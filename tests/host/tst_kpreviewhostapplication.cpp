#include "aifuncconfig.h"
#include "kcloudsvrproxy.h"
#include "kcoreapplication.h"
#include "kfpccomb.h"
#include "kpreviewhostapplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class TestKPreviewHostApplication : public QObject
{
    Q_OBJECT

private slots:
    void closePreviewDeletesOnlyThatPane();
    void closeAllPreviewsAndParentsDefersDeletion();
    void aiFuncConfigCopiedFromItsEntryOnly();
    void oneCloudProxy();

private:
    static KPreviewHostApplication *app()
    {
        return static_cast<KPreviewHostApplication *>(qApp);
    }
    static QPointer<QWidget> createPane();
    static void writeEntry(qint64 group, qint64 id, const QByteArray &text);
};

QPointer<QWidget> TestKPreviewHostApplication::createPane()
{
    return QWidget::find(app()->createPreview(0, QStringLiteral("/nonexistent/archive.zip")));
}

void TestKPreviewHostApplication::writeEntry(qint64 group, qint64 id, const QByteArray &text)
{
    const QString path = KFpccomb::entryPath(group, id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TestKPreviewHostApplication::closePreviewDeletesOnlyThatPane()
{
    const QPointer<QWidget> first = createPane();
    const QPointer<QWidget> second = createPane();
    QVERIFY(first && second);
    app()->closePreview(second->winId() + 1000);
    QVERIFY(first && second);
    app()->closePreview(first->winId());
    // Closed at once, deleted once the event loop has control again.
    QVERIFY(first && !first->isVisible());
    QTRY_VERIFY(!first);
    QVERIFY(second && second->isVisible());
    app()->closePreview(second->winId());
    QTRY_VERIFY(!second);
}

void TestKPreviewHostApplication::closeAllPreviewsAndParentsDefersDeletion()
{
    const QPointer<QWidget> first = createPane();
    const QPointer<QWidget> second = createPane();
    app()->closeAllPreviewsAndParents();
    // A handler of one of the panes may still be running.
    QVERIFY(first && second);
    QVERIFY(!first->isVisible() && !second->isVisible());
    QTRY_VERIFY(!first && !second);
}

void TestKPreviewHostApplication::aiFuncConfigCopiedFromItsEntryOnly()
{
    QCOMPARE(readAiFuncConfig(), QString());
    writeEntry(60, 72387, "first");
    QMetaObject::invokeMethod(app(), "onAiFuncFpcDataChange", Q_ARG(qint64, 60), Q_ARG(qint64, 1));
    QMetaObject::invokeMethod(app(), "onAiFuncFpcDataChange", Q_ARG(qint64, 61),
                              Q_ARG(qint64, 72387));
    QCOMPARE(readAiFuncConfig(), QString());
    QMetaObject::invokeMethod(app(), "onAiFuncFpcDataChange", Q_ARG(qint64, 60),
                              Q_ARG(qint64, 72387));
    QCOMPARE(readAiFuncConfig(), QStringLiteral("first"));

    // The watch registered with the server copies every change.
    app()->startPreviewServer();
    writeEntry(60, 72387, "{\"second\": true}");
    QTRY_COMPARE(readAiFuncConfig(), QStringLiteral("{\"second\": true}"));
}

// The panes reach the proxy through the suite application: one proxy, the application's child.
void TestKPreviewHostApplication::oneCloudProxy()
{
    KCoreApplication *core = KCoreApplication::current();
    QCOMPARE(core, app());
    KCloudSvrProxy *proxy = core->cloudSvrProxy();
    QVERIFY(proxy);
    QCOMPARE(proxy->parent(), app());
    QCOMPARE(core->cloudSvrProxy(), proxy);
    QCOMPARE(app()->findChildren<KCloudSvrProxy *>(QString(), Qt::FindDirectChildrenOnly),
             QList<KCloudSvrProxy *>{proxy});
}

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("ARCPANE_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("ARCPANE_LOCK_DIR", QFile::encodeName(root.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path()));
    KPreviewHostApplication app(argc, argv);
    TestKPreviewHostApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kpreviewhostapplication.moc"
