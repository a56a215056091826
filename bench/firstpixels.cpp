// Start-up to the first pixels on the screen, seen from the X server, for programs that cannot
// report their first paint themselves (a peer built elsewhere) beside those that can. Each round
// starts every program once, in turn; for each it waits until a top-level window is mapped and
// then until a row of it across the middle no longer shows the black root window below it (the
// server must run with a black root, `Xvfb -br`, and the program's window must leave its
// background to its first paint, as Qt's do). Prints, for each program, the median, the
// quartiles and the fastest run of the time to the mapping and to the first pixels, and the ratio
// of each median to the first program's.
//
//   triq_bench_firstpixels [-n ROUNDS] FIRST_PROGRAM OTHER_PROGRAM...
//
// A program with arguments is given as one word, quoted, as for triq_bench_startup.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Run {
    double mapped = -1; // ms after launch, -1 when it did not happen within the time allowed
    double pixels = -1;
};

std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < command.size()) {
        const size_t end = std::min(command.find(' ', at), command.size());
        if (end > at)
            words.push_back(command.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// True when any pixel of the row differs from black (the root window below an unpainted one).
bool RowPainted(xcb_connection_t* x, xcb_window_t window, uint16_t width, int16_t y) {
    const auto cookie =
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, y, width, 1, 0x00FFFFFF);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(x, cookie, nullptr), &std::free);
    if (!image)
        return false;
    const uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    return std::any_of(data, data + length, [](uint8_t b) { return b != 0; });
}

Run Start(xcb_connection_t* x, xcb_window_t root, const std::string& command) {
    const std::vector<std::string> words = Words(command);
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    Run run;
    const Clock::time_point launched = Clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);

    const Clock::time_point deadline = launched + std::chrono::seconds(10);
    xcb_window_t window = XCB_NONE;
    uint16_t width = 0, height = 0;
    while (Clock::now() < deadline && run.pixels < 0) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (map->event == root && !map->override_redirect) {
                    run.mapped = Ms(launched, Clock::now());
                    window = map->window;
                    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
                        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr),
                        &std::free);
                    if (g) {
                        width = g->width;
                        height = g->height;
                    }
                }
            }
            std::free(e);
        }
        if (window != XCB_NONE && width > 0 &&
            (RowPainted(x, window, width, static_cast<int16_t>(height / 2)) ||
             RowPainted(x, window, width, static_cast<int16_t>(height / 8)))) {
            run.pixels = Ms(launched, Clock::now());
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(window == XCB_NONE ? 500 : 200));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Events of this program's windows (their unmapping) are not the next one's.
    xcb_get_input_focus_reply_t* sync =
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    std::free(sync);
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        std::free(e);
    return run;
}

struct Stats {
    double min, q1, median, q3;
};

Stats Of(std::vector<double> v) {
    v.erase(std::remove(v.begin(), v.end(), -1.0), v.end());
    if (v.empty())
        return {-1, -1, -1, -1};
    std::sort(v.begin(), v.end());
    auto at = [&](double f) {
        return v[static_cast<size_t>(f * static_cast<double>(v.size() - 1))];
    };
    return {v.front(), at(0.25), at(0.5), at(0.75)};
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        rounds = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [-n ROUNDS] PROGRAM...\n", argv[0]);
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const std::vector<std::string> programs(argv + first, argv + argc);
    std::vector<std::vector<Run>> runs(programs.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t p = 0; p < programs.size(); ++p)
            runs[p].push_back(Start(x, root, programs[p]));

    double mappedBase = 0, pixelsBase = 0;
    std::printf("%d rounds; ms after launch: min, first quartile, median, third quartile\n",
                rounds);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> mapped, pixels;
        for (const Run& run : runs[p]) {
            mapped.push_back(run.mapped);
            pixels.push_back(run.pixels);
        }
        const Stats m = Of(mapped), f = Of(pixels);
        if (p == 0) {
            mappedBase = m.median;
            pixelsBase = f.median;
        }
        std::printf("%s\n  mapped       %.1f %.1f %.1f %.1f  (%.3f x)\n"
                    "  first pixels %.1f %.1f %.1f %.1f  (%.3f x)\n",
                    programs[p].c_str(), m.min, m.q1, m.median, m.q3,
                    mappedBase > 0 ? m.median / mappedBase : 0, f.min, f.q1, f.median, f.q3,
                    pixelsBase > 0 ? f.median / pixelsBase : 0);
    }
    xcb_disconnect(x);
    return 0;
}
