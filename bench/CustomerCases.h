#pragma once
// The customer side's reads at the counter: a customer's documents, work orders, reservations,
// pending items and price consultations, a document's lines, a supplier's prices, the plate
// lists and searches, the customer search by a piece of text, the attendance sheet's loads, and
// the pick lists' first pages.

#include "bench/BenchSuite.h"

class AcessoDados;
class Runner;
struct ShopSample;

namespace CustomerCases {

QVector<BenchCase> run(Runner &runner, AcessoDados &db, const ShopSample &sample, int single,
                       int heavier);

} // namespace CustomerCases
