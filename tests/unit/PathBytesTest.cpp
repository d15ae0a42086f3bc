// Paths whose names are no UTF-8, as an old archive or another system leaves them, through each
// place where one reaches the system: a link read, a process's executable, the settings saved
// and read again under $XDG_CONFIG_HOME.
#include "FileName.h"
#include "LinkTarget.h"
#include "X11ProcessSource.h"
#include "forPrefs.h"

#include "support/ScopedDesktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const FolderNames[] = {"Caf\xe9", "Progr\xe4mme", "\xff\xfe", "\xed\xa0\x80 a surrogate's bytes"};

// A folder of its own; Qt could not remove what is made in it, so it goes by its bytes.
class PathBytes : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/PathBytesTest.XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        root_ = pattern;
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        desktop_.screens = {{0, 0, 1440, 900}};
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        std::error_code error;
        fs::remove_all(root_, error);
    }

    fs::path root_;
    QByteArray savedConfig_;
    ScopedDesktop desktop_;
};

QByteArray Bytes(const fs::path& path) { return QByteArray::fromStdString(path.native()); }

} // namespace

TEST_F(PathBytes, EveryPathThatReachesTheSystemKeepsItsBytes)
{
    for (const char* name : FolderNames) {
        SCOPED_TRACE(QByteArray(name).toHex().toStdString());
        const fs::path folder = root_ / name;
        ASSERT_TRUE(fs::create_directory(folder));

        // A link read, as the executable of a process is.
        const fs::path executable = folder / "sleep";
        fs::create_symlink(executable, folder / "link");
        EXPECT_EQ(FileNameBytes(LinkTarget(FileNameFromBytes(Bytes(folder / "link")))), Bytes(executable));

        // A process run from there.
        fs::copy_file("/bin/sleep", executable);
        fs::permissions(executable, fs::perms::owner_all);
        pid_t child = 0;
        std::string program = executable.native();
        char seconds[] = "30";
        char* arguments[] = {program.data(), seconds, nullptr};
        ASSERT_EQ(::posix_spawn(&child, executable.c_str(), nullptr, nullptr, arguments, environ), 0);
        X11ProcessSource source;
        EXPECT_EQ(FileNameBytes(source.ExecutablePath(static_cast<ProcessId>(child))), Bytes(executable));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // The settings saved and read again, and a file there that cannot be read set aside.
        qputenv("XDG_CONFIG_HOME", Bytes(folder / "config"));
        forPrefs::ReadPrefs();
        forPrefs::prefsWinTop = -77;
        forPrefs::SavePrefs();
        const fs::path file = folder / "config" / "larkmoor" / "Quillet AI" / "QuilletAI.plist";
        EXPECT_TRUE(fs::is_regular_file(file));
        forPrefs::prefsWinTop = 0;
        forPrefs::ReadPrefs();
        EXPECT_EQ(forPrefs::prefsWinTop, -77);
        std::ofstream(file) << "not XML";
        forPrefs::ReadPrefs();
        forPrefs::SavePrefs();
        EXPECT_TRUE(fs::is_regular_file(file.native() + ".unreadable"));
        std::error_code error;
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path(), error), fs::directory_iterator()), 2);
    }
}
