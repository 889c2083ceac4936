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

  protected:
    // Runs the work in the posted-work phase; without a runtime, at once.
    static void later(std::function<void()> work);
};

}  // namespace tessik
