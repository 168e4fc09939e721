/*
 * Pins down three functions on storage sizes: bytes to display text, display text back to bytes,
 * and a pair of stored counters to a usage summary. QtTest runs a _data() slot first and then the
 * slot of the same name once per row, so the rows hold the cases and the test slots only fetch and
 * compare. Columns are found by name and must match in type, so a renamed or retyped column has to
 * change in both slots. The rows share no state and can be reordered.
 */
#include "spacesize.h"

#include <QtTest>

#include <limits>

class TestSpaceSize : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void usage_data();
    void usage();
};

namespace {

constexpr quint64 KiB = 1024;
constexpr quint64 MiB = KiB * 1024;
constexpr quint64 GiB = MiB * 1024;
// 2^30 * 2^20 = 2^50, which is still far inside 64 bits.
constexpr quint64 PiB = GiB * MiB;
// 2^63 - 1, the value at which the usage rows expect oversized counters to be capped.
constexpr qint64 largest = std::numeric_limits<qint64>::max();

} // namespace

void TestSpaceSize::format_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    // Below 1024 bytes the text has no decimals even when they are to be kept: zero stays 0KB, and
    // 1 to 1023 bytes show as 1KB, so a non-empty size does not look empty.
    QTest::newRow("zero") << quint64(0) << true << 2 << "0KB";
    QTest::newRow("one byte") << quint64(1) << true << 2 << "1KB";
    QTest::newRow("1023 bytes") << quint64(1023) << false << 0 << "1KB";
    QTest::newRow("1024 kept") << KiB << true << 2 << "1.00KB";
    QTest::newRow("1536 dropped") << quint64(1536) << false << 2 << "1.5KB";
    // The unit is chosen before rounding: 1048575 / 1024 = 1023.999, which rounds to 1024.00 but
    // stays in KB.
    QTest::newRow("just below a MiB") << MiB - 1 << true << 2 << "1024.00KB";
    QTest::newRow("512 MiB") << 512 * MiB << true << 2 << "512.00MB";
    QTest::newRow("1.5 GiB") << 3 * GiB / 2 << true << 2 << "1.50GB";
    QTest::newRow("1 GiB no decimals") << GiB << false << 0 << "1GB";
    QTest::newRow("2 GiB decimals dropped") << 2 * GiB << false << 2 << "2GB";
    // Dropping trailing zeros must not touch a number without a decimal point, or 10 would turn
    // into 1.
    QTest::newRow("10 GiB no point") << 10 * GiB << false << 0 << "10GB";
    QTest::newRow("1 TiB") << GiB * KiB << false << 0 << "1TB";
    QTest::newRow("1 PiB") << PiB << false << 0 << "1PB";
    QTest::newRow("1 PiB kept") << PiB << true << 2 << "1.00PB";
    // PB is the last unit, so the number grows instead: 2^63 / 2^50 = 8192, and 2^64 / 2^50 =
    // 16384 in the next row.
    QTest::newRow("largest signed") << quint64(largest) << false << 0 << "8192PB";
    QTest::newRow("largest unsigned")
        << std::numeric_limits<quint64>::max() << false << 0 << "16384PB";
}

void TestSpaceSize::format()
{
    QFETCH(quint64, bytes);
    QFETCH(bool, keep);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(formatSpaceSize(bytes, keep, precision), text);
}

void TestSpaceSize::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes");
    // 300 * 1048576 = 314572800. The casts matter, since a value streamed into a row must have
    // exactly the type of its column.
    QTest::newRow("300MB") << "300MB" << qint64(314572800);
    QTest::newRow("1024KB") << "1024KB" << qint64(MiB);
    QTest::newRow("spaces around") << " \t300MB\n" << qint64(314572800);
    // From here to "sign", text that is not plain digits directly followed by KB or MB gives 0;
    // only white space around the whole is ignored.
    QTest::newRow("lower case") << "300mb" << qint64(0);
    QTest::newRow("space inside") << "300 MB" << qint64(0);
    QTest::newRow("fraction") << "1.5MB" << qint64(0);
    QTest::newRow("GB") << "300GB" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("unit only") << "MB" << qint64(0);
    QTest::newRow("sign") << "+5MB" << qint64(0);
    // The products below overflowed 32 bits.
    QTest::newRow("2048MB") << "2048MB" << qint64(2048) * qint64(MiB);
    QTest::newRow("4096MB") << "4096MB" << qint64(4096) * qint64(MiB);
    QTest::newRow("largest number in MB") << "2147483647MB" << qint64(2147483647) * qint64(MiB);
    QTest::newRow("largest number in KB") << "2147483647KB" << qint64(2147483647) * qint64(KiB);
    // The number itself must fit a signed 32-bit integer, although the product would fit 64 bits;
    // 2147483647 in the rows above is the last one accepted.
    QTest::newRow("number beyond 32 bits") << "2147483648MB" << qint64(0);
    QTest::newRow("number beyond 64 bits") << "99999999999999999999KB" << qint64(0);
}

void TestSpaceSize::parse()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    QCOMPARE(parseSpaceSize(text), bytes);
}

void TestSpaceSize::usage_data()
{
    QTest::addColumn<quint64>("storedUsed");
    QTest::addColumn<quint64>("storedTotal");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<double>("ratio");
    const quint64 tenGiB = 10 * GiB;
    // A stored total of 0 is replaced by a full 1 GiB: used equals total, nothing is free, and the
    // stored used value of 5 is ignored.
    QTest::newRow("total 0") << quint64(5) << quint64(0) << qint64(GiB) << qint64(GiB) << qint64(0)
                             << 1.0;
    QTest::newRow("used 0") << quint64(0) << tenGiB << qint64(0) << qint64(tenGiB) << qint64(tenGiB)
                            << 0.0;
    // The true ratio is about 0.0000000001, but any use of such a total is raised to at least
    // 0.05.
    QTest::newRow("1 byte of 10 GiB")
        << quint64(1) << tenGiB << qint64(1) << qint64(tenGiB) << qint64(tenGiB - 1) << 0.05;
    QTest::newRow("half") << 5 * GiB << tenGiB << qint64(5 * GiB) << qint64(tenGiB)
                          << qint64(5 * GiB) << 0.5;
    QTest::newRow("used above total")
        << 2 * tenGiB << tenGiB << qint64(2 * tenGiB) << qint64(tenGiB) << qint64(0) << 1.0;
    // Under 1024 bytes of total the ratio is 0.0 even with a byte in use, so the 0.05 minimum does
    // not apply here.
    QTest::newRow("total 1023") << quint64(1) << quint64(1023) << qint64(1) << qint64(1023)
                                << qint64(1022) << 0.0;
    QTest::newRow("total 1024") << quint64(0) << KiB << qint64(0) << qint64(KiB) << qint64(KiB)
                                << 0.0;
    // Beyond the signed range the sizes count as its largest value: no negative total, and
    // no overflow of total - used.
    const quint64 huge = std::numeric_limits<quint64>::max();
    QTest::newRow("total beyond signed")
        << quint64(0) << huge << qint64(0) << largest << largest << 0.0;
    QTest::newRow("used beyond signed")
        << huge << tenGiB << largest << qint64(tenGiB) << qint64(0) << 1.0;
    QTest::newRow("both beyond signed") << huge << huge << largest << largest << qint64(0) << 1.0;
    QTest::newRow("largest total, used 1")
        << quint64(1) << quint64(largest) << qint64(1) << largest << largest - 1 << 0.05;
}

void TestSpaceSize::usage()
{
    QFETCH(quint64, storedUsed);
    QFETCH(quint64, storedTotal);
    const KCloudSpaceUsage usage = cloudSpaceUsage(storedUsed, storedTotal);
    // QTEST fetches the expected value from the named column itself, so only the two inputs need
    // QFETCH.
    QTEST(usage.used, "used");
    QTEST(usage.total, "total");
    QTEST(usage.freeBytes, "freeBytes");
    QTEST(usage.usedRatio, "ratio");
}

QTEST_APPLESS_MAIN(TestSpaceSize)
#include "tst_spacesize.moc"
