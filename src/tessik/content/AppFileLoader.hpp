#pragma once
// The base of the loaders that read from the application folder: the size of
// a file comes from the file system without opening it, and every report is
// handed to the frame loop's posted work so that it arrives later.

#include <functional>
#include <memory>

#include "tessik/content/ResourceLoader.hpp"

namespace tessik {

class AppFileLoader : public ResourceLoader, public std::enable_shared_from_this<AppFileLoader> {
  public:
    void readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) override;
    void release(std::function<void()> onReleased) override;

    // While one lives, the loaders do their work at once instead of posting
    // it: the resource manager opens one around the loads it starts from
    // inside a report, which is posted work already, so a request's loads
    // follow its size reads in the same frame instead of one frame later.
    class Chain {
      public:
        Chain();
        ~Chain();
        Chain(const Chain&) = delete;
        Chain& operator=(const Chain&) = delete;

      private:
        bool m_outer;
    };

  protected:
    // Runs the work in the posted-work phase (at once inside a Chain);
    // without a runtime, at once.
    static void later(std::function<void()> work);
    static bool chained();
};

}  // namespace tessik
