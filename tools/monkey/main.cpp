// Writes a seeded monkey's replay file: plimo_monkey SEED FRAMES WxH FILE
// (tools/monkey.sh plays it through the game on every scene and screen).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "monkey/MonkeyInput.h"

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 5 || std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width < 1 ||
        height < 1) {
        std::cerr << "usage: plimo_monkey SEED FRAMES WxH FILE\n";
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long long frames = std::atoll(argv[2]);
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << plimo::monkey::MonkeyInput(seed, width, height).Replay(frames);
    out.close();
    if (!out) {
        std::cerr << "plimo_monkey: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
