#include "engine/render/PictureLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/PngFile.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Image;
using engine::PictureLevels;

Image Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
}

// Every picture the build drew comes with each level half the one before, down to the last the
// table names; GL refuses a texture whose levels do not.
TEST(PictureLevels, TheBuildDrawsEveryLevelOfEveryPicture) {
    for (std::string_view name : engine::TextureLibrary::Names()) {
        const auto levels = PictureLevels::Read(engine::TextureLibrary::PictureDirectory(), name,
                                                engine::TextureLibrary::LevelCount());
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(engine::TextureLibrary::LevelCount()));
        // Textures run off into the distance: their chain goes down to a pixel.
        EXPECT_EQ(levels.back().width * levels.back().height, 1) << name;
    }
    for (std::string_view name : engine::SpriteAtlas::Names()) {
        EXPECT_NO_THROW(PictureLevels::Read(engine::SpriteAtlas::PictureDirectory(), name,
                                            engine::SpriteAtlas::LevelCount()))
            << name;
    }
}

TEST(PictureLevels, ALevelOfTheWrongSizeIsRefusedNamingItsFile) {
    const testing_support::TempDir temp;
    const std::filesystem::path& folder = temp.Path();
    engine::PngFile::Write(folder / "odd.png", Blank(9, 4));
    engine::PngFile::Write(folder / "odd.mip1.png", Blank(4, 2));
    engine::PngFile::Write(folder / "odd.mip2.png", Blank(2, 2));
    EXPECT_EQ(PictureLevels::Read(folder, "odd", 2).back().width, 4);
    try {
        PictureLevels::Read(folder, "odd", 3);
        ADD_FAILURE() << "a 2 x 2 level below 4 x 2 was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("odd.mip2.png"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("expected 2 x 1"), std::string::npos) << e.what();
    }
    EXPECT_THROW(PictureLevels::Read(folder, "odd", 4), std::runtime_error);
}

}  // namespace
