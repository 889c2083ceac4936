#pragma once
// Points the runtime's storage folder at a fresh folder for one test, and puts
// the stores' folders, extension, random source and clock back afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/Files.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace tessik::test {

class TempStorage {
  public:
    TempStorage() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::path(QD_TEST_ARTIFACTS) / "storage" /
            (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        platform::Files::setStorageFolder(m_root.string());
        PlayerProfile::reset();
        LocalTime::reset();
    }
    ~TempStorage() {
        PlayerProfile::reset();
        LocalTime::reset();
        platform::Files::reset();
        std::filesystem::remove_all(m_root);
    }
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    // Puts raw bytes at a path below the storage folder, making its folders.
    void put(const std::string& relative, const std::string& bytes) const {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string get(const std::string& relative) const {
        std::ifstream in(m_root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path m_root;
};

}  // namespace tessik::test
