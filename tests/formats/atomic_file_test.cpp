#include "atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "scratch_dir.h"
#include "write_signals.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

FileResult WriteWhole(const std::string& path, const std::string& bytes) {
    AtomicFileWriter w(path);
    FileResult r = w.Open();
    if (r.ok())
        r = w.Write(bytes.data(), bytes.size());
    if (r.ok())
        r = w.Commit();
    return r;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat Stat(const fs::path& p) {
    struct stat info {};
    EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
    return info;
}

constexpr uid_t kNobody = 65534;

struct ChildEnd {
    std::string problems;  // what body found wrong, empty when all was well
    int signal = 0;        // the signal that ended the child, 0 when it exited
};

// Runs body in a child process, as a user other than root when the tests run as root so
// that permissions apply, or as it is when dropRoot is false. body returns what it found
// wrong.
ChildEnd InChild(const std::function<std::string()>& body, bool dropRoot = true) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string problems;
        if (dropRoot && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            problems = "cannot leave root";
        } else {
            problems = body();
        }
        [[maybe_unused]] ssize_t n = ::write(fds[1], problems.data(), problems.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildEnd end;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        end.problems.append(buffer, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    return end;
}

// A folder that the unprivileged child may use as the test says.
void Allow(const fs::path& dir, mode_t mode) {
    ASSERT_EQ(::chmod(dir.c_str(), mode), 0);
}

}  // namespace

TEST(AtomicFileWriter, TargetAppearsOnlyOnCommit) {
    ScratchDir scratch;
    fs::path target = scratch.dir() / "out.bin";
    {
        AtomicFileWriter w(target.string());
        ASSERT_TRUE(w.Open().ok());
        ASSERT_TRUE(w.Write("abc", 3).ok());
        EXPECT_FALSE(fs::exists(target));
        ASSERT_TRUE(w.Commit().ok());
    }
    EXPECT_EQ(Contents(target), "abc");
    EXPECT_EQ(scratch.FileCount(), 1u);
}

TEST(AtomicFileWriter, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
    ScratchDir scratch;
    fs::path target = scratch.dir() / "out.bin";
    Put(target, "old");
    {
        AtomicFileWriter w(target.string());
        ASSERT_TRUE(w.Open().ok());
        ASSERT_TRUE(w.Write("new", 3).ok());
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(scratch.FileCount(), 1u);
}

TEST(AtomicFileWriter, UnwritableFolderIsAnOpenError) {
    ScratchDir scratch;
    AtomicFileWriter w((scratch.dir() / "no" / "such" / "folder" / "x.bin").string());
    FileResult r = w.Open();
    EXPECT_EQ(r.kind, FileErrorKind::Open);
    EXPECT_NE(r.message.find("introuvable"), std::string::npos) << r.message;
}

// While it is written, the folder shows one hidden file named after the target and after
// what it is.
TEST(AtomicFileWriter, TemporaryFileSaysWhatItIs) {
    ScratchDir scratch;
    AtomicFileWriter w(scratch.Path("out.bin"));
    ASSERT_TRUE(w.Open().ok());
    const std::vector<std::string> names = Names(scratch.dir());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(".out.bin.zelvan-tmp-", 0), 0u) << names[0];
    EXPECT_EQ(names[0].size(), std::string(".out.bin.zelvan-tmp-").size() + 6) << names[0];
}

// A device or a pipe is written into and stays what it is; a pipe nobody reads, a folder
// and a dangerous block device are refused with a message. Nothing is replaced.
TEST(AtomicFileWriter, SpecialFilesAreWrittenIntoOrRefusedNeverReplaced) {
    ScratchDir scratch;
    // As root, a null device of our own: a regression must not replace the machine's.
    std::string null = "/dev/null";
    if (::geteuid() == 0) {
        null = scratch.Path("null");
        ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    EXPECT_TRUE(WriteWhole(null, "abc").ok());
    EXPECT_TRUE(S_ISCHR(Stat(null).st_mode));

    const std::string fifo = scratch.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    // The writer needs the reader at the other end: retry until it has opened.
    FileResult r;
    for (int i = 0; i < 500; ++i) {
        r = WriteWhole(fifo, "through the pipe");
        if (r.ok())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(received, "through the pipe");

    // A descriptor's link, as /dev/stdout leads to one: a pipe is written into, a file
    // replaced at its own path.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_TRUE(WriteWhole("/proc/self/fd/" + std::to_string(ends[1]), "to stdout").ok());
    ::close(ends[1]);
    char piped[32] = {};
    EXPECT_EQ(::read(ends[0], piped, sizeof piped), 9);
    EXPECT_EQ(std::string(piped), "to stdout");
    ::close(ends[0]);
    Put(scratch.Path("redirected"), "old");
    const int file = ::open(scratch.Path("redirected").c_str(), O_WRONLY);
    EXPECT_TRUE(WriteWhole("/proc/self/fd/" + std::to_string(file), "new").ok());
    ::close(file);
    EXPECT_EQ(Contents(scratch.Path("redirected")), "new");

    struct Case {
        std::string path;
        std::string message;
    } refused[] = {
        {fifo, "Impossible d'écrire « " + fifo +
                   " » : personne ne lit à l'autre bout, ou le périphérique est absent."},
        {scratch.Path("folder"),
         "Impossible d'écrire « " + scratch.Path("folder") + " » : c'est un dossier."},
        {scratch.Path("disc"),
         "Impossible d'écrire « " + scratch.Path("disc") +
             " » : ce n'est pas un fichier ordinaire, il n'est pas remplacé."},
    };
    fs::create_directory(scratch.Path("folder"));
    const bool haveDisc = ::mknod(scratch.Path("disc").c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;
    for (const Case& c : refused) {
        if (c.path == scratch.Path("disc") && !haveDisc)
            continue;
        FileResult refusal = WriteWhole(c.path, "abc");
        EXPECT_EQ(refusal.message, c.message);
    }
    EXPECT_TRUE(S_ISFIFO(Stat(fifo).st_mode));
    EXPECT_TRUE(S_ISDIR(Stat(scratch.Path("folder")).st_mode));
    EXPECT_EQ(scratch.FileCount(), (::geteuid() == 0 ? 4u : 3u) + (haveDisc ? 1 : 0));
}

// The link stays a link and what it names is written, through chains, relative targets
// and dangling links (which create their target); a loop is refused.
TEST(AtomicFileWriter, SymbolicLinksAreFollowedToTheFileTheyName) {
    ScratchDir scratch;
    const fs::path d = scratch.dir();
    fs::create_directory(d / "sub");
    Put(d / "sub" / "real.bin", "old");
    fs::create_symlink("sub/real.bin", d / "link");
    fs::create_symlink(d / "link", d / "chain");
    fs::create_symlink("../sub/real.bin", d / "sub" / "up");
    fs::create_symlink("absent.bin", d / "dangling");
    fs::create_symlink("loop2", d / "loop1");
    fs::create_symlink("loop1", d / "loop2");
    struct Case {
        const char* link;
        fs::path written;
    } cases[] = {
        {"link", d / "sub" / "real.bin"},
        {"chain", d / "sub" / "real.bin"},
        {"sub/up", d / "sub" / "real.bin"},
        {"dangling", d / "absent.bin"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWhole((d / c.link).string(), c.link).ok()) << c.link;
        EXPECT_TRUE(S_ISLNK(Stat(d / c.link).st_mode)) << c.link;
        EXPECT_EQ(Contents(c.written), c.link);
    }
    EXPECT_EQ(WriteWhole((d / "loop1").string(), "x").message,
              "Impossible de créer « " + (d / "loop1").string() +
                  " » : trop de liens symboliques à suivre.");
    EXPECT_EQ(Names(d), (std::vector<std::string>{"absent.bin", "chain", "dangling", "link",
                                                  "loop1", "loop2", "sub"}));
    EXPECT_EQ(Names(d / "sub"), (std::vector<std::string>{"real.bin", "up"}));
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsModeAndOwner) {
    ScratchDir scratch;
    const fs::path target = scratch.dir() / "out.bin";
    const mode_t modes[] = {0600, 0640, 0755, 0604, 02750};
    for (mode_t mode : modes) {
        Put(target, "old");
        // The owner first: a change of owner clears the set-id bits.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(WriteWhole(target.string(), "new").ok());
        const struct stat after = Stat(target);
        EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
        if (::geteuid() == 0) {
            EXPECT_EQ(after.st_uid, kNobody);
            EXPECT_EQ(after.st_gid, kNobody);
        }
        EXPECT_EQ(Contents(target), "new");
        fs::remove(target);
    }
    // A user other than root: writing clears the set-id bits, which must come back.
    Allow(scratch.dir(), 0777);
    ChildEnd end = InChild([&] {
        std::string problems;
        for (mode_t mode : modes) {
            Put(target, "old");
            ::chmod(target.c_str(), mode);
            FileResult r = WriteWhole(target.string(), "new");
            struct stat after {};
            ::stat(target.c_str(), &after);
            if (!r.ok() || (after.st_mode & 07777) != mode)
                problems += std::to_string(after.st_mode & 07777) + " " + r.message + "; ";
            fs::remove(target);
        }
        return problems;
    });
    EXPECT_EQ(end.problems, "");
    EXPECT_EQ(end.signal, 0);
}

// What a user who is not root may do, as the platform decides it: a read-only file is
// refused and kept; a writable file in a folder that is not writable, or in a sticky
// folder it does not own, is rewritten in place; a new file in a closed folder cannot be
// created.
TEST(AtomicFileWriter, PermissionsAreThoseOfThePlatform) {
    ScratchDir scratch;
    const fs::path d = scratch.dir();
    struct Case {
        const char* name;
        mode_t folderMode;
        bool exists;
        mode_t fileMode;
        const char* message;  // null: written
    } cases[] = {
        {"readonly", 0777, true, 0444, "Impossible d'écrire « {} » : accès refusé."},
        {"closed", 0555, true, 0666, nullptr},
        {"sticky", 01777, true, 0666, nullptr},
        {"new", 0555, false, 0, "Impossible de créer « {} » : accès refusé."},
    };
    for (const Case& c : cases) {
        // A sticky folder of someone else's needs root to set up.
        if ((c.folderMode & S_ISVTX) && ::geteuid() != 0)
            continue;
        const fs::path folder = d / c.name;
        const fs::path target = folder / "out.bin";
        fs::create_directory(folder);
        if (c.exists) {
            Put(target, "the old contents");
            ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
        }
        const ino_t inode = c.exists ? Stat(target).st_ino : 0;
        Allow(d, 0755);
        Allow(folder, c.folderMode);
        ChildEnd end = InChild([&] {
            FileResult r = WriteWhole(target.string(), "new");
            std::string expected = c.message ? c.message : "";
            if (auto at = expected.find("{}"); at != std::string::npos)
                expected.replace(at, 2, target.string());
            return r.message == expected ? "" : c.name + (": " + r.message);
        });
        Allow(folder, 0755);
        EXPECT_EQ(end.problems, "");
        EXPECT_EQ(end.signal, 0);
        if (c.exists) {
            EXPECT_EQ(Contents(target), c.message ? "the old contents" : "new") << c.name;
            EXPECT_EQ(Stat(target).st_ino, inode) << c.name;
            EXPECT_EQ(Stat(target).st_mode & 07777, c.fileMode) << c.name;
        }
        EXPECT_EQ(Names(folder).size(), c.exists ? 1u : 0u) << c.name;
    }
}

// A file with other hard links is replaced: the name written gets the new contents, the
// other names keep the old ones (a rename cannot write through links).
TEST(AtomicFileWriter, HardLinksKeepTheOldContents) {
    ScratchDir scratch;
    Put(scratch.Path("a.bin"), "old");
    fs::create_hard_link(scratch.Path("a.bin"), scratch.Path("b.bin"));
    ASSERT_TRUE(WriteWhole(scratch.Path("a.bin"), "new").ok());
    EXPECT_EQ(Contents(scratch.Path("a.bin")), "new");
    EXPECT_EQ(Contents(scratch.Path("b.bin")), "old");
}

// The longest names the folder takes still leave room for the temporary file's.
TEST(AtomicFileWriter, NamesTheFileSystemAcceptsAreAccepted) {
    ScratchDir scratch;
    std::string accents;
    for (int i = 0; i < 127; ++i)
        accents += "é";
    for (const std::string& name : {std::string(254, 'n'), std::string(255, 'm'), accents}) {
        ASSERT_TRUE(WriteWhole(scratch.Path(name), "abc").ok()) << name.size();
        EXPECT_EQ(Contents(scratch.Path(name)), "abc");
        // Again, now that the file exists and is replaced.
        ASSERT_TRUE(WriteWhole(scratch.Path(name), "def").ok()) << name.size();
        EXPECT_EQ(Contents(scratch.Path(name)), "def");
    }
    EXPECT_EQ(scratch.FileCount(), 3u);
}

// Temporary files of ours for the same target that no writer holds go at the next write;
// those of a writer still at work and everything else stay.
TEST(AtomicFileWriter, StaleTemporaryFilesOfOursAreRemoved) {
    ScratchDir scratch;
    Put(scratch.Path(".out.bin.zelvan-tmp-AbC123"), "stale");
    Put(scratch.Path(".out.bin.zelvan-tmp-toolong"), "not ours");
    Put(scratch.Path(".other.bin.zelvan-tmp-XyZ789"), "another target's");
    Put(scratch.Path(".out.bin.backup"), "the user's");
    AtomicFileWriter live(scratch.Path("out.bin"));
    ASSERT_TRUE(live.Open().ok());
    const std::vector<std::string> before = Names(scratch.dir());
    ASSERT_EQ(before.size(), 4u);  // the stale one went when live began
    ASSERT_TRUE(WriteWhole(scratch.Path("out.bin"), "abc").ok());
    std::vector<std::string> after = Names(scratch.dir());
    EXPECT_EQ(after.size(), 5u);
    EXPECT_EQ(std::count(after.begin(), after.end(), ".out.bin.zelvan-tmp-AbC123"), 0);
    for (const std::string& name : before)
        EXPECT_EQ(std::count(after.begin(), after.end(), name), 1) << name;
}

// A writer killed outright leaves its temporary file; the next write to the same target
// removes it.
TEST(AtomicFileWriter, KilledWritersTemporaryGoesAtTheNextWrite) {
    ScratchDir scratch;
    const std::string target = scratch.Path("out.bin");
    ChildEnd end = InChild(
        [&] {
            AtomicFileWriter w(target);
            if (!w.Open().ok() || !w.Write("half", 4).ok())
                return std::string("cannot write");
            ::raise(SIGKILL);
            return std::string("survived");
        },
        false);
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(scratch.FileCount(), 1u);
    ASSERT_TRUE(WriteWhole(target, "whole").ok());
    EXPECT_EQ(Names(scratch.dir()), std::vector<std::string>{"out.bin"});
}

// Under a file-size limit the write fails with its message instead of SIGXFSZ killing the
// process, and nothing is left.
TEST(AtomicFileWriter, FileSizeLimitIsAWriteFailure) {
    ScratchDir scratch;
    const std::string target = scratch.Path("out.bin");
    ChildEnd end = InChild(
        [&] {
            IgnoreFileWriteSignals();
            const struct rlimit limit = {4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const std::string bytes(10000, 'z');
            FileResult r = WriteWhole(target, bytes);
            return r.message == "Impossible d'écrire « " + target + " » : fichier trop grand."
                       ? ""
                       : r.message;
        },
        false);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.problems, "");
    EXPECT_EQ(scratch.FileCount(), 0u);
}

// SIGTERM, SIGINT and SIGHUP end a program that asked for it with its temporary files
// removed, by the same signal.
TEST(AtomicFileWriter, TerminationRemovesTemporaryFiles) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ScratchDir scratch;
        ChildEnd end = InChild(
            [&] {
                RemoveTemporaryFilesOnTermination();
                AtomicFileWriter a(scratch.Path("a.bin")), b(scratch.Path("b.bin"));
                if (!a.Open().ok() || !b.Open().ok() || !a.Write("half", 4).ok())
                    return std::string("cannot write");
                ::raise(signal);
                return std::string("survived");
            },
            false);
        EXPECT_EQ(end.signal, signal);
        EXPECT_EQ(scratch.FileCount(), 0u) << signal;
    }
}

// A signal ignored when the program started (nohup) stays ignored.
TEST(AtomicFileWriter, SignalsIgnoredAtStartStayIgnored) {
    ChildEnd end = InChild(
        [] {
            ::signal(SIGHUP, SIG_IGN);
            RemoveTemporaryFilesOnTermination();
            ::raise(SIGHUP);
            return std::string();
        },
        false);
    EXPECT_EQ(end.signal, 0);
}

// The window program learns of SIGTERM and SIGINT through a descriptor it can watch.
TEST(AtomicFileWriter, TerminationSignalsReachTheDescriptor) {
    ChildEnd end = InChild(
        [] {
            const int fd = TerminationSignalDescriptor();
            if (fd < 0)
                return std::string("no descriptor");
            ::raise(SIGTERM);
            ::raise(SIGINT);
            char bytes[4] = {};
            const ssize_t n = ::read(fd, bytes, sizeof bytes);
            return n == 2 && bytes[0] == SIGTERM && bytes[1] == SIGINT ? std::string()
                                                                       : std::string("no bytes");
        },
        false);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.problems, "");
}

// The reasons a user can meet are French, never the C library's English; others name
// their number.
TEST(SystemErrorText, ReasonsAreFrench) {
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ELOOP, "trop de liens symboliques à suivre"},
        {EBUSY, "périphérique ou ressource occupé"},
        {ETXTBSY, "fichier d'un programme en cours d'exécution"},
        {ENOSPC, "le disque est plein"},
        {EDQUOT, "le disque est plein"},
        {EACCES, "accès refusé"},
        {EROFS, "le support est en lecture seule"},
        {EFBIG, "fichier trop grand"},
        {ENXIO, "personne ne lit à l'autre bout, ou le périphérique est absent"},
        {ESPIPE, "ce fichier ne s'écrit que d'un trait, sans retour en arrière"},
        {EPIPE, "le lecteur à l'autre bout a disparu"},
        {EMFILE, "trop de fichiers ouverts"},
        {ESTALE, "fichier réseau qui n'existe plus"},
        {EHWPOISON, "erreur système 133"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.error), c.text) << c.error;
}
