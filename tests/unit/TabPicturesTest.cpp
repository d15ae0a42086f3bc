/*
 * Takes the six picture accessors through a bundle that is filled step by step: no Resources
 * folder, missing files, unreadable files, real ones, then changed ones. A failed load gives a
 * null picture and is tried again at the next call, while a loaded picture is kept. A second test
 * opens the pictures of the built bundle directly and checks their sizes.
 */
#include "TabPictures.h"

#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Accessor {
    const char* fileName;
    PictureRef (*picture)();
    QSize size;
};

const Accessor kAccessors[] = {
    {"AIsetupCS2.tiff", AIsetupCS2, {15, 15}}, {"AIsetupCS3.tiff", AIsetupCS3, {15, 15}},
    {"AIsetupCS4.tiff", AIsetupCS4, {15, 15}}, {"AItabCS2.tiff", AItabCS2, {400, 18}},
    {"AItabCS3.tiff", AItabCS3, {400, 18}},    {"AItabCS4.tiff", AItabCS4, {400, 18}},
};

QString SourcePicture(const char* fileName)
{
    return QStringLiteral(QUILLET_TEST_SOURCE_DIR "/resources/") + QString::fromLatin1(fileName);
}

// The caches live for the whole run, so the steps of their life are one test, in order.
TEST(TabPictures, MissingPicturesAreTriedAgainAndLoadedOnesAreNotReadAgain)
{
    QTemporaryDir bundle;
    const QString resources = bundle.filePath(QStringLiteral("Contents/Resources"));
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("Contents/MacOS"))));

    ScopedDesktop desktop;
    // This path has no Contents/MacOS above it, so no Resources folder can be derived from it.
    desktop.executableFile = FolderItem(QStringLiteral("/app"));
    for (const auto& accessor : kAccessors)
        EXPECT_EQ(accessor.picture(), nullptr) << "no Resources folder: " << accessor.fileName;

    desktop.executableFile = FolderItem(bundle.filePath(QStringLiteral("Contents/MacOS/app")));
    for (const auto& accessor : kAccessors)
        EXPECT_EQ(accessor.picture(), nullptr) << "no Resources folder yet: " << accessor.fileName;
    ASSERT_TRUE(QDir().mkpath(resources));
    for (const auto& accessor : kAccessors) {
        // Asked for before the broken file is written, so this call meets a missing file and the
        // next loop an unreadable one. The file is closed at the end of each round, which writes
        // out its bytes.
        EXPECT_EQ(accessor.picture(), nullptr) << "missing file: " << accessor.fileName;
        QFile broken(resources + u'/' + QString::fromLatin1(accessor.fileName));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    for (const auto& accessor : kAccessors)
        EXPECT_EQ(accessor.picture(), nullptr) << "unreadable file: " << accessor.fileName;

    for (const auto& accessor : kAccessors) {
        const QString target = resources + u'/' + QString::fromLatin1(accessor.fileName);
        // QFile::copy refuses to overwrite, so the broken file has to go first.
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::copy(SourcePicture(accessor.fileName), target));
    }
    std::vector<PictureRef> loaded;
    for (const auto& accessor : kAccessors) {
        const PictureRef picture = accessor.picture();
        ASSERT_NE(picture, nullptr) << accessor.fileName;
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), accessor.size) << accessor.fileName;
        loaded.push_back(picture);
    }

    for (const auto& accessor : kAccessors) {
        const QString target = resources + u'/' + QString::fromLatin1(accessor.fileName);
        ASSERT_TRUE(QFile::remove(target));
        // A valid picture of another size, 3 by 3, takes the place of each one; an accessor that
        // read again would return a new picture rather than the one in loaded.
        ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(target, "TIFF"));
    }
    for (std::size_t i = 0; i < std::size(kAccessors); ++i)
        EXPECT_EQ(kAccessors[i].picture(), loaded[i]) << "read again: " << kAccessors[i].fileName;
}

TEST(TabPictures, BundleCarriesEachPictureAtItsCanvasSize)
{
    const QString resources = QStringLiteral(QUILLET_TEST_BUNDLE "/Contents/Resources/");
    for (const auto& accessor : kAccessors) {
        // Opened from the file itself, since the accessors may still hold what the test above
        // loaded.
        const PictureRef picture = OpenAsPicture(FolderItem(resources + QString::fromLatin1(accessor.fileName)));
        ASSERT_NE(picture, nullptr) << accessor.fileName;
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), accessor.size) << accessor.fileName;
    }
}

} // namespace
