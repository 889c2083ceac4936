// The generated collision bitmaps against their level files: the robot can
// drive from its start to the vault, and the level's wall segments lie on the
// walls the bitmap draws.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelFile.hpp"
#include "support/PngImage.hpp"

using namespace levels_test;
using testsupport::PngImage;

namespace {

constexpr int kLevelW = 1280;
constexpr int kLevelH = 960;
// The robot's box relative to its position, and the clear square it needs.
constexpr int kBoxOffsetX = -15, kBoxOffsetY = -32, kBoxW = 29, kBoxH = 26;
constexpr int kClearance = 40;

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The vault's box: its box offset by art style and orientation, mirrored
// around its position (the placeholder art is centred on it).
Rect vaultBox(int level, const LevelObjectRecord& vault) {
    const bool vertical = vault.property("isVertical").value_or("") == "True";
    const int style = styleOf(level);
    int ox = 0, oy = 0;
    if (vertical) {
        ox = style == 2 ? -8 : -15;
        oy = style == 2 ? -93 : -70;
    } else {
        ox = style == 2 ? -24 : -41;
        oy = style == 2 ? -50 : -31;
    }
    const int x = static_cast<int>(vault.x), y = static_cast<int>(vault.y);
    return {x + ox, y + oy, x - ox, y - oy};
}

// Counts of solid pixels over every rectangle from the origin, for quick
// "is this square all free" questions.
class SolidCounts {
  public:
    explicit SolidCounts(const PngImage& img)
        : m_w(img.width + 1), m_sum((img.width + 1) * (img.height + 1), 0) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                m_sum[(y + 1) * m_w + x + 1] = (img.isBlack(x, y) ? 0 : 1) + m_sum[y * m_w + x + 1] +
                                               m_sum[(y + 1) * m_w + x] - m_sum[y * m_w + x];
    }
    // Outside the bitmap counts as solid here: the robot must stay in the level.
    bool isFree(int left, int top, int right, int bottom) const {
        if (left < 0 || top < 0 || right > m_w - 1 || bottom > static_cast<int>(m_sum.size() / m_w) - 1)
            return false;
        return m_sum[bottom * m_w + right] - m_sum[top * m_w + right] - m_sum[bottom * m_w + left] +
                   m_sum[top * m_w + left] ==
               0;
    }

  private:
    int m_w;
    std::vector<int> m_sum;
};

// Where the robot, placed with its position at (x, y), has a clear square of
// 40 pixels around the centre of its box.
Rect clearSquare(int x, int y) {
    const int cx = x + kBoxOffsetX + kBoxW / 2, cy = y + kBoxOffsetY + kBoxH / 2;
    return {cx - kClearance / 2, cy - kClearance / 2, cx + kClearance / 2, cy + kClearance / 2};
}

bool reachesVault(const PngImage& img, int startX, int startY, const Rect& vault, std::string& why) {
    const SolidCounts solid(img);
    auto fits = [&](int x, int y) {
        const Rect r = clearSquare(x, y);
        return solid.isFree(r.left, r.top, r.right, r.bottom);
    };
    if (!fits(startX, startY)) {
        why = "the robot's start is not clear";
        return false;
    }
    // Positions run over the whole level with a margin for the box offsets.
    constexpr int kPad = 64;
    const int w = kLevelW + 2 * kPad, h = kLevelH + 2 * kPad;
    std::vector<unsigned char> seen(static_cast<std::size_t>(w) * h, 0);
    std::deque<std::pair<int, int>> open{{startX, startY}};
    seen[(startY + kPad) * w + startX + kPad] = 1;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        const Rect box{x + kBoxOffsetX, y + kBoxOffsetY, x + kBoxOffsetX + kBoxW, y + kBoxOffsetY + kBoxH};
        if (box.overlaps(vault)) return true;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nx = x + s[0], ny = y + s[1];
            if (nx < -kPad || ny < -kPad || nx >= kLevelW + kPad || ny >= kLevelH + kPad) continue;
            unsigned char& mark = seen[(ny + kPad) * w + nx + kPad];
            if (mark || !fits(nx, ny)) continue;
            mark = 1;
            open.emplace_back(nx, ny);
        }
    }
    why = "no way 40 pixels wide joins the start to the vault";
    return false;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryLevel, RobotCanDriveFromItsStartToTheVault) {
    const int number = GetParam();
    const auto level = readLevelFile(levelFilePath(number));
    ASSERT_TRUE(level);
    const auto img = testsupport::loadPng(collisionPath(number));
    ASSERT_TRUE(img) << collisionPath(number) << " does not decode";
    ASSERT_EQ(img->width, kLevelW);
    ASSERT_EQ(img->height, kLevelH);
    const LevelObjectRecord* robot = level->first("Player");
    const LevelObjectRecord* vault = level->first("Vault");
    ASSERT_TRUE(robot && vault);
    std::string why;
    EXPECT_TRUE(reachesVault(*img, static_cast<int>(robot->x), static_cast<int>(robot->y),
                             vaultBox(number, *vault), why))
        << why;
}

TEST_P(EveryLevel, WallSegmentsLieOnTheDrawnWalls) {
    const int number = GetParam();
    const auto level = readLevelFile(levelFilePath(number));
    const auto img = testsupport::loadPng(collisionPath(number));
    ASSERT_TRUE(level && img);
    auto freeAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= img->width || y >= img->height ? false : img->isBlack(x, y);
    };
    for (const LevelVectorRecord& v : level->vectors) {
        const int x1 = static_cast<int>(v.x1), y1 = static_cast<int>(v.y1);
        const int x2 = static_cast<int>(v.x2), y2 = static_cast<int>(v.y2);
        // Sample both ends and the middle, one pixel in from each end.
        for (const double t : {0.0, 0.5, 1.0}) {
            if (v.direction == "Ceiling" || v.direction == "Floor") {
                const int lo = std::min(x1, x2), hi = std::max(x1, x2) - 1;
                const int x = lo + static_cast<int>((hi - lo) * t);
                const bool wallAbove = v.direction == "Ceiling";
                EXPECT_EQ(freeAt(x, y1 - 1), !wallAbove) << v.direction << " at " << x << "," << y1;
                EXPECT_EQ(freeAt(x, y1), wallAbove) << v.direction << " at " << x << "," << y1;
            } else {
                const int lo = std::min(y1, y2), hi = std::max(y1, y2) - 1;
                const int y = lo + static_cast<int>((hi - lo) * t);
                const bool wallLeft = v.direction == "LeftWall";
                EXPECT_EQ(freeAt(x1 - 1, y), !wallLeft) << v.direction << " at " << x1 << "," << y;
                EXPECT_EQ(freeAt(x1, y), wallLeft) << v.direction << " at " << x1 << "," << y;
            }
        }
    }
}

TEST_P(EveryLevel, MinimapPictureIsThere) {
    const int number = GetParam();
    const auto img =
        testsupport::loadPng(std::string(kLevelsDir) + "map/Level" + std::to_string(number) + ".png");
    ASSERT_TRUE(img);
    // Drawn in the level's proportions; the minimap stretches it to 256 x 207.
    EXPECT_EQ(img->width * 3, img->height * 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
