#pragma once
// PNG pictures in and out: decoding the game's art and collision pictures into
// bitmaps, and writing the stage as a screenshot. Decoding never trusts the
// file: the declared size is checked before any pixel memory is taken, and a
// file that does not decode is logged and answered with null.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class BitmapData;
class Bitmap;

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size declared in the file's header, or nullopt when the bytes do not
// start like a PNG. The size is not checked against the limits here.
std::optional<PngSize> readPngSize(std::string_view bytes, std::string* error = nullptr);

// Null (and a log line, and the reason in *error when given) for anything that
// is not a PNG of an allowed size that decodes completely.
std::shared_ptr<BitmapData> decodePng(std::string_view bytes, std::string* error = nullptr);
// The same without the log line, for decoding off the frame thread.
std::shared_ptr<BitmapData> decodePngQuietly(std::string_view bytes, std::string* error = nullptr);
// The same quietly, for a picture only read for its colours: decoded row by row
// into colours (BitmapData::keepAsColours) where they fit, so that its whole
// image is never held; else decoded whole and kept as colours if it can be.
std::shared_ptr<BitmapData> decodePngAsColoursQuietly(std::string_view bytes, std::string* error = nullptr);
// The same picture as a bitmap node.
std::shared_ptr<Bitmap> decodePngBitmap(std::string_view bytes, bool smoothing = false,
                                        std::string* error = nullptr);

// The picture as PNG bytes; nullopt when it has no pixels.
std::optional<std::string> encodePng(const BitmapData& bitmap);
// Writes the picture to a path of the caller's choosing (a screenshot named on
// the command line), replacing the file.
bool writePng(const BitmapData& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace platform
