// A file or folder name as the engine passes it around: a text with "/" between the
// components, relative to the current directory. Names compare without regard to case, so
// the caches and the listing treat "Levels/QZRed.3ds" and "levels/qzred.3ds" as one file.
#pragma once
#include <string>

namespace Quor::Filesystem {

class Path {
public:
    Path() = default;
    Path(const char* text);
    Path(const std::string& text);
    // The join of a folder and a name: the name alone when the folder is empty.
    Path(const Path& folder, const std::string& name);

    static Path join(const Path& folder, const std::string& name) { return Path(folder, name); }

    // Replaces the text; the dot-entry flag follows the new text.
    void assign(const std::string& text);

    const std::string& getText() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool isEmpty() const { return text_.empty(); }
    // True for "." and ".." (for a joined path: when the name part is one of them).
    bool isDotEntry() const { return dotEntry_; }

    // The folder part: the text before the last "/" (a trailing "/" is stepped over first).
    Path getParent() const;

    // The listing order: names holding a "." (other than the dot entries) come first, then
    // case-insensitive order. Returns -1, 0 or 1.
    int compare(const Path& other) const;

    bool operator==(const Path& other) const;
    bool operator!=(const Path& other) const { return !(*this == other); }
    bool operator<(const Path& other) const { return compare(other) < 0; }

private:
    std::string text_;
    bool dotEntry_ = false;
};

// The last component of a path text (with its trailing "/" when the text ends in one).
std::string getFileName(const std::string& text);
// The text without its last extension; unchanged when the last "." is in a folder name.
std::string removeExtension(const std::string& text);
// Whether a name taken from a data file stays below the folder it is read relative to: not
// empty, no leading "/" or "\", no ":" (a drive), no ".." component. A file must not decide
// which files outside the game's own data are opened.
bool isSafeRelativeName(const std::string& name);

} // namespace Quor::Filesystem
