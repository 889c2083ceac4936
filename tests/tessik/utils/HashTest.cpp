/*
 * Exercises Hash as a logged lookup table: misses and overwrites leave lines in LogCapture, while
 * stored nulls and writes through dict() don't. Further tests cover reverse lookup, the listings
 * and a table built with weak keys, whose entries vanish once their key has no other owner. Most
 * tests share no state, since each builds its own table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tessik/support/LogCapture.hpp"
#include "tessik/utils/Hash.hpp"

namespace tessik {
namespace {

struct Clip {
    std::string toString() const { return "[object Clip]"; }
};

TEST(HashTest, MissesAndOverwritesAreLogged) {
    test::LogCapture log;
    Hash<std::string, std::shared_ptr<Clip>> table;
    EXPECT_EQ(table.get("zov"), nullptr);
    auto clip = std::make_shared<Clip>();
    // The first set is silent. The second logs an overwrite although it stores the very same
    // pointer, because the check is on the key and not on the value.
    table.set("zov", clip);
    table.set("zov", clip);
    EXPECT_EQ(table.get("zov"), clip);
    EXPECT_EQ(log.lines(),
              (std::vector<test::LogLine>{{"Key (zov) does not exist in table. Returned null.", "[Hash]"},
                                          {"Key (zov) already exists in table. Overwriting...", "[Hash]"}}));
}

TEST(HashTest, RemoveKeepsTheKeyDisposeOfDeletesIt) {
    test::LogCapture log;
    Hash<std::string, std::shared_ptr<Clip>> table;
    table.set("a", std::make_shared<Clip>());
    // Remove only replaces the value with null, so the key is still found; disposeOf takes the
    // entry out.
    table.remove("a");
    EXPECT_TRUE(table.has("a"));
    EXPECT_EQ(table.get("a"), nullptr);
    EXPECT_TRUE(log.lines().empty());  // a stored null is no miss
    table.disposeOf("a");
    EXPECT_FALSE(table.has("a"));
}

TEST(HashTest, ReverseGetOfNullLogsEvenWhenAKeyHoldsNull) {
    test::LogCapture log;
    Hash<std::string, std::shared_ptr<Clip>> table;
    table.set("empty", nullptr);
    auto clip = std::make_shared<Clip>();
    table.set("full", clip);
    // A null object is reported as absent even though "empty" maps to null. This is the only line
    // expected at the end, so the failed contains below must stay silent.
    EXPECT_EQ(table.reverseGet(nullptr), std::nullopt);
    EXPECT_EQ(table.reverseGet(clip), std::optional<std::string>("full"));
    EXPECT_TRUE(table.contains(clip));
    EXPECT_FALSE(table.contains(std::make_shared<Clip>()));  // an equal-looking other object
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Object (null) does not exist in table."});
}

TEST(HashTest, ReadTableAndListings) {
    test::LogCapture log;
    Hash<int, double> table;
    table.set(1, 2.5);
    const auto keys = table.getAllKeys();
    const auto data = table.getAllData();
    EXPECT_EQ(keys, std::vector<int>{1});
    EXPECT_EQ(data, std::vector<double>{2.5});
    // The listing numbers its entries from 0 and is framed by an opening line and a count, which
    // makes three messages for one entry.
    table.readTable();
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Logging entries contained in table... ",
                                                        "  enum: 0 key: 1 data: 2.5", "Logged 1 entries."}));
    table.dict()[7] = 1;  // bypasses the log
    EXPECT_EQ(log.lines().size(), 3u);
    table.clear();
    EXPECT_TRUE(table.getAllKeys().empty());
}

TEST(HashTest, WeakKeysDropEntriesNobodyElseHolds) {
    Hash<std::shared_ptr<Clip>, int> weak(true);
    Hash<std::shared_ptr<Clip>, int> strong;
    auto kept = std::make_shared<Clip>();
    auto dropped = std::make_shared<Clip>();
    weak.set(kept, 1);
    weak.set(dropped, 2);
    // The same object goes into both tables, so after the local pointer is reset only the strong
    // table can keep it alive. Clearing that table then shows whether the weak one added an owner.
    strong.set(dropped, 2);
    std::weak_ptr<Clip> watch = dropped;
    dropped.reset();
    EXPECT_FALSE(watch.expired());  // the strong table holds it
    strong.clear();
    EXPECT_TRUE(watch.expired());  // the weak table never did
    EXPECT_EQ(weak.getAllKeys(), std::vector<std::shared_ptr<Clip>>{kept});
    EXPECT_EQ(weak.get(kept), 1);
    EXPECT_EQ(weak.reverseGet(1), kept);
    // The two owners are kept and the copy in the temporary vector, which lives until the end of
    // this expression; the weak table adds none.
    EXPECT_EQ(weak.getAllKeys().front().use_count(), 2);  // handed out as an owning key again
    weak.disposeOf(kept);
    EXPECT_FALSE(weak.has(kept));
}

}  // namespace
}  // namespace tessik
