#pragma once
// Level pictures decoded ahead, on worker threads: a load asks for its PNG
// files when it is requested, and takes the decoded pictures in the posted
// work that reports it, on the frame thread, waiting only if a worker is not
// done yet. Reports arrive on the same frames as without the workers, and
// the failures are logged there, on the frame thread, as a decode in place
// logs them. Internal to the runtime layer and its loaders.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BitmapData;

struct PictureFile {
    std::shared_ptr<BitmapData> picture;  // null when it is missing or does not decode
    bool read = false;                    // false: the file is missing or unreadable
    std::size_t bytes = 0;                // the file's size
    std::string error;                    // why it does not decode
};

// What a decoded picture is for.
enum class PictureUse {
    Shown,    // drawn: its opacity is found out on the worker as well
    Colours,  // only its pixels' colours are read (a collision map): the worker
              // keeps them as colours when they fit (BitmapData::keepAsColours)
};

// Starts decoding the application folder's PNG file at `path` on a worker,
// unless that is under way already.
void prefetchPicture(const std::string& path, PictureUse use = PictureUse::Shown);
// Starts decoding every PNG an art package names, before the package is
// read, unless under way already; answers their paths.
std::vector<std::string> prefetchPackagePictures(const std::string& packageUrl);
// The file at `path`, read and decoded: a prefetched one (waiting for its
// worker when need be), else read and decoded now.
PictureFile takePicture(const std::string& path, PictureUse use = PictureUse::Shown);
// Runs `work` once the pictures at `paths` that are decoding have finished:
// now, when they have or when frames follow the manual clock (the wait in
// takePicture then keeps a headless run's loads on the same frames on any
// machine); else on the first later frame that finds them done, so that a
// window's frame is never held up by a slow decode.
void whenDecoded(const std::vector<std::string>& paths, std::function<void()> work);
// Drops a prefetched picture nobody took (a package refused before it got
// there), once its worker is done.
void discardPicture(const std::string& path);

}  // namespace platform
