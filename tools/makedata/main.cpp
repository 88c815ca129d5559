// makedata: writes the game's data into a run folder.
//
//   makedata <run folder> [--list]      (--list: each file with its size and making time)
//   makedata --mix-format <file.wav>    (rewrites a 16-bit PCM sound in the game's mixer
//                                        format, as the spoken cues are made)
//
// Every file comes from code and fixed seeds, so two runs give the same bytes. The files made
// last time are listed in ".makedata-files" in the run folder; those the generator no longer
// makes are removed, and nothing else there is touched.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/formats/Files.h"
#include "tools/formats/Wav.h"
#include "tools/makedata/DataSet.h"

namespace {

constexpr const char* MANIFEST_NAME = ".makedata-files";

std::set<std::string> readManifest(const std::string& folder) {
    std::set<std::string> names;
    std::ifstream in(folder + "/" + MANIFEST_NAME);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            names.insert(line);
    return names;
}

// The game reads its cues with no conversion when they are in its mixer's format.
int rewriteForMixer(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("can't be read");
        const Tools::Formats::Bytes bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
        const Tools::Formats::WavPcm16 sound = Tools::Formats::decodeWavPcm16(bytes);
        Tools::Formats::writeFile(path, Tools::Formats::encodeWavForMixer(
                                            sound.samples, sound.sampleRate, sound.channels));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedata: %s: %s\n", path.c_str(), e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--mix-format")
        return rewriteForMixer(argv[2]);
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--list")) {
        std::fprintf(stderr, "usage: makedata <run folder> [--list]\n"
                             "       makedata --mix-format <file.wav>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool list = argc == 3;

    const std::vector<Tools::MakeData::Job> jobs = Tools::MakeData::gameDataJobs();
    std::vector<std::size_t> sizes(jobs.size(), 0);
    std::vector<long> milliseconds(jobs.size(), 0);
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;

    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const auto start = std::chrono::steady_clock::now();
                const Tools::Formats::Bytes bytes = jobs[i].make();
                Tools::Formats::writeFile(folder + "/" + jobs[i].path, bytes);
                sizes[i] = bytes.size();
                milliseconds[i] =
                    static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (failure.empty())
                    failure = jobs[i].path + ": " + e.what();
            }
        }
    };
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    if (!failure.empty()) {
        std::fprintf(stderr, "makedata: %s\n", failure.c_str());
        return 1;
    }

    std::set<std::string> made;
    std::string manifest;
    for (const auto& job : jobs) {
        made.insert(job.path);
        manifest += job.path + "\n";
    }
    for (const std::string& old : readManifest(folder))
        if (!made.count(old) && old.find("..") == std::string::npos) {
            std::error_code ec;
            std::filesystem::remove(folder + "/" + old, ec);
        }
    try {
        Tools::Formats::writeFile(folder + "/" + MANIFEST_NAME, manifest);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makedata: %s\n", e.what());
        return 1;
    }

    std::size_t total = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        total += sizes[i];
        if (list)
            std::printf("%10zu bytes %6ld ms  %s\n", sizes[i], milliseconds[i],
                        jobs[i].path.c_str());
    }
    std::printf("makedata: %zu files, %zu bytes in %s\n", jobs.size(), total, folder.c_str());
    return 0;
}
