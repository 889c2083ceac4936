#pragma once
// A private application folder for a test that damages the data: the generated
// folder linked file by file (nothing is copied when links work), with chosen
// files replaced. Replacing first unlinks, so the generated original stays whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace game::test {

class AppFolderCopy {
  public:
    // `root` is emptied first, so it must lie in the tests' own artifact folder.
    explicit AppFolderCopy(const std::filesystem::path& root) : m_root(root) {
        namespace fs = std::filesystem;
        const std::string artifacts = fs::path(QD_TEST_ARTIFACTS).lexically_normal().string() + "/";
        if (!m_root.is_absolute() || m_root.lexically_normal().string().rfind(artifacts, 0) != 0) {
            ADD_FAILURE() << "refusing to replace " << m_root;
            m_root.clear();
            return;
        }
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        const fs::path source = QD_TEST_APP_DIR;
        for (const char* part : {"data", "library.art"}) {
            std::error_code ec;
            fs::copy(source / part, m_root / part, fs::copy_options::recursive | fs::copy_options::create_hard_links,
                     ec);
            if (ec) {
                fs::remove_all(m_root / part);
                fs::copy(source / part, m_root / part, fs::copy_options::recursive);
            }
        }
    }
    ~AppFolderCopy() {
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    AppFolderCopy(const AppFolderCopy&) = delete;
    AppFolderCopy& operator=(const AppFolderCopy&) = delete;

    std::string path() const { return m_root.string(); }

    void replace(const std::string& relative, const std::string& bytes) const {
        ASSERT_FALSE(m_root.empty());
        std::filesystem::remove(m_root / relative);
        std::ofstream(m_root / relative, std::ios::binary) << bytes;
    }
    // Puts a file of tests/fixtures in place of a generated one.
    void replaceWithFixture(const std::string& relative, const std::string& fixture) const {
        std::ifstream in(std::filesystem::path(QD_TEST_FIXTURES) / fixture, std::ios::binary);
        ASSERT_TRUE(in) << fixture;
        replace(relative, std::string(std::istreambuf_iterator<char>(in), {}));
    }

  private:
    std::filesystem::path m_root;
};

}  // namespace game::test
