// Percentiles of the samples, by nearest rank so that the maximum is a sample that happened.

#include "bench/Latency.h"

#include <algorithm>
#include <cmath>

double Latency::percentile(double p) const
{
    if (m_micros.isEmpty())
        return 0;
    QVector<double> sorted = m_micros;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype rank = qsizetype(std::ceil(p / 100.0 * sorted.size()));
    return sorted[std::clamp<qsizetype>(rank, 1, sorted.size()) - 1];
}
