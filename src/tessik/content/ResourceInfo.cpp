/*
 * Fills a file descriptor by moving its strings in, and formats its name and url, without symbol
 * or type, for logs.
 */
#include "tessik/content/ResourceInfo.hpp"

namespace tessik {

ResourceInfo::ResourceInfo(std::string name, std::string url, std::optional<std::string> symbolName,
                           unsigned type)
    : m_url(std::move(url)), m_symbolName(std::move(symbolName)), m_name(std::move(name)), m_type(type) {}

std::string ResourceInfo::toString() const {
    return "[ResourceInfo name=\"" + m_name + "\" url=\"" + m_url + "\"]";
}

}  // namespace tessik
