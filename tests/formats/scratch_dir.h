/*
 * Gives a test an empty folder of its own, made when the object is constructed and deleted when it
 * goes out of scope.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with its contents afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        // Outside a running test current_test_info() is null, so objects belong inside test
        // bodies, one at a time: the same test always gets the same path.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterised tests contain slashes, which would otherwise become nested
        // folders.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_dir = std::filesystem::temp_directory_path() /
                ("zelvan-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~ScratchDir() {
        // Destructors are noexcept, so a throwing remove_all would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // Everything in the folder, temporary files included.
    size_t FileCount() const {
        return size_t(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }

  private:
    std::filesystem::path m_dir;
};
