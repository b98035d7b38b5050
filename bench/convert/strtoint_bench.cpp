// Times StrToInt against std::from_chars and strtol on the same short texts
// and prints how StrToInt's time compares, e.g.
//   ratio decimal StrToInt/from_chars = 0.93
// Each benchmark iteration reads a fixed set of 64 texts, so the figures per
// item are the time for one text. With --benchmark_repetitions=N the ratios
// use the median CPU times, which steadies them on a busy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "convert/convert.h"

namespace {

constexpr std::size_t kTextCount = 64;

// Steps a fixed pseudo-random sequence, so that every run times the same texts.
std::uint32_t NextPseudoRandom(std::uint64_t& state) {
  state = state * 6364136223846793005u + 1442695040888963407u;
  return static_cast<std::uint32_t>(state >> 32);
}

constexpr std::uint64_t kSeed = 0x2545F4914F6CDD1Du;

// Decimal texts that all three readers accept alike: an optional "-" and
// 1 to 10 digits, within the 32-bit range.
std::vector<std::string> MakeDecimalTexts() {
  std::vector<std::string> texts = {"123", "-45678", "2147483647", "-2147483648", "0", "7", "-1", "1000"};
  std::uint64_t state = kSeed;
  while (texts.size() < kTextCount) {
    const std::uint32_t digits = 1 + NextPseudoRandom(state) % 10;
    std::int64_t bound = 1;
    for (std::uint32_t i = 0; i < digits; ++i) {
      bound *= 10;
    }
    bound = std::min<std::int64_t>(bound, 2147483648);
    const std::int64_t magnitude = NextPseudoRandom(state) % bound;
    const bool negative = NextPseudoRandom(state) % 3 == 0;
    texts.push_back(std::to_string(negative ? -magnitude : magnitude));
  }
  return texts;
}

struct HexTexts {
  std::vector<std::string> prefixed;   // "$1F" or "0xDEADBEEF", for StrToInt
  std::vector<std::string> bare;       // "1F", for std::from_chars
  std::vector<std::string> withZeroX;  // "0x1F", for strtol
};

HexTexts MakeHexTexts() {
  std::vector<std::uint32_t> values = {0x1F, 0xDEADBEEF, 0xFF, 0x7FFFFFFF};
  std::uint64_t state = kSeed;
  while (values.size() < kTextCount) {
    const std::uint32_t bits = 4 + 4 * (NextPseudoRandom(state) % 8);
    const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
    values.push_back(NextPseudoRandom(state) & mask);
  }
  HexTexts texts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    char digits[9];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, values[i], 16);
    const std::string bare(digits, end.ptr);
    texts.prefixed.push_back((i % 2 == 0 ? "$" : "0x") + bare);
    texts.bare.push_back(bare);
    texts.withZeroX.push_back("0x" + bare);
  }
  return texts;
}

const std::vector<std::string>& DecimalTexts() {
  static const std::vector<std::string> texts = MakeDecimalTexts();
  return texts;
}

const HexTexts& Hex() {
  static const HexTexts texts = MakeHexTexts();
  return texts;
}

void CountTexts(benchmark::State& state, std::size_t textsPerIteration) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(textsPerIteration));
}

void ReadWithStrToInt(benchmark::State& state, const std::vector<std::string>& texts) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::int32_t value = StrToInt(text);
      benchmark::DoNotOptimize(value);
    }
  }
  CountTexts(state, texts.size());
}

template <typename Integer>
void ReadWithFromChars(benchmark::State& state, const std::vector<std::string>& texts, int base) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      Integer value{};
      std::from_chars(text.data(), text.data() + text.size(), value, base);
      benchmark::DoNotOptimize(value);
    }
  }
  CountTexts(state, texts.size());
}

void ReadWithStrtol(benchmark::State& state, const std::vector<std::string>& texts, int base) {
  for (auto _ : state) {
    for (const std::string& text : texts) {
      long value = std::strtol(text.c_str(), nullptr, base);
      benchmark::DoNotOptimize(value);
    }
  }
  CountTexts(state, texts.size());
}

void RegisterBenchmarks() {
  benchmark::RegisterBenchmark("decimal/StrToInt",
                               [](benchmark::State& state) { ReadWithStrToInt(state, DecimalTexts()); });
  benchmark::RegisterBenchmark("decimal/from_chars", [](benchmark::State& state) {
    ReadWithFromChars<std::int32_t>(state, DecimalTexts(), 10);
  });
  benchmark::RegisterBenchmark("decimal/strtol",
                               [](benchmark::State& state) { ReadWithStrtol(state, DecimalTexts(), 10); });
  benchmark::RegisterBenchmark("hex/StrToInt",
                               [](benchmark::State& state) { ReadWithStrToInt(state, Hex().prefixed); });
  // Hex texts reach 0xFFFFFFFF, so from_chars reads them as unsigned.
  benchmark::RegisterBenchmark(
      "hex/from_chars", [](benchmark::State& state) { ReadWithFromChars<std::uint32_t>(state, Hex().bare, 16); });
  benchmark::RegisterBenchmark("hex/strtol",
                               [](benchmark::State& state) { ReadWithStrtol(state, Hex().withZeroX, 16); });
}

// Shows the usual console table and keeps each benchmark's CPU time per
// iteration: the median when repetitions are asked for, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        continue;
      }
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration) {
        singles_[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    PrintRatio("decimal", "from_chars");
    PrintRatio("decimal", "strtol");
    PrintRatio("hex", "from_chars");
    PrintRatio("hex", "strtol");
  }

 private:
  const double* TimeOf(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) {
      return &median->second;
    }
    if (const auto single = singles_.find(name); single != singles_.end()) {
      return &single->second;
    }
    return nullptr;
  }

  void PrintRatio(const std::string& texts, const std::string& other) const {
    const double* ours = TimeOf(texts + "/StrToInt");
    const double* theirs = TimeOf(texts + "/" + other);
    if (ours == nullptr || theirs == nullptr || *theirs <= 0) {
      std::printf("ratio %s StrToInt/%s = n/a\n", texts.c_str(), other.c_str());
      return;
    }
    std::printf("ratio %s StrToInt/%s = %.2f\n", texts.c_str(), other.c_str(), *ours / *theirs);
  }

  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
