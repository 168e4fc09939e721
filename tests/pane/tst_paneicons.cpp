#include "panetestsupport.h"

#include "klitestyle.h"
#include "kpreviewtreeview.h"
#include "previewwidget.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

// Item icons on a machine without a desktop icon theme: the pane's own icons stand in.
class TestPaneIcons : public QObject
{
    Q_OBJECT
private slots:
    void ownIcons_data();
    void ownIcons();
};

void TestPaneIcons::ownIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::newRow("root") << QStringLiteral("backup.zip") << QStringLiteral("package-x-generic");
    QTest::newRow("folder") << QStringLiteral("photos") << QStringLiteral("folder");
    QTest::newRow("by suffix") << QStringLiteral("notes.txt") << QStringLiteral("text-x-generic");
    QTest::newRow("unknown suffix")
        << QStringLiteral("data.qqqzz") << QStringLiteral("text-x-generic");
}

void TestPaneIcons::ownIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, resource);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.zip"));
    QVERIFY(panetest::writeZip(path,
                               {{QStringLiteral("photos/a.png"), false},
                                {QStringLiteral("notes.txt"), false},
                                {QStringLiteral("data.qqqzz"), false}}));
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(path, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 20000);
    const QAbstractItemModel *model = pane->findChild<KPreviewTreeView *>()->model();
    const QModelIndex root = model->index(0, 0);
    QModelIndex item = root;
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() == name)
            item = model->index(row, 0, root);
    }
    QCOMPARE(item.data().toString(), name);

    const QSize size = KLiteStyle::dpiScaledSize(16, 16);
    const QImage shown = item.data(Qt::DecorationRole).value<QIcon>().pixmap(size).toImage();
    const QImage own
        = QIcon(QStringLiteral(":/icons_svg/16x16/%1.svg").arg(resource)).pixmap(size).toImage();
    QVERIFY(!own.isNull());
    QCOMPARE(shown, own);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    // Data folders with the MIME database but no desktop icon theme.
    if (!QFile::link(QStringLiteral("/usr/share/mime"), home.filePath(QStringLiteral("mime"))))
        return 1;
    qputenv("XDG_DATA_DIRS", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    panetest::PaneTestApplication app(argc, argv);
    TestPaneIcons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paneicons.moc"
