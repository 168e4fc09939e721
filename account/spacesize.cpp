/*
 * Turns byte counts into short size texts, reads such texts back, and works out the figures of a
 * usage bar from stored sizes. Units are powers of 1024 throughout.
 */
#include "spacesize.h"

#include <QRegularExpression>

#include <limits>

namespace {

struct Unit
{
    quint64 divisor;
    const char *name;
};

constexpr quint64 KiB = 1024;
constexpr quint64 MiB = KiB * 1024;
constexpr quint64 GiB = MiB * 1024;

// Must stay sorted from largest to smallest, as formatSpaceSize() takes the first unit that fits.
const Unit units[] = {
    {GiB * MiB, "PB"}, {GiB * KiB, "TB"}, {GiB, "GB"}, {MiB, "MB"}, {KiB, "KB"},
};

QString dropTrailingZeros(QString number)
{
    // Without a decimal point the zeros are part of the value: "10" must not become "1".
    if (!number.contains(QLatin1Char('.')))
        return number;
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

qint64 clampedToSigned(quint64 bytes)
{
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    return qint64(qMin(bytes, largest));
}

} // namespace

QString formatSpaceSize(quint64 bytes, bool keepTrailingZeros, int precision)
{
    if (bytes == 0)
        return QStringLiteral("0KB");
    // Sizes from 1 to 1023 bytes are rounded up, so that they don't read as empty.
    if (bytes < KiB)
        return QStringLiteral("1KB");
    for (const Unit &unit : units) {
        if (bytes < unit.divisor)
            continue;
        // With precision 2, 1610612736 bytes give "1.50GB", or "1.5GB" once trailing zeros are
        // dropped.
        QString number = QString::number(double(bytes) / double(unit.divisor), 'f', precision);
        if (!keepTrailingZeros)
            number = dropTrailingZeros(number);
        return number + QLatin1String(unit.name);
    }
    return QString();
}

qint64 parseSpaceSize(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("\\A[0-9]+(MB|KB)\\z"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return 0;
    const qint64 unit = match.capturedRef(1) == QLatin1String("MB") ? qint64(MiB) : qint64(KiB);
    bool ok = false;
    // toInt() fails above the int range, giving 0; within it, even the MB product stays near 2^51
    // and fits qint64.
    const int number = trimmed.leftRef(trimmed.size() - 2).toInt(&ok);
    return ok ? qint64(number) * unit : 0;
}

KCloudSpaceUsage cloudSpaceUsage(quint64 storedUsed, quint64 storedTotal)
{
    KCloudSpaceUsage usage;
    usage.used = clampedToSigned(storedUsed);
    usage.total = clampedToSigned(storedTotal);
    if (usage.total == 0) {
        usage.used = usage.total = qint64(GiB);
        usage.freeBytes = 0;
    } else {
        // Testing used against total first keeps the free size from going negative.
        usage.freeBytes = usage.used >= usage.total ? 0 : usage.total - usage.used;
    }
    // Small shares are raised to stay visible: 10 MiB of 1 GiB is about 0.0098 and becomes 0.05,
    // while use beyond the total is capped at 1.0.
    if (usage.used == 0 || usage.total < qint64(KiB))
        usage.usedRatio = 0.0;
    else
        usage.usedRatio = qBound(0.05, double(usage.used) / double(usage.total), 1.0);
    return usage;
}
