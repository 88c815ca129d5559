/*
 * Checks that constructing an Enumeration object registers it under its name in a list kept
 * separately for each derived type. The constants below register in the order they are declared,
 * so the expected ordinals, the order of values() and the count of four all depend on those lines.
 * The tests share these registries, so a constant added or moved here changes what they must
 * expect.
 */
#include "engine/std/Enumeration.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <string>

using Quor::Std::Enumeration;
using QuorTest::thrownText;

namespace {

// Two small vocabularies of their own; one shares a name with the other.
class Matrix : public Enumeration<Matrix> {
public:
    Matrix(const char* name, int glCode) : Enumeration(name), code(glCode) {}
    int code;
};

class Access : public Enumeration<Access> {
public:
    explicit Access(const char* name) : Enumeration(name) {}
    virtual ~Access() = default; // a polymorphic vocabulary registers just as well
};

const Matrix VIEW("VIEW", 10);
const Matrix PROJECTION("PROJECTION", 20);
const Matrix TEXTURE("TEXTURE", 30);
const Matrix ALPHA("ALPHA", 40); // registered after TEXTURE although it sorts first

const Access READ_ONLY("READ_ONLY");
const Access WRITE_ONLY("WRITE_ONLY");
// Third in its own type, hence ordinal 2; a name has to be unique only within one type, so the
// matrix of the same name does not clash.
const Access ACCESS_TEXTURE("TEXTURE");

} // namespace

TEST(Enumeration, OrdinalsFollowRegistrationPerType) {
    EXPECT_EQ(VIEW.getOrdinal(), 0u);
    EXPECT_EQ(PROJECTION.getOrdinal(), 1u);
    EXPECT_EQ(TEXTURE.getOrdinal(), 2u);
    EXPECT_EQ(ALPHA.getOrdinal(), 3u);
    EXPECT_EQ(READ_ONLY.getOrdinal(), 0u);
    EXPECT_EQ(ACCESS_TEXTURE.getOrdinal(), 2u);
    const auto& values = Matrix::values();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], &VIEW);
    EXPECT_EQ(values[3], &ALPHA);
    EXPECT_EQ(values[3]->code, 40);
}

TEST(Enumeration, LookupsAreExactAndPerType) {
    EXPECT_EQ(Matrix::find("VIEW"), &VIEW);
    EXPECT_EQ(Matrix::find("view"), nullptr);
    EXPECT_EQ(Matrix::find("READ_ONLY"), nullptr);
    EXPECT_EQ(&Matrix::get("TEXTURE"), &TEXTURE);
    EXPECT_EQ(&Access::get("TEXTURE"), &ACCESS_TEXTURE);
    EXPECT_EQ(Access::get("READ_ONLY").getName(), "READ_ONLY");
    EXPECT_TRUE(Matrix::get("VIEW") == VIEW);
    EXPECT_TRUE(VIEW != PROJECTION);
    EXPECT_EQ(thrownText([] { Matrix::get(""); }), "Unknown enumeration");
    EXPECT_EQ(thrownText([] { Access::get("read_only"); }), "Unknown enumeration");
}

TEST(Enumeration, ADuplicateNameIsRefused) {
    // The constructor throws on a taken name, so the registry must be left as it was: still four
    // entries, with the first PROJECTION the one found.
    EXPECT_EQ(thrownText([] { Matrix again("PROJECTION", 0); }), "Duplicate Enumeration");
    EXPECT_EQ(Matrix::values().size(), 4u);
    EXPECT_EQ(Matrix::find("PROJECTION"), &PROJECTION);
}
