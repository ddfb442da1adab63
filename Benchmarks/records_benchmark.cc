// Uses only what our classes and the stock classes have in common.
//
//   sparse      64 different logs, each with a header and one to three metrics
//   dense       one log with every metric of our own types
//   file        a metric file of 5,000 sparse logs
//   empty file  a metric file of 5,000 empty logs
//   dense file  a metric file of 100 dense logs

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "MetricFile.pb.h"
#include "MetricLog.pb.h"
#include "Tests/support/record_maker.h"
#include "Tests/support/scratch_directory.h"
#include "support/description.h"

namespace {

using qel::metrics::MetricFile;
using qel::metrics::MetricLog;
using qel::testing::RecordMaker;

// Records with their encodings. One iteration of a benchmark goes through all of them.
template <typename Record>
struct Workload {
  template <typename Fill>
  Workload(int count, Fill fill) : records(count) {
    RecordMaker maker(1);
    for (Record& record : records) {
      fill(maker, record);
      encodings.push_back(record.SerializeAsString());
    }
  }

  std::vector<Record> records;
  std::vector<std::string> encodings;
};

Workload<MetricLog> sparse() {
  return {64, [](RecordMaker& maker, MetricLog& log) { maker.fillSparseLog(log); }};
}

Workload<MetricLog> dense() {
  return {1, [](RecordMaker& maker, MetricLog& log) { maker.fillDenseLog(log); }};
}

template <int kLogCount = 5000>
Workload<MetricFile> file() {
  return {1, [](RecordMaker& maker, MetricFile& record) { maker.fillFile(record, kLogCount); }};
}

Workload<MetricFile> emptyFile() {
  return {1, [](RecordMaker& /*maker*/, MetricFile& record) {
            for (int i = 0; i < 5000; ++i) record.add_metriclogs();
          }};
}

Workload<MetricFile> denseFile() {
  return {1, [](RecordMaker& maker, MetricFile& record) {
            for (int i = 0; i < 100; ++i) maker.fillDenseLog(*record.add_metriclogs());
          }};
}

void require(bool succeeded) {
  if (succeeded) return;
  std::cerr << "a measured operation failed\n";
  std::abort();
}

template <auto kWorkload>
void decodeFresh(benchmark::State& state) {
  const auto workload = kWorkload();
  for ([[maybe_unused]] auto iteration : state) {
    for (const std::string& bytes : workload.encodings) {
      typename decltype(workload.records)::value_type record;
      require(record.ParseFromString(bytes));
    }
  }
}

template <auto kWorkload>
void decodeReused(benchmark::State& state) {
  const auto workload = kWorkload();
  typename decltype(workload.records)::value_type record;
  const auto decodeAll = [&] {
    for (const std::string& bytes : workload.encodings) require(record.ParseFromString(bytes));
  };
  decodeAll();
  for ([[maybe_unused]] auto iteration : state) decodeAll();
}

template <auto kWorkload>
void sizeAndWrite(benchmark::State& state) {
  const auto workload = kWorkload();
  std::string bytes;
  for ([[maybe_unused]] auto iteration : state) {
    for (const auto& record : workload.records) require(record.SerializeToString(&bytes));
  }
}

void copySparse(benchmark::State& state) {
  const auto workload = sparse();
  MetricLog copy;
  for ([[maybe_unused]] auto iteration : state) {
    for (const MetricLog& log : workload.records) copy.CopyFrom(log);
  }
}

template <auto kWorkload>
void describe(benchmark::State& state) {
  const qel::testing::ScratchDirectory directory;
  const std::string path = directory.write("consolidated", kWorkload().encodings.front());
  for ([[maybe_unused]] auto iteration : state) {
    require(!_QELgetDescriptionForFilename(path.c_str()).empty());
  }
}

BENCHMARK(decodeFresh<sparse>)->Name("sparse: construct + decode + destroy");
BENCHMARK(decodeReused<sparse>)->Name("sparse: decode into a reused log");
BENCHMARK(sizeAndWrite<sparse>)->Name("sparse: size and write");
BENCHMARK(copySparse)->Name("sparse: CopyFrom");
BENCHMARK(decodeFresh<dense>)->Name("dense: construct + decode + destroy");
BENCHMARK(decodeReused<dense>)->Name("dense: decode into a reused log");
BENCHMARK(sizeAndWrite<dense>)->Name("dense: size and write");
BENCHMARK(decodeFresh<file<>>)->Name("file: construct + decode + destroy");
BENCHMARK(decodeReused<file<>>)->Name("file: decode into a reused file");
BENCHMARK(sizeAndWrite<file<>>)->Name("file: size and write");
BENCHMARK(describe<file<>>)->Name("file: describe");
BENCHMARK(describe<emptyFile>)->Name("empty file: describe");
BENCHMARK(describe<denseFile>)->Name("dense file: describe");
// Shows whether the cost grows in step with the number of logs.
BENCHMARK(decodeFresh<file<20000>>)->Name("4 x file: construct + decode + destroy");

}  // namespace
