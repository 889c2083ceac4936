/*
 * Collects the requests of all its loaders in shared lists and lets a test answer them by url.
 * Once install has set the factory, each Loader only files its callbacks in the world, and nothing
 * is reported until the test calls answerRead, progress, complete or fail. Loaders keep a
 * reference to the world, so it must outlive them and stay at its address.
 */
#pragma once
// Loaders whose reports the test sends by hand, so the order of size reads,
// progress and completions is under the test's control.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tessik/content/ResourceLoader.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace tessik::test {

class FakeLoaderWorld {
  public:
    struct Read {
        std::string url;
        ResourceLoader::SizeHandler onSize;
        ResourceLoader::ErrorHandler onError;
    };
    struct Load {
        std::string url;
        ResourceLoader::ProgressHandler onProgress;
        ResourceLoader::CompleteHandler onComplete;
        ResourceLoader::ErrorHandler onError;
    };

    class Loader : public ResourceLoader {
      public:
        explicit Loader(FakeLoaderWorld& w) : m_world(w) {}
        void readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) override {
            m_world.reads.push_back({url, std::move(onSize), std::move(onError)});
        }
        void load(const std::string& url, ProgressHandler p, CompleteHandler c, ErrorHandler e) override {
            m_world.loads.push_back({url, std::move(p), std::move(c), std::move(e)});
        }
        void release(std::function<void()> onReleased) override {
            ++m_world.releases;
            if (m_world.holdReleases) {
                // With holdReleases set, the callback waits here until the test runs it, which
                // delays the end of a release.
                m_world.heldReleases.push_back(std::move(onReleased));
            } else if (onReleased) {
                onReleased();
            }
        }

      private:
        FakeLoaderWorld& m_world;
    };

    void install(ResourceManager& rm) {
        rm.setLoaderFactory([this](const ResourceInfo&) { return std::make_shared<Loader>(*this); });
    }

    // Answers the pending size read of the url (-1: the read fails).
    void answerRead(const std::string& url, long size) {
        for (auto it = reads.begin(); it != reads.end(); ++it) {
            if (it->url != url) continue;
            // Taken out of the list before it is called, because the callback may start another
            // read, and growing the vector would invalidate the iterator.
            Read r = std::move(*it);
            reads.erase(it);
            if (size < 0) {
                r.onError("no such file " + url);
            } else {
                r.onSize(static_cast<std::uint32_t>(size));
            }
            return;
        }
    }
    // The pointer goes stale as soon as a load is added or removed.
    Load* findLoad(const std::string& url) {
        for (auto& l : loads)
            if (l.url == url) return &l;
        return nullptr;
    }
    // The load stays pending afterwards. As in complete and fail, the url must have a pending
    // load, since the pointer is used unchecked.
    void progress(const std::string& url, std::uint32_t bytes) { findLoad(url)->onProgress(bytes); }
    void complete(const std::string& url, std::uint32_t bytes, const std::string& text = "text") {
        // Copied and removed first, so a callback that loads the same url again adds a new entry
        // that is not erased.
        Load l = *findLoad(url);
        forget(url);
        l.onComplete(bytes, ResourceContent{std::make_shared<const std::string>(text), nullptr, {}});
    }
    void fail(const std::string& url) {
        Load l = *findLoad(url);
        forget(url);
        l.onError("broken " + url);
    }
    // Removes only the first match, the same entry that findLoad returns.
    void forget(const std::string& url) {
        for (auto it = loads.begin(); it != loads.end(); ++it)
            if (it->url == url) {
                loads.erase(it);
                return;
            }
    }

    std::vector<Read> reads;
    std::vector<Load> loads;
    int releases = 0;
    bool holdReleases = false;
    std::vector<std::function<void()>> heldReleases;
};

}  // namespace tessik::test
