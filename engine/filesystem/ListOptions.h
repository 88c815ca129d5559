// What a folder listing takes: files and folders each left out (0), taken when their name
// matches one of the patterns or always when there are none (1), or always taken (2);
// whether the "." and ".." entries are wanted; and whether entries that can't be examined
// (a dangling link, a loop of links) are, when their name matches. Those are left out unless
// asked for: an editor's lock file is such a link.
#pragma once
#include <string>
#include <vector>

namespace Quor::Filesystem {

class ListOptions {
public:
    enum Mode { LEAVE_OUT = 0, MATCH = 1, ALWAYS = 2 };

    ListOptions() = default;
    // An empty pattern text means no patterns.
    ListOptions(const std::string& pattern, int fileMode, int dirMode, bool includeDotDot,
                bool includeDot)
        : fileMode(fileMode), dirMode(dirMode), includeDotDot(includeDotDot),
          includeDot(includeDot) {
        if (!pattern.empty())
            patterns.push_back(pattern);
    }

    std::vector<std::string> patterns;
    int fileMode = MATCH;
    int dirMode = ALWAYS;
    bool includeDotDot = false;
    bool includeDot = false;
    bool includeBroken = false;
};

} // namespace Quor::Filesystem
