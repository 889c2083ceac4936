/*
 * Builds the failure text, and turns a sound address into a path.
 */
#include "platform/sound/SoundBackend.hpp"

namespace platform {

std::string SoundBackend::errorText(std::string_view address, std::string_view reason) {
    std::string text(ERROR_TEXT_HEAD);
    text += address;
    text += " (";
    text += reason;
    text += ")";
    return text;
}

std::string soundFilePath(const std::string& address) {
    constexpr std::string_view FILE_SCHEME = "file:///";
    if (address.starts_with(FILE_SCHEME)) return address.substr(FILE_SCHEME.size());
    return address;
}

}  // namespace platform
