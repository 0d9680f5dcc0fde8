/*
 * Checks the 88-byte fractal file from both sides: the encoder's bytes at fixed offsets, and the
 * decoder's answer to good, altered and short input. Some tests stay in memory with
 * EncodeFractalFile and DecodeFractalFile; others go through WriteFractalFile and ReadFractalFile
 * on paths in a scratch folder. Failed decodes are compared by error kind and full French message,
 * and must leave the caller's record as it was.
 */
#include "fra_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "kernels.h"
#include "scratch_dir.h"

namespace {

template <typename T>
T At(const FractalFileBytes& b, size_t offset) {
    // Copied rather than cast, because a byte array promises no alignment for T. The bytes are
    // taken in the host's order, and offset + sizeof(T) must stay within the 88.
    T v;
    std::memcpy(&v, &b[offset], sizeof v);
    return v;
}

}  // namespace

TEST(FraFile, DefaultsEncodeToTheDocumentedBytes) {
    FractalFileBytes b = EncodeFractalFile(DefaultParams());
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "VLEZ");
    EXPECT_EQ(At<uint32_t>(b, 4), 0u);
    EXPECT_EQ(At<int32_t>(b, 8), 300);
    EXPECT_EQ(At<int32_t>(b, 12), 300);
    EXPECT_EQ(At<double>(b, 16), -2.0);
    EXPECT_EQ(At<double>(b, 24), -2.0);
    EXPECT_EQ(At<double>(b, 32), 2.0);
    EXPECT_EQ(At<double>(b, 40), 2.0);
    EXPECT_EQ(At<uint32_t>(b, 48), 32795u);
    EXPECT_EQ(At<int32_t>(b, 52), 0);
    EXPECT_EQ(At<uint32_t>(b, 56), 0u);  // grey, invert, two reserved
    EXPECT_EQ(At<uint32_t>(b, 60), 0xFFFFFFFFu);
    for (size_t i = 64; i < 72; ++i)
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(At<double>(b, 72), 0.0);
    EXPECT_EQ(At<double>(b, 80), 0.0);
}

TEST(FraFile, RoundTripKeepsEveryStoredByteIncludingReserved) {
    FractalFileBytes b = EncodeFractalFile(DefaultParams());
    b[56] = 2;  // a boolean written by someone else
    b[58] = 0xAA;
    b[59] = 0xBB;
    for (size_t i = 65; i < 72; ++i)
        b[i] = uint8_t(i);
    // The encoder sees only p, so the record itself has to carry the odd flag value and the
    // reserved bytes; a flag reduced to 0 or 1 would turn byte 56 from 2 into 1.
    FractalParams p = DefaultParams();
    ASSERT_TRUE(DecodeFractalFile(b.data(), b.size(), "b.fra", p).ok());
    EXPECT_EQ(EncodeFractalFile(p), b);
}

TEST(FraFile, JuliaOfExponentTenReadsBackWithItsKernel) {
    ScratchDir scratch;
    FractalParams p = DefaultParams();
    p.exponent = 10;
    p.isJulia = 1;
    p.juliaRe = -0.75;
    p.juliaIm = 0.1;
    std::string path = scratch.Path("julia10.fra");
    ASSERT_TRUE(WriteFractalFile(path, p).ok());
    EXPECT_EQ(std::filesystem::file_size(path), 88u);
    FractalParams q = DefaultParams();
    ASSERT_TRUE(ReadFractalFile(path, q).ok());
    EXPECT_EQ(q.exponent, 10u);
    EXPECT_EQ(q.isJulia, 1);
    EXPECT_EQ(q.juliaRe, -0.75);
    // Compared exactly: 0.1 has no finite binary form, but the same double has to come back.
    EXPECT_EQ(q.juliaIm, 0.1);
}

TEST(FraFile, RefusesWrongMagicVersionAndShortFilesWithoutTouchingTheRecord) {
    FractalFileBytes good = EncodeFractalFile(DefaultParams());
    FractalFileBytes version1 = good;
    // The version takes bytes 4 to 7 and is written as 0; a 1 here makes it one the decoder
    // refuses.
    version1[4] = 1;
    FractalFileBytes otherMagic = good;
    std::memcpy(otherMagic.data(), "ZELV", 4);
    // Each message names the file and counts its bytes in good French.
    struct Case {
        const uint8_t* data;
        // Tells the decoder how much it may read; the arrays behind data hold 88 bytes in each
        // case.
        size_t size;
        FileErrorKind kind;
        const char* message;
    } cases[] = {
        {version1.data(), 88, FileErrorKind::BadFormat,
         "« vue.fra » : format de fichier inattendu."},
        {otherMagic.data(), 88, FileErrorKind::BadFormat,
         "« vue.fra » : format de fichier inattendu."},
        {otherMagic.data(), 3, FileErrorKind::Truncated,  // too short to tell
         "Le fichier « vue.fra » est incomplet : 3 octets au lieu de 88."},
        {good.data(), 0, FileErrorKind::Truncated, "Le fichier « vue.fra » est vide."},
        {good.data(), 1, FileErrorKind::Truncated,
         "Le fichier « vue.fra » est incomplet : 1 octet au lieu de 88."},
        {good.data(), 8, FileErrorKind::Truncated,
         "Le fichier « vue.fra » est incomplet : 8 octets au lieu de 88."},
        {good.data(), 87, FileErrorKind::Truncated,
         "Le fichier « vue.fra » est incomplet : 87 octets au lieu de 88."},
    };
    // Length is judged before content: three bytes of a wrong magic count as truncated, while the
    // full 88 are refused for their format.
    for (const Case& c : cases) {
        FractalParams p = DefaultParams();
        // Both sizes in the encoded defaults are 300, so 123 survives only if the width was
        // neither decoded nor reset.
        p.width = 123;
        FileResult r = DecodeFractalFile(c.data, c.size, "vue.fra", p);
        EXPECT_EQ(r.kind, c.kind) << c.size;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(p.width, 123);
    }
}

TEST(FraFile, ReadsOnlyThe88BytesOfALongerFile) {
    ScratchDir scratch;
    std::string path = scratch.Path("long.fra");
    FractalFileBytes good = EncodeFractalFile(DefaultParams());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 88)
        << "trailing bytes";
    FractalParams p = DefaultParams();
    EXPECT_TRUE(ReadFractalFile(path, p).ok());
}

TEST(FraFile, MissingFileIsAnOpenError) {
    ScratchDir scratch;
    FractalParams p = DefaultParams();
    FileResult r = ReadFractalFile(scratch.Path("absent.fra"), p);
    EXPECT_EQ(r.kind, FileErrorKind::Open);
    EXPECT_NE(r.message.find("absent.fra"), std::string::npos);
}

// A folder, a pipe and a device are refused at once with a message saying what they are;
// a pipe with no writer must not hang the reader.
TEST(FraFile, WhatIsNotARegularFileIsRefusedAtOnce) {
    ScratchDir scratch;
    const std::string fifo = scratch.Path("pipe.fra");
    // mkfifo fails on a name that exists, while remove merely returns false when there is nothing
    // to delete.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(scratch.Path("folder.fra"));
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {scratch.Path("folder.fra"), "c'est un dossier"},
        {fifo, "c'est un tube, pas un fichier ordinaire"},
        {"/dev/zero", "c'est un périphérique, pas un fichier ordinaire"},
    };
    for (const Case& c : cases) {
        FractalParams p = DefaultParams();
        FileResult r = ReadFractalFile(c.path, p);
        EXPECT_EQ(r.kind, FileErrorKind::Open) << c.path;
        EXPECT_EQ(r.message, "Impossible d'ouvrir « " + c.path + " » : " + c.reason + ".");
    }
    std::filesystem::remove(fifo);
}
