// SPDX-License-Identifier: MIT
// The text form of a view-control record against a baseline doing the same
// formatting in the same run.
//   build/bench/text_bench
#include <lookoutcontrol/view/groupVcPdu.h>

#include <benchmark/benchmark.h>

namespace {

// The largest group record: 10,911 entries in 64 KiB, of which only the
// first two dozen fit the text.
void BM_GroupTextOfTheLargestRecord(benchmark::State& state) {
    OxGroupVCPdu group;
    group.setNumEntitiesToAdd(10911);
    for (int i = 0; i < 10911; ++i) group.setEntityToAdd(i, OxEntityIdentifier(1, 2, i));
    for (auto _ : state) benchmark::DoNotOptimize(group.string());
}
BENCHMARK(BM_GroupTextOfTheLargestRecord);

// Baseline: a group record holding only the entries its text has room for.
void BM_BaselineGroupTextOfTheEntriesThatFit(benchmark::State& state) {
    OxGroupVCPdu group;
    group.setNumEntitiesToAdd(40);
    for (int i = 0; i < 40; ++i) group.setEntityToAdd(i, OxEntityIdentifier(1, 2, i));
    for (auto _ : state) benchmark::DoNotOptimize(group.string());
}
BENCHMARK(BM_BaselineGroupTextOfTheEntriesThatFit);

}
