/*
 * Measures the latency of single writes to a key-value store on disk. Each benchmark hands
 * MeasureWrites a small write function; that opens a fresh TemporaryStore, times every call and
 * reports percentiles as counters.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

// A settings store in its own temporary directory, removed afterwards.
class TemporaryStore {
public:
    // The process id keeps concurrent runs apart. directory_ must stay declared before store_,
    // which is opened from it.
    TemporaryStore()
        : directory_(std::filesystem::temp_directory_path() /
                     ("compline-bench-store-" + std::to_string(getpid()))),
          store_(KeyValueStore::Open(directory_)) {}
    ~TemporaryStore() {
        // The store is closed before its directory is deleted. The error code overload keeps a
        // failed removal from throwing out of the destructor.
        store_.reset();
        std::error_code error;
        std::filesystem::remove_all(directory_, error);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    KeyValueStore& Store() { return *store_; }

private:
    const std::filesystem::path directory_;
    std::unique_ptr<KeyValueStore> store_;
};

// Times every write on its own, so the counters give the latency of one write, not only the mean.
template <typename Write>
void MeasureWrites(benchmark::State& state, const Write& write) {
    TemporaryStore temporary;
    KeyValueStore& store = temporary.Store();
    std::vector<double> latenciesUs;
    int iteration = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(store, iteration++);
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // percentiles, though not out of the benchmark's own mean.
        latenciesUs.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // With no samples, back() and size() - 1 below would be invalid.
    if (latenciesUs.empty()) return;
    std::sort(latenciesUs.begin(), latenciesUs.end());
    const auto percentile = [&latenciesUs](const double fraction) {
        // Of 1000 sorted samples, 0.50 picks index 500; of 10, 0.99 gives 9.9, cut to 9, the
        // slowest.
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(latenciesUs.size()));
        return latenciesUs[std::min(index, latenciesUs.size() - 1)];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = latenciesUs.back();
    state.counters["persistent"] = store.IsPersistent() ? 1 : 0;
}

void SetInt(benchmark::State& state) {
    // The iteration number makes each write store a new value under the same key.
    MeasureWrites(state,
                  [](KeyValueStore& store, const int iteration) { store.SetInt("difficulty", iteration); });
}

void SetFloat(benchmark::State& state) {
    MeasureWrites(state, [](KeyValueStore& store, const int iteration) {
        store.SetFloat("look_sensitivity", static_cast<float>(iteration) * 0.25f);
    });
}

void SetString(benchmark::State& state) {
    MeasureWrites(state, [](KeyValueStore& store, const int iteration) {
        // Alternates two values so that no write repeats the one before it.
        store.SetString("player_name", iteration % 2 == 0 ? "Sister Agnes" : "Brother Tomas");
    });
}

BENCHMARK(SetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetString)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
