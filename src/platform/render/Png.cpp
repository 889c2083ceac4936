/*
 * Turns PNG bytes into bitmaps and bitmaps back into PNG bytes or files. Both ways of decoding
 * read the declared size with readPngSize first and ask BitmapData whether it is allowed before
 * pixel memory is taken. The usual way lets cairo decode the whole picture and hands its pixels to
 * a BitmapData; the other drives libpng row by row into one-byte palette indices, and falls back
 * to the usual way when that does not work out. Failures pass through one helper, which fills the
 * caller's error text and logs unless the thread-local quiet flag is set.
 */
#include "platform/render/Png.hpp"

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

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

// Each byte is widened to 32 bits before its shift, since a plain int could not hold a top byte of
// 0x80 or more shifted by 24. The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Workers decode quietly: the log belongs to the frame thread.
thread_local bool t_quiet = false;

// The result is false on every path, so that a bool function can return the call itself. Quiet
// mode drops only the log line: the message still reaches `error`, which may be null.
bool fail(std::string* error, const std::string& message) {
    if (!t_quiet) log(LogLevel::Error, LOG_NAME, message);
    if (error) *error = message;
    return false;
}

// A view of the caller's bytes and how far they have been read. The offset never passes the size,
// so the readers can subtract the two without wrapping round.
struct Reader {
    std::string_view bytes;
    std::size_t offset = 0;
};

// Gives cairo the whole length asked for or an error, never a short read.
cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    Reader& r = *static_cast<Reader*>(closure);
    // Compared with what is left rather than by adding to the offset, a sum that could overflow.
    if (length > r.bytes.size() - r.offset) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r.bytes.data() + r.offset, length);
    r.offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A picture decoded row by row into colours: everything libpng touches
// lives here, behind a pointer its jumps leave alone.
struct ColourRows {
    Reader reader;
    std::vector<std::uint32_t> palette;
    // One palette index a pixel, row after row without padding: pixel (x, y) is at y * width + x.
    std::vector<std::uint8_t> indices;
    // One decoded row at four bytes a pixel, used again for each row.
    std::vector<png_byte> row;
    int width = 0, height = 0;
    bool fits = true;
};

// The same reading for libpng, which takes no status back: png_error does not return, so a
// truncated file never reaches the copy.
void readPngBytes(png_structp png, png_bytep data, png_size_t length) {
    Reader& r = static_cast<ColourRows*>(png_get_io_ptr(png))->reader;
    if (length > r.bytes.size() - r.offset) png_error(png, "truncated");
    std::memcpy(data, r.bytes.data() + r.offset, length);
    r.offset += length;
}

// Libpng requires that its error handler does not return. The jump lands at the setjmp in
// decodeColourRows, which frees the structures.
void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Empty on purpose of effect: without a handler libpng would print its warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// The rows as cairo's reader gives them (8-bit RGBA, without gamma), each
// pixel as its premultiplied value; `fits` false at the first that is soft,
// or beyond 256 colours.
void readColourRows(png_structp png, ColourRows& d) {
    // These carry over from row to row. `any` is needed because 0 is also a real pixel value: a
    // picture starting with it would otherwise match the initial `lastRaw` and never be looked up.
    std::uint32_t lastRaw = 0;
    std::uint8_t lastIndex = 0;
    bool any = false;
    for (int y = 0; y < d.height && d.fits; ++y) {
        png_read_row(png, d.row.data(), nullptr);
        std::uint8_t* out =
            d.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width);
        const png_byte* in = d.row.data();
        // A map's colours come in long stretches: one look-up a stretch.
        for (int x = 0; x < d.width;) {
            std::uint32_t raw;
            // The raw value is only compared for equality, so the machine's byte order does not
            // matter.
            std::memcpy(&raw, in + static_cast<std::size_t>(x) * 4, 4);
            int end = x + 1;
            for (std::uint32_t next; end < d.width; ++end) {
                std::memcpy(&next, in + static_cast<std::size_t>(end) * 4, 4);
                if (next != raw) break;
            }
            if (!any || raw != lastRaw) {
                const png_byte* p = in + static_cast<std::size_t>(x) * 4;
                // Nothing is multiplied by alpha: at alpha 255 the channels already are their
                // premultiplied values, and clear pixels become 0 whatever colour they hide. The
                // bytes FF 80 00 FF give 0xFFFF8000.
                const std::uint32_t v = p[3] == 0
                                            ? 0u
                                            : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                                  (std::uint32_t{p[1]} << 8) | p[2];
                const std::optional<std::uint8_t> index = BitmapData::paletteIndex(d.palette, v);
                if (!index) {
                    d.fits = false;
                    return;
                }
                lastRaw = raw;
                lastIndex = *index;
                any = true;
            }
            std::memset(out + x, lastIndex, static_cast<std::size_t>(end - x));
            x = end;
        }
    }
}

// False when libpng gave up on the file, or it is interlaced (its rows come
// in passes over the whole picture).
bool decodeColourRows(ColourRows* const d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Zero the first time through, 1 when onPngError jumps back. `png` and `info` are set before
    // this point and not changed until they are destroyed, so they still hold good after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, d, readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
    // The index and row buffers were sized from the header read earlier, so another size here
    // would write past them.
    if (interlace != PNG_INTERLACE_NONE || static_cast<int>(width) != d->width ||
        static_cast<int>(height) != d->height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The transforms of cairo's reader, to RGBA of 8 bits a channel.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Keeps the high byte of each channel: 0x12FF becomes 0x12.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds a full alpha byte only to pixels that have no alpha channel by now.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow all the transforms: only then does png_get_rowbytes tell the size of a row as it
    // will be delivered.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(d->width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    readColourRows(png, *d);
    // Damage after the last row still counts as a failure, through the jump above. A picture that
    // does not fit was left partway, so its end is not read; the result is true all the same, and
    // the caller must look at `fits` too.
    if (d->fits) png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::shared_ptr<BitmapData> decodePngAsColoursQuietly(std::string_view bytes, std::string* error) {
    {
        // Ends with the block, before the fallback, whose decodePng opens a Decode phase of its
        // own. The row buffers are gone by then too.
        const LoadPhaseScope phase(LoadPhase::Decode);
        const std::optional<PngSize> size = readPngSize(bytes, nullptr);
        if (size && BitmapData::sizeAllowed(size->width, size->height)) {
            auto d = std::make_unique<ColourRows>();
            d->reader = Reader{bytes, 0};
            d->width = size->width;
            d->height = size->height;
            d->indices.resize(static_cast<std::size_t>(d->width) * static_cast<std::size_t>(d->height));
            d->row.resize(static_cast<std::size_t>(d->width) * 4);
            if (decodeColourRows(d.get()) && d->fits)
                return BitmapData::fromColours(d->width, d->height, std::move(d->palette),
                                               std::move(d->indices));
        }
    }
    // A picture that does not fit, or does not decode: as any other, and so its
    // error is the same.
    auto picture = decodePngQuietly(bytes, error);
    if (picture) picture->keepAsColours();
    return picture;
}

std::optional<PngSize> readPngSize(std::string_view bytes, std::string* error) {
    // Covers every read below: the last is the height, bytes 20 to 23.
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
    // The header chunk's data is 13 bytes: four each for width and height, and five single-byte
    // fields.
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
    // Cairo reads the stream within the call, so the reader can live on the stack.
    Reader reader{bytes, 0};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    // On failure cairo returns a surface in an error state rather than null, so the status is what
    // tells.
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
        // Ownership is treated as handed over with the call: the surface is not destroyed here
        // even when null comes back.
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
            // Rows are found by the stride, which need not be the width times four. The OR turns
            // 0x00123456 into 0xFF123456.
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < size->width; ++x) row[x] |= 0xFF000000u;
        }
        // This surface only borrows the pixels, so `decoded` must outlive it.
        cairo_surface_t* argb = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, size->width,
                                                                    size->height, stride);
        // Cairo tells user data apart by the key's address, hence the static. Once attached,
        // `decoded` is destroyed along with `argb`.
        static cairo_user_data_key_t decodedPixels;
        if (cairo_surface_status(argb) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_set_user_data(argb, &decodedPixels, decoded, [](void* owner) {
                cairo_surface_destroy(static_cast<cairo_surface_t*>(owner));
            }) != CAIRO_STATUS_SUCCESS) {
            // Reached only when the callback was not attached, so both are released by hand, the
            // borrower first.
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
    // Replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    bitmap->markDirty();
    return bitmap;
}

// The old flag is put back rather than cleared, so a call made while already quiet leaves the
// thread quiet.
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
    // Finishes any drawing cairo still holds back before the pixels are read.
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
    // Opened only once encoding has succeeded, so a failed encoding leaves an existing file as it
    // was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing writes out what is still buffered, so a full disk may show only here; the one check
    // after it covers opening, writing and closing.
    file.close();
    if (!file) return fail(error, "could not write " + path);
    return true;
}

}  // namespace platform
