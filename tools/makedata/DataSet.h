// Everything the game's run folder holds that the generator makes: one job per file, each a
// path relative to the run folder and the code that makes its bytes. Jobs are independent,
// so they may run in any order and at the same time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace Tools::MakeData {

struct Job {
    std::string path;
    std::function<Formats::Bytes()> make;
};

std::vector<Job> gameDataJobs();

} // namespace Tools::MakeData
