#pragma once
// The one source of chance of a generated shop: std::mt19937 from the given seed, with draws of
// its own on top. The standard's distributions may differ between library implementations; the
// engine's sequence may not, so one seed names one shop everywhere.

#include <QtGlobal>

#include <random>

class ShopRandom
{
public:
    explicit ShopRandom(quint32 seed) : m_engine(seed) {}

    // 0 <= result < n, for n > 0.
    quint32 below(quint32 n) { return quint32((quint64(m_engine()) * n) >> 32); }
    // low <= result <= high.
    int between(int low, int high) { return low + int(below(quint32(high - low + 1))); }
    // In [0, 1).
    double unit() { return m_engine() / 4294967296.0; }
    bool chance(double probability) { return unit() < probability; }
    // Mostly small values: 0 <= result < n, weighted towards 0 (the first of a ranked list sell
    // most).
    quint32 skewed(quint32 n, double power = 2.0)
    {
        const double u = unit();
        double p = u;
        for (int i = 1; i < int(power); ++i)
            p *= u;
        return qMin(n - 1, quint32(p * n));
    }
    // Index of a weighted choice; weights must not all be 0.
    template <typename Weights> int weighted(const Weights &weights, int total)
    {
        int r = int(below(quint32(total)));
        int i = 0;
        for (const int w : weights) {
            if (r < w)
                return i;
            r -= w;
            ++i;
        }
        return i - 1;
    }

private:
    std::mt19937 m_engine;
};
