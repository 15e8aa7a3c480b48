// A console reporter that also keeps each benchmark's mean real time, so that a program can
// print the ratios between benchmarks measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRelatorioComTempos : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Tempos;
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& r : ARuns)
      if (!r.error_occurred) Tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
};
