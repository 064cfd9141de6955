// The output rule: what is at a path decides how it is written, and nothing
// but a regular file (or nothing) is ever replaced by a file.
#include "ScratchDirectory.h"
#include "WholeFile.h"
#include "dxFileOutput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// lstat is used rather than stat, so a symbolic link reports S_IFLNK itself rather than its
// target's type. A path where nothing exists gives 0.
mode_t TypeOf(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

std::string LinkTarget(const std::string& path)
{
    char target[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. An error
    // gives an empty string.
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// The same bytes go to every destination, so each check compares what arrived with this text.
const std::string BYTES = "<PilvoConfig/>\n";

class FileOutputTest : public ::testing::Test
{
protected:
    // Write, with Check asked first and required to agree.
    bool Write(const std::string& path, std::string& reason)
    {
        // Check runs before Write so that it sees what is at the path before anything is written
        // there.
        std::string checked;
        const bool allowed = dxFileOutput::Check(path, checked);
        const bool written = dxFileOutput::Write(path, BYTES, reason);
        EXPECT_EQ(allowed, written) << path << ": " << checked << " / " << reason;
        // On a refusal both calls must give the same reason text, so what Check says in advance
        // matches what Write reports.
        if (!written)
        {
            EXPECT_EQ(checked, reason) << path;
        }
        return written;
    }

    ScratchDirectory m_Directory;
};

TEST_F(FileOutputTest, CreatesOrAtomicallyReplacesARegularFile)
{
    const std::string path = m_Directory.File("new.plv");
    std::string reason;
    ASSERT_TRUE(Write(path, reason)) << reason;
    EXPECT_EQ(ReadWhole(path), BYTES);

    WriteWhole(path, "older and longer contents");
    // 0604 is a mode that common umasks do not produce, so finding it after the second write shows
    // the replacement kept the old file's permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(Write(path, reason)) << reason;
    EXPECT_EQ(ReadWhole(path), BYTES);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    // A single name shows that no temporary file is left next to the target.
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"new.plv"});
}

TEST_F(FileOutputTest, FollowsSymbolicLinksAndKeepsThem)
{
    ASSERT_EQ(::mkdir(m_Directory.File("real").c_str(), 0755), 0);
    WriteWhole(m_Directory.File("real/existing.plv"), "old");
    const struct
    {
        const char* link;
        const char* target; // as the link holds it
        const char* written;
    } cases[] = {
        {"to-existing.plv", "real/existing.plv", "real/existing.plv"},
        {"dangling.plv", "real/created.plv", "real/created.plv"},
        {"chain.plv", "to-existing.plv", "real/existing.plv"},
    };
    for (const auto& c : cases)
    {
        const std::string link = m_Directory.File(c.link);
        // The link holds the relative target as written, and the checks below expect that same
        // text back, so the write must leave the link in place rather than put a file there.
        ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
        std::string reason;
        ASSERT_TRUE(Write(link, reason)) << c.link << ": " << reason;
        EXPECT_EQ(TypeOf(link), static_cast<mode_t>(S_IFLNK)) << c.link;
        EXPECT_EQ(LinkTarget(link), c.target) << c.link;
        EXPECT_EQ(ReadWhole(m_Directory.File(c.written)), BYTES) << c.link;
        // The old contents are restored after each case. Without this, the chain case, which
        // writes through to existing.plv, could pass on the bytes an earlier case left there.
        WriteWhole(m_Directory.File("real/existing.plv"), "old");
    }
}

TEST_F(FileOutputTest, WritesAFifoInPlaceForItsReader)
{
    const std::string fifo = m_Directory.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader thread starts
    // before Write, and join comes before received is read.
    std::thread reader([&] { received = ReadWhole(fifo); });

    std::string reason;
    const bool written = Write(fifo, reason);
    reader.join();

    EXPECT_TRUE(written) << reason;
    EXPECT_EQ(received, BYTES);
    // The path is still a FIFO, so the bytes went into it and it was not swapped for a regular
    // file.
    EXPECT_EQ(TypeOf(fifo), static_cast<mode_t>(S_IFIFO));
}

TEST_F(FileOutputTest, WritesADeviceInPlace)
{
    std::string reason;
    EXPECT_TRUE(Write("/dev/null", reason)) << reason;
    EXPECT_EQ(TypeOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
}

// /dev/stdout and its kin name an open descriptor: the bytes go where it
// stands, so a file opened for appending is appended to, not replaced.
TEST_F(FileOutputTest, WritesThroughTheProcesssOwnDescriptors)
{
    const std::string log = m_Directory.File("log");
    WriteWhole(log, "earlier lines\n");
    // O_APPEND makes the write land after the earlier line, so a writer that truncated or replaced
    // the file would lose that line.
    const int appending = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appending, 0);
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);

    std::string reason;
    EXPECT_TRUE(Write("/dev/fd/" + std::to_string(appending), reason)) << reason;
    EXPECT_TRUE(Write("/proc/self/fd/" + std::to_string(pipe[1]), reason)) << reason;
    ::close(appending);
    ::close(pipe[1]);

    EXPECT_EQ(ReadWhole(log), "earlier lines\n" + BYTES);
    // The buffer is one byte larger than expected, so a longer write would show as a larger count
    // from read.
    std::string received(BYTES.size() + 1, '\0');
    EXPECT_EQ(::read(pipe[0], received.data(), received.size()),
              static_cast<ssize_t>(BYTES.size()));
    received.resize(BYTES.size());
    EXPECT_EQ(received, BYTES);
    ::close(pipe[0]);
    // Only the log remains, so writing through the descriptors created nothing in the directory.
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"log"});
}

TEST_F(FileOutputTest, RefusesWhatAFileMustNotReplace)
{
    ASSERT_EQ(::mkdir(m_Directory.File("directory").c_str(), 0755), 0);
    const std::string socketPath = m_Directory.File("socket");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // address is zero-initialized and at most size - 1 characters are copied, so sun_path stays
    // zero-terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("directory", m_Directory.File("to-directory").c_str()), 0);
    // A link to itself never resolves, which gives the error for too many levels of links.
    ASSERT_EQ(::symlink("loop", m_Directory.File("loop").c_str()), 0);
    WriteWhole(m_Directory.File("file"), "a file");

    // Where the operating system refuses a path, the reason is its error text. A socket, and a
    // path with no file name part (a trailing slash or an empty string), get the module's own
    // wording.
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_Directory.File("directory"), "Is a directory"},
        {m_Directory.File("to-directory"), "Is a directory"},
        {socketPath, "not a file that can be written"},
        {m_Directory.File("loop"), "Too many levels of symbolic links"},
        {m_Directory.File("missing/x.plv"), "No such file or directory"},
        {m_Directory.File("file/x.plv"), "Not a directory"},
        {m_Directory.File("directory/"), "no file name"},
        {"", "no file name"},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(Write(c.path, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    // The refused socket and directory are still there, each with its type unchanged.
    EXPECT_EQ(TypeOf(socketPath), static_cast<mode_t>(S_IFSOCK));
    EXPECT_EQ(TypeOf(m_Directory.File("directory")), static_cast<mode_t>(S_IFDIR));
    ::close(socket);
}

TEST_F(FileOutputTest, LeavesAFileTheUserMayNotWriteTo)
{
    // Root bypasses permission bits, so the refusal this test expects could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write to any file";
    const std::string path = m_Directory.File("read-only.plv");
    WriteWhole(path, "kept");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    std::string reason;
    // The directory is writable, so a rename over the file would succeed. The refusal therefore
    // shows that Write does not replace a file the user may not write to.
    EXPECT_FALSE(Write(path, reason));
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(ReadWhole(path), "kept");
}

TEST_F(FileOutputTest, WriteNewNeverReplacesAnything)
{
    const std::string path = m_Directory.File("backup.plv");
    std::string reason;
    ASSERT_TRUE(dxFileOutput::WriteNew(path, BYTES, reason)) << reason;
    EXPECT_EQ(ReadWhole(path), BYTES);

    // A second WriteNew to the same path fails with the text for an existing file, and the first
    // contents stay.
    EXPECT_FALSE(dxFileOutput::WriteNew(path, "other", reason));
    EXPECT_EQ(reason, "File exists");
    EXPECT_EQ(ReadWhole(path), BYTES);
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"backup.plv"});
}
} // namespace
