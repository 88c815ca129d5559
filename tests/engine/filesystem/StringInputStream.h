// The memory input stream under the name the construct import fixture knows it by.
#pragma once
#include "tests/support/StringInputStream.h"

namespace QuorTest {
using Quor::Test::StringInputStream;
} // namespace QuorTest
