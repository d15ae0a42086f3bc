#include "FakeProcessSource.h"
#include "LinuxDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session's runtime folder Qt would make one in TMPDIR and leave it there.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
        && runtime.emplace(QDir::tempPath() + QStringLiteral("/quillet-test-runtime-XXXXXX")).isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    QApplication application(argc, argv);
    // The desktop's own services, which a test answers in part through a ScopedDesktop.
    LinuxDesktop desktop;
    (void)InstallDesktop(&desktop);
    // No test sees the processes of the machine it runs on: a desktop with none, unless the
    // test installs its own.
    (void)InstallProcessSource(std::make_shared<FakeProcessSource>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
