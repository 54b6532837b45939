// How much CPU an idle program takes on the sdl backend: a window with a 30 ms timer and nothing
// else to do, measured over a stretch of wall time in four settings: alone, with a joystick open
// (SDL's virtual joystick when no real one is attached) and polled on every tick as a game does,
// with the audio device opened by a sound that has finished, and with both.
//
// Run it on a display (Xvfb will do: run-under-xvfb.sh); SDL_AUDIODRIVER=dummy gives an audio
// device where there is none. VARNOCLE_BENCH_SECONDS sets the seconds per setting (10);
// VARNOCLE_BENCH_JOYSTICK_EVENTS=1 turns SDL's joystick events back on, to show what the backend
// avoids by keeping them off.
#include <mmsystem.h>
#include <windows.h>

#include <SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <varnocle/ModuleResources.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kTimerMs = 30;
constexpr unsigned kClipId = 1;

struct Setting {
    const char* name;
    bool joystick;
    bool audio;
};

constexpr Setting settings[] = {
    {"idle, 30 ms timer", false, false},
    {"+ joystick polled each tick", true, false},
    {"+ audio device open", false, true},
    {"+ joystick and audio", true, true},
};

struct Bench {
    double seconds = 10;
    size_t setting = 0;
    bool started = false;
    Clock::time_point wallStart;
    double cpuStart = 0;
    unsigned ticks = 0;
    bool joystickOpen = false;
    int virtualJoystick = -1;
    UINT joystickId = 0;
    unsigned polls = 0;
};

Bench bench;
std::vector<unsigned char> clip;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread: SDL's audio thread counts too
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, unsigned value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 0.2 s, 440 Hz tone as a WAVE file.
std::vector<unsigned char> ToneWave()
{
    constexpr unsigned rate = 44100;
    constexpr unsigned frames = rate / 5;
    std::vector<unsigned char> out;
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    Put32(out, 36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    tag("data");
    Put32(out, frames * 2);
    for (unsigned i = 0; i < frames; ++i)
        Put16(out, unsigned(short(std::lround(8000 * std::sin(2 * 3.14159265358979 * 440 * i / rate)))));
    return out;
}

void OpenJoystick()
{
    if (bench.joystickOpen)
        return;
    bench.joystickOpen = true;
    const UINT slots = joyGetNumDevs(); // starts the host's joystick support
    if (const char* events = std::getenv("VARNOCLE_BENCH_JOYSTICK_EVENTS"); events && *events == '1') {
        SDL_JoystickEventState(SDL_ENABLE);
        std::printf("  joystick events: on (SDL's default)\n");
    }
    JOYINFO info{};
    for (UINT id = 0; id < slots; ++id) {
        if (joyGetPos(id, &info) == JOYERR_NOERROR) {
            bench.joystickId = id;
            std::printf("  joystick: a real one in slot %u\n", id);
            return;
        }
    }
    bench.virtualJoystick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
    for (UINT id = 0; id < slots; ++id) {
        if (joyGetPos(id, &info) == JOYERR_NOERROR) {
            bench.joystickId = id;
            std::printf("  joystick: SDL's virtual one in slot %u\n", id);
            return;
        }
    }
    std::printf("  joystick: none could be opened (%s)\n", SDL_GetError());
}

void OpenAudio()
{
    const BOOL played = PlaySoundW(MAKEINTRESOURCEW(kClipId), GetModuleHandleW(nullptr),
                                   SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
    std::printf("  audio: %s (SDL driver %s)\n", played ? "device opened, clip played" : "no device",
                SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none");
}

void StartSetting()
{
    const Setting& s = settings[bench.setting];
    std::printf("%s\n", s.name);
    if (s.joystick)
        OpenJoystick();
    if (s.audio)
        OpenAudio();
    // The first second lets a sound finish and the device pause: the idle state is what counts.
    bench.started = false;
    bench.wallStart = Clock::now() + std::chrono::seconds(1);
}

bool Tick(HWND hwnd)
{
    const Setting& s = settings[bench.setting];
    if (s.joystick && bench.joystickOpen) {
        JOYINFO info{};
        if (joyGetPos(bench.joystickId, &info) == JOYERR_NOERROR)
            ++bench.polls;
    }
    const auto now = Clock::now();
    if (!bench.started) {
        if (now < bench.wallStart)
            return true;
        bench.started = true;
        bench.wallStart = now;
        bench.cpuStart = CpuSeconds();
        bench.ticks = 0;
        bench.polls = 0;
        return true;
    }
    ++bench.ticks;
    const double wall = std::chrono::duration<double>(now - bench.wallStart).count();
    if (wall < bench.seconds)
        return true;
    const double cpu = CpuSeconds() - bench.cpuStart;
    std::printf("  %.2f s wall, %.3f s CPU = %.2f %% of one core; %u timer messages (%.1f/s)%s\n", wall,
                cpu, 100.0 * cpu / wall, bench.ticks, bench.ticks / wall,
                s.joystick ? (", " + std::to_string(bench.polls) + " joystick reads").c_str() : "");
    std::fflush(stdout);
    if (++bench.setting == std::size(settings)) {
        DestroyWindow(hwnd);
        return false;
    }
    StartSetting();
    return true;
}

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER:
        Tick(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (const char* seconds = std::getenv("VARNOCLE_BENCH_SECONDS"))
        bench.seconds = std::max(1.0, std::atof(seconds));
    clip = ToneWave();
    static platform::ModuleResource resources[] = {
        {kClipId, platform::ResourceKind::Wave, nullptr, 0},
    };
    resources[0].data = clip.data();
    resources[0].size = clip.size();
    platform::RegisterModuleResources(resources, std::size(resources));

    WNDCLASSW wc{};
    wc.lpfnWndProc = BenchProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"VarnocleBenchIdle";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, u"VarnocleBenchIdle", u"Varnocle idle benchmark",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 50, 50, 300, 200, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    SetTimer(hwnd, 1, kTimerMs, nullptr);
    std::printf("idle CPU on the sdl backend, %.0f s per setting\n", bench.seconds);
    StartSetting();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (bench.virtualJoystick >= 0)
        SDL_JoystickDetachVirtual(bench.virtualJoystick);
    return 0;
}
