/*
 * Checks pixel storage, drawing, hit testing and PNG coding by reading colours back as 0xAARRGGBB,
 * where a fully clear pixel reads as 0. Several tests hold two forms of one picture side by side:
 * a region and its source, a picture kept as colours and a plain one, a decode for colours and a
 * whole decode. Each pair must agree on its pixels, or stay apart after a write, whatever storage
 * lies behind it. The PNG tests read files from directories that the build passes in as macros.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Log.hpp"

using namespace platform;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, not an error, so the caller asserts that there are bytes before decoding.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes a bare file name in the png fixture folder. A missing file reads as empty here too, so two
// of the tests assert on the result before using it.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(QD_TEST_FIXTURES) + "/png/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BitmapData, TransparentPixelsReadAsBlackAndSetPixelKeepsAlpha) {
    BitmapData b(4, 2, true, 0x00FF00FF);  // a colour with no alpha is no colour at all
    EXPECT_EQ(b.getPixel(0, 0), 0x000000u);
    EXPECT_EQ(b.getPixel32(0, 0), 0x00000000u);

    b.setPixel32(1, 0, 0x00123456);
    EXPECT_EQ(b.getPixel32(1, 0), 0u);
    b.setPixel32(2, 0, 0xFF123456);
    EXPECT_EQ(b.getPixel32(2, 0), 0xFF123456u);
    EXPECT_EQ(b.getPixel(2, 0), 0x123456u);
    b.setPixel(2, 0, 0xABCDEF);
    EXPECT_EQ(b.getPixel32(2, 0), 0xFFABCDEFu);
    // Setting the colour of a transparent pixel leaves it transparent.
    b.setPixel(3, 0, 0xFFFFFF);
    EXPECT_EQ(b.getPixel32(3, 0), 0u);
    // Half alpha survives the premultiplied storage within rounding.
    b.setPixel32(0, 1, 0x80FF8000);
    // With eight bits a channel, green 0x80 at alpha 0x80 is stored as 128 x 128 / 255, about 64,
    // and read back as 64 x 255 / 128 = 127.5, so it may be one off. Red 0xFF is stored as the
    // alpha itself and comes back exactly.
    const std::uint32_t half = b.getPixel32(0, 1);
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 0x80, 1);
    EXPECT_EQ((half >> 16) & 0xFF, 0xFFu);
    // Outside the picture: nothing is written and black is read.
    b.setPixel32(-1, 0, 0xFFFFFFFF);
    b.setPixel32(4, 0, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(4, 0), 0u);
    EXPECT_EQ(b.getPixel32(0, -1), 0u);
}

TEST(BitmapData, OpaqueBitmapsStayOpaqueAndBadSizesAreRefused) {
    // Without transparency the alpha given is replaced by 0xFF, in the first fill as in later
    // writes.
    BitmapData opaque(2, 2, false, 0x00102030);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF102030u);
    opaque.setPixel32(1, 1, 0x00FFFFFF);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFFFFFFFu);

    // A zero side, a negative side, one side just over the limit, and a square of 268,435,456
    // pixels, which is 1 GiB at four bytes each.
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{0, 5}, {5, -1}, {BITMAP_MAX_SIDE + 1, 1}, {16384, 16384}}) {
        EXPECT_EQ(BitmapData::create(w, h), nullptr) << w << " x " << h;
    }
    auto shared = BitmapData::create(3, 3);
    ASSERT_NE(shared, nullptr);
    Bitmap node(shared);
    // The node holds the same picture, not a copy, so disposing it here also takes away what the
    // node shows and its bounds become empty.
    shared->dispose();
    EXPECT_EQ(shared->width(), 0);
    EXPECT_EQ(node.contentBounds(), std::nullopt);
    EXPECT_EQ(shared->getPixel32(0, 0), 0u);
    shared->fillRect({0, 0, 3, 3}, 0xFFFFFFFF);  // harmless once disposed
}

TEST(BitmapData, CopyPixelsReplacesWithoutBlendingAndClipsAtEdges) {
    BitmapData src(3, 1, true, 0);
    src.setPixel32(0, 0, 0x00000000);
    src.setPixel32(1, 0, 0x80FF0000);
    src.setPixel32(2, 0, 0xFF00FF00);
    BitmapData dst(4, 2, true, 0xFF0000FF);
    // Source columns 0 to 2 go to columns 2 to 4 of a picture 4 wide: the clear pixel lands on 2,
    // the half red one on 3 and the green one is dropped.
    dst.copyPixels(src, {0, 0, 3, 1}, {2, 1});  // the last source pixel falls outside
    EXPECT_EQ(dst.getPixel32(2, 1), 0u) << "a transparent source pixel replaces, not blends";
    EXPECT_EQ(dst.getPixel32(3, 1) >> 24, 0x80u);
    EXPECT_EQ(dst.getPixel32(3, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(3, 0), 0xFF0000FFu);

    // A source rectangle hanging off the left edge moves its destination along.
    BitmapData dst2(3, 1, true, 0xFFFFFFFF);
    // Source column -1 does not exist, so destination column 0 keeps its white, and source columns
    // 0 and 1 land on 1 and 2.
    dst2.copyPixels(src, {-1, 0, 3, 1}, {0, 0});
    EXPECT_EQ(dst2.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dst2.getPixel32(1, 0), 0u);
    EXPECT_EQ(dst2.getPixel32(2, 0) >> 24, 0x80u);

    // Overlapping copy within one picture, downwards.
    BitmapData self(1, 4, true, 0);
    for (int y = 0; y < 4; ++y) self.setPixel32(0, y, 0xFF000000u | static_cast<std::uint32_t>(y + 1));
    // Rows 0 to 2 move to rows 1 to 3 of the same pixels. A plain copy from the top would read
    // rows it had just overwritten and give 1, 1, 1, 1.
    self.copyPixels(self, {0, 0, 1, 3}, {0, 1});
    std::vector<std::uint32_t> got;
    for (int y = 0; y < 4; ++y) got.push_back(self.getPixel(0, y));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 1, 2, 3}));
}

TEST(BitmapData, DrawPlacesANodeWithAMatrixAndTouchesOnlyTheClip) {
    Container root;
    root.setPosition(500, 500);  // the source's own transform is ignored
    // Were this applied, the red pixels below would read with an alpha near 26 instead of 255.
    root.setAlpha(0.1);
    auto square = make<Shape>();
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 10, 10);
    square->graphics().endFill();
    root.addChild(square);

    BitmapData b(20, 20, true, 0);
    // The matrix puts the square on 5 to 14 both ways and the clip keeps x below 10, so columns 5
    // to 9 are painted. (12, 6) is in the square but cut off; (2, 2) is in the clip but outside
    // the square.
    b.draw(root, Matrix::translation(5, 5), Rect{0, 0, 10, 20});
    EXPECT_EQ(b.getPixel32(6, 6), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(9, 14), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(12, 6), 0u) << "outside the clip";
    EXPECT_EQ(b.getPixel32(2, 2), 0u) << "outside the square";

    // A scaled bitmap drawn without smoothing keeps hard pixel edges.
    auto pic = BitmapData::create(2, 1, true, 0);
    pic->setPixel32(0, 0, 0xFF000000);
    pic->setPixel32(1, 0, 0xFFFFFFFF);
    Container holder;
    holder.addChild(make<Bitmap>(pic));
    BitmapData big(8, 2, true, 0);
    // Each source pixel becomes 4 wide and 2 high: black on columns 0 to 3, white on 4 to 7. The
    // checks read columns 3 and 4, where smoothing would mix the two.
    Matrix scale4;
    scale4.a = 4;
    scale4.d = 2;
    big.draw(holder, scale4);
    EXPECT_EQ(big.getPixel32(3, 1), 0xFF000000u);
    EXPECT_EQ(big.getPixel32(4, 1), 0xFFFFFFFFu);
}

// A region shows its source's pixels without a copy; whichever of the two is
// written first must take its own, however it is written.
TEST(BitmapData, SharedRegionsAndTheirSourceNeverSeeEachOthersWrites) {
    // A way of writing, held as a plain function pointer, which a lambda without captures converts
    // to. Each one turns (1, 1) opaque blue, a pixel that both the 3 x 3 region and the 6 x 4
    // source have.
    struct Writer {
        const char* name;
        void (*write)(BitmapData&);
    };
    const Writer writers[] = {
        {"setPixel32", [](BitmapData& b) { b.setPixel32(1, 1, 0xFF0000FF); }},
        {"fillRect",
         [](BitmapData& b) {
             b.fillRect({0, 0, 3, 3}, 0xFF0000FF);
         }},
        {"copyPixels",
         [](BitmapData& b) {
             BitmapData blue(3, 3, true, 0xFF0000FF);
             b.copyPixels(blue, blue.rect(), {0, 0});
         }},
        {"draw",
         [](BitmapData& b) {
             Container holder;
             auto square = make<Node>();
             square->graphics().beginFill(0x0000FF);
             square->graphics().drawRect(0, 0, 3, 3);
             square->graphics().endFill();
             holder.addChild(square);
             b.draw(holder);
         }},
    };
    for (const Writer& w : writers) {
        for (const bool writeTheRegion : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (writeTheRegion ? " on the region" : " on the source"));
            auto source = BitmapData::create(6, 4, true, 0xFF00FF00);
            // The region starts at (2, 1), so its (1, 1) is the source's (3, 2). The checks below
            // rely on that pairing.
            auto region = BitmapData::shareRegion(*source, 2, 1, 3, 3);
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(region->width(), 3);
            EXPECT_EQ(region->getPixel32(0, 0), 0xFF00FF00u);
            // The source writes first here, so it must part from the shared pixels: red appears in
            // the source and the region stays green.
            source->setPixel32(3, 2, 0xFFFF0000);
            EXPECT_EQ(region->getPixel32(1, 1), 0xFF00FF00u) << "the source's write before the region's";

            BitmapData& written = writeTheRegion ? *region : *source;
            const BitmapData& other = writeTheRegion ? *source : *region;
            // What the picture not written to shows at the common pixel before the write: red in
            // the source, green in the region. It must read the same afterwards.
            const std::uint32_t seen = writeTheRegion ? source->getPixel32(3, 2) : region->getPixel32(1, 1);
            // Taken right before the write, so that the source's earlier setPixel32() cannot
            // account for the rise checked below.
            const std::uint64_t version = written.version();
            w.write(written);
            EXPECT_EQ(written.getPixel32(1, 1), 0xFF0000FFu);
            EXPECT_GT(written.version(), version);
            EXPECT_EQ(writeTheRegion ? other.getPixel32(3, 2) : other.getPixel32(1, 1), seen);
        }
    }
}

// A picture only read keeps its pixels as colours: it reads as before, and
// whatever needs the image (each use below) gets the same pixels back.
TEST(BitmapData, PixelsKeptAsColoursReadAlikeAndGiveTheImageBackWhenNeeded) {
    struct Use {
        const char* name;
        void (*use)(BitmapData&);
        // Whether the use needs the image and so ends the keeping as colours; reading pixels or
        // asking for opacity does not.
        bool imageBack;
    };
    const Use uses[] = {
        {"reading", [](BitmapData& b) { (void)b.getPixel32(2, 1); }, false},
        {"opacity", [](BitmapData& b) { (void)b.isOpaque(); }, false},
        {"its surface", [](BitmapData& b) { (void)b.surface(); }, true},
        {"setPixel", [](BitmapData& b) { b.setPixel(2, 1, 0x0000FF); }, true},
        {"a region", [](BitmapData& b) { (void)BitmapData::shareRegion(b, 1, 1, 2, 2); }, true},
        {"drawing on it",
         [](BitmapData& b) {
             // The empty holder paints nothing, yet drawing needs a surface to paint on, so the
             // image comes back all the same.
             Container holder;
             b.draw(holder);
         },
         true},
    };
    // Opaque and clear pixels in three colours, and one soft one.
    const auto picture = [](bool soft) {
        auto b = BitmapData::create(5, 3, true, 0xFF102030);
        b->fillRect({1, 0, 2, 3}, 0x00000000);
        b->setPixel32(4, 2, 0xFFFFFFFF);
        // Alpha 0x80 is neither opaque nor clear, the one kind of pixel in this picture that makes
        // keepAsColours() return false.
        if (soft) b->setPixel32(0, 0, 0x80FF0000);
        return b;
    };
    EXPECT_FALSE(picture(true)->keepAsColours()) << "a soft pixel keeps the image";
    for (const Use& u : uses) {
        SCOPED_TRACE(u.name);
        auto kept = picture(false);
        // This twin stays an image and gets the same use, so a use that writes changes both alike.
        // The setPixel() row aims at a clear pixel, which stays clear, so that row brings the
        // image back without a visible change.
        const auto reference = picture(false);
        const std::uint64_t version = kept->version();
        ASSERT_TRUE(kept->keepAsColours());
        EXPECT_TRUE(kept->keptAsColours());
        // Being kept as colours must not be mistaken for having been disposed.
        EXPECT_FALSE(kept->isDisposed());
        EXPECT_EQ(kept->isOpaque(), reference->isOpaque());
        u.use(*kept);
        u.use(*reference);
        EXPECT_EQ(kept->keptAsColours(), !u.imageBack);
        if (!u.imageBack) {
            EXPECT_EQ(kept->version(), version) << "the same pixels";
        }
        // The loops go one pixel past each edge, so reads outside the picture must agree between
        // the two forms as well.
        for (int y = -1; y <= 3; ++y)
            for (int x = -1; x <= 5; ++x)
                EXPECT_EQ(kept->getPixel32(x, y), reference->getPixel32(x, y)) << x << "," << y;
    }
    auto gone = picture(false);
    ASSERT_TRUE(gone->keepAsColours());
    // Disposal has to work on a picture still in its colours form, with no use in between to bring
    // the image back.
    gone->dispose();
    EXPECT_TRUE(gone->isDisposed());
    EXPECT_EQ(gone->getPixel32(0, 0), 0u);
}

TEST(BitmapData, ASharedRegionOutlivesItsSourceAndStaysInsideIt) {
    auto source = BitmapData::create(4, 4, true, 0xFF123456);
    ASSERT_TRUE(source->isOpaque());
    auto region = BitmapData::shareRegion(*source, 2, 2, 2, 2);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->isOpaque());
    // The half-clear write reaches the region alone, so the region stops being opaque while a new
    // one cut from the source still is.
    region->setPixel32(0, 1, 0x80123456);
    EXPECT_FALSE(region->isOpaque());
    EXPECT_TRUE(BitmapData::shareRegion(*source, 0, 0, 2, 2)->isOpaque());
    // Cut anew, because the write above gave the earlier region pixels of its own.
    region = BitmapData::shareRegion(*source, 2, 2, 2, 2);
    source->dispose();
    source.reset();
    // The source is disposed and its pointer released, yet the region still reads: it holds the
    // pixels itself and does not reach them through the source.
    EXPECT_EQ(region->getPixel32(1, 1), 0xFF123456u);
    region->setPixel32(0, 0, 0xFFFFFFFF);  // the last holder writes in place
    EXPECT_EQ(region->getPixel32(0, 0), 0xFFFFFFFFu);
    // A region can be the source of another region. This pixel was not touched by the write at (0,
    // 0), so it keeps the first colour.
    EXPECT_EQ(BitmapData::shareRegion(*region, 0, 0, 2, 2)->getPixel32(1, 1), 0xFF123456u);

    auto whole = BitmapData::create(4, 4);
    // One fault each: past the right edge (3 + 2 > 4), past the bottom edge, a negative x and a
    // zero width. A region that does not fit is refused outright, not trimmed as copyPixels()
    // trims its rectangle.
    for (const Rect r : {Rect{3, 0, 2, 1}, Rect{0, 3, 1, 2}, Rect{-1, 0, 2, 2}, Rect{0, 0, 0, 1}})
        EXPECT_EQ(BitmapData::shareRegion(*whole, int(r.x), int(r.y), int(r.width), int(r.height)), nullptr)
            << r.x << "," << r.y << " " << r.width << " x " << r.height;
    whole->dispose();
    EXPECT_EQ(BitmapData::shareRegion(*whole, 0, 0, 1, 1), nullptr);
}

TEST(HitTest, FrameWithAHoleAndBitmapAlpha) {
    auto frame = make<Shape>();
    frame->setPosition(100, 100);
    Graphics& g = frame->graphics();
    g.beginFill(0x333333);
    g.drawRect(0, 0, 100, 100);
    // Drawn within the same fill, the inner rectangle cuts a hole instead of painting over. It
    // spans 25 to 75 in the frame, which is 125 to 175 in the tested points since the frame sits
    // at (100, 100).
    g.drawRect(25, 25, 50, 50);
    g.endFill();
    struct Case {
        double x, y;
        bool shape, box;
    };
    // (150, 150) is in the hole, so only the box test hits. (190, 150) is (90, 50) in the frame,
    // on the rim right of the hole, and 210 is past the frame's right edge at 200.
    for (const Case& c : {Case{110, 110, true, true}, Case{150, 150, false, true}, Case{190, 150, true, true},
                          Case{210, 150, false, false}}) {
        EXPECT_EQ(frame->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
        EXPECT_EQ(frame->hitTestPoint(c.x, c.y, false), c.box) << c.x << "," << c.y;
    }

    auto pic = BitmapData::create(4, 4, true, 0);
    // Only columns 2 and 3 are filled, and alpha 0x40 is enough to count as a hit. A point belongs
    // to the pixel it falls in: x 2.0 is already column 2, while 4.0 is outside.
    pic->fillRect({2, 0, 2, 4}, 0x40FFFFFF);
    Bitmap node(pic);
    EXPECT_FALSE(node.hitTestContent(1.5, 1.5));
    EXPECT_TRUE(node.hitTestContent(2.0, 3.9));
    EXPECT_FALSE(node.hitTestContent(4.0, 1));
    EXPECT_FALSE(node.hitTestContent(-0.5, 1));
}

TEST(Png, EncodesAndDecodesAPicture) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(0, 0, 0xFF112233);
    b.setPixel32(2, 1, 0x80FFFFFF);
    // The round trip carries an opaque, a clear and a half-clear pixel, so a loss of alpha on
    // either way would show in one of them.
    const auto bytes = encodePng(b);
    ASSERT_TRUE(bytes);
    const auto back = decodePng(*bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(back->getPixel32(1, 0), 0u);
    EXPECT_EQ(back->getPixel32(2, 1) >> 24, 0x80u);

    const auto red = decodePngBitmap(readFixture("good_4x4_red.png"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->bitmapData()->getPixel32(3, 3), 0xFFFF0000u);
}

// A picture without alpha is taken over in place; it must read, show and
// take writes as any other.
TEST(Png, APictureWithoutAlphaDecodesOpaqueAndWritable) {
    const std::string bytes = readFixture("opaque_3x2_rgb.png");
    ASSERT_FALSE(bytes.empty());
    const auto picture = decodePng(bytes);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    // Indexed by row first, so the lookup below is [y][x]. The six values differ, which exposes
    // swapped channels or rows.
    const std::uint32_t expected[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                          {0xFF000000, 0xFFFFFFFF, 0xFF112233}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->getPixel32(x, y), expected[y][x]) << x << "," << y;
    EXPECT_TRUE(picture->isOpaque());
    // The decoded picture has to accept alpha although its file had none. It then stops being
    // opaque, unlike a bitmap created without transparency, where alpha is forced to 0xFF.
    picture->setPixel32(1, 1, 0x80FFFFFF);
    EXPECT_EQ(picture->getPixel32(1, 1) >> 24, 0x80u);
    EXPECT_FALSE(picture->isOpaque());
    const auto again = encodePng(*picture);
    ASSERT_TRUE(again);
    EXPECT_EQ(decodePng(*again)->getPixel32(2, 1), 0xFF112233u);
}

// A picture only read for its colours is decoded row by row when it fits:
// the same pixels as the whole decode, the same failures, and a picture that
// does not fit decoded whole.
TEST(Png, APictureReadForItsColoursDecodesToTheSamePixelsAsAWholeOne) {
    struct Case {
        std::string path;
        // Whether the result is expected to stay in its colours form. For files that fail to
        // decode the value is not looked at, because the loop moves on first.
        bool asColours;
    };
    const std::string fixtures = std::string(QD_TEST_FIXTURES) + "/";
    std::vector<Case> cases = {
        {fixtures + "png/good_4x4_red.png", true},
        {fixtures + "png/opaque_3x2_rgb.png", true},
        {fixtures + "png/colours_gray_6x4.png", true},
        {fixtures + "png/colours_palette_clear_6x4.png", true},
        {fixtures + "png/colours_rgb16_4x3.png", true},
        {fixtures + "png/colours_interlaced_8x8.png", true},  // decoded whole, then kept as colours
        {fixtures + "png/colours_soft_4x4.png", false},
        {fixtures + "png/corrupt_idat.png", false},
        {fixtures + "png/truncated.png", false},
        {fixtures + "png/absurd_size.png", false},
        {fixtures + "collision40.png", true},
    };
    // The levels' own collision maps.
    for (const char* level : {"01", "09", "17", "20"})
        cases.push_back(
            {std::string(QD_TEST_APP_DIR) + "/data/m1a/levels/labyrinth/tmazeLevel" + level + "_map.png",
             true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string bytes = readFile(c.path);
        ASSERT_FALSE(bytes.empty());
        std::string wholeError, rowsError;
        // Both decoders get the same bytes and have to agree on the outcome: both succeed, or both
        // fail with the same error text.
        const auto whole = decodePngQuietly(bytes, &wholeError);
        const auto rows = decodePngAsColoursQuietly(bytes, &rowsError);
        ASSERT_EQ(whole == nullptr, rows == nullptr);
        EXPECT_EQ(rowsError, wholeError);
        if (!whole) continue;
        EXPECT_EQ(rows->keptAsColours(), c.asColours);
        ASSERT_EQ(rows->width(), whole->width());
        ASSERT_EQ(rows->height(), whole->height());
        // Differences are summed up so that a bad file gives one failure with a count instead of
        // one for each pixel.
        int differing = 0;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                differing += rows->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(Png, HostileFilesAreLoggedFailures) {
    std::vector<std::string> logged;
    // Collects only the message text; the level and the second argument are ignored.
    setLogSink([&](LogLevel, std::string_view, std::string_view m) { logged.emplace_back(m); });
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::string good = readFixture("good_4x4_red.png");
    ASSERT_FALSE(good.empty());
    // Twenty bytes are fewer than the 8-byte PNG signature and the 25-byte header chunk need. The
    // GIF text is padded to 46 bytes so that it gets past the length check and fails on its
    // signature instead.
    const Case cases[] = {
        {"corrupt data", readFixture("corrupt_idat.png"), "does not decode"},
        {"truncated", readFixture("truncated.png"), "does not decode"},
        {"absurd size", readFixture("absurd_size.png"), "refused a PNG picture of 60000 x 60000"},
        {"empty", "", "too few"},
        {"header only", good.substr(0, 20), "too few"},
        {"not a png", "GIF89a" + std::string(40, '\0'), "signature"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below is that of a single decode: a failure fills in
        // the error text and also logs exactly one message.
        logged.clear();
        std::string error;
        EXPECT_EQ(decodePng(c.bytes, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(logged.size(), 1u) << c.name;
    }
    // The sink refers to the local vector, so it has to be removed before that vector goes away.
    setLogSink({});
}

}  // namespace
