// SPDX-License-Identifier: GPL-3.0-or-later

// The real event pump under the game's load: the idle handler runs 15 ms frames (the default frame wait)
// for ten seconds, each drawing nine reel rectangles into a shown window's canvas and then waiting out the
// frame deadline while serving events, with two effect timers running. Prints how far each frame period is
// from 15 ms (median and 95th percentile) and the process CPU time per second of real time. Then the
// halted loop for a few seconds: each call waits one frame and reports done, with only the 400 ms timer
// running, so the handler must rest between events instead of being called at once again.
// Runs on whatever Qt platform is set; headless: QT_QPA_PLATFORM=offscreen.
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "machine/cabinet_layout.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "qt/qt_window.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double SteadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vellora;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    constexpr int kFrameMs = 15;

    QApplication app(argc, argv);
    qt::QtEventLoop loop;
    qt::QtWindow window(kCabinetWidth, kCabinetHeight, true);
    window.Show();
    qt::QtPicture strip(80, 1248);
    for (int i = 0; i < 26; ++i) strip.Fill(platform::Rect::At(0, 48 * i, 80, 48), {uint8_t(i * 9), 80, 160});

    int lampTicks = 0;
    auto chase = loop.CreateTimer(50, [&] { ++lampTicks; });
    auto flash = loop.CreateTimer(400, [&] { ++lampTicks; });
    chase->SetEnabled(true);
    flash->SetEnabled(true);

    std::vector<double> starts;
    starts.reserve(size_t(seconds * 1000 / kFrameMs) + 16);
    int offset = 48;
    bool halted = false;
    int haltedFrames = 0;
    constexpr double kHaltedSeconds = 3;
    double phaseStart = SteadyMs();
    const std::function<bool()> frame = [&] {
        if (halted) {
            ++haltedFrames;
            loop.WaitUntil(loop.Now() + kFrameMs);
            if (SteadyMs() - phaseStart >= kHaltedSeconds * 1000) QApplication::quit();
            return true;
        }
        starts.push_back(SteadyMs());
        const platform::ClockMs deadline = loop.Now() + kFrameMs;
        offset = offset >= 1008 ? 48 : offset + 8;
        for (int reel = 0; reel < 3; ++reel)
            for (int part = 0; part < 3; ++part)
                window.Canvas().CopyRect(platform::Rect::At(24 + 96 * reel, 125 + 48 * part, 80, 48), strip,
                                         platform::Rect::At(0, offset + 48 * part, 80, 48));
        loop.WaitUntil(deadline);
        if (SteadyMs() - phaseStart >= seconds * 1000) QApplication::quit();
        return false;
    };

    double cpuStart = CpuSeconds();
    loop.SetIdleHandler(frame);
    app.exec();
    const double wall = (SteadyMs() - phaseStart) / 1000;
    const double cpu = CpuSeconds() - cpuStart;

    chase->SetEnabled(false);
    halted = true;
    const int ticksBefore = lampTicks;
    phaseStart = SteadyMs();
    cpuStart = CpuSeconds();
    loop.SetIdleHandler(frame);
    app.exec();
    const double haltedWall = (SteadyMs() - phaseStart) / 1000;
    const double haltedCpu = CpuSeconds() - cpuStart;

    std::vector<double> deviation;
    for (size_t i = 1; i < starts.size(); ++i)
        deviation.push_back(std::abs(starts[i] - starts[i - 1] - kFrameMs));
    std::printf("running: %zu frames in %.2f s\n", starts.size(), wall);
    std::printf("  |period - 15 ms|: median %.3f ms, p95 %.3f ms, max %.3f ms\n", Percentile(deviation, 0.5),
                Percentile(deviation, 0.95), Percentile(deviation, 1.0));
    std::printf("  CPU: %.2f%% of one core (%.3f s over %.2f s)\n", 100 * cpu / wall, cpu, wall);
    std::printf("halted: %d idle calls for %d timer ticks in %.2f s, CPU %.2f%% of one core\n", haltedFrames,
                lampTicks - ticksBefore, haltedWall, 100 * haltedCpu / haltedWall);
    return 0;
}
