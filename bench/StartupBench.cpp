// The program as a user starts it: time from process start to the main window shown with the
// simulated keyboard read, the memory it holds then, and its CPU use while it idles in the tray.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ProgramPath() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    const std::string self(buffer, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + "vextrion-m412";
}

// Where the copies of the program keep their configuration and instance folder.
const fs::path& BaseFolder() {
    static const fs::path base =
        fs::temp_directory_path() / ("m412-bench-" + std::to_string(::getpid()));
    return base;
}

// A running copy of the program with a private configuration and instance folder.
class Program {
public:
    explicit Program(const std::vector<std::string>& words) {
        const fs::path& base = BaseFolder();
        fs::create_directories(base / "run");
        fs::permissions(base / "run", fs::perms::owner_all);
        std::vector<std::string> args = {ProgramPath(), "--sim", "--report-ready", "--config",
                                         (base / "config").string()};
        args.insert(args.end(), words.begin(), words.end());
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                        "XDG_RUNTIME_DIR=" + (base / "run").string()};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
        started_ = std::chrono::steady_clock::now();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // Milliseconds from the start to the "ready" line; -1 when it never came.
    double WaitReady() {
        std::string seen;
        char c = 0;
        while (seen.find("ready\n") == std::string::npos) {
            if (::read(out_, &c, 1) != 1) return -1;
            seen.push_back(c);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                         started_)
            .count();
    }
    [[nodiscard]] double ResidentMb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return -1;
    }
    // CPU time of all threads so far, in nanoseconds.
    [[nodiscard]] double CpuNs() const {
        double total = 0;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
            std::ifstream schedstat(task.path() / "schedstat");
            double ns = 0;
            if (schedstat >> ns) total += ns;
        }
        return total;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::chrono::steady_clock::time_point started_;
};

void BM_StartupWindow(benchmark::State& state) {
    {
        Program warm({});
        (void)warm.WaitReady();
    }  // the first run writes the new profiles
    double ms = 0, mb = 0;
    for (auto _ : state) {
        Program program({});
        ms = program.WaitReady();
        mb = program.ResidentMb();
        if (ms < 0) state.SkipWithError("the program did not come up");
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["startup.window.ms"] = ms;
    state.counters["startup.rss.mb"] = mb;
}
BENCHMARK(BM_StartupWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// CPU use in the tray with the keyboard attached, over M412_IDLE_SECONDS (60 by default).
void BM_IdleCpu(benchmark::State& state) {
    const char* seconds = std::getenv("M412_IDLE_SECONDS");
    const int window = seconds != nullptr ? std::max(1, std::atoi(seconds)) : 60;
    double percent = 0;
    for (auto _ : state) {
        Program program({"Hide"});
        if (program.WaitReady() < 0) state.SkipWithError("the program did not come up");
        std::this_thread::sleep_for(std::chrono::seconds(2));  // let the start-up settle
        const double before = program.CpuNs();
        std::this_thread::sleep_for(std::chrono::seconds(window));
        percent = (program.CpuNs() - before) / (window * 1e9) * 100.0;
    }
    state.counters["idle.cpu.percent"] = percent;
    // With a display the program watches it for games' windows all that time: the same run
    // is the watcher's idle figure.
    if (std::getenv("DISPLAY") != nullptr) state.counters["cpu.watch.idle.percent"] = percent;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

// CPU use with the main window shown on the backlight page while the keyboard plays an
// animated effect, so the picture follows its live colours every 50 ms; over
// M412_LIGHTING_SECONDS (30 by default).
void BM_LightingCpu(benchmark::State& state) {
    const char* seconds = std::getenv("M412_LIGHTING_SECONDS");
    const int window = seconds != nullptr ? std::max(1, std::atoi(seconds)) : 30;
    fs::create_directories(BaseFolder() / "config");
    {
        // The backlight page; the default profile's effect flows across the keys.
        std::ofstream ini(BaseFolder() / "config" / "config_M412.ini");
        ini << "[Setting]\nActiveProfile=0\nActivePage=1\n";
    }
    double percent = 0;
    for (auto _ : state) {
        Program program({});
        if (program.WaitReady() < 0) state.SkipWithError("the program did not come up");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double before = program.CpuNs();
        std::this_thread::sleep_for(std::chrono::seconds(window));
        percent = (program.CpuNs() - before) / (window * 1e9) * 100.0;
    }
    state.counters["cpu.lighting.percent"] = percent;
}
BENCHMARK(BM_LightingCpu)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
