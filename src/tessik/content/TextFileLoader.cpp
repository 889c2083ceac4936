/*
 * Reads a whole file of the application folder in a deferred task and reports either an error or
 * the progress followed by the finished text.
 */
#include "tessik/content/TextFileLoader.hpp"

#include <limits>

#include "platform/host/Files.hpp"

namespace tessik {

void TextFileLoader::load(const std::string& url, ProgressHandler onProgress, CompleteHandler onComplete,
                          ErrorHandler onError) {
    later([url, onProgress = std::move(onProgress), onComplete = std::move(onComplete),
           onError = std::move(onError)] {
        std::optional<std::string> bytes = platform::Files::read(platform::Folder::App, url);
        if (!bytes) {
            onError("cannot read \"" + url + "\"");
            return;
        }
        // Measured before the mark is removed, so the report counts the file's own bytes: a
        // 103-byte file that starts with a mark reports 103 and delivers 100 bytes of text.
        const std::size_t fileSize = bytes->size();
        // The text is UTF-8; a byte-order mark is not part of it.
        if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
        // Sizes are reported in 32 bits; a larger file reports the maximum instead of wrapping
        // round.
        const std::size_t limit = std::numeric_limits<std::uint32_t>::max();
        const auto size = static_cast<std::uint32_t>(fileSize > limit ? limit : fileSize);
        if (onProgress) onProgress(size);
        onComplete(size,
                   ResourceContent{std::make_shared<const std::string>(std::move(*bytes)), nullptr, {}});
    });
}

}  // namespace tessik
