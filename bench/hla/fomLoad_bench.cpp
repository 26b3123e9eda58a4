// SPDX-License-Identifier: MIT
// Loading FOM classes against parsing the same document, in the same run:
// both grow in step with the number of classes.
//   build/bench/fomLoad_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// - FomLoad: a module of N object classes (one attribute each, under the
//   root) read into a model.
// - XmlParse: the same text parsed and its classes' names read, without a
//   model.
#include <tsHLA/fomModel.h>

#include <pugixml.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string module(int classes) {
    std::string text = "<objectModel><objects><objectClass><name>HLAobjectRoot</name>";
    for (int i = 0; i < classes; ++i)
        text += "<objectClass><name>Class" + std::to_string(i) +
                "</name><attribute><name>Value</name><dataType>HLAinteger32BE</dataType></attribute></objectClass>";
    return text + "</objectClass></objects></objectModel>";
}

void FomLoad(benchmark::State& state) {
    const std::string text = module(int(state.range(0)));
    for (auto _ : state) {
        OxFomModel model;
        std::string error;
        if (!model.loadText(text, "bench.xml", &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model.objectClasses().data());
    }
    state.SetComplexityN(state.range(0));
}

void XmlParse(benchmark::State& state) {
    const std::string text = module(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        std::size_t names = 0;
        pugi::xml_node root = document.child("objectModel").child("objects").child("objectClass");
        for (pugi::xml_node cls : root.children("objectClass")) names += std::string(cls.child("name").text().get()).size();
        benchmark::DoNotOptimize(names);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(FomLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(XmlParse)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
