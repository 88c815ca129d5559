/*
 * Checks the path type and its text helpers on plain strings, without touching the disk. Paths
 * keep the spelling they were given, while equality and order ignore case. Both must agree, since
 * a sorted set relies on the order alone to recognise duplicates.
 */
#include "engine/filesystem/Path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Quor::Filesystem::Path;

TEST(Path, JoinAndDotEntries) {
    struct Case {
        const char* folder;
        const char* name;
        const char* text;
        bool dot;
    };
    // The slash is added only when the folder isn't empty, so "" and "x" give "x" and not "/x".
    // Three dots are an ordinary name.
    const Case cases[] = {
        {"", "x", "x", false},
        {"Levels", "x", "Levels/x", false},
        {"Levels", "..", "Levels/..", true},
        {"Levels", ".", "Levels/.", true},
        {"", "..", "..", true},
        {"Levels", "...", "Levels/...", false},
    };
    for (const Case& c : cases) {
        Path p(Path(c.folder), c.name);
        EXPECT_EQ(p.getText(), c.text) << c.folder << " + " << c.name;
        EXPECT_EQ(p.isDotEntry(), c.dot) << c.folder << " + " << c.name;
    }
    EXPECT_TRUE(Path("..").isDotEntry());
    EXPECT_FALSE(Path("Levels/..").isDotEntry()); // only a joined name counts its part
    // Assigning new text must also renew the answer about dot entries, in both directions.
    Path p("x");
    p.assign(".");
    EXPECT_TRUE(p.isDotEntry());
    p.assign("a");
    EXPECT_FALSE(p.isDotEntry());
}

TEST(Path, TextHelpers) {
    struct Case {
        const char* text;
        const char* parent;
        const char* fileName;
        const char* noExtension;
    };
    // The parent ends at the last slash that has something after it: "a/b/" splits into "a" and
    // "b/". With only a closing slash, as in "b/", the whole text comes back as its own parent. An
    // extension is cut at the last dot of the last component, so "a.b/c" stays whole.
    const Case cases[] = {
        {"Levels/a.xml", "Levels", "a.xml", "Levels/a"},
        {"a/b/", "a", "b/", "a/b/"},
        {"abc", "", "abc", "abc"},
        {"a.b/c", "a.b", "c", "a.b/c"},
        {"x/y/z.tar.gz", "x/y", "z.tar.gz", "x/y/z.tar"},
        {"b/", "b/", "b/", "b/"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Path(c.text).getParent().getText(), c.parent) << c.text;
        EXPECT_EQ(Quor::Filesystem::getFileName(c.text), c.fileName) << c.text;
        EXPECT_EQ(Quor::Filesystem::removeExtension(c.text), c.noExtension) << c.text;
    }
}

TEST(Path, EqualityIgnoresCase) {
    EXPECT_EQ(Path("Levels/QZRed.3ds"), Path("levels/qzred.3DS"));
    EXPECT_NE(Path("Levels/QZRed.3ds"), Path("Levels/QZBlue.3ds"));
    // A name that is only the beginning of another one isn't equal to it.
    EXPECT_NE(Path("ab"), Path("abc"));
    EXPECT_EQ(Path("Levels/QZRed.3ds").compare(Path("LEVELS/QZRED.3DS")), 0);
}

TEST(Path, ListingOrder) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The results are exactly -1 or 1, not just any negative or positive number. "b.xml" comes
    // before "A" although b follows a, because the dot is looked at before the letters.
    const Case cases[] = {
        {"b.xml", "A", -1},                            // a text with a "." comes first
        {"A", "b.xml", 1},     {"a.xml", "B.xml", -1}, // then case-insensitive order
        {"B.xml", "a.xml", 1}, {"abc", "ABD", -1},     {"ab", "abc", -1},
        {"b", "A", 1},         {"x.y", "..", -1}, // the dot entries sort with the names without a
                                                  // "."
    };
    for (const Case& c : cases)
        EXPECT_EQ(Path(c.a).compare(Path(c.b)), c.expected) << c.a << " vs " << c.b;

    // Both dotted names come first, then "c" before "Levels"; a plain byte order would put the
    // capital L (76) ahead of c (99).
    std::set<Path> set{Path("Levels"), Path("b.xml"), Path("A.XML"), Path("a.xml"), Path("c")};
    std::vector<std::string> order;
    for (const Path& p : set)
        order.push_back(p.getText());
    // "A.XML" and "a.xml" are one name: the first one inserted stays.
    EXPECT_EQ(order, (std::vector<std::string>{"A.XML", "b.xml", "c", "Levels"}));
}

TEST(Path, SafeRelativeNames) {
    // Refused are an empty name, a leading slash or backslash, a drive letter, and ".." as a whole
    // component after either kind of separator. Dots inside a longer name pass, as in "a..b/x".
    // "a/.." is refused although it leads no higher than its start: the component counts, not
    // where the path ends.
    const std::pair<const char*, bool> cases[] = {
        {"Meadow.bmp", true}, {"sub/dir/x.bmp", true}, {"a..b/x", true},      {"...", true},
        {"", false},          {"/etc/passwd", false},  {"\\share\\x", false}, {"C:x.bmp", false},
        {"..", false},        {"../x.bmp", false},     {"a/../../x", false},  {"a\\..\\x", false},
        {"a/..", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(Quor::Filesystem::isSafeRelativeName(name), safe) << name;
}
