/*
 * Checks how the resource manager queues requests, weighs progress, names entries and lets loaders
 * go. The first tests use scripted loaders, so a request moves on by hand: answerRead reports a
 * file's size, the loads start once the sizes are in, and progress, complete or fail then reports
 * on one load. Later tests use real files and a sample art package, and run frames until a
 * completion callback has set a flag. LoadingInfo holds static values that outlast a single call,
 * so a test reads them at the moment a callback runs or right after a scripted step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/Bitmap.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/LoadingInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/support/FakeLoaders.hpp"
#include "tessik/support/LogCapture.hpp"

using namespace tessik;
using tessik::test::FakeLoaderWorld;
using tessik::test::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Names the binary type outright, unlike the picture and package tests below, which leave the type
// argument out. The nullopt stands where a package descriptor carries its symbol name, as
// "Vehicle_Res" does further down.
ResourceInfoPtr text(const std::string& name, const std::string& url) {
    return std::make_shared<ResourceInfo>(name, url, std::nullopt, ResourceInfo::TYPE_BINARY);
}

std::string textOf(const ResourceContent& c) {
    return c.text ? *c.text : std::string("<none>");
}

class ResourceManagerTest : public ::testing::Test {
  protected:
    // The scripted loaders must be in place before the first load call, or the request would not
    // go through them.
    void SetUp() override { world.install(rm); }

    // Loads the items with the given sizes and completes them in order.
    void loadAll(std::vector<std::pair<ResourceInfoPtr, long>> items) {
        ResourceList list;
        for (auto& [info, size] : items) list.push_back(info);
        // The order of the three steps matters. No load starts until every size in the request is
        // known, so the sizes are answered in a pass of their own before the first completion.
        rm.load(list);
        for (auto& [info, size] : items) world.answerRead(info->url(), size);
        // The url doubles as the loaded text, so a test can tell from an entry's content which
        // file it came from.
        for (auto& [info, size] : items)
            world.complete(info->url(), static_cast<std::uint32_t>(size), info->url());
    }

    ResourceManager rm;
    FakeLoaderWorld world;
};

TEST_F(ResourceManagerTest, PublishesOnlyRisingByteWeightedPercentages) {
    std::vector<unsigned> published;
    // The null first callback means that nobody waits for completion. The second one runs when a
    // new percentage is published, which makes the vector a record of exactly what a loading
    // screen would have seen.
    rm.load({text("A", "a.txt"), text("B", "b.txt")}, nullptr,
            [&] { published.push_back(LoadingInfo::loadPercent()); });
    world.answerRead("a.txt", 200);
    EXPECT_TRUE(world.loads.empty()) << "no load starts before every size is known";
    world.answerRead("b.txt", 600);
    ASSERT_EQ(world.loads.size(), 2u);

    // The total is 200 + 600 = 800 bytes, so 100 bytes give 12.5, cut to 12.
    world.progress("a.txt", 100);
    // A report counts the bytes of finished items plus those of the item reporting, not of others
    // still in flight. This gives 300 / 800 = 37; adding A's 100 bytes would give 50.
    world.progress("b.txt", 300);
    world.progress("a.txt", 150);  // computes 18, below the 37 already shown
    EXPECT_EQ(rm.loadPercent(), 18u);
    // A is finished with 200 / 800 = 25, still below 37, so nothing is published. From here its
    // 200 bytes count in B's reports: 200 + 500 = 700 of 800 gives 87, and 200 + 600 gives 100.
    world.complete("a.txt", 200);
    world.progress("b.txt", 500);
    world.progress("b.txt", 600);
    EXPECT_THAT(published, ElementsAre(12u, 37u, 87u, 100u));
}

TEST_F(ResourceManagerTest, EmptyListCompletesAtOnceAndQueuesNothing) {
    int done = 0;
    // There is nothing to wait for, so the callback runs inside the call itself. A caller must be
    // ready for that, as its code after load has not run yet.
    rm.load({}, [&] { ++done; });
    EXPECT_EQ(done, 1);
    // The callback may be left out, also when the request completes on the spot.
    rm.load({});
    rm.unload({}, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(rm.isLoading());
    EXPECT_FALSE(rm.isUnloading());
    EXPECT_EQ(rm.queuedLoads(), 0u);
}

// A completion callback may itself ask for more. The manager then puts the new request in its
// queue and starts it after the callback has returned, so the callback's remaining lines run
// before any of the new request's work.
TEST_F(ResourceManagerTest, RequestMadeInCompletionCallbackStartsAfterIt) {
    std::vector<std::string> order;
    rm.load({text("A", "a.txt")}, [&] {
        rm.load({text("B", "b.txt")}, [&] { order.push_back("B done"); });
        // No read of b.txt may have been issued yet at this point, although the request for it has
        // already been accepted and isLoading is true.
        order.push_back(world.reads.empty() ? "B waits" : "B started early");
        EXPECT_TRUE(rm.isLoading());
    });
    world.answerRead("a.txt", 10);
    world.complete("a.txt", 10);
    // By the time complete returns, the first request is closed and the queued one has begun
    // reading its size. The percentage is back at 0 for it instead of staying at the 100 of the
    // first.
    order.push_back(world.reads.size() == 1 ? "B reading" : "B not reading");
    EXPECT_EQ(LoadingInfo::loadPercent(), 0u);
    world.answerRead("b.txt", 10);
    world.complete("b.txt", 10);
    EXPECT_THAT(order, ElementsAre("B waits", "B reading", "B done"));
}

// Two descriptors share the name X. The first keeps the name as its key and the second is stored
// under its url, so both stay reachable.
TEST_F(ResourceManagerTest, DuplicateNameIsKeyedByUrlAndUnloadsOnlyItsOwnEntries) {
    LogCapture logs;
    auto first = text("X", "first.txt");
    auto second = text("X", "second.txt");
    loadAll({{first, 5}});
    loadAll({{second, 5}});
    EXPECT_THAT(logs.messages(),
                testing::Contains("WARNING: resource named X already exists; using second.txt as key."));
    EXPECT_THAT(
        logs.messages(),
        testing::Contains("WARNING: Resource \"X\" already exists... using source URL for dictionary key "
                          "instead of name property!"));
    EXPECT_EQ(textOf(rm.getResource("X")), "first.txt");
    EXPECT_EQ(textOf(rm.getResource("second.txt")), "second.txt");

    // The entry to remove has to be found through the descriptor, not through its name: going by
    // the name X would take away the first descriptor's content and leave second.txt behind.
    rm.unloadItem(second);
    EXPECT_EQ(textOf(rm.getResource("X")), "first.txt");
    EXPECT_TRUE(rm.getResource("second.txt").empty());
    EXPECT_EQ(rm.getResourceInfo("X"), first);
    EXPECT_EQ(rm.numTotalResources(), 1u);
}

// A name already in use is a clash only when another descriptor holds it. The same descriptor
// loaded again replaces its own content and keeps its key, so the total stays at one.
TEST_F(ResourceManagerTest, LoadingTheSameDescriptorAgainKeepsOneEntry) {
    auto sheet = text("SHEET", "sheet.txt");
    loadAll({{sheet, 2}});
    LogCapture logs;
    rm.load({sheet});
    world.answerRead("sheet.txt", 2);
    world.complete("sheet.txt", 2, "again");
    // Makes sure that something was captured, since the loop below would pass without checking
    // anything on an empty log.
    EXPECT_TRUE(logs.messages().size() > 0);
    for (const auto& m : logs.messages()) {
        EXPECT_FALSE(m.starts_with("WARNING")) << m;
    }
    EXPECT_EQ(textOf(rm.getResource("SHEET")), "again");
    EXPECT_EQ(rm.numTotalResources(), 1u);
    rm.unloadItem(sheet);
    EXPECT_TRUE(rm.getResource("SHEET").empty());
    // The lookup matches any key that contains the pattern. Had the reload left an entry keyed by
    // its url, "sheet.txt" would be found through its dot, while the key SHEET has none.
    EXPECT_TRUE(rm.getResourceInfoByPrefix(".").empty());
}

TEST_F(ResourceManagerTest, ADescriptorTwiceInOneListTakesPartOnceAndTheQueueMovesOn) {
    auto sheet = text("SHEET", "sheet.txt");
    std::vector<std::string> done;
    rm.load({sheet, sheet}, [&] { done.push_back("first"); });
    rm.load({text("NEXT", "next.txt")}, [&] { done.push_back("next"); });
    // The single read proves two things: the repeated descriptor is read once, and NEXT waits for
    // the first request to finish.
    EXPECT_EQ(world.reads.size(), 1u);
    world.answerRead("sheet.txt", 4);
    ASSERT_EQ(world.loads.size(), 1u);
    // One completion must close the request. If the list's two entries were counted separately,
    // the manager would wait for a second report that does not come, and NEXT would stay in the
    // queue.
    world.complete("sheet.txt", 4);
    world.answerRead("next.txt", 2);
    world.complete("next.txt", 2);
    EXPECT_THAT(done, ElementsAre("first", "next"));
    EXPECT_EQ(rm.numTotalResources(), 2u);
}

// A package loaded again, or unloaded while it waits to load again, gives up the
// loader of its earlier load: otherwise it stays in the library, running.
TEST_F(ResourceManagerTest, TheEarlierLoaderIsReleasedOnReloadAndOnUnloadWhileReReading) {
    for (const bool unloadWhileReading : {false, true}) {
        SCOPED_TRACE(unloadWhileReading ? "unloaded while re-reading" : "loaded again");
        // Each pass gets its own manager and loaders, because the release count is compared with
        // exact numbers and must start at zero.
        ResourceManager manager;
        FakeLoaderWorld fakes;
        fakes.install(manager);
        auto art = std::make_shared<ResourceInfo>("ART", "a.art");
        manager.load({art});
        fakes.answerRead("a.art", 3);
        fakes.complete("a.art", 3);
        int done = 0;
        manager.load({art}, [&] { ++done; });
        if (unloadWhileReading) manager.unloadItem(art);
        // Unloading lets the earlier loader go at once. A plain reload holds on to it while the
        // size is being read, so the count is still 0 there.
        EXPECT_EQ(fakes.releases, unloadWhileReading ? 1 : 0);
        // With the size known, the plain reload gives up the old loader and starts the new one. In
        // the other pass the item is no longer wanted, so this answer ends the request without a
        // load, which is why complete is not called for it.
        fakes.answerRead("a.art", 3);
        EXPECT_EQ(fakes.releases, 1);
        if (!unloadWhileReading) fakes.complete("a.art", 3, "again");
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(manager.isLoading());
        // The count is still one at the end: the finished reload must not release the old loader a
        // second time.
        EXPECT_EQ(fakes.releases, 1);
        EXPECT_EQ(manager.numTotalResources(), unloadWhileReading ? 0u : 1u);
        EXPECT_EQ(textOf(manager.getResource("ART")), unloadWhileReading ? "<none>" : "again");
    }
}

// A size of -1 adds nothing to the total, so the bytes of that item cannot be weighed against it.
// The request still waits for the item to finish.
TEST_F(ResourceManagerTest, AnItemOfUnknownSizeNeverTakesThePercentagePastTheBytesKnown) {
    std::vector<unsigned> published;
    int done = 0;
    rm.load(
        {text("A", "a.txt"), text("B", "b.txt")}, [&] { ++done; },
        [&] { published.push_back(LoadingInfo::loadPercent()); });
    world.answerRead("a.txt", -1);
    world.answerRead("b.txt", 100);
    // The total is B's 100 bytes alone, and A's 150 would make 150 percent. Nothing is published
    // for A, neither here nor when it completes.
    world.progress("a.txt", 150);
    world.progress("b.txt", 50);
    world.complete("a.txt", 150);
    world.progress("b.txt", 100);
    // B's last progress report has already published 100, and an unchanged value is not published
    // again, so the list ends with a single 100.
    world.complete("b.txt", 100);
    EXPECT_THAT(published, ElementsAre(50u, 100u));
    EXPECT_EQ(done, 1);
}

TEST_F(ResourceManagerTest, PrefixLookupFindsEveryKeyContainingThePattern) {
    loadAll({{text("LEVEL_BG", "bg.art"), 1},
             {text("LEVEL_BG_PLX", "plx.art"), 1},
             {text("COLLISION", "c.png"), 1}});
    std::vector<std::string> names;
    for (const auto& info : rm.getResourceInfoByPrefix("LEVEL_BG")) names.push_back(info->name());
    // Sorted so that the comparison does not depend on the order in which the manager hands out
    // its entries.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("LEVEL_BG", "LEVEL_BG_PLX"));
    // Names without an entry are skipped rather than returned as null: three are asked for and two
    // come back.
    EXPECT_EQ(rm.findResourceInfo({"COLLISION", "NOPE", "LEVEL_BG"}).size(), 2u);
}

TEST_F(ResourceManagerTest, UnloadReportsFromLastToFirst) {
    auto a = text("A", "a.txt"), b = text("B", "b.txt"), c = text("C", "c.txt");
    loadAll({{a, 1}, {b, 1}, {c, 1}});
    LogCapture logs;
    int done = 0;
    // The list is worked from its end, so C is reported first although A was named first. The
    // percentage is cut, not rounded: 2 of 3 gives 66.
    rm.unload({a, b, c}, [&] { ++done; });
    std::vector<std::string> unloaded;
    for (const auto& m : logs.messages())
        if (m.starts_with("unloaded:")) unloaded.push_back(m);
    EXPECT_THAT(unloaded,
                ElementsAre("unloaded: 1/3, 33% = C", "unloaded: 2/3, 66% = B", "unloaded: 3/3, 100% = A"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rm.numTotalResources(), 0u);
    EXPECT_FALSE(rm.isUnloading());
}

TEST_F(ResourceManagerTest, TextFetchedWithGetResourceAndUnloadSurvives) {
    loadAll({{text("STRINGS", "strings.csv"), 3}});
    // The content is held by the caller here, so its text must still be readable after the manager
    // has dropped both the entry and the descriptor.
    ResourceContent kept = rm.getResourceAndUnload("STRINGS");
    EXPECT_EQ(textOf(kept), "strings.csv");
    EXPECT_TRUE(rm.getResource("STRINGS").empty());
    EXPECT_FALSE(rm.getResourceInfo("STRINGS"));

    // A name that was never loaded unloads nothing and leaves the queue free.
    EXPECT_TRUE(rm.getResourceAndUnload("NEVER").empty());
    EXPECT_FALSE(rm.isUnloading());
    int done = 0;
    // The first entry is null, as STRINGS is gone by now, and the second was never loaded. Neither
    // has anything to release, so the request completes within the call, and its callback runs
    // once.
    rm.unload({rm.getResourceInfo("STRINGS"), text("Y", "y.txt")}, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

// A request is finished when each of its items has reported success or failure, not when the byte
// count reaches the total.
TEST_F(ResourceManagerTest, FailedItemsNeitherHangNorCutTheRequestShort) {
    int done = 0;
    rm.load({text("A", "a.txt"), text("B", "b.txt"), text("C", "c.txt")}, [&] { ++done; });
    world.answerRead("a.txt", -1);  // size unknown: adds nothing to the total
    world.answerRead("b.txt", 100);
    // A file of zero bytes is a known size and still gets a load of its own, as the count of three
    // below shows.
    world.answerRead("c.txt", 0);
    ASSERT_EQ(world.loads.size(), 3u);
    world.complete("b.txt", 100);  // bytes now equal the total, yet A and C have not reported
    EXPECT_EQ(done, 0);
    world.complete("c.txt", 0);
    EXPECT_EQ(done, 0);
    // A failure counts as a report just like a success. It is the last one missing here, so it
    // closes the request.
    world.fail("a.txt");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rm.isLoading());
    // The failed item's descriptor stays registered, without content.
    EXPECT_TRUE(rm.getResourceInfo("A"));
    EXPECT_TRUE(rm.getResource("A").empty());
}

// The list world.loads holds the loads in flight. Three may run at a time, and a finished one
// makes room for the next item in list order.
TEST_F(ResourceManagerTest, AtMostTheLimitOfLoadsInFlight) {
    ResourceList list;
    for (int i = 0; i < 5; ++i) {
        std::string name = "R";
        name += std::to_string(i);
        list.push_back(text(name, std::to_string(i) + ".txt"));
    }
    rm.load(list);
    for (int i = 0; i < 5; ++i) world.answerRead(std::to_string(i) + ".txt", 1);
    EXPECT_EQ(world.loads.size(), 3u);
    world.complete("0.txt", 1);
    // The count is unchanged because 0.txt has left and 3.txt has taken its place; 4.txt is still
    // waiting.
    EXPECT_EQ(world.loads.size(), 3u);
    EXPECT_EQ(world.loads.back().url, "3.txt");
}

TEST_F(ResourceManagerTest, UnloadOfAPendingItemLeavesNoStaleContent) {
    auto inFlight = text("LIVE", "live.txt");
    auto waiting = text("LATER", "later.txt");
    rm.load({inFlight});
    rm.load({waiting});
    world.answerRead("live.txt", 4);
    rm.unload({inFlight, waiting});  // one in flight, one still queued
    // The load cannot be called back once it runs, so its late result has to be dropped on
    // arrival. Storing it would bring back an entry that the caller has already unloaded.
    world.complete("live.txt", 4);
    EXPECT_TRUE(rm.getResource("LIVE").empty());
    EXPECT_FALSE(rm.getResourceInfo("LIVE"));
    // The queued request still runs and completes, without the cancelled item.
    ASSERT_TRUE(rm.isLoading());
    // Both ways are accepted: the manager may skip the read of a cancelled item or issue it and
    // ignore the answer. What counts is that no load follows and that the request closes.
    EXPECT_TRUE(world.reads.empty() || world.reads.front().url == "later.txt");
    if (!world.reads.empty()) world.answerRead("later.txt", 4);
    EXPECT_FALSE(world.findLoad("later.txt"));
    EXPECT_FALSE(rm.isLoading());
    EXPECT_TRUE(rm.getResource("LATER").empty());
    EXPECT_EQ(rm.numTotalResources(), 0u);
}

TEST_F(ResourceManagerTest, LoadingInfoShowsResourcesHeldBeforeTheRequest) {
    loadAll({{text("A", "a.txt"), 1}, {text("B", "b.txt"), 1}});
    // Starts at a value that the manager cannot report here, so a callback that does not run is
    // noticed.
    unsigned seen = 99;
    rm.load({text("C", "c.txt")}, [&] { seen = LoadingInfo::totalResources(); });
    world.answerRead("c.txt", 2);
    EXPECT_EQ(LoadingInfo::loadingResource().name(), "C");
    world.complete("c.txt", 2);
    // The total was taken before the request and stays so during it: A and B make 2, and C is not
    // yet counted, even in its own completion callback.
    EXPECT_EQ(seen, 2u);
    // After completion the shared values go back to their idle state, a percentage of 0 and a
    // descriptor with an empty name.
    EXPECT_EQ(LoadingInfo::loadPercent(), 0u);
    EXPECT_EQ(LoadingInfo::loadingResource().name(), "");
}

TEST_F(ResourceManagerTest, HeldReleasesKeepTheUnloadRequestOpenAndQueueTheNext) {
    // Releases are now parked in heldReleases until the test calls them, as if letting a package
    // go took time. The unload request stays open meanwhile.
    world.holdReleases = true;
    auto art = std::make_shared<ResourceInfo>("ART", "a.art");
    loadAll({{art, 1}});
    std::vector<std::string> order;
    rm.unloadItem(art, [&] { order.push_back("first"); });
    // Nothing is loaded under this name, so the request would complete at once on its own. It has
    // to wait because the first unload is still open.
    rm.unload({text("none", "none.txt")}, [&] { order.push_back("second"); });
    EXPECT_TRUE(rm.isUnloading());
    ASSERT_EQ(world.heldReleases.size(), 1u);
    world.heldReleases.front()();
    // The next request starts before the finished one's callback runs; this one
    // has nothing to wait for, so it is already done by then.
    EXPECT_THAT(order, ElementsAre("second", "first"));
}

TEST_F(ResourceManagerTest, ReplaceItemUnloadsThenLoadsTheNewUrl) {
    auto old = text("SHEET", "old.txt");
    loadAll({{old, 1}});
    int done = 0;
    // The new file takes over the name SHEET, so callers that look the resource up by name need
    // not know about the change.
    rm.replaceItem(old, "new.txt", std::nullopt, [&] { ++done; });
    world.answerRead("new.txt", 3);
    world.complete("new.txt", 3, "new");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(textOf(rm.getResource("SHEET")), "new");

    LogCapture logs;
    rm.replaceItem(nullptr, "x.txt");
    // Exactly one line is expected. With a null descriptor the call stops at this message and
    // neither unloads nor loads anything.
    EXPECT_THAT(logs.messages(),
                ElementsAre("!  Error: Insufficient 'resource' (null) and/or 'loadUrl' (x.txt) to "
                            "conduct replacement."));
}

TEST_F(ResourceManagerTest, SymbolLookupOutsideAnArtPackageLogs) {
    loadAll({{text("TXT", "plain.txt"), 1}});
    LogCapture logs;
    // A text entry has no symbols to build from, so the lookup gives null and logs two lines: the
    // reason first, then the general failure.
    EXPECT_FALSE(rm.getResourceInstance("TXT", "Thing_Res"));
    EXPECT_THAT(logs.messages(), ElementsAre(HasSubstr("does not reference an art package"),
                                             "Error: Class definition not found!"));
}

// The real text loader, on the runtime's posted work and a scratch application folder.
class ResourceManagerFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs every test in a process of its own: each needs its own folder.
        dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "resource-manager" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run may have left, so that a stale file cannot stand in for one
        // this test expects to be missing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // The three leading bytes are the UTF-8 byte order mark. The test below expects plain
        // "hello", so the loader has to strip it.
        std::ofstream(dir / "data/hello.txt") << "\xEF\xBB\xBFhello";
        std::ofstream(dir / "data/empty.txt");
        std::filesystem::copy_file(std::string(QD_TEST_FIXTURES) + "/collision40.png", dir / "data/map.png");
        // The ending says picture and the content is not one, which makes decoding fail rather
        // than reading.
        std::ofstream(dir / "data/bad.png") << "not a picture";
        // Urls such as data/hello.txt are taken relative to this folder. The setting is static, so
        // TearDown has to undo it for the tests that follow.
        platform::Files::setAppFolder(dir.string());
    }
    void TearDown() override { platform::Files::reset(); }
    void runUntil(const std::function<bool()>& done) {
        // The bound of 20 frames turns a request that hangs into a failed assertion in the test
        // instead of an endless loop.
        for (int i = 0; i < 20 && !done(); ++i) rt.runFrame();
    }

    std::filesystem::path dir;
    // Declared before the manager and thus destroyed after it, so the posted work the loaders rely
    // on has its runtime for the manager's whole life.
    platform::Runtime rt;
    ResourceManager rm;
};

TEST_F(ResourceManagerFilesTest, MissingFileLogsTwiceAndTheRequestCompletes) {
    LogCapture logs;
    bool done = false;
    bool calledDuringLoad = false;
    rm.load(
        {text("HELLO", "data/hello.txt"), text("GONE", "data/missing.txt"), text("EMPTY", "data/empty.txt")},
        [&] { done = true; });
    // Taken before any frame has run. It would be true if a file had reported from inside the load
    // call.
    calledDuringLoad = done;
    runUntil([&] { return done; });
    EXPECT_FALSE(calledDuringLoad) << "files report through posted work";
    ASSERT_TRUE(done);
    EXPECT_EQ(textOf(rm.getResource("HELLO")), "hello");
    // The empty file counts as loaded and gives "", while the missing one has no content at all.
    EXPECT_EQ(textOf(rm.getResource("EMPTY")), "");
    EXPECT_TRUE(rm.getResource("GONE").empty());
    int errors = 0;
    for (const auto& m : logs.messages())
        if (m.starts_with("! Error Reading File: ") || m.starts_with("! Error Loading File: ")) ++errors;
    // One missing file gives two error lines over the whole request, and it does not keep the two
    // good files from arriving.
    EXPECT_EQ(errors, 2);
}

// Pins down timing in frames: reading sizes, loading, completing and a follow-up request together
// take a single frame.
TEST_F(ResourceManagerFilesTest, LoadsFollowTheirSizeReportsInTheSameFrame) {
    // The sizes report on the next frame; the loads they start do not wait
    // another one. A request made in a completion starts once the completion
    // has returned, and its files report in that same frame too.
    const std::uint64_t start = rt.frameCount();
    std::uint64_t firstFrame = 0, secondFrame = 0;
    bool second = false;
    rm.load({text("HELLO", "data/hello.txt"), std::make_shared<ResourceInfo>("COLLISION", "data/map.png")},
            [&] {
                firstFrame = rt.frameCount() - start;
                // Asked for inside a completion, so it is queued. The flag checked below shows
                // that it does not finish before loadItem returns.
                rm.loadItem(text("EMPTY", "data/empty.txt"), [&] {
                    second = true;
                    secondFrame = rt.frameCount() - start;
                });
                EXPECT_FALSE(second) << "never inside the call that asked";
            });
    EXPECT_EQ(firstFrame, 0u) << "never inside the call that asked";
    runUntil([&] { return second; });
    ASSERT_TRUE(second);
    EXPECT_EQ(secondFrame, firstFrame);
    // The frame counter counts frames begun: the first request took one frame.
    EXPECT_EQ(firstFrame, 1u);
    EXPECT_EQ(textOf(rm.getResource("HELLO")), "hello");
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Bitmap>(rm.getResource("COLLISION").display));
}

TEST_F(ResourceManagerFilesTest, PicturesArriveAsBitmapNodes) {
    bool done = false;
    rm.load({std::make_shared<ResourceInfo>("COLLISION", "data/map.png"),
             std::make_shared<ResourceInfo>("BAD", "data/bad.png")},
            [&] { done = true; });
    runUntil([&] { return done; });
    ASSERT_TRUE(done);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(rm.getResource("COLLISION").display);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->width(), 40);
    // Data that cannot be decoded leaves the entry without content but still counts as a report,
    // or the request would not have completed.
    EXPECT_TRUE(rm.getResource("BAD").empty());

    // The fetched picture stays readable once the manager has let it go.
    rm.getResourceAndUnload("COLLISION");
    runUntil([&] { return !rm.isUnloading(); });
    EXPECT_FALSE(rm.getResourceInfo("COLLISION"));
    // Reads a pixel inside the 40-pixel-wide picture to prove that the unload did not dispose of
    // the data while the test still holds the node.
    EXPECT_EQ(bitmap->bitmapData()->getPixel(25, 25), 0xFFFFFFu);
}

}  // namespace

#include "tessik/content/LoadingScreen.hpp"

namespace {

// A screen in the game's manner: its own members are in place before its first state runs.
class BarScreen : public tessik::LoadingScreen {
  public:
    // The base class is built before bar exists, so it only receives the state's number here.
    // Entering the state is left to a later setState(initialState()), when bar can be used.
    explicit BarScreen(unsigned state) : LoadingScreen(state), bar(platform::make<platform::Clip>()) {}
    void setState(unsigned state) override {
        if (state == 1) {
            // Both functions have to be set before the base class enters the state, because it
            // runs them from there. The flag records whether bar was present at that moment.
            m_fBuildFunc = [this] { built = bar != nullptr; };
            m_fUpdateFunc = [this] { shown.push_back(m_loadPercent); };
        }
        LoadingScreen::setState(state);
    }
    std::shared_ptr<platform::Clip> bar;
    bool built = false;
    std::vector<unsigned> shown;
};

TEST_F(ResourceManagerTest, LoadingScreenFollowsThePublishedPercentage) {
    auto screen = platform::make<BarScreen>(1);
    screen->setState(screen->initialState());
    EXPECT_TRUE(screen->built);
    rm.load({text("A", "a.txt")}, nullptr, [&] { screen->updateLoadingScreen(); });
    world.answerRead("a.txt", 4);
    world.progress("a.txt", 1);
    world.progress("a.txt", 4);
    // The leading 0 comes from entering the state, before any load. The other two are 1 of 4 and 4
    // of 4 bytes, passed on by the progress callback.
    EXPECT_THAT(screen->shown, ElementsAre(0u, 25u, 100u));
}

}  // namespace

#include "platform/art/ArtLibrary.hpp"

namespace {

// The sample package that the demo-data generator writes into the application folder.
class ResourceManagerArtTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Files::setAppFolder(QD_TEST_APP_DIR); }
    void TearDown() override {
        platform::Files::reset();
        // The package library is static too. Without this reset a package loaded here could still
        // be found by a later test in the same process.
        platform::ArtLibrary::reset();
    }
    void runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20 && !done(); ++i) rt.runFrame();
    }
    platform::Runtime rt;
    tessik::ResourceManager rm;
};

TEST_F(ResourceManagerArtTest, PackagesGiveTheirMainClipAndSymbols) {
    bool done = false;
    // Both descriptors point at the same package. Without a symbol name the entry holds the
    // package's main clip; with one it holds a maker for that symbol.
    rm.load({std::make_shared<ResourceInfo>("SAMPLE", "data/test/Sample.art"),
             std::make_shared<ResourceInfo>("VEHICLE", "data/test/Sample.art", "Vehicle_Res")},
            [&] { done = true; });
    runUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Clip>(rm.getResource("SAMPLE").display));
    ASSERT_TRUE(rm.getResource("VEHICLE").symbol);
    auto vehicle = std::dynamic_pointer_cast<platform::Clip>(rm.getResourceInstance("SAMPLE", "Vehicle_Res"));
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->totalFrames(), 10);

    LogCapture logs;
    EXPECT_FALSE(rm.getResourceInstance("SAMPLE", "Nope_Res"));
    EXPECT_THAT(
        logs.messages(),
        ElementsAre("Error: Resource \"SAMPLE\" [URL: data/test/Sample.art] does not contain definition "
                    "\"Nope_Res\"",
                    "Error: Class definition not found!"));

    // After the unload no symbol can be made any more; the clip already made stays.
    tessik::SymbolClass maker = rm.getResource("SAMPLE", std::string("Vehicle_Res")).symbol;
    ASSERT_TRUE(maker);
    bool unloaded = false;
    // Both entries draw on the one package, so both are unloaded before the test expects its
    // symbols to be gone.
    rm.unload(rm.findResourceInfo({"SAMPLE", "VEHICLE"}), [&] { unloaded = true; });
    runUntil([&] { return unloaded; });
    ASSERT_TRUE(unloaded);
    // The maker may be kept and called after the unload, and then gives null. Code that stores one
    // has to check its result.
    EXPECT_FALSE(maker());
    EXPECT_EQ(vehicle->totalFrames(), 10);
}

}  // namespace
