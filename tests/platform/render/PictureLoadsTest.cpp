// Pictures decoded ahead on a worker are taken the same as pictures decoded in
// place: the same pixels, the same failures, each failure logged once, by the
// frame thread.

#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/render/PictureLoads.hpp"

using namespace platform;

namespace {

struct PictureCase {
    const char* file;
    bool read;
    bool decodes;
};

const PictureCase PICTURE_CASES[] = {
    {"png/good_4x4_red.png", true, true},
    {"png/corrupt_idat.png", true, false},
    {"png/truncated.png", true, false},
    {"png/absurd_size.png", true, false},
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

}  // namespace
