#pragma once
// Loads a whole file of the application folder as text (string tables, level files).

#include "tessik/content/AppFileLoader.hpp"

namespace tessik {

class TextFileLoader : public AppFileLoader {
  public:
    void load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
              ErrorHandler onError) override;
};

}  // namespace tessik
