// Start-up to the first paint, programs side by side. Each round starts every program once, in
// turn, so that all see the same load on the machine; a program is started with
// TRIQ_EXIT_AFTER_FIRST_PAINT=1 and TRIQ_LAUNCHED_AT (CLOCK_MONOTONIC nanoseconds just before it
// is started) and reports on standard error how long after that its window was first painted
// (tests/support/firstpaintexit.h). Prints, for each program, the median and quartiles of that time
// and of the whole run to its exit, its fastest run, and the ratio of its median to the first
// program's.
//
//   triq_bench_startup [-n ROUNDS] FIRST_PROGRAM OTHER_PROGRAM...
//
// A program with arguments is given as one word, quoted: "triq_startup_minimal --text".
//
// The platform is the environment's: QT_QPA_PLATFORM=offscreen, or a DISPLAY (Xvfb).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Run {
    double firstPaint = -1; // ms, -1 when the program did not report it
    double total = 0;       // ms, to its exit
};

Run Start(const std::string& program) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TRIQ_LAUNCHED_AT=", 17) != 0 &&
            std::strncmp(*e, "TRIQ_EXIT_AFTER_FIRST_PAINT=", 28) != 0)
            env.emplace_back(*e);
    env.emplace_back("TRIQ_EXIT_AFTER_FIRST_PAINT=1");
    const size_t launchedAt = env.size();
    env.emplace_back();

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // A program given with arguments ("triq_startup_minimal --text") is split at its spaces.
    std::vector<std::string> words;
    for (size_t at = 0; at < program.size();) {
        const size_t end = std::min(program.find(' ', at), program.size());
        if (end > at)
            words.push_back(program.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const int64_t t0 = Now();
    env[launchedAt] = "TRIQ_LAUNCHED_AT=" + std::to_string(t0);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror(program.c_str());
        std::exit(2);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Run run;
    run.total = static_cast<double>(Now() - t0) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    if (const size_t at = output.find("first paint after "); at != std::string::npos)
        run.firstPaint = std::atof(output.c_str() + at + 18);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.firstPaint < 0) {
        std::fprintf(stderr, "%s did not report its first paint:\n%s\n", program.c_str(),
                     output.c_str());
        std::exit(1);
    }
    return run;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        rounds = std::atoi(argv[2]);
        first = 3;
    }
    std::vector<std::string> programs(argv + first, argv + argc);
    if (programs.empty() || rounds < 1) {
        std::fprintf(stderr, "usage: %s [-n ROUNDS] FIRST_PROGRAM OTHER_PROGRAM...\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<double>> paints(programs.size()), totals(programs.size());
    for (const std::string& p : programs) // warm the page cache
        Start(p);
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const Run run = Start(programs[i]);
            paints[i].push_back(run.firstPaint);
            totals[i].push_back(run.total);
        }
    }
    std::printf("%d rounds; first paint after launch, and the whole run to exit (ms):\n", rounds);
    std::printf("%-44s %8s %8s %8s %8s %8s %8s\n", "program", "paint", "min", "q1", "q3", "total",
                "ratio");
    const double base = Quantile(paints[0], 0.5);
    for (size_t i = 0; i < programs.size(); ++i) {
        const double median = Quantile(paints[i], 0.5);
        std::printf("%-44s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", programs[i].c_str(), median,
                    Quantile(paints[i], 0), Quantile(paints[i], 0.25), Quantile(paints[i], 0.75),
                    Quantile(totals[i], 0.5), median / base);
    }
    return 0;
}
