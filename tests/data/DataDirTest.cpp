#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "data/DataDir.h"
#include "data/DataError.h"

namespace data {
namespace {

namespace fs = std::filesystem;

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

// Sets OMBREL_DATA_DIR for one test and puts back what the test runner had set.
class DataDirEnv : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = getenv("OMBREL_DATA_DIR")) saved_ = value;
    }
    void TearDown() override {
        if (saved_) {
            setenv("OMBREL_DATA_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("OMBREL_DATA_DIR");
        }
    }

    std::optional<std::string> saved_;
    TempDir temp_;
};

TEST_F(DataDirEnv, EnvironmentVariableNamesTheFolder) {
    setenv("OMBREL_DATA_DIR", temp_.Dir().c_str(), 1);
    EXPECT_EQ(DataDir(), temp_.Dir());
    EXPECT_EQ(Path("levels.json"), temp_.Dir() / "levels.json");
    EXPECT_EQ(Path("themes/night.json"), temp_.Dir() / "themes/night.json");
}

TEST_F(DataDirEnv, EnvironmentVariableNamingNoFolderIsAnError) {
    std::string missing = (temp_.Dir() / "nowhere").string();
    setenv("OMBREL_DATA_DIR", missing.c_str(), 1);
    EXPECT_EQ(MessageOf([] { DataDir(); }),
              "OMBREL_DATA_DIR: is set to \"" + missing + "\", which is not a folder");
}

TEST_F(DataDirEnv, PathStaysInsideTheDataFolder) {
    setenv("OMBREL_DATA_DIR", temp_.Dir().c_str(), 1);
    for (const char* name : {"../secrets.json", "/etc/passwd", "themes/../../x.json"}) {
        EXPECT_EQ(MessageOf([&] { Path(name); }),
                  std::string(name) + ": must be a file name inside the data folder");
    }
    EXPECT_EQ(MessageOf([] { Path(""); }), "(no name): must be a file name inside the data folder");
}

TEST(FindDataDir, WalksUpFromTheExecutablePastBuildFolders) {
    TempDir temp;
    fs::path repo = temp.MakeDir("repo");
    temp.Write("repo/data/levels.json", "{}");
    fs::path exeDir = temp.MakeDir("repo/build/debug/src/app");
    // The build tree's own "data" folders: an empty one, and CMake's binary folder of src/data.
    temp.MakeDir("repo/build/debug/src/app/data");
    temp.MakeDir("repo/build/debug/src/data/CMakeFiles");
    temp.Write("repo/build/debug/src/data/stray.json", "{}");
    EXPECT_EQ(FindDataDir("", exeDir, ""), repo / "data");
}

TEST(FindDataDir, OrderIsEnvironmentThenExecutableThenInstalled) {
    TempDir temp;
    fs::path env = temp.MakeDir("env");
    fs::path exeDir = temp.MakeDir("game/bin");
    fs::path beside = temp.Write("game/data/levels.json", "{}").parent_path();
    fs::path installed = temp.Write("share/ombrel/data/levels.json", "{}").parent_path();
    EXPECT_EQ(FindDataDir(env, exeDir, installed), env);
    EXPECT_EQ(FindDataDir("", exeDir, installed), beside);
    EXPECT_EQ(FindDataDir("", temp.MakeDir("elsewhere"), installed), installed);
    EXPECT_EQ(FindDataDir("", "", installed), installed);
}

TEST(FindDataDir, NothingFoundSaysWhereItLooked) {
    TempDir temp;
    fs::path exeDir = temp.MakeDir("bin");
    std::string message = MessageOf([&] { FindDataDir("", exeDir, temp.Dir() / "installed"); });
    EXPECT_EQ(message.rfind("data folder: not found; set OMBREL_DATA_DIR", 0), 0u) << message;
    EXPECT_NE(message.find((exeDir / "data").string()), std::string::npos) << message;
    EXPECT_NE(message.find((temp.Dir() / "installed").string()), std::string::npos) << message;
}

}  // namespace
}  // namespace data
