// Settings writes as the game makes them: one committed SetInt at a time, on the disk the data
// folder lives on (the bench folder is made under $TMPDIR, else /tmp).
//
// BM_SettingsWrite: time per write (median of the repetitions).
// BM_SettingsWorstOf10000: every write of 10,000 timed on its own; the worst is the player's
// longest stall. BM_PlainSqliteWorstOf10000 is the same with SQLite's own checkpoint on the
// writing connection, the stall the store avoids.
// BM_SettingsBurstJournalPeak: 100,000 writes back to back, the largest the journal file grew
// (sampled every 100 writes) and the slowest write: the journal stays bounded under a burst.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

constexpr int WRITES = 10000;

class BenchFolder {
public:
    BenchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (fs::path(tmp && tmp[0] ? tmp : "/tmp") / "ombrel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path File() const { return path_ / SqliteSettingsStore::FILE_NAME; }

private:
    fs::path path_;
};

double FileMegabytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

// Times each call of write(n) for n in [0, WRITES) and reports the spread as counters.
template <typename Write>
void TimeEachWrite(benchmark::State& state, Write write) {
    std::vector<double> micros(WRITES);
    for (auto _ : state) {
        for (int n = 0; n < WRITES; ++n) {
            const auto start = std::chrono::steady_clock::now();
            write(n);
            micros[static_cast<std::size_t>(n)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[WRITES / 2];
    state.counters["p999_us"] = sorted[WRITES * 999 / 1000];
    state.counters["worst_us"] = sorted.back();
    state.counters["over_2ms"] = static_cast<double>(
        std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > 2000.0; }));
}

void BM_SettingsWrite(benchmark::State& state) {
    BenchFolder folder;
    SqliteSettingsStore store(folder.File());
    int32_t value = 0;
    for (auto _ : state) store.SetInt("OMBREL_COINS", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SettingsWorstOf10000(benchmark::State& state) {
    BenchFolder folder;
    SqliteSettingsStore store(folder.File());
    TimeEachWrite(state, [&](int n) { store.SetInt("OMBREL_COINS", n); });
    state.counters["background_checkpoints"] = static_cast<double>(store.WaitForBackgroundCheckpoints().runs);
    state.counters["wal_MB"] = FileMegabytes(folder.File().string() + "-wal");
}
BENCHMARK(BM_SettingsWorstOf10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_SettingsBurstJournalPeak(benchmark::State& state) {
    constexpr int BURST = 100000;
    BenchFolder folder;
    SqliteSettingsStore store(folder.File());
    const fs::path wal = folder.File().string() + "-wal";
    double peak = 0, worst = 0;
    for (auto _ : state) {
        for (int n = 0; n < BURST; ++n) {
            const auto start = std::chrono::steady_clock::now();
            store.SetInt("OMBREL_COINS", n);
            worst = std::max(
                worst,
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (n % 100 == 0) peak = std::max(peak, FileMegabytes(wal));
        }
    }
    state.counters["wal_peak_MB"] = peak;
    state.counters["wal_end_MB"] = FileMegabytes(wal);
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_SettingsBurstJournalPeak)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The same writes on one plain connection with SQLite's automatic checkpoint left on.
void BM_PlainSqliteWorstOf10000(benchmark::State& state) {
    BenchFolder folder;
    fs::create_directories(folder.File().parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(folder.File().c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
        "WITHOUT ROWID;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, kind, value) VALUES (?1, 0, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    TimeEachWrite(state, [&](int n) {
        sqlite3_bind_text(upsert, 1, "OMBREL_COINS", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, n);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteWorstOf10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
