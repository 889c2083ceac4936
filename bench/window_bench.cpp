// What the game costs in a real window: the binary itself runs as a child
// under a virtual X server that this program starts (Xvfb, with Mesa's
// software GL where a path asks for GL), and is measured from outside through
// /proc: its share of one core and its resident memory, idle on the start menu
// and while level 1 plays with the robot steered round a loop; the pictures
// it puts on the screen per second (the game reports each one with
// --report-presents); and its start-up, from exec to the first picture shown.
//
//   window_bench [--binary FILE] [--path surface|gl|software] [--display :N]
//                [--old] [--shots DIR] [--save FILE] [--before FILE]
//
// --old runs a binary from before --report-presents and --window-path: it is
// told to report through the environment (QD_REPORT_PRESENTS) and given
// neither option.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Figures.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

struct Settings {
    std::string binary = std::string(QD_BENCH_APP_DIR) + "/quarnel-dovet";
    std::string path = "surface";
    std::string display = ":57";
    std::string shots;
    bool old = false;
};

// A process's CPU time in seconds, all its threads, from /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A process's resident memory in MiB, from /proc/PID/status.
double rssMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stderrFd) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
            return mine.substr(0, mine.find('=')) == name;
        });
        if (!replaced) envText.push_back(entry);
    }
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int devNull = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stderrFd >= 0 ? stderrFd : devNull, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(devNull);
    return pid;
}

// The virtual X server, for as long as the bench runs.
class VirtualScreen {
  public:
    explicit VirtualScreen(const std::string& display) : m_display(display) {
        const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        if (std::filesystem::exists(socket)) {
            std::fprintf(stderr, "display %s is in use: name another with --display\n", display.c_str());
            return;
        }
        m_pid = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, -1);
        for (int i = 0; i < 100 && m_pid > 0 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(socket)) {
            stop();
            return;
        }
        // The socket is there a moment before the server takes connections.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~VirtualScreen() { stop(); }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    bool ok() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

  private:
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    std::string m_display;
    pid_t m_pid = -1;
};

// One run of the game in the window, with its reports of presents read as
// they come.
class GameRun {
  public:
    GameRun(const Settings& s, const std::string& storage, std::vector<std::string> extra) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args = {s.binary, "--storage", storage};
        if (!s.old) {
            args.insert(args.end(), {"--report-presents", "--window-path", s.path});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> env = {"DISPLAY=" + s.display, "SDL_AUDIODRIVER=dummy"};
        if (s.old) env.push_back("QD_REPORT_PRESENTS=1");
        m_start = Clock::now();
        m_pid = spawn(args, env, fds[1]);
        close(fds[1]);
        m_reader = std::thread([this, fd = fds[0]] { read(fd); });
    }
    ~GameRun() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_reader.joinable()) m_reader.join();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    pid_t pid() const { return m_pid; }
    Clock::time_point start() const { return m_start; }
    // CPU seconds the game had used when its first present was read.
    double cpuToFirst() {
        std::lock_guard lock(m_mutex);
        return m_cpuToFirst;
    }

    // Waits for a present of at least this frame; answers the seconds from
    // exec to it, or a negative number when none came in time.
    double waitForFrame(long long frame, double timeoutSeconds) {
        std::unique_lock lock(m_mutex);
        const bool came = m_changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
            return m_ended || (!m_presents.empty() && m_presents.back().frame >= frame);
        });
        if (!came || m_presents.empty() || m_presents.back().frame < frame) return -1;
        for (const Present& p : m_presents)
            if (p.frame >= frame) return p.seconds;
        return -1;
    }
    // Presents between two times since exec, and the pixels they pushed.
    std::pair<int, double> presentsBetween(double from, double to) {
        std::lock_guard lock(m_mutex);
        int n = 0;
        double pixels = 0;
        for (const Present& p : m_presents) {
            if (p.seconds >= from && p.seconds < to) {
                ++n;
                pixels += p.pixels;
            }
        }
        return {n, pixels};
    }
    void waitForExit() {
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    struct Present {
        long long frame;
        double seconds;
        double pixels;
    };
    void read(int fd) {
        FILE* in = fdopen(fd, "r");
        char line[512];
        while (in && std::fgets(line, sizeof line, in)) {
            long long frame = 0;
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(line, "present %lld %d %d %d %d", &frame, &x, &y, &w, &h) != 5) {
                // Whatever else the game says (an error, a warning) is passed on.
                std::fputs(line, stderr);
                continue;
            }
            const double seconds = secondsSince(m_start);
            // The work done up to the first picture, by all of the game's threads.
            if (m_presents.empty()) m_cpuToFirst = cpuSeconds(m_pid);
            std::lock_guard lock(m_mutex);
            m_presents.push_back({frame, seconds, static_cast<double>(w) * h});
            m_changed.notify_all();
        }
        if (in) std::fclose(in);
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    pid_t m_pid = -1;
    Clock::time_point m_start;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Present> m_presents;
    double m_cpuToFirst = -1;
    bool m_ended = false;
};

// Frames of the main run's script, at 30 a second.
constexpr int IDLE_FROM_S = 3, IDLE_SECONDS = 20;
constexpr long long PLAY_CLICK = 720;                 // Play, after the idle stretch
constexpr long long BOX_PRESS = 790;                  // the map's selection box, on level 1
constexpr long long TAPS_FROM = 860, TAPS_TO = 1500;  // through the level's opening cutscene
constexpr long long STEER_FROM = 1530;
constexpr long long LEVEL_FROM = 1590, LEVEL_TO = LEVEL_FROM + 600;  // 20 s of steering
constexpr long long RUN_FRAMES = LEVEL_TO + 60;

// The same loop the headless game benches steer round.
std::pair<double, double> steerPoint(long long i) {
    const double angle = static_cast<double>(i) * 0.02;
    return {512 + 200 * std::cos(angle), 380 + 160 * std::sin(angle * 1.3)};
}

std::string writeScript(const std::filesystem::path& dir, const std::string& shots) {
    const std::filesystem::path path = dir / "window_bench_script.txt";
    std::ofstream out(path);
    out << PLAY_CLICK << " click 512 315\n";
    out << BOX_PRESS << " move 245 180\n"
        << BOX_PRESS + 1 << " down 245 180\n"
        << BOX_PRESS + 3 << " up 245 180\n";
    for (long long f = TAPS_FROM; f <= TAPS_TO; f += 15) out << f << " click 512 730\n";
    for (long long f = STEER_FROM; f < RUN_FRAMES; ++f) {
        const auto [x, y] = steerPoint(f - STEER_FROM);
        out << f << (f == STEER_FROM ? " down " : " move ") << x << ' ' << y << '\n';
        if (f == LEVEL_TO + 10 && !shots.empty())
            out << f << " shot " << shots << "/window_bench_level.png\n";
    }
    out << RUN_FRAMES - 1 << " quit\n";
    return path.string();
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--binary")
            s.binary = value();
        else if (a == "--path")
            s.path = value();
        else if (a == "--display")
            s.display = value();
        else if (a == "--shots")
            s.shots = value();
        else if (a == "--old")
            s.old = true;
        else if (a == "--save" || a == "--before")
            value();
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    bench::Figures fig(argc, argv);
    VirtualScreen screen(s.display);
    if (!screen.ok()) {
        std::fprintf(stderr, "could not start Xvfb on %s\n", s.display.c_str());
        return 1;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "qd_window_bench";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::printf("window_bench: %s, path %s, on Xvfb %s\n", s.binary.c_str(), s.old ? "(old)" : s.path.c_str(),
                s.display.c_str());

    // Start-up: from exec to the first picture on the screen, five times.
    std::vector<double> startups, startupCpu;
    for (int i = 0; i < 5; ++i) {
        GameRun run(s, (work / ("start" + std::to_string(i))).string(), {"--frames", "20"});
        const double first = run.waitForFrame(0, 20);
        if (first >= 0) {
            startups.push_back(first * 1000);
            startupCpu.push_back(run.cpuToFirst() * 1000);
        }
        run.waitForExit();
    }

    GameRun run(s, (work / "play").string(), {"--input", writeScript(work, s.shots)});
    const double shown = run.waitForFrame(0, 20);
    if (shown < 0) {
        std::fprintf(stderr, "the game showed nothing\n");
        return 1;
    }
    auto measure = [&](double from, double to, double cpuFrom, double xFrom) {
        const double seconds = to - from;
        const auto [presents, pixels] = run.presentsBetween(from, to);
        struct {
            double cpu, xcpu, presents, pushed;
        } r{(cpuSeconds(run.pid()) - cpuFrom) / seconds, (cpuSeconds(screen.pid()) - xFrom) / seconds,
            presents / seconds, pixels / seconds / (1024.0 * 768.0)};
        return r;
    };
    // Idle: the start menu, from 3 s after the first picture for 20 s.
    std::this_thread::sleep_until(run.start() + std::chrono::duration<double>(shown + IDLE_FROM_S));
    double cpu0 = cpuSeconds(run.pid()), x0 = cpuSeconds(screen.pid());
    double t0 = secondsSince(run.start());
    std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
    const auto idle = measure(t0, secondsSince(run.start()), cpu0, x0);
    const double idleRss = rssMiB(run.pid());

    // Level 1, steered: timed between two frames' presents.
    if (run.waitForFrame(LEVEL_FROM, 180) < 0) {
        std::fprintf(stderr, "the level never got to frame %lld\n", LEVEL_FROM);
        return 1;
    }
    cpu0 = cpuSeconds(run.pid()), x0 = cpuSeconds(screen.pid());
    t0 = secondsSince(run.start());
    if (run.waitForFrame(LEVEL_TO, 120) < 0) {
        std::fprintf(stderr, "the level never got to frame %lld\n", LEVEL_TO);
        return 1;
    }
    const auto level = measure(t0, secondsSince(run.start()), cpu0, x0);
    const double levelRss = rssMiB(run.pid());
    run.waitForExit();

    fig.heading("Start menu, idle for 20 s");
    fig.row("idle.cpu", "game CPU, share of one core", idle.cpu * 100, "%", "<= 3 %");
    fig.row("idle.xcpu", "Xvfb CPU, share of one core", idle.xcpu * 100, "%");
    fig.row("idle.presents", "presents per second", idle.presents, "/s");
    fig.row("idle.pushed", "stages pushed per second", idle.pushed, "/s");
    fig.row("idle.rss", "RSS", idleRss, "MiB", "<= 100 MiB");
    fig.heading("Level 1, the robot steered round a loop for 20 s");
    fig.row("level.cpu", "game CPU, share of one core", level.cpu * 100, "%", "<= 15 %");
    fig.row("level.xcpu", "Xvfb CPU, share of one core", level.xcpu * 100, "%");
    fig.row("level.presents", "presents per second", level.presents, "/s");
    fig.row("level.pushed", "stages pushed per second", level.pushed, "/s");
    fig.row("level.rss", "RSS", levelRss, "MiB", "<= 120 MiB");
    fig.heading("Start-up");
    fig.row("startup", "exec to first present, median of 5", median(startups), "ms", "<= 300 ms");
    // On a busy machine the wall time above waits for the CPU; this does not.
    fig.row("startup.cpu", "CPU used by then, all threads, median", median(startupCpu), "ms");
    std::filesystem::remove_all(work);
    return 0;
}
