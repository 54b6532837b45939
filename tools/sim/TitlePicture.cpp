// varnocle-title-picture: the main window as the headless backend shows it right after start-up
// (menu band and client area, the title picture up), written as a binary PPM. The browser build's
// tests hold the page's canvas to it.
// Usage: varnocle-title-picture FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/backends/headless/HeadlessControl.h"
#include "tools/sim/Simulation.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: varnocle-title-picture FILE\n", stderr);
        return 2;
    }
    VarnocleSim::Simulation sim(std::nullopt);
    sim.RunTick();
    const HWND window = sim.MainWindow();
    RECT frame{};
    POINT client{0, 0};
    GetWindowRect(window, &frame);
    ClientToScreen(window, &client);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    std::string picture = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = platform::headless::PresentedPixel(window, frame.left + x - client.x,
                                                                      frame.top + y - client.y);
            picture += static_cast<char>((pixel >> 16) & 0xFF);
            picture += static_cast<char>((pixel >> 8) & 0xFF);
            picture += static_cast<char>(pixel & 0xFF);
        }
    std::ofstream out(argv[1], std::ios::binary);
    out << picture;
    out.close();
    if (!out) {
        std::fprintf(stderr, "varnocle-title-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
