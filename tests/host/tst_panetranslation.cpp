#include "panetestsupport.h"

#include "hoststartup.h"
#include "klitebutton.h"
#include "klitelabel.h"
#include "kpreviewhostapplication.h"
#include "kpreviewtreeview.h"
#include "previewwidget.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

// The pane under the German UI language, with the translations installed as at start-up.
class PaneTranslationTest : public QObject
{
    Q_OBJECT
private slots:
    void germanTexts();
};

void PaneTranslationTest::germanTexts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bericht.zip"));
    QVERIFY(panetest::writeZip(path, {{QStringLiteral("a.txt"), false}}));

    QScopedPointer<PreviewWidget> pane(new PreviewWidget(path, 0));
    QCOMPARE(pane->findChild<KLiteLabel *>()->text(),
             QStringLiteral("Wird geladen, bitte warten ..."));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 20000);
    QCOMPARE(pane->findChild<KLiteButton *>(QStringLiteral("arcpane_extract_all_btn"))->text(),
             QStringLiteral("Alle entpacken"));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    qputenv("LANGUAGE", "de_DE");
    KPreviewHostApplication app(argc, argv);
    initTranslations();
    PaneTranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panetranslation.moc"
