/*
 * Writes a synthetic picture to OpenEXR and PNG files and reads it back, expecting exactly the
 * values that went in. The picture is made by formula, not rendered, and a new copy is built for
 * each test along with a scratch directory. Damaged, foreign and missing files then go through the
 * same two readers, which must give a reason and leave their output empty.
 */
#include "image_readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exr_file.h"
#include "image_encoder.h"
#include "scratch_dir.h"

namespace {

// Two different odd sides, so swapped dimensions or padded rows show up.
constexpr int32_t kWidth = 37, kHeight = 23;

// One picture in two forms: the data planes go into the OpenEXR file together with the image, and
// the PNG takes the image alone.
struct Picture {
    PixelData data;
    DibImage image;
};

// Every plane and pixel different from its neighbours'.
Picture Synthetic() {
    Picture p;
    EXPECT_TRUE(p.data.Allocate(kWidth, kHeight));
    EXPECT_TRUE(p.image.Create(kWidth, kHeight));
    for (size_t i = 0; i < p.image.PixelCount(); ++i) {
        // The remainder scatters the counts: pixel 13 gives 102947 % 100003 = 2944.
        p.data.count[i] = uint32_t(i * 7919 % 100003);
        p.data.fraction[i] = float(i) / 1000.0f;
        // Runs from -3.0 to 3.0 in steps of 0.1, then starts again every 61 pixels.
        p.data.phase[i] = -3.0f + float(i % 61) / 10.0f;
        p.data.deRe[i] = float(i) * 0.5f;
        p.data.deIm[i] = -float(i) * 0.25f;
        // The multiplication spreads neighbouring indices over all colour bits, and the mask
        // clears the top byte: pixel 1 becomes 0x003779B1.
        p.image.bits[i] = uint32_t(i * 2654435761u) & 0x00FFFFFF;
    }
    return p;
}

class ImageReaders : public ::testing::Test {
  protected:
    Picture picture = Synthetic();
    ScratchDir scratch;
};

}  // namespace

TEST_F(ImageReaders, AnOpenExrFileGivesBackItsData) {
    const std::string path = scratch.Path("data.exr");
    ASSERT_TRUE(WriteExrFile(path, picture.data, picture.image).ok());
    PixelData read;
    ASSERT_TRUE(ReadExrData(path, read).ok());
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    // The planes are compared for exact equality, floats included, so a file that rounded them
    // would fail.
    EXPECT_EQ(read.count, picture.data.count);
    EXPECT_EQ(read.fraction, picture.data.fraction);
    EXPECT_EQ(read.phase, picture.data.phase);
    EXPECT_EQ(read.deRe, picture.data.deRe);
    EXPECT_EQ(read.deIm, picture.data.deIm);
}

TEST_F(ImageReaders, APngGivesBackItsPixels) {
    const std::string path = scratch.Path("image.png");
    // The empty description shows that reading pixels does not depend on a view being present.
    ASSERT_TRUE(WriteImageFile(path, ImageFormat::kPng, picture.image, "").ok());
    DibImage read;
    ASSERT_TRUE(ReadPngImage(path, read).ok());
    ASSERT_EQ(read.Width(), kWidth);
    ASSERT_EQ(read.Height(), kHeight);
    EXPECT_TRUE(
        std::equal(read.bits.get(), read.bits.get() + read.PixelCount(), picture.image.bits.get()));
}

// A missing file, one cut short and one of another kind are refused with their reasons, and
// what was to be read is left as it was.
TEST_F(ImageReaders, FilesThatCannotBeReadAreRefused) {
    const std::string exr = scratch.Path("cut.exr"), png = scratch.Path("cut.png");
    ASSERT_TRUE(WriteExrFile(exr, picture.data, picture.image).ok());
    ASSERT_TRUE(WriteImageFile(png, ImageFormat::kPng, picture.image, "").ok());
    std::filesystem::resize_file(exr, std::filesystem::file_size(exr) / 2);
    std::filesystem::resize_file(png, std::filesystem::file_size(png) / 2);
    std::ofstream(scratch.Path("text")) << "not an image";
    // Both start empty and are passed to each failing read, so the two checks at the end cover all
    // of them.
    PixelData data;
    DibImage image;
    const std::string missing = scratch.Path("missing");
    EXPECT_EQ(ReadExrData(missing, data).message,
              "Impossible d'ouvrir « " + missing + " » : fichier ou dossier introuvable.");
    EXPECT_EQ(ReadPngImage(missing, image).message,
              "Impossible d'ouvrir « " + missing + " » : fichier ou dossier introuvable.");
    // Each reader also gets the other's format.
    for (const std::string& path : {exr, scratch.Path("text"), png}) {
        const std::string start = "L'image OpenEXR « " + path + " » est illisible : ";
        EXPECT_EQ(ReadExrData(path, data).message.substr(0, start.size()), start) << path;
    }
    for (const std::string& path : {png, scratch.Path("text"), exr})
        EXPECT_EQ(ReadPngImage(path, image).kind, FileErrorKind::BadFormat) << path;
    EXPECT_EQ(data.width, 0);
    EXPECT_FALSE(image.IsValid());
}
