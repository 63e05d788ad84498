/*
 * Checks how PicturesFolderFrom picks a folder from an environment value, the text of a user-dirs
 * file and a home path, with a data folder as the last resort. The fixture makes one real folder,
 * Bilder, since a candidate counts when it exists on disk.
 */
#include "engine/platform/pictures_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using engine::platform::PicturesFolderFrom;

namespace {

class PicturesFolderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(home / "Bilder"); }
    void TearDown() override { std::filesystem::remove_all(home); }

    // The process id keeps two test runs at the same time out of one another's folder.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tumblo-pictures-" + std::to_string(::getpid()));
    const std::filesystem::path data = "/data/tumblo";
};

TEST_F(PicturesFolderTest, takes_the_environment_then_the_user_dirs_then_the_data_folder) {
    const std::string pictures = (home / "Bilder").string();
    EXPECT_EQ(PicturesFolderFrom(pictures.c_str(), std::nullopt, nullptr, data), home / "Bilder");
    // The comment line and the desktop entry come first, so the search has to pass over both
    // before it finds the pictures entry and puts home in place of $HOME.
    const std::string userDirs = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PicturesFolderFrom(nullptr, userDirs, home.c_str(), data), home / "Bilder");
    EXPECT_EQ(PicturesFolderFrom(nullptr, std::nullopt, home.c_str(), data), data);
}

TEST_F(PicturesFolderTest, a_folder_that_is_missing_relative_or_unreadable_falls_back_to_the_data_folder) {
    EXPECT_EQ(PicturesFolderFrom("Pictures", std::nullopt, home.c_str(), data), data) << "relative";
    EXPECT_EQ(PicturesFolderFrom((home / "Missing").c_str(), std::nullopt, home.c_str(), data), data);
    EXPECT_EQ(PicturesFolderFrom(nullptr, "XDG_PICTURES_DIR=\"$HOME/Missing\"\n", home.c_str(), data), data);
    EXPECT_EQ(PicturesFolderFrom(nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, data), data)
        << "$HOME without a home";
    EXPECT_EQ(PicturesFolderFrom(nullptr, "XDG_PICTURES_DIR=$HOME/Bilder\n", home.c_str(), data), data) << "not quoted";
}

} // namespace
