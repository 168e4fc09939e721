// arcpane-list [--charset] [--tree] [--stats] ARCHIVE
// Lists an archive as the preview pane does and prints the load result; the exit status is
// the result (0 listed, 1 cancelled, 2 encrypted headers, 3 failed), 64 for a bad command line.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QString>

#include "karchivetree.h"
#include "listingenvironment.h"
#include "loadarchive.h"

namespace {

struct Options
{
    bool charset = false;
    bool tree = false;
    bool stats = false;
    QString archive;
};

bool parseArguments(int argc, char **argv, Options *options)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--charset")
            options->charset = true;
        else if (argument == "--tree")
            options->tree = true;
        else if (argument == "--stats")
            options->stats = true;
        else if (argument.startsWith("--") || !options->archive.isEmpty())
            return false;
        else
            options->archive = QString::fromLocal8Bit(argument);
    }
    return !options->archive.isEmpty();
}

void collectNodes(const KArchiveTreeNode &node, std::vector<const KArchiveTreeNode *> *nodes)
{
    for (const QSharedPointer<KArchiveTreeNode> &child : node.children) {
        nodes->push_back(child.data());
        collectNodes(*child, nodes);
    }
}

// Heap bytes in use, including chunk overhead and mapped blocks. Chunks that the allocator
// keeps cached after a free still count, so the figure reads low for very small trees.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    setupListingEnvironment();
    Options options;
    if (!parseArguments(argc, argv, &options)) {
        std::fprintf(stderr, "usage: arcpane-list [--charset] [--tree] [--stats] ARCHIVE\n");
        return 64;
    }

    KArchiveTree tree(options.archive);
    QByteArray charset;
    QElapsedTimer timer;
    timer.start();
    const int result = loadArchive(options.archive, &tree, nullptr, &charset);
    const qint64 elapsedMs = timer.elapsed();

    std::printf("result: %d\n", result);
    if (options.charset)
        std::printf("charset: %s\n", charset.constData());
    std::vector<const KArchiveTreeNode *> nodes;
    if (options.tree || options.stats)
        collectNodes(*tree.root, &nodes);
    if (options.tree) {
        std::sort(
            nodes.begin(), nodes.end(),
            [](const KArchiveTreeNode *a, const KArchiveTreeNode *b) { return a->path < b->path; });
        for (const KArchiveTreeNode *node : nodes)
            std::printf("%c %s\n", node->isDir ? 'd' : 'f', node->path.toLocal8Bit().constData());
    }
    if (options.stats) {
        const size_t nodeCount = nodes.size();
        nodes = {};
        const size_t withTree = heapInUse();
        tree.clear();
        const size_t treeBytes = withTree - heapInUse();
        std::printf("nodes: %zu\n", nodeCount);
        std::printf("time: %lld ms\n", static_cast<long long>(elapsedMs));
        std::printf("peak memory: %ld KiB\n", peakResidentKiB());
        std::printf("tree bytes: %zu (%.1f per node)\n", treeBytes,
                    nodeCount ? double(treeBytes) / nodeCount : 0.0);
    }
    return result;
}
