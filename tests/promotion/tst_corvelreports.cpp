#include "accounttestsupport.h"
#include "corvelreports.h"

#include <QtTest>

using namespace accounttest;

class TestCorvelReports : public QObject
{
    Q_OBJECT
private slots:
    void reports();
};

void TestCorvelReports::reports()
{
    const int before = corvelLog().size();
    reportCorvelClick("FGWYOEZBZF4247", "", "id_card", "id_card_avatar");
    reportCorvelShow("AUTOYPCYLYMTST2830", "mk1", "arcpane");
    const QList<QJsonObject> lines = corvelLog().mid(before);
    QCOMPARE(lines,
             (QList<QJsonObject>{QJsonObject{{"kind", "click"},
                                             {"position", "FGWYOEZBZF4247"},
                                             {"element", "id_card_avatar"},
                                             {"params", corvelReportParams("id_card", "")},
                                             {"extra", ""}},
                                 QJsonObject{{"kind", "show"},
                                             {"position", "AUTOYPCYLYMTST2830"},
                                             {"params", corvelReportParams("arcpane", "mk1")},
                                             {"level", 1},
                                             {"extra", ""}}}));
}

int main(int argc, char **argv)
{
    return runInSuite<TestCorvelReports>(argc, argv);
}
#include "tst_corvelreports.moc"
