/*
 * Checks two averaging samplers: one covers the last few samples held in a ring, the other
 * everything since its reset. Samples go in through addSample, and getAverage gives zero until the
 * first arrives. Both kinds share naming and numbering, and when asked to report they log their
 * average from the destructor, so those cases end the sampler's scope before the captured log is
 * compared.
 */
#include "engine/math/TCircularAverage.h"
#include "engine/math/TRunningAverage.h"
#include "engine/math/TVectorN.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Vec3 = TVectorN<3, float>;

// Does not reset first, so a second call continues from the samples already held; an empty list
// just reads the current average.
float feed(TCircularAverage<float, float>& average, std::initializer_list<float> samples) {
    for (float s : samples)
        average.addSample(s);
    return average.getAverage();
}

} // namespace

TEST(CircularAverage, AveragesTheSamplesInItsWindow) {
    struct Case {
        uint32_t size;
        std::initializer_list<float> samples;
        float expected;
    } cases[] = {
        {4, {}, 0.0f},
        {4, {1, 2, 3}, 2.0f},
        {4, {1, 2, 3, 4}, 2.5f},
        {4, {1, 2, 3, 4, 5}, 3.5f}, // the first sample has left the window
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 7.5f},
        {1, {3, 9}, 9.0f},
        {0, {3, 9}, 9.0f}, // an empty window holds the last sample
    };
    for (const Case& k : cases) {
        // A fresh ring per case. Nine samples in a window of 4 wrap it twice and leave 6, 7, 8, 9,
        // whose mean is 7.5.
        TCircularAverage<float, float> average("window", k.size);
        EXPECT_FLOAT_EQ(feed(average, k.samples), k.expected) << "size " << k.size;
    }
}

TEST(CircularAverage, ResetRestartsFromTheNextSampleThoughTheRingKeepsOldValues) {
    TCircularAverage<float, float> average("window", 4);
    feed(average, {10, 20, 30, 40, 50});
    average.reset();
    EXPECT_EQ(average.getAverage(), 0.0f);
    EXPECT_FLOAT_EQ(feed(average, {1, 3}), 2.0f);
    EXPECT_FLOAT_EQ(feed(average, {5, 7, 9}), 6.0f); // 3, 5, 7, 9
}

TEST(CircularAverage, FrameRatesOverTheEngineWindowGiveTheMeanOfTheLast128) {
    TCircularAverage<float, float> rates("Engine Frame Rate", 128);
    std::vector<float> fed;
    for (int frame = 0; frame < 300; ++frame) {
        const float seconds = (1 + frame % 17) / 1000.0f; // 1 to 17 ms, clamped frame times
        fed.push_back(1.0f / seconds);
        rates.addSample(fed.back());
        // Until 128 samples are in, the mean covers all of them; at 201 samples the window starts
        // at index 73.
        const std::size_t first = fed.size() > 128 ? fed.size() - 128 : 0;
        // Summed afresh in double each frame, so that drift in a float running total would show;
        // 0.05 allows for ordinary rounding.
        double sum = 0;
        for (std::size_t i = first; i < fed.size(); ++i)
            sum += fed[i];
        ASSERT_NEAR(rates.getAverage(), sum / double(fed.size() - first), 0.05) << frame;
    }
}

TEST(CircularAverage, VectorSamplesAverageElementWise) {
    TCircularAverage<Vec3, float> positions("positions", 2);
    EXPECT_EQ(positions.getAverage(), Vec3(0, 0, 0));
    positions.addSample(Vec3(1, 2, 3));
    positions.addSample(Vec3(3, 4, 5));
    // The window of 2 drops (1, 2, 3), leaving (3 + 5) / 2, (4 + 8) / 2 and (5 - 5) / 2.
    positions.addSample(Vec3(5, 8, -5));
    const Vec3 mean = positions.getAverage();
    EXPECT_FLOAT_EQ(mean[0], 4.0f);
    EXPECT_FLOAT_EQ(mean[1], 6.0f);
    EXPECT_FLOAT_EQ(mean[2], 0.0f);
}

TEST(RunningAverage, AveragesEverySampleSinceReset) {
    TRunningAverage<unsigned long, unsigned long> times("render");
    EXPECT_EQ(times.getAverage(), 0ul);
    for (unsigned long ms : {3ul, 4ul, 4ul})
        times.addSample(ms);
    EXPECT_EQ(times.getAverage(), 3ul); // 11 / 3 as integers
    times.reset();
    EXPECT_EQ(times.getAverage(), 0ul);
    // Had only the sum been cleared this would give 8 / 4 = 2, and with only the count cleared 19.
    times.addSample(8);
    EXPECT_EQ(times.getAverage(), 8ul);

    TRunningAverage<float, float> floats("floats");
    floats.addSample(1);
    floats.addSample(2);
    EXPECT_FLOAT_EQ(floats.getAverage(), 1.5f);
}

TEST(Sampler, NamesAreCutAndUnnamedOnesAreNumbered) {
    const std::string longName(600, 'n');
    TRunningAverage<float, float> named(longName.c_str());
    EXPECT_EQ(std::string(named.getName()), longName.substr(0, 511));

    TCircularAverage<float, float> first(3);
    TRunningAverage<unsigned long, unsigned long> second;
    // Other tests may already have made unnamed samplers in this process, so the starting number
    // is read back instead of assumed.
    unsigned long n = 0;
    ASSERT_EQ(std::sscanf(first.getName(), "Unknown (%lu)", &n), 1);
    EXPECT_GE(n, 1ul);
    // Both sampler kinds draw from one counter, so no other unnamed sampler may be created between
    // these two.
    EXPECT_EQ(std::string(second.getName()), "Unknown (" + std::to_string(n + 1) + ")");
}

TEST(Sampler, AReportedSamplerLogsItsAverageWhenDestroyed) {
    struct Case {
        const char* what;
        void (*make)();
        std::string line;
    } cases[] = {
        {"float",
         [] {
             TCircularAverage<float, float> rates("Engine Frame Rate", 128, true);
             rates.addSample(50);
             rates.addSample(70);
         },
         "Average value for 'Engine Frame Rate': 60.000000\r\n"},
        {"unsigned long",
         [] {
             TRunningAverage<unsigned long, unsigned long> render("HeightField Render", true);
             render.addSample(7);
             render.addSample(8);
         },
         "Average value for 'HeightField Render': 7\r\n"},
        {"vector",
         [] {
             TCircularAverage<Vec3, float> hand("hand", 3, true);
             hand.addSample(Vec3(1, -2, 0.5f));
         },
         "Average value for 'hand': [ 1.000000, -2.000000, 0.500000 ]\r\n"},
        {"not reported",
         [] {
             TCircularAverage<float, float> quiet("quiet", 3);
             quiet.addSample(1);
         },
         ""},
    };
    for (const Case& k : cases) {
        // The capture must exist before make runs, because the sampler dies, and logs, when the
        // lambda returns.
        QuorTest::LogCapture log(4);
        k.make();
        EXPECT_EQ(log.text, k.line) << k.what;
    }
}
