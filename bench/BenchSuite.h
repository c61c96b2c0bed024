#pragma once
// The look-ups the operator waits for at the counter, each run many times with inputs drawn from
// the shop, timed through the desk's own classes and, beside them, the same statements sent to
// the engine's C API; and 20-line sales documents saved through the ERP.

#include "bench/Latency.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

struct BenchOptions
{
    QString settingsFile;  // the desk's settings file naming the shop
    int iterations = 1000; // timed runs of each single look-up; fewer of the heavier ones
    quint32 seed = 20240601;
    // The ERP user that saves the documents; no documents without a password.
    QString erpUser = QStringLiteral("ana");
    QString erpPassword;
    // When not empty, only the cases whose names hold it (letter case aside) are run and shown.
    QString only;
};

// The median below which a read's ratio to the bare engine is not judged.
constexpr double RatioFloorMicros = 2000;

struct BenchTarget
{
    double p99Micros = 0;    // 0: none
    double medianMicros = 0; // 0: none
    double ratio = 0;        // ours over bare, medians; 0: none
    double maxMicros = 0;    // 0: none
};

struct BenchCase
{
    QString name;
    BenchTarget target;
    Latency ours;
    Latency bare; // empty when there is no bare counterpart
    // Runs where the bare statements did not give the rows the desk's classes gave.
    int disagreements = 0;
    QString note;
    // The statements sent to the bare engine, each once.
    QStringList bareStatements;

    double ratio() const { return bare.isEmpty() ? 0 : ours.median() / bare.median(); }
    // The targets this case missed, in words; empty when it met them all.
    QStringList missed() const;
};

class BenchSuite
{
public:
    explicit BenchSuite(BenchOptions options) : m_options(std::move(options)) {}

    // Opens the shop as the desk does (the settings file, then the one database object), draws
    // the inputs and runs every case. progress gets a line per step. Raises AppError.
    QVector<BenchCase> run(const std::function<void(const QString &)> &progress);

    // The results as a Markdown table.
    static QString markdown(const QVector<BenchCase> &cases);

private:
    BenchOptions m_options;
};
