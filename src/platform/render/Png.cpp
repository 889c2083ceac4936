#include "platform/render/Png.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "platform/runtime/Log.hpp"

namespace platform {

namespace {

constexpr const char* LOG_NAME = "Png";
constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the first chunk: length, "IHDR", width, height.
constexpr std::size_t PNG_HEADER_BYTES = 8 + 4 + 4 + 4 + 4;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Workers decode quietly: the log belongs to the frame thread.
thread_local bool t_quiet = false;

bool fail(std::string* error, const std::string& message) {
    if (!t_quiet) log(LogLevel::Error, LOG_NAME, message);
    if (error) *error = message;
    return false;
}

struct Reader {
    std::string_view bytes;
    std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    Reader& r = *static_cast<Reader*>(closure);
    if (length > r.bytes.size() - r.offset) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r.bytes.data() + r.offset, length);
    r.offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<PngSize> readPngSize(std::string_view bytes, std::string* error) {
    if (bytes.size() < PNG_HEADER_BYTES) {
        fail(error,
             "not a PNG picture: " + std::to_string(bytes.size()) + " bytes are too few for its header");
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0) {
        fail(error, "not a PNG picture: the signature is wrong");
        return std::nullopt;
    }
    if (bigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        fail(error, "not a PNG picture: the header chunk is missing");
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
    // PNG sizes are at most 2^31 - 1; anything above is a broken file.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        fail(error, "broken PNG picture: its size does not fit");
        return std::nullopt;
    }
    return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

std::shared_ptr<BitmapData> decodePng(std::string_view bytes, std::string* error) {
    const LoadPhaseScope phase(LoadPhase::Decode);
    const std::optional<PngSize> size = readPngSize(bytes, error);
    if (!size) return nullptr;
    if (!BitmapData::sizeAllowed(size->width, size->height)) {
        fail(error, "refused a PNG picture of " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels");
        return nullptr;
    }
    Reader reader{bytes, 0};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        fail(error, std::string("PNG picture does not decode: ") +
                        cairo_status_to_string(cairo_surface_status(decoded)));
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    if (cairo_image_surface_get_width(decoded) != size->width ||
        cairo_image_surface_get_height(decoded) != size->height) {
        fail(error, "PNG picture decoded to another size than its header declares");
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    // The bitmap is always ARGB. A picture with alpha comes as one and is
    // taken over as it is; an opaque one comes as RGB24, whose unused byte
    // becomes a full alpha.
    const cairo_format_t format = cairo_image_surface_get_format(decoded);
    if (format == CAIRO_FORMAT_ARGB32) {
        if (auto bitmap = BitmapData::adopt(decoded)) return bitmap;
        fail(error, "no memory for a PNG picture");
        return nullptr;
    }
    if (format == CAIRO_FORMAT_RGB24) {
        // The unused byte is set in place and the same pixels are taken over
        // as ARGB: a copy would hold a second whole picture for a moment.
        cairo_surface_flush(decoded);
        unsigned char* pixels = cairo_image_surface_get_data(decoded);
        const int stride = cairo_image_surface_get_stride(decoded);
        for (int y = 0; y < size->height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < size->width; ++x) row[x] |= 0xFF000000u;
        }
        cairo_surface_t* argb = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, size->width,
                                                                    size->height, stride);
        static cairo_user_data_key_t decodedPixels;
        if (cairo_surface_status(argb) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_set_user_data(argb, &decodedPixels, decoded, [](void* owner) {
                cairo_surface_destroy(static_cast<cairo_surface_t*>(owner));
            }) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(argb);
            cairo_surface_destroy(decoded);
            fail(error, "no memory for a PNG picture");
            return nullptr;
        }
        if (auto bitmap = BitmapData::adopt(argb)) return bitmap;
        fail(error, "no memory for a PNG picture");
        return nullptr;
    }
    // Anything else is painted onto a transparent picture.
    auto bitmap = BitmapData::create(size->width, size->height, true, 0);
    if (!bitmap) {
        cairo_surface_destroy(decoded);
        fail(error, "no memory for a PNG picture");
        return nullptr;
    }
    cairo_t* cr = cairo_create(bitmap->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    bitmap->markDirty();
    return bitmap;
}

std::shared_ptr<BitmapData> decodePngQuietly(std::string_view bytes, std::string* error) {
    const bool was = t_quiet;
    t_quiet = true;
    auto picture = decodePng(bytes, error);
    t_quiet = was;
    return picture;
}

std::shared_ptr<Bitmap> decodePngBitmap(std::string_view bytes, bool smoothing, std::string* error) {
    auto data = decodePng(bytes, error);
    if (!data) return nullptr;
    return std::make_shared<Bitmap>(std::move(data), smoothing);
}

std::optional<std::string> encodePng(const BitmapData& bitmap) {
    if (!bitmap.surface()) return std::nullopt;
    cairo_surface_flush(bitmap.surface());
    std::string out;
    if (cairo_surface_write_to_png_stream(bitmap.surface(), appendChunk, &out) != CAIRO_STATUS_SUCCESS) {
        log(LogLevel::Error, LOG_NAME, "could not encode a PNG picture");
        return std::nullopt;
    }
    return out;
}

bool writePng(const BitmapData& bitmap, const std::string& path, std::string* error) {
    const std::optional<std::string> bytes = encodePng(bitmap);
    if (!bytes) return fail(error, "nothing to write to " + path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    file.close();
    if (!file) return fail(error, "could not write " + path);
    return true;
}

}  // namespace platform
