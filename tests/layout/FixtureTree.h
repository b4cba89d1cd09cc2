// A small source tree written for one test under the temporary folder and
// removed after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace layout_test {

class FixtureTree : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        const auto* unit = ::testing::UnitTest::GetInstance();
        root = std::filesystem::temp_directory_path() /
               ("layout_" + std::to_string(unit->random_seed()) + "_" + unit->current_test_info()->test_suite_name() + "_" +
                unit->current_test_info()->name());
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
};

}  // namespace layout_test
