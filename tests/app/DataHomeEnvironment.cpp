// Points the user's data and configuration folders of every test of this program at a temporary folder, so that
// the libraries and the Prefs file the application loads and writes never touch the real ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DataHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/kinemora-data-XXXXXX";
        folder_ = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

private:
    std::string folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new DataHomeEnvironment);

} // namespace
