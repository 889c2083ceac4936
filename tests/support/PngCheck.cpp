// Checks a PNG picture written by the game: its size, and optionally the
// colours of some pixels. Used by the tests that run the real window.
//   qd_png_check FILE WIDTH HEIGHT [X Y RRGGBB]...

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 4) % 3 != 0) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [X Y RRGGBB]...\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: missing\n", argv[1]);
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto picture = platform::decodePng(bytes.str(), &error);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (picture->width() != w || picture->height() != h) {
        std::fprintf(stderr, "%s: %d x %d, wanted %d x %d\n", argv[1], picture->width(), picture->height(), w,
                     h);
        return 1;
    }
    int bad = 0;
    for (int i = 4; i + 2 < argc; i += 3) {
        const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        const unsigned want = static_cast<unsigned>(std::strtoul(argv[i + 2], nullptr, 16));
        const unsigned got = picture->getPixel(x, y);
        if (got != want) {
            std::fprintf(stderr, "%s: pixel (%d, %d) is %06X, wanted %06X\n", argv[1], x, y, got, want);
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
