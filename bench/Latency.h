#pragma once
// The time one look-up took, many times over, and the figures the results table shows of them:
// median, 99th percentile and maximum, in microseconds.

#include <QVector>

#include <chrono>

class Latency
{
public:
    void add(std::chrono::nanoseconds elapsed) { m_micros << elapsed.count() / 1000.0; }
    int count() const { return int(m_micros.size()); }
    bool isEmpty() const { return m_micros.isEmpty(); }

    double median() const { return percentile(50); }
    double p99() const { return percentile(99); }
    double max() const { return percentile(100); }

    // The smallest sample that at least p per cent of the samples do not exceed (nearest rank).
    double percentile(double p) const;

private:
    QVector<double> m_micros;
};

// Runs f and adds the time it took to into.
template <class F> auto timed(Latency &into, F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    struct Stop
    {
        Latency &into;
        std::chrono::steady_clock::time_point start;
        ~Stop() { into.add(std::chrono::steady_clock::now() - start); }
    } stop{into, start};
    return f();
}
