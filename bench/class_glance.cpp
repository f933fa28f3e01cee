// How long the class at a glance takes to read a class folder: the record of
// every pupil read and judged, against the plain reading of the same files'
// bytes in the same run.
//   class_glance FOLDER [RUNS]
// (bench/make_record.py FOLDER 180000 30 writes a class of 30 with a school
// year of answers.)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/classview.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: class_glance FOLDER [RUNS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> glance, bytes;
    std::size_t rows = 0, total = 0;
    for (int r = 0; r < runs; ++r) {
        auto t0 = Clock::now();
        std::vector<std::string> problems;
        for (const std::string& path : melvora::record::recordFiles(folder, problems)) {
            std::ifstream in(path, std::ios::binary);
            std::vector<char> buf(1 << 16);
            while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
                total += static_cast<std::size_t>(in.gcount());
        }
        bytes.push_back(ms(Clock::now() - t0));
        t0 = Clock::now();
        const melvora::ClassGlance g = melvora::readClassGlance(folder, {}, problems);
        glance.push_back(ms(Clock::now() - t0));
        rows = g.rows.size();
    }
    std::sort(glance.begin(), glance.end());
    std::sort(bytes.begin(), bytes.end());
    const double g = glance[glance.size() / 2], b = bytes[bytes.size() / 2];
    std::printf("pupils %zu, %.1f MB a run\n", rows, static_cast<double>(total) / runs / 1e6);
    std::printf("class at a glance: median %.0f ms; reading the bytes alone: %.0f ms; ratio %.1f\n", g, b,
                g / b);
    return g <= 500 ? 0 : 1;
}
