// Pictures decoded ahead on a worker are taken the same as pictures decoded in
// place: the same pixels, the same failures, each failure logged once, by the
// frame thread. Work that takes them waits for a decode only on the manual
// clock; on a real clock it moves to a later frame instead.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/display/BitmapData.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/PictureLoads.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

struct PictureCase {
    const char* file;
    bool read;
    bool decodes;
};

const PictureCase PICTURE_CASES[] = {
    {"png/good_4x4_red.png", true, true},      {"png/corrupt_idat.png", true, false},
    {"png/truncated.png", true, false},        {"png/absurd_size.png", true, false},
    {"png/no_such_picture.png", false, false},
};

class PictureLoadsTest : public ::testing::TestWithParam<PictureCase> {
  protected:
    void SetUp() override { Files::setAppFolder(QD_TEST_FIXTURES); }
    void TearDown() override { Files::reset(); }
};

TEST_P(PictureLoadsTest, APrefetchedPictureIsTakenAsOneDecodedInPlace) {
    const PictureCase& c = GetParam();
    int logged = 0;
    setLogSink([&](LogLevel, std::string_view, std::string_view) { ++logged; });
    const PictureFile inPlace = takePicture(c.file);
    const int loggedInPlace = logged;
    prefetchPicture(c.file);
    const PictureFile ahead = takePicture(c.file);
    setLogSink({});

    EXPECT_EQ(inPlace.read, c.read) << c.file;
    EXPECT_EQ(ahead.read, c.read) << c.file;
    EXPECT_EQ(ahead.picture != nullptr, c.decodes) << c.file;
    EXPECT_EQ(ahead.error, inPlace.error) << c.file;
    EXPECT_EQ(ahead.bytes, inPlace.bytes) << c.file;
    EXPECT_EQ(logged, 2 * loggedInPlace) << c.file << ": a worker's failure is logged once, when taken";
    if (c.decodes) {
        ASSERT_TRUE(inPlace.picture);
        EXPECT_EQ(ahead.picture->getPixel32(1, 1), inPlace.picture->getPixel32(1, 1));
        EXPECT_EQ(ahead.picture->getPixel32(1, 1), 0xFFFF0000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureLoadsTest, ::testing::ValuesIn(PICTURE_CASES));

// A picture only read for its colours (a collision map) is kept so by the
// worker, so that its whole image never waits for the load that takes it.
TEST(PictureUse, APictureReadForItsColoursIsKeptSoByTheWorker) {
    Files::setAppFolder(QD_TEST_FIXTURES);
    for (const PictureUse use : {PictureUse::Shown, PictureUse::Colours}) {
        prefetchPicture("collision40.png", use);
        const PictureFile ahead = takePicture("collision40.png");
        const PictureFile inPlace = takePicture("collision40.png", use);
        for (const PictureFile* f : {&ahead, &inPlace}) {
            ASSERT_TRUE(f->picture);
            EXPECT_EQ(f->picture->keptAsColours(), use == PictureUse::Colours);
            EXPECT_EQ(f->picture->getPixel32(39, 39), 0xFFFF0000u);
            EXPECT_EQ(f->picture->getPixel32(6, 6), 0u);
        }
    }
    Files::reset();
}

// A picture big and noisy enough that its decode is still running just after
// it was asked for.
class SlowPictureTest : public ::testing::Test {
  protected:
    static constexpr const char* FILE_NAME = "slow.png";
    static constexpr int SIDE = 2048;

    void SetUp() override {
        // A folder of each test's own: ctest runs them side by side.
        m_folder = std::filesystem::path(QD_TEST_ARTIFACTS) / "picture-loads" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_folder);
        auto noise = BitmapData::create(SIDE, SIDE, false, 0);
        std::uint32_t seed = 12345;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise->setPixel32(x, y, 0xFF000000u | (seed >> 8));
            }
        ASSERT_TRUE(writePng(*noise, (m_folder / FILE_NAME).string()));
        Files::setAppFolder(m_folder.string());
    }
    void TearDown() override {
        discardPicture(FILE_NAME);
        Files::reset();
    }

    std::filesystem::path m_folder;
};

TEST_F(SlowPictureTest, OnTheManualClockTheWorkWaitsForTheDecodeInItsOwnFrame) {
    Runtime rt;  // the manual clock
    prefetchPicture(FILE_NAME);
    bool ran = false;
    PictureFile taken;
    whenDecoded({FILE_NAME}, [&] {
        ran = true;
        taken = takePicture(FILE_NAME);
    });
    EXPECT_TRUE(ran) << "a headless run's load ends on the same frame whatever the machine";
    ASSERT_TRUE(taken.picture);
    EXPECT_EQ(taken.picture->width(), SIDE);
}

TEST_F(SlowPictureTest, OnARealClockTheWorkMovesToAFrameThatFindsTheDecodeDone) {
    Runtime rt(std::make_unique<RealClock>());
    prefetchPicture(FILE_NAME);
    bool ran = false;
    std::uint64_t ranOnFrame = 0;
    PictureFile taken;
    const auto start = std::chrono::steady_clock::now();
    whenDecoded({FILE_NAME}, [&] {
        ran = true;
        ranOnFrame = rt.frameCount();
        const auto before = std::chrono::steady_clock::now();
        taken = takePicture(FILE_NAME);
        // Done already: taking it does not wait for the worker.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    });
    EXPECT_FALSE(ran) << "a window's frame is not held up by a decode";
    while (!ran && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        rt.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ran);
    EXPECT_GE(ranOnFrame, 1u);
    ASSERT_TRUE(taken.picture);
    EXPECT_EQ(taken.picture->getPixel32(0, 0) >> 24, 0xFFu);
}

TEST_F(SlowPictureTest, WorkOnPicturesNotDecodingRunsAtOnceOnEitherClock) {
    for (const bool real : {false, true}) {
        Runtime rt(real ? std::unique_ptr<Clock>(std::make_unique<RealClock>())
                        : std::unique_ptr<Clock>(std::make_unique<ManualClock>()));
        bool ran = false;
        whenDecoded({FILE_NAME, "never_asked_for.png"}, [&] { ran = true; });
        EXPECT_TRUE(ran) << (real ? "real clock" : "manual clock");
    }
}

}  // namespace
