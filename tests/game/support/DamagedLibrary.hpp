#pragma once
// The generated application library with some of its symbols taken out, as a
// damaged data folder (or a package that failed to load) would leave it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"

namespace game::test {

// The library's text without the named symbols.
inline std::string libraryWithout(const std::vector<std::string>& names) {
    std::ifstream in(std::filesystem::path(QD_TEST_APP_DIR) / "library.art", std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(whole.data(), whole.size()));
    pugi::xml_node art = doc.child("art");
    for (const std::string& name : names) {
        EXPECT_TRUE(art.remove_child(art.find_child_by_attribute("symbol", "name", name.c_str()))) << name;
    }
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

// Makes that text the application library from now on.
inline void useLibraryWithout(const std::vector<std::string>& names) {
    auto package = platform::ArtPackage::parse(libraryWithout(names), "library.art");
    ASSERT_TRUE(package);
    platform::ArtLibrary::setApplicationLibrary(std::move(package));
}

}  // namespace game::test
