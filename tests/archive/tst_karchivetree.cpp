// The entry tree: node creation, the first-seen rule and clearing.

#include <QtTest>

#include "karchivetree.h"
#include "testarchives.h"

using Entries = QVector<QPair<QString, bool>>;
// The alias is needed as well as the registration: the comma inside the pair type would split the
// macro's argument in two. Without the registration the type could not be used as a test column.
Q_DECLARE_METATYPE(Entries)

class TestKArchiveTree : public QObject
{
    Q_OBJECT

private slots:
    void newTreeHasOnlyTheRoot_data();
    void newTreeHasOnlyTheRoot();
    void addPath_data();
    void addPath();
    void clearKeepsTheRoot();
    void withoutRootNothingHappens();
    void nodePointerTravelsInVariants();
};

// The root is named after the last component of the archive path, while its path keeps the text
// exactly as given.
void TestKArchiveTree::newTreeHasOnlyTheRoot_data()
{
    QTest::addColumn<QString>("archivePath");
    QTest::addColumn<QString>("name");

    QTest::newRow("absolute") << "/home/user/Downloads/photos 2024.zip"
                              << "photos 2024.zip";
    QTest::newRow("relative") << "sub/a.tar.gz"
                              << "a.tar.gz";
    QTest::newRow("bare name") << "a.7z"
                               << "a.7z";
}

void TestKArchiveTree::newTreeHasOnlyTheRoot()
{
    QFETCH(QString, archivePath);
    QFETCH(QString, name);

    const KArchiveTree tree(archivePath);
    QCOMPARE(tree.root->name, name);
    QCOMPARE(tree.root->path, archivePath);
    QVERIFY(tree.root->isDir);
    QVERIFY(tree.root->children.isEmpty());
}

// The expected lines are sorted by path, not listed in the order of insertion. The first sight of
// a path fixes its kind: a folder implied by "a/b" stays a folder when a file "a" follows, and a
// file "x" stays a file even after it gains a child.
void TestKArchiveTree::addPath_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty path and separators only")
        << Entries{{"", false}, {"/", true}, {"///", false}} << QStringList();
    QTest::newRow("implied folders")
        << Entries{{"a/b/c/d", false}} << QStringList{"d a", "d a/b", "d a/b/c", "f a/b/c/d"};
    QTest::newRow("folder entry") << Entries{{"docs", true}} << QStringList{"d docs"};
    QTest::newRow("implied folder stays a folder")
        << Entries{{"a/b", false}, {"a", false}} << QStringList{"d a", "f a/b"};
    QTest::newRow("file keeps its kind and gets a child")
        << Entries{{"x", false}, {"x/y", false}} << QStringList{"f x", "f x/y"};
    QTest::newRow("folder entry then file of the same path")
        << Entries{{"x", true}, {"x", false}} << QStringList{"d x"};
    QTest::newRow("same entry twice")
        << Entries{{"a/b", false}, {"a/b", false}} << QStringList{"d a", "f a/b"};
    // Dots are not resolved, so "../b" does not climb out of the tree. '.' sorts before '/', which
    // puts "../b" ahead of "./a".
    QTest::newRow("dot components are names") << Entries{{"./a", false}, {"../b", false}}
                                              << QStringList{"d .", "d ..", "f ../b", "f ./a"};
    QTest::newRow("letter case differs")
        << Entries{{"Doc", false}, {"doc", false}} << QStringList{"f Doc", "f doc"};
    // Leading, doubled and trailing slashes vanish, so "/abs//p/" and "abs/q" share one folder
    // "abs".
    QTest::newRow("empty components dropped") << Entries{{"/abs//p/", false}, {"abs/q", true}}
                                              << QStringList{"d abs", "f abs/p", "d abs/q"};
    QTest::newRow("siblings under an implied folder")
        << Entries{{"s/b.txt", false}, {"s/a.txt", false}, {"s/c", true}}
        << QStringList{"d s", "f s/a.txt", "f s/b.txt", "d s/c"};
}

void TestKArchiveTree::addPath()
{
    QFETCH(Entries, entries);
    QFETCH(QStringList, lines);

    KArchiveTree tree("/tmp/archive.zip");
    for (const auto &entry : entries)
        tree.addPath(QDir::toNativeSeparators(entry.first), entry.second);
    QStringList nativeLines;
    for (const QString &line : lines)
        nativeLines << QDir::toNativeSeparators(line);
    QCOMPARE(treeLines(tree), nativeLines);
    // Adding entries must leave the root itself untouched.
    QCOMPARE(tree.root->name, QStringLiteral("archive.zip"));
    QVERIFY(tree.root->isDir);
}

void TestKArchiveTree::clearKeepsTheRoot()
{
    KArchiveTree tree("/tmp/a.tar");
    // Three levels deep, so that the check reaches a node which the root does not hold directly.
    tree.addPath("d/e/f", false);
    // A weak pointer does not keep the node alive, so it turns null only if clear() really
    // releases the whole subtree. A shared pointer here would defeat the check.
    const QWeakPointer<KArchiveTreeNode> grandChild
        = tree.root->children.value("d")->children.value("e");
    tree.clear();
    QVERIFY(grandChild.isNull());
    QCOMPARE(tree.root->name, QStringLiteral("a.tar"));
    QCOMPARE(tree.root->path, QStringLiteral("/tmp/a.tar"));
    QVERIFY(tree.root->isDir);
    QVERIFY(tree.root->children.isEmpty());
}

void TestKArchiveTree::withoutRootNothingHappens()
{
    KArchiveTree tree("/tmp/a.tar");
    // Both calls below must cope with a missing root and must not create a new one. treeLines()
    // cannot be used here, as it dereferences the root.
    tree.root.reset();
    tree.addPath("a/b", false);
    tree.clear();
    QVERIFY(tree.root.isNull());
}

void TestKArchiveTree::nodePointerTravelsInVariants()
{
    const KArchiveTree tree("/tmp/a.zip");
    const KArchiveTreeNode *node = tree.root.data();
    // The registered name has no space before the '*'; code that looks the type up by text needs
    // this exact spelling.
    QCOMPARE(QMetaType::typeName(qRegisterMetaType<const KArchiveTreeNode *>()),
             "const KArchiveTreeNode*");
    // The variant carries the pointer and not a copy of the node, so the same address has to come
    // back. The tree must outlive such a variant.
    QCOMPARE(QVariant::fromValue(node).value<const KArchiveTreeNode *>(), node);
}

QTEST_GUILESS_MAIN(TestKArchiveTree)
#include "tst_karchivetree.moc"
