#include "panetestsupport.h"

#include "hoststartup.h"
#include "kenterpriseuserpanel.h"
#include "klitebutton.h"
#include "kliteclickablelabel.h"
#include "klitelabel.h"
#include "kpersonaluserpanel.h"
#include "kpreviewhostapplication.h"
#include "kpreviewtreeview.h"
#include "kusercloudspacewidget.h"
#include "kuserstatuswidget.h"
#include "previewwidget.h"
#include "vrx/dirs.h"

#include <QScopedPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The pane under the German UI language, with the translations installed as at start-up.
class TestPaneTranslation : public QObject
{
    Q_OBJECT
private slots:
    void germanTexts();
    void germanAccountTexts();
};

void TestPaneTranslation::germanTexts()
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

// The account area's contexts: its own, its panels' and the cloud row's.
void TestPaneTranslation::germanAccountTexts()
{
    {
        QSettings remote(vrx::dirs::settingsFile(QStringLiteral("remote.ini")),
                         QSettings::IniFormat);
        remote.setValue(QStringLiteral("ArcPaneMode/showLogin"), true);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bericht.zip"));
    QVERIFY(panetest::writeZip(path, {{QStringLiteral("a.txt"), false}}));
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(path, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KUserStatusWidget *>(), 20000);
    QCOMPARE(pane->findChild<KUserStatusWidget *>()->findChild<KLiteClickableLabel *>()->text(),
             QStringLiteral("Jetzt anmelden"));

    const auto itemTexts = [](QWidget *panel) {
        QStringList texts;
        for (const KLiteButton *button : panel->findChildren<KLiteButton *>())
            texts << button->text();
        return texts;
    };
    KPersonalUserPanel personal;
    QCOMPARE(itemTexts(&personal),
             (QStringList{QStringLiteral("Mein Cloud-Dienst"), QStringLiteral("Konto wechseln"),
                          QStringLiteral("Abmelden")}));
    KEnterpriseUserPanel enterprise;
    QCOMPARE(itemTexts(&enterprise),
             (QStringList{QStringLiteral("Konto wechseln"), QStringLiteral("Abmelden")}));
    KUserCloudSpaceWidget row;
    QCOMPARE(row.findChildren<KLiteClickableLabel *>().value(1)->text(),
             QStringLiteral("Erweitern"));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ARCPANE_HOME", home.path().toUtf8());
    qputenv("LANGUAGE", "de_DE");
    KPreviewHostApplication app(argc, argv);
    initTranslations();
    TestPaneTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panetranslation.moc"
