#include "atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("zelvan-atomic-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(AtomicFileWriter, TargetAppearsOnlyOnCommit) {
    fs::path dir = FreshDir("commit");
    fs::path target = dir / "out.bin";
    {
        AtomicFileWriter w(target.string());
        ASSERT_TRUE(w.Open().ok());
        ASSERT_TRUE(w.Write("abc", 3).ok());
        EXPECT_FALSE(fs::exists(target));
        ASSERT_TRUE(w.Commit().ok());
    }
    EXPECT_EQ(Contents(target), "abc");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

TEST(AtomicFileWriter, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
    fs::path dir = FreshDir("abandon");
    fs::path target = dir / "out.bin";
    std::ofstream(target) << "old";
    {
        AtomicFileWriter w(target.string());
        ASSERT_TRUE(w.Open().ok());
        ASSERT_TRUE(w.Write("new", 3).ok());
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

TEST(AtomicFileWriter, UnwritableFolderIsAnOpenError) {
    fs::path dir = FreshDir("missing") / "no" / "such" / "folder";
    AtomicFileWriter w((dir / "x.bin").string());
    FileResult r = w.Open();
    EXPECT_EQ(r.kind, FileErrorKind::Open);
    EXPECT_NE(r.message.find("introuvable"), std::string::npos) << r.message;
}
