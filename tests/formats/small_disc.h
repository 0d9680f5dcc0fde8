#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A small file system of its own (tmpfs, with mount options such as "ro" or "nr_inodes=3")
// on a folder, for as long as the object lives, where the process may mount one (as root).
class SmallDisc {
  public:
    SmallDisc(std::string dir, const std::string& options) : m_dir(std::move(dir)) {
        std::filesystem::create_directories(m_dir);
        m_mounted = ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisc() {
        if (m_mounted)
            ::umount(m_dir.c_str());
    }
    SmallDisc(const SmallDisc&) = delete;
    SmallDisc& operator=(const SmallDisc&) = delete;

    bool mounted() const { return m_mounted; }
    // Takes every file the file system has left (its inodes), so that nothing more can be
    // created on it.
    void TakeEveryFile() {
        for (int n = 0;; ++n) {
            const std::string path = m_dir + "/.filler-" + std::to_string(n);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0)
                return;
            ::close(fd);
        }
    }

  private:
    std::string m_dir;
    bool m_mounted = false;
};
