#include "panetestsupport.h"

#include "karchivetreenode.h"
#include "klitebutton.h"
#include "klitelabel.h"
#include "klitestyle.h"
#include "klitetooltip.h"
#include "kpreviewtreeview.h"
#include "previewprotocol.h"
#include "previewwidget.h"
#include "winwindow.h"

#include <QScopedPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using panetest::childNamed;
using panetest::usageActions;

namespace {

const KArchiveTreeNode *nodeOf(const QModelIndex &index)
{
    return index.data(Qt::UserRole).value<const KArchiveTreeNode *>();
}

QStringList childNames(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    return names;
}

// The children of a node in the order of its children table.
QStringList nodeChildNames(const KArchiveTreeNode *node)
{
    QStringList names;
    for (const QSharedPointer<KArchiveTreeNode> &child : node->children)
        names << child->name;
    return names;
}

UINT resizeMessageId()
{
    return RegisterWindowMessageW(platform::resizeMessageName);
}

WPARAM sizeParam(int width, int height)
{
    return WPARAM(quint32(height) << 16 | quint32(width));
}

// Sends the resize message to the pane and waits until it has taken the size.
bool resizeByMessage(PreviewWidget *pane, int width, int height)
{
    const HWND hwnd = HWND(pane->winId());
    if (!PostMessageA(hwnd, resizeMessageId(), sizeParam(width, height), LPARAM(hwnd)))
        return false;
    return QTest::qWaitFor([&] { return pane->size() == QSize(width, height); }, 5000);
}

template<typename T> T *findNamed(QWidget *pane, const char *name)
{
    return pane->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestPreviewWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readableArchive();
    void resultPages_data();
    void resultPages();
    void resizeMessage_data();
    void resizeMessage();
    void lazyFilling();
    void emptyArchive();
    void selection();
    void compactButtons_data();
    void compactButtons();
    void hoverToolTips();

private:
    // A pane over the readable archive showing its tree page, or null.
    PreviewWidget *openTreePane(QScopedPointer<PreviewWidget> &holder);
    QStringList actionsSince(int count) const
    {
        return usageActions().mid(count);
    }

    QTemporaryDir dir;
    QString readablePath;
};

void TestPreviewWidget::initTestCase()
{
    QVERIFY(dir.isValid());
    readablePath = dir.filePath(QStringLiteral("project.zip"));
    QVERIFY(panetest::writeZip(readablePath,
                               {{QStringLiteral("docs/"), true},
                                {QStringLiteral("docs/report.docx"), false},
                                {QStringLiteral("docs/drafts/outline.txt"), false},
                                {QStringLiteral("empty/"), true},
                                {QStringLiteral("README"), false},
                                {QStringLiteral("backup.tar.gz"), false},
                                {QStringLiteral("pictures/logo.png"), false}}));
}

PreviewWidget *TestPreviewWidget::openTreePane(QScopedPointer<PreviewWidget> &holder)
{
    holder.reset(new PreviewWidget(readablePath, 0));
    PreviewWidget *pane = holder.data();
    if (!QTest::qWaitFor([pane] { return pane->findChild<KPreviewTreeView *>() != nullptr; },
                         20000))
        return nullptr;
    return pane;
}

void TestPreviewWidget::readableArchive()
{
    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(readablePath, 0));
    QCOMPARE(actionsSince(before), QStringList{QStringLiteral("loading")});
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 20000);
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("loading"), QStringLiteral("expand"),
                          QStringLiteral("preview_success")}));

    auto *view = pane->findChild<KPreviewTreeView *>();
    QCOMPARE(panetest::currentPage(pane.data()), view->parentWidget());
    const QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex root = model->index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("project.zip"));
    QVERIFY(view->isExpanded(root));
    QCOMPARE(view->visualRect(root).height(), KLiteStyle::dpiScaledInt(32.0));
    QCOMPARE(nodeOf(root)->path, readablePath);
    // Rows in the order of the children table: neither sorted nor folders first.
    const QStringList first = childNames(model, root);
    QCOMPARE(first, nodeChildNames(nodeOf(root)));
    QStringList sorted = first;
    sorted.sort();
    QCOMPARE(
        sorted,
        (QStringList{QStringLiteral("README"), QStringLiteral("backup.tar.gz"),
                     QStringLiteral("docs"), QStringLiteral("empty"), QStringLiteral("pictures")}));
    QCOMPARE(model->rowCount(childNamed(model, root, QStringLiteral("empty"))), 0);
    QVERIFY(!childNamed(model, root, QStringLiteral("README"))
                 .data(Qt::DecorationRole)
                 .value<QIcon>()
                 .isNull());
    QVERIFY(!findNamed<KLiteButton>(pane.data(), "arcpane_extract_select_btn")->isEnabled());

    pane->resize(420, 560);
    pane->show();
    view->setCurrentIndex(childNamed(model, root, QStringLiteral("docs")));
    QVERIFY(QTest::qWaitForWindowExposed(pane.data()));
    panetest::saveScreenshot(pane.data(), QStringLiteral("tree_page"));
    QApplication::setActiveWindow(pane.data());
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    panetest::saveScreenshot(pane.data(), QStringLiteral("tree_page_focused"));

    pane.reset();
    QVERIFY(!actionsSince(before).contains(QStringLiteral("preview_cancel")));
}

void TestPreviewWidget::resultPages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("action");

    const QString encrypted = dir.filePath(QStringLiteral("secret.7z"));
    QVERIFY(panetest::writeHeaderEncrypted7z(encrypted));
    const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("PK\3\4 this is no archive at all").repeated(40));
    file.close();

    const QString failed = QStringLiteral("Preview failed, please try again later");
    QTest::newRow("encrypted")
        << encrypted
        << QStringList{QStringLiteral("Unable to preview encrypted compressed file"),
                       QStringLiteral("Do you have a password? Click to decompress and view "
                                      "the file immediately")}
        << QStringLiteral("preview_encrypt");
    QTest::newRow("damaged") << damaged << QStringList{failed} << QStringLiteral("preview_error");
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.zip")) << QStringList{failed}
                             << QStringLiteral("preview_error");
}

void TestPreviewWidget::resultPages()
{
    QFETCH(QString, file);
    QFETCH(QStringList, texts);
    QFETCH(QString, action);

    const int before = usageActions().size();
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(file, 0));
    QTRY_COMPARE_WITH_TIMEOUT(actionsSince(before),
                              (QStringList{QStringLiteral("loading"), action}), 20000);

    QWidget *page = panetest::currentPage(pane.data());
    QVERIFY(page);
    QStringList shown;
    for (const KLiteLabel *label : page->findChildren<KLiteLabel *>()) {
        if (!label->text().isEmpty())
            shown << label->text();
    }
    QCOMPARE(shown, texts);
    QVERIFY(!pane->findChild<KPreviewTreeView *>());
    const QList<KLiteButton *> buttons = page->findChildren<KLiteButton *>();
    QCOMPARE(buttons.size(), action == QLatin1String("preview_encrypt") ? 1 : 0);
    if (!buttons.isEmpty())
        QCOMPARE(buttons.first()->text(), QStringLiteral("extract"));

    pane->resize(420, 560);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.data()));
    panetest::saveScreenshot(pane.data(), QStringLiteral("%1_page").arg(QTest::currentDataTag()));
}

void TestPreviewWidget::resizeMessage_data()
{
    QTest::addColumn<quint64>("wParam");
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x500") << quint64(sizeParam(800, 500)) << QSize(800, 500);
    QTest::newRow("all ones") << quint64(0xFFFFFFFFu) << QSize(65535, 65535);
}

void TestPreviewWidget::resizeMessage()
{
    QFETCH(quint64, wParam);
    QFETCH(QSize, size);

    QScopedPointer<PreviewWidget> named;
    QScopedPointer<PreviewWidget> other;
    QVERIFY(openTreePane(named));
    QVERIFY(openTreePane(other));
    const QRect otherGeometry = other->geometry();
    const HWND namedWindow = HWND(named->winId());
    const HWND otherWindow = HWND(other->winId());

    // Both panes see the message; only the one that lParam names takes the size.
    QVERIFY(PostMessageA(otherWindow, resizeMessageId(), WPARAM(wParam), LPARAM(namedWindow)));
    QTRY_COMPARE(named->geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(other->geometry(), otherGeometry);
}

void TestPreviewWidget::lazyFilling()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openTreePane(holder);
    QVERIFY(pane);
    auto *view = pane->findChild<KPreviewTreeView *>();
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = model->index(0, 0);
    const QModelIndex docs = childNamed(model, root, QStringLiteral("docs"));
    QVERIFY(docs.isValid());

    // Unfilled: one placeholder row without text, icon or node.
    QCOMPARE(model->rowCount(docs), 1);
    const QModelIndex placeholder = model->index(0, 0, docs);
    QVERIFY(placeholder.data().toString().isEmpty());
    QVERIFY(!nodeOf(placeholder));
    QVERIFY(placeholder.data(Qt::DecorationRole).isNull());

    const int before = usageActions().size();
    view->setExpanded(docs, true);
    const QStringList names = childNames(model, docs);
    QCOMPARE(names, nodeChildNames(nodeOf(docs)));
    QCOMPARE(QSet<QString>(names.begin(), names.end()),
             (QSet<QString>{QStringLiteral("drafts"), QStringLiteral("report.docx")}));
    const QModelIndex drafts = childNamed(model, docs, QStringLiteral("drafts"));
    QVERIFY(nodeOf(drafts)->isDir);
    QCOMPARE(model->rowCount(drafts), 1);
    QCOMPARE(nodeOf(childNamed(model, docs, QStringLiteral("report.docx")))->path,
             QStringLiteral("docs/report.docx"));

    view->setExpanded(docs, false);
    view->setExpanded(docs, true);
    QCOMPARE(childNames(model, docs), names);
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("expand"), QStringLiteral("collapse"),
                          QStringLiteral("folder_click"), QStringLiteral("expand")}));
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{docs});
    QVERIFY(findNamed<KLiteButton>(pane, "arcpane_extract_select_btn")->isEnabled());
}

void TestPreviewWidget::emptyArchive()
{
    const QString path = dir.filePath(QStringLiteral("nothing.zip"));
    QVERIFY(panetest::writeZip(path, {}));
    QScopedPointer<PreviewWidget> pane(new PreviewWidget(path, 0));
    QTRY_VERIFY_WITH_TIMEOUT(pane->findChild<KPreviewTreeView *>(), 20000);
    auto *view = pane->findChild<KPreviewTreeView *>();
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = model->index(0, 0);
    QVERIFY(view->isExpanded(root));

    // One blank row: no text, no icon, no node; selecting it posts no click.
    QCOMPARE(model->rowCount(root), 1);
    const QModelIndex blank = model->index(0, 0, root);
    QVERIFY(blank.data().toString().isEmpty());
    QVERIFY(blank.data(Qt::DecorationRole).isNull());
    QVERIFY(!nodeOf(blank));
    const int before = usageActions().size();
    view->setCurrentIndex(blank);
    QVERIFY(findNamed<KLiteButton>(pane.data(), "arcpane_extract_select_btn")->isEnabled());
    QCOMPARE(actionsSince(before), QStringList());
}

void TestPreviewWidget::selection()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openTreePane(holder);
    QVERIFY(pane);
    QVERIFY(resizeByMessage(pane, 420, 560));
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    auto *view = pane->findChild<KPreviewTreeView *>();
    auto *extractSelected = findNamed<KLiteButton>(pane, "arcpane_extract_select_btn");
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = model->index(0, 0);

    const int before = usageActions().size();
    const QModelIndex readme = childNamed(model, root, QStringLiteral("README"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(readme).center());
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{readme});
    QVERIFY(extractSelected->isEnabled());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(root).center());
    QVERIFY(extractSelected->isEnabled());
    // The selected root under the pointer beside a hovered file row, for the look.
    // Sent, not moved: other tests' windows on the shared X server may lie under the pointer.
    QHoverEvent hover(QEvent::HoverMove, view->visualRect(readme).center(), QPoint(-1, -1));
    QCoreApplication::sendEvent(view->viewport(), &hover);
    panetest::saveScreenshot(pane, QStringLiteral("tree_page_hover"));

    // A press below the last row clears the selection and posts nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(10, view->viewport()->height() - 5));
    QVERIFY(!view->selectionModel()->hasSelection());
    QVERIFY(!extractSelected->isEnabled());
    QCOMPARE(actionsSince(before),
             (QStringList{QStringLiteral("file_click"), QStringLiteral("folder_click")}));
}

void TestPreviewWidget::compactButtons_data()
{
    QTest::addColumn<int>("belowThreshold");
    QTest::addColumn<bool>("compact");
    QTest::newRow("at threshold") << 0 << false;
    QTest::newRow("one pixel under") << 1 << true;
}

void TestPreviewWidget::compactButtons()
{
    QFETCH(int, belowThreshold);
    QFETCH(bool, compact);

    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openTreePane(holder);
    QVERIFY(pane);
    QVERIFY(resizeByMessage(pane, 3000, 500));
    auto *extractSelected = findNamed<KLiteButton>(pane, "arcpane_extract_select_btn");
    auto *extractAll = findNamed<KLiteButton>(pane, "arcpane_extract_all_btn");
    auto *more = findNamed<KLiteButton>(pane, "arcpane_more_btn");
    auto *upload = findNamed<KLiteButton>(pane, "arcpane_upload_btn");
    const int threshold = extractSelected->sizeHint().width() + extractAll->sizeHint().width()
        + int(KLiteStyle::dpiScaled(12.0) * 4.0) + KLiteStyle::dpiScaledInt(4.0);

    QVERIFY(resizeByMessage(pane, threshold - belowThreshold, 500));
    const QSize compactSize = KLiteStyle::dpiScaledSize(24, 24);
    const QList<QPair<KLiteButton *, QString>> adaptive{
        {extractSelected, QStringLiteral("Extract selected")},
        {extractAll, QStringLiteral("Extract all")},
        {more, QStringLiteral("More")}};
    for (const auto &button : adaptive) {
        QCOMPARE(button.first->text(), compact ? QString() : button.second);
        QCOMPARE(button.first->minimumSize() == compactSize
                     && button.first->maximumSize() == compactSize,
                 compact);
    }
    // Without the account area the tool bar's cloud buttons keep their texts.
    QCOMPARE(upload->text(), QStringLiteral("Upload to Cloud"));
    if (compact) {
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane));
        panetest::saveScreenshot(pane, QStringLiteral("tree_page_compact"));
    }
}

void TestPreviewWidget::hoverToolTips()
{
    QScopedPointer<PreviewWidget> holder;
    PreviewWidget *pane = openTreePane(holder);
    QVERIFY(pane);
    auto *extractAll = findNamed<KLiteButton>(pane, "arcpane_extract_all_btn");
    auto *toolTip = extractAll->findChild<KLiteToolTip *>();
    QVERIFY(toolTip);
    QCOMPARE(toolTip->text(), QStringLiteral("Extract all"));
    QVERIFY(resizeByMessage(pane, 160, 500));
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    QVERIFY(extractAll->text().isEmpty());
    panetest::saveScreenshot(pane, QStringLiteral("tree_page_narrow"));

    QEvent enter(QEvent::Enter);
    QVERIFY(QCoreApplication::sendEvent(extractAll, &enter));
    QVERIFY(toolTip->isVisible());
    QEvent leave(QEvent::Leave);
    QVERIFY(QCoreApplication::sendEvent(extractAll, &leave));
    QVERIFY(!toolTip->isVisible());

    // A button that shows its text pops up nothing.
    QVERIFY(resizeByMessage(pane, 1200, 500));
    QCOMPARE(extractAll->text(), QStringLiteral("Extract all"));
    QVERIFY(extractAll->toolTip().isEmpty());
    QCOMPARE(extractAll->maximumWidth(), QWIDGETSIZE_MAX);
    QCoreApplication::sendEvent(extractAll, &enter);
    QVERIFY(!toolTip->isVisible());
}

int main(int argc, char **argv)
{
    return panetest::runWithSkinnedPane<TestPreviewWidget>(argc, argv);
}

#include "tst_previewwidget.moc"
