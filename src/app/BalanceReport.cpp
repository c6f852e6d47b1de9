/*
 * Plays a bot through game levels many times under several policies and condenses the results into
 * one CSV line per level and policy. RunBalanceReport builds the rows, PlayRows turns them into a
 * flat job list, and the jobs run either in this process or in forked workers. Workers share no
 * memory with the parent: each sends its finished runs as text lines through its own pipe, and
 * Collect files them under their rows. Only once every run is in are the rows averaged and
 * written, so a failed run of the report throws before the output file is opened.
 */
#include "app/BalanceReport.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/Options.h"

namespace app {

namespace {

constexpr int LEVELS = 50;
constexpr BotPolicy POLICIES[] = {BotPolicy::Perfect, BotPolicy::Human, BotPolicy::NeverTap};
constexpr int PROGRESS_WIDTH = 40;

// A job's index in the list is its identity on the pipe. Parent and workers agree on it because
// the list is complete before the fork copies it.
struct Job {
    int row = 0;  // index into the rows
    int run = 0;
};

// A finished run travels from a worker as one line of numbers.
std::string EncodeRun(int job, const LevelRun& r) {
    std::ostringstream s;
    // The field order here must match the reading order in DecodeRun, and the closing newline is
    // what Collect splits on.
    s << job << ' ' << r.completed << ' ' << r.seconds << ' ' << r.firstDeathSeconds << ' ' << r.bot.deaths
      << ' ' << r.bot.unavoidableDeaths << ' ' << r.bot.continues << ' ' << r.bot.diamondContinues << ' '
      << r.coins << ' ' << r.diamonds;
    for (int c : r.bot.deathsByCause) s << ' ' << c;
    s << '\n';
    return s.str();
}

int DecodeRun(const std::string& line, LevelRun& r) {
    std::istringstream s(line);
    int job = -1;
    s >> job >> r.completed >> r.seconds >> r.firstDeathSeconds >> r.bot.deaths >> r.bot.unavoidableDeaths >>
        r.bot.continues >> r.bot.diamondContinues >> r.coins >> r.diamonds;
    for (int& c : r.bot.deathsByCause) s >> c;
    // Checked once after all the reads, since a stream that has failed stays failed; a line that
    // is short or malformed anywhere ends up here.
    if (!s) throw std::runtime_error("report: a worker sent a broken line: " + line);
    return job;
}

void DrawProgress(std::ostream* progress, size_t done, size_t total) {
    if (!progress) return;
    // Multiplies before dividing, as integer division would otherwise give 0 until the end: 75 of
    // 300 runs gives 40 * 75 / 300 = 10 filled cells. The max keeps an empty total from dividing
    // by zero.
    int filled = static_cast<int>(PROGRESS_WIDTH * done / std::max<size_t>(total, 1));
    *progress << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(PROGRESS_WIDTH - filled), '.') << "] " << done << "/"
              << total << " runs" << std::flush;
}

// One run of a row: its level with its policy, on the seed of its number.
LevelRun PlayJob(const Job& job, const std::vector<BalanceRow>& rows, float frameTime) {
    const BalanceRow& row = rows[static_cast<size_t>(job.row)];
    // The seed depends on level and run but not on the policy, so run 4 of a level gets the same
    // seed under each policy and the rows compare like with like.
    return PlayLevel({row.policy, row.level, BalanceSeed(row.level, job.run), frameTime});
}

// Worker `w` of `workers` plays every workers-th job and writes its lines to `fd`.
[[noreturn]] void Work(int fd, int w, int workers, const std::vector<Job>& jobs,
                       const std::vector<BalanceRow>& rows, float frameTime) {
    int status = 0;
    try {
        // Striding shares out neighbouring jobs: with 3 workers, worker 1 plays jobs 1, 4, 7 and
        // so on. As jobs are listed row by row, the runs of a slow level are spread over the
        // workers.
        for (size_t j = static_cast<size_t>(w); j < jobs.size(); j += static_cast<size_t>(workers)) {
            std::string line = EncodeRun(static_cast<int>(j), PlayJob(jobs[j], rows, frameTime));
            if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report: %s\n", e.what());
        status = 1;
    }
    close(fd);
    // Leaves without running exit handlers or flushing the stdio buffers inherited from the
    // parent, which could otherwise print the parent's pending output twice.
    _exit(status);
}

// Starts the workers; every one's pipe end to read.
std::vector<int> StartWorkers(int workers, const std::vector<Job>& jobs, const std::vector<BalanceRow>& rows,
                              float frameTime, std::vector<pid_t>& pids) {
    std::vector<int> fds;
    for (int w = 0; w < workers; ++w) {
        int p[2];
        if (pipe(p) != 0) throw std::runtime_error("report: cannot open a pipe");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("report: cannot start a worker");
        if (pid == 0) {
            close(p[0]);
            // The fork also copied the read ends of the workers started earlier; this child has no
            // use for them.
            for (int fd : fds) close(fd);
            Work(p[1], w, workers, jobs, rows, frameTime);
        }
        // Must happen before the next fork. A write end left open here, or inherited by a later
        // worker, would keep Collect from ever seeing the end of this pipe.
        close(p[1]);
        fds.push_back(p[0]);
        pids.push_back(pid);
    }
    return fds;
}

// Reads every worker's lines into the rows, drawing the progress bar as they come.
void Collect(std::vector<int> fds, const std::vector<Job>& jobs, std::vector<BalanceRow>& rows,
             std::ostream* progress) {
    std::vector<std::string> pending(fds.size());
    size_t done = 0;
    DrawProgress(progress, done, jobs.size());
    while (std::any_of(fds.begin(), fds.end(), [](int fd) { return fd >= 0; })) {
        std::vector<pollfd> polls;
        // Finished workers stay in the list as -1, which poll skips with no events reported, so
        // indexes in polls, fds and pending keep matching.
        for (int fd : fds) polls.push_back({fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP counts as readable so that a closed pipe is still read until it returns 0,
            // which is where it gets retired.
            if (fds[i] < 0 || !(polls[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i], buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i]);
                fds[i] = -1;
                continue;
            }
            pending[i].append(buffer, static_cast<size_t>(n));
            // A read can end in the middle of a line or hold several. Whole lines are taken out
            // and the remainder waits in pending for the next read.
            for (size_t nl; (nl = pending[i].find('\n')) != std::string::npos;) {
                LevelRun run;
                int job = DecodeRun(pending[i].substr(0, nl), run);
                pending[i].erase(0, nl + 1);
                if (job < 0 || static_cast<size_t>(job) >= jobs.size())
                    throw std::runtime_error("report: unknown run");
                // Runs are appended as they arrive, so with several workers their order within a
                // row is not the order of their seeds.
                rows[static_cast<size_t>(jobs[static_cast<size_t>(job)].row)].runs.push_back(run);
                DrawProgress(progress, ++done, jobs.size());
            }
        }
    }
    if (progress) *progress << "\n";
    if (done != jobs.size()) throw std::runtime_error("report: a worker stopped before its runs were done");
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Sample standard deviation, dividing by n - 1: times 10 and 14 have mean 12, squared deviations
// adding up to 8, and a spread of about 2.83. Fewer than two values give 0.
double Spread(const std::vector<double>& v) {
    if (v.size() < 2) return 0;
    double m = Mean(v), sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

}  // namespace

uint64_t BalanceSeed(int level, int run) {
    // Level 3, run 0 gives 3001. Seeds of different levels stay distinct as long as a level has at
    // most 1000 runs; run 1000 of level 3 would be 4001, the same as level 4, run 0.
    return 1000u * static_cast<uint64_t>(level) + static_cast<uint64_t>(run) + 1;
}

const char* BalanceCsvHeader() {
    // These 17 columns must stay in step with the format string and arguments in BalanceCsvLine,
    // where each death cause has a fixed position.
    return "level,policy,runs,completion_rate,time_mean_s,time_sd_s,deaths_wrong_colour,deaths_fell_behind,"
           "deaths_colour_cube,deaths_black_hole,deaths_laser,deaths_other,unavoidable_deaths,continues,"
           "coins,"
           "diamonds,died_within_60s_rate";
}

std::string BalanceCsvLine(const BalanceRow& row) {
    std::vector<double> times;
    DeathCounts causes{};
    double completed = 0, unavoidable = 0, continues = 0, coins = 0, diamonds = 0, early = 0;
    for (const LevelRun& r : row.runs) {
        // The time columns cover completed runs only and read 0 when there are none, while the
        // other averages are taken over all runs of the row.
        if (r.completed) times.push_back(r.seconds);
        completed += r.completed;
        for (int c = 0; c < DEATH_CAUSES; ++c)
            causes[static_cast<size_t>(c)] += r.bot.deathsByCause[static_cast<size_t>(c)];
        unavoidable += r.bot.unavoidableDeaths;
        continues += r.bot.continues;
        coins += r.coins;
        diamonds += r.diamonds;
        // A negative firstDeathSeconds never counts as an early death; a death at exactly 60
        // seconds does.
        early += r.firstDeathSeconds >= 0 && r.firstDeathSeconds <= 60;
    }
    double n = std::max<double>(static_cast<double>(row.runs.size()), 1);
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d,%s,%zu,%.3f,%.2f,%.2f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%.2f,%.3f",
                  row.level, BotPolicyName(row.policy), row.runs.size(), completed / n, Mean(times),
                  Spread(times), causes[0] / n, causes[1] / n, causes[2] / n, causes[3] / n, causes[4] / n,
                  causes[5] / n, unavoidable / n, continues / n, coins / n, diamonds / n, early / n);
    return text;
}

double CompletionRate(const BalanceRow& row) {
    double completed = 0;
    for (const LevelRun& r : row.runs) completed += r.completed;
    return row.runs.empty() ? 0 : completed / static_cast<double>(row.runs.size());
}

// Plays every job in this process, one after another: for one worker, and where no process can be
// started (the web build has no fork).
void PlayHere(const std::vector<Job>& jobs, std::vector<BalanceRow>& rows, float frameTime,
              std::ostream* progress) {
    size_t done = 0;
    DrawProgress(progress, done, jobs.size());
    for (const Job& job : jobs) {
        LevelRun run = PlayJob(job, rows, frameTime);
        rows[static_cast<size_t>(job.row)].runs.push_back(run);
        DrawProgress(progress, ++done, jobs.size());
    }
    if (progress) *progress << "\n";
}

// Appends runs to each row without clearing what is already there. A jobs value of 0 or less means
// one worker per hardware thread, and at least one where that number is unknown. Workers never
// outnumber jobs: 2 rows of 3 runs with jobs at 8 start 6 workers.
void PlayRows(std::vector<BalanceRow>& rows, int runs, int jobs, float frameTime, std::ostream* progress) {
    std::vector<Job> list;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int run = 0; run < runs; ++run) list.push_back({static_cast<int>(r), run});
    if (list.empty()) return;
    int workers = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min<int>(workers, static_cast<int>(list.size()));
#ifdef __EMSCRIPTEN__
    workers = 1;
#endif
    if (workers == 1) {
        PlayHere(list, rows, frameTime, progress);
        return;
    }
    std::vector<pid_t> pids;
    std::vector<int> fds = StartWorkers(workers, list, rows, frameTime, pids);
    try {
        Collect(fds, list, rows, progress);
    } catch (...) {
        // All workers are told to stop before any is waited for, because one still playing or
        // blocked on a full pipe would hold up waitpid. Waiting then reaps them before the error
        // goes on.
        for (pid_t pid : pids) kill(pid, SIGTERM);
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);
        throw;
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker killed by a signal counts as failed just like a non-zero exit. The loop carries
        // on after a failure so that every child is reaped before the throw.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed) throw std::runtime_error("report: a worker failed");
}

int RunBalanceReport(const Options& options, std::ostream& out, std::ostream& progress) {
    std::vector<BalanceRow> rows;
    // With a level given, both bounds are that level and the report has 3 rows; without one it
    // covers levels 1 to 50, 150 rows.
    int first = options.level.value_or(1), last = options.level.value_or(LEVELS);
    for (int level = first; level <= last; ++level)
        for (BotPolicy p : POLICIES) rows.push_back({level, p, {}});
    PlayRows(rows, options.runs, options.jobs, options.frameTime, &progress);
    std::ofstream file(options.report);
    file << BalanceCsvHeader() << "\n";
    for (const BalanceRow& row : rows) file << BalanceCsvLine(row) << "\n";
    // A file that could not be opened leaves the stream failed and the writes above without
    // effect, so this check covers opening as well.
    if (!file) throw std::runtime_error("report: cannot write " + options.report);
    out << "report: " << rows.size() << " rows, " << rows.size() * static_cast<size_t>(options.runs)
        << " runs, written to " << options.report << "\n";
    return 0;
}

}  // namespace app
