/*
 * Exercises reading and saving through the stream classes on real entries in temporary folders,
 * with FIFOs, links and a device standing where an ordinary file is expected. Reads take a bound
 * in bytes, and whatever is not a regular file or exceeds the bound must give no value. Saves go
 * through Create, Write and Close, after which the tests look at the folder itself: a save that
 * fails or is never closed must leave what was there. Failed writes are brought about by lowering
 * the size limit of this process for a moment.
 */
#include "FileStreams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An ASSERT macro returns from the function it stands in, so this has to return void. After a
// failure the test is marked as failed, but the caller still runs on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, just like an empty one, so comparisons should be
// with text that is not empty.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

bool IsFifo(const QString& path)
{
    // lstat looks at the entry itself, so a link to a FIFO is not taken for a FIFO; stat would
    // follow the link.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

TEST(FileStreams, ReadsRegularFilesWithinTheBoundOnly)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    MakeFifo(fifo);
    Write(dir.filePath("fits"), QByteArray(64, 'x'));
    // One byte over the bound of 64 that is used below, while "fits" lies exactly on it: the bound
    // itself is still allowed.
    Write(dir.filePath("large"), QByteArray(65, 'x'));
    // The device reports no size yet never runs out of bytes, so a look at the size alone would
    // not keep it out.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero")));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo")));
    ASSERT_TRUE(QFile::link(dir.filePath("fits"), dir.filePath("to-fits")));
    const struct {
        const char* name;
        bool read;
    } cases[] = {
        {"fits", true},     {"to-fits", true}, {"large", false},   {"fifo", false},
        {"to-fifo", false}, {"zero", false},   {"missing", false}, {".", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = dir.filePath(testCase.name);
        // A FIFO without a writer would hold a blocking open for ever: give the read a while,
        // then let any stuck one go by opening the FIFO for writing.
        auto reading = std::async(std::launch::async, [&] { return ReadRegularFile(path, 64); });
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // With O_NONBLOCK this open fails at once if no reader is waiting, instead of blocking
            // the test as well.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            // The task uses path by reference, so it has to end before this round of the loop
            // does.
            reading.wait();
            ::close(writer);
            ADD_FAILURE() << "the read waited";
            continue;
        }
        const auto bytes = reading.get();
        EXPECT_EQ(bytes.has_value(), testCase.read);
        EXPECT_EQ(bytes.value_or(QByteArray()), testCase.read ? QByteArray(64, 'x') : QByteArray());
        // These opens run on the test's own thread without a time limit; they are reached only
        // when the read above came back.
        EXPECT_EQ(TextInputStream::Open(FolderItem(path), 64) != nullptr, testCase.read);
        EXPECT_EQ(BinaryInputStream::Open(FolderItem(path), 64) != nullptr, testCase.read);
    }
}

TEST(FileStreams, SavingOverALinkToWhatIsNoFileReplacesTheLinkAlone)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    MakeFifo(fifo);
    Write(dir.filePath("target"), "old");
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo")));
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("to-target")));
    MakeFifo(dir.filePath("plain-fifo"));

    for (const char* name : {"to-fifo", "to-target", "plain-fifo"}) {
        SCOPED_TRACE(name);
        const auto stream = BinaryStream::Create(FolderItem(dir.filePath(name)), true);
        ASSERT_TRUE(stream);
        EXPECT_TRUE(stream->Write("new"));
        EXPECT_TRUE(stream->Close());
        EXPECT_EQ(Read(dir.filePath(name)), "new");
    }
    // The link to the FIFO became a file and the FIFO stays; the link to a file still is one,
    // and its target took the bytes; a FIFO in the file's place was replaced.
    EXPECT_FALSE(QFileInfo(dir.filePath("to-fifo")).isSymLink());
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_TRUE(QFileInfo(dir.filePath("to-target")).isSymLink());
    EXPECT_EQ(Read(dir.filePath("target")), "new");
    EXPECT_FALSE(IsFifo(dir.filePath("plain-fifo")));
}

// This process writes no file past the size given while the object lives, as on a full disk:
// a write past it fails instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Left to its default action, SIGXFSZ would end the whole test program; ignored, it lets
        // the write return with EFBIG.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. A process without privileges that lowered its hard limit
        // could not raise it again.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Copies would each restore the limit, and the first one to go would lift it too early.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

TEST(FileStreams, AWriteTheDiskCannotTakeLeavesTheEarlierFile)
{
    QTemporaryDir dir;
    MakeFifo(dir.filePath("fifo"));
    ASSERT_TRUE(QFile::link(dir.filePath("fifo"), dir.filePath("to-fifo")));
    Write(dir.filePath("file"), "earlier");
    for (const char* name : {"file", "to-fifo"}) {
        SCOPED_TRACE(name);
        const auto stream = BinaryStream::Create(FolderItem(dir.filePath(name)), true);
        ASSERT_TRUE(stream);
        bool written = true;
        {
            // The limit holds for the whole process, so it lives just around this one write. The
            // text has 20 bytes, of which at most 4 fit.
            const FileSizeLimit full(4);
            written = stream->Write("more than four bytes");
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(stream->Write("x")) << "a stream that lost bytes takes no more";
        // Close reports the earlier loss too, so a caller that checks only its result still learns
        // of it.
        EXPECT_FALSE(stream->Close());
    }
    EXPECT_EQ(Read(dir.filePath("file")), "earlier");
    EXPECT_TRUE(QFileInfo(dir.filePath("to-fifo")).isSymLink());
    EXPECT_TRUE(IsFifo(dir.filePath("fifo")));
}

TEST(FileStreams, ALinkToWhatIsNoFileStaysWhenTheSaveFails)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    MakeFifo(fifo);
    const QString link = dir.filePath("to-fifo");
    ASSERT_TRUE(QFile::link(fifo, link));
    {
        // The stream goes at the end of this block without a Close, which must drop the new bytes
        // and leave the link alone.
        const auto stream = BinaryStream::Create(FolderItem(link), true);
        ASSERT_TRUE(stream);
        EXPECT_TRUE(stream->Write("never closed"));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The FIFO and its link are the two entries, so no temporary file stayed behind. Without
    // QDir::System the FIFO would not be listed, and without QDir::Hidden a leftover whose name
    // starts with a dot would go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              2);
}
