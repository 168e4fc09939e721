#pragma once

#include <QString>
#include <QtGlobal>

// Size texts of the cloud-space row: 1.50GB, 5GB, 300MB.

// bytes in the largest unit it reaches (KB up to PB), with precision decimals; without
// keepTrailingZeros the trailing zeros of the decimals (and a bare point) are dropped.
QString formatSpaceSize(quint64 bytes, bool keepTrailingZeros, int precision);

// Decimal digits directly followed by MB or KB, white space around allowed; 0 for
// anything else and for a number beyond 2147483647.
qint64 parseSpaceSize(const QString &text);

// What the row shows for the used and total bytes of the settings store.
struct KCloudSpaceUsage
{
    qint64 used = 0;
    qint64 total = 0;
    // Free bytes, 0 when used reaches the total.
    qint64 freeBytes = 0;
    // 0.0, or between 0.05 and 1.0.
    double usedRatio = 0.0;
};

// The usage for stored sizes; sizes beyond the signed 64-bit range count as its largest
// value, and a total of 0 stands for a full 1 GiB.
KCloudSpaceUsage cloudSpaceUsage(quint64 used, quint64 total);
