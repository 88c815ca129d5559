/*
 * Splits, orders and vets path texts by searching for separators and dots each time it is asked,
 * so nothing about the components is stored. The one derived value is the dot-entry flag, which
 * has to be set wherever the text is. The parent and the file name are both cut at the separator
 * that one helper finds.
 */
#include "engine/filesystem/Path.h"

#include "engine/std/StringUtils.h"

namespace Quor::Filesystem {

namespace {

bool isDotName(const std::string& name) { return name == "." || name == ".."; }

// Where the component that a path text ends with starts being looked for: a trailing "/"
// belongs to the last component, so the search for its separator starts before it.
size_t lastSeparator(const std::string& text) {
    if (text.empty())
        return std::string::npos;
    if (text.back() == '/') {
        if (text.size() < 2)
            return std::string::npos;
        // "a/b/" has size 4, so the search runs back from index 2 and finds the separator at 1.
        return text.rfind('/', text.size() - 2);
    }
    return text.rfind('/');
}

} // namespace

Path::Path(const char* text) : Path(std::string(text ? text : "")) {}

// The whole text is tested, so "levels/.." isn't flagged here, while joining "levels" and ".." is.
Path::Path(const std::string& text) : text_(text), dotEntry_(isDotName(text)) {}

Path::Path(const Path& folder, const std::string& name)
    : text_(folder.text_.empty() ? name : folder.text_ + "/" + name), dotEntry_(isDotName(name)) {}

void Path::assign(const std::string& text) {
    text_ = text;
    dotEntry_ = isDotName(text);
}

Path Path::getParent() const {
    if (text_.find('/') == std::string::npos)
        return Path();
    const size_t sep = lastSeparator(text_);
    if (sep == std::string::npos)
        return Path(text_);
    return Path(text_.substr(0, sep));
}

int Path::compare(const Path& other) const {
    // A dot in any component counts, so "maps.v1/town" sorts ahead of "levels/town".
    const bool dotted = !dotEntry_ && text_.find('.') != std::string::npos;
    const bool otherDotted = !other.dotEntry_ && other.text_.find('.') != std::string::npos;
    if (dotted != otherDotted)
        return dotted ? -1 : 1;
    return Std::compareIgnoreCase(text_, other.text_);
}

bool Path::operator==(const Path& other) const {
    return Std::compareIgnoreCase(text_, other.text_) == 0;
}

std::string getFileName(const std::string& text) {
    const size_t sep = lastSeparator(text);
    if (sep == std::string::npos)
        return text;
    return text.substr(sep + 1);
}

std::string removeExtension(const std::string& text) {
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return text;
    const size_t slash = text.rfind('/');
    if (slash != std::string::npos && dot < slash)
        return text;
    return text.substr(0, dot);
}

bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Components are compared whole, so "a..b" passes and "a/../b" is refused. After the last one
    // start is size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string::npos)
            stop = name.size();
        if (name.compare(start, stop - start, "..") == 0)
            return false;
        start = stop + 1;
    }
    return true;
}

} // namespace Quor::Filesystem
