/*
 * Checks the pictures made for the icons of a folder and a script file: their size, the mask that
 * follows the icon's shape, and the sharing of pixels between equal icons. The fixture puts one of
 * each kind into a temporary folder, and the tests pass items from it to GetIconImage. An IconMBS
 * can also be drawn by hand into a picture context, which gives a second way to the same image and
 * mask to compare with.
 */
#include "GetIconImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Folder")));
        QFile script(dir.filePath(QStringLiteral("Script.js")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Content that reads as a picture: the type must come from the name alone.
        script.write("\x89PNG\r\n\x1a\n");
    }

    FolderItem Item(const QString& name) const { return FolderItem(dir.filePath(name)); }

    QTemporaryDir dir;
};

// True when the mask has both opaque (black) and transparent (white) pixels.
bool MaskShapesTheIcon(Picture& picture)
{
    const Picture* mask = picture.Mask(false);
    if (!mask)
        return false;
    bool opaque = false;
    bool transparent = false;
    const QImage& image = mask->Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Just the two extremes count. Grey pixels on smoothed edges prove nothing, and a mask
            // of a single colour fails.
            opaque |= qGray(image.pixel(x, y)) == 0;
            transparent |= qGray(image.pixel(x, y)) == 255;
        }
    }
    return opaque && transparent;
}

TEST_F(FileIcons, FolderAndScriptGiveDifferentMaskedPicturesOfTheSizeAskedFor)
{
    // The second size is not square, so a swap of width and height would show.
    for (const QSize size : {QSize(16, 16), QSize(32, 24)}) {
        const PictureRef folder = GetIconImage::GetIcon(Item("Folder"), size.width(), size.height());
        const PictureRef script = GetIconImage::GetIcon(Item("Script.js"), size.width(), size.height());
        ASSERT_TRUE(folder && script);
        EXPECT_EQ(QSize(folder->Width(), folder->Height()), size);
        EXPECT_EQ(QSize(script->Width(), script->Height()), size);
        EXPECT_TRUE(MaskShapesTheIcon(*folder));
        EXPECT_TRUE(MaskShapesTheIcon(*script));
        EXPECT_NE(folder->Composited(), script->Composited());
    }
}

TEST_F(FileIcons, MaskIsTheIconsShape)
{
    const IconMBS icon(Item("Folder"));
    ASSERT_TRUE(icon.Valid());
    const PictureRef image = GetIconImage::GetIconImage(icon, 16, 16);
    const PictureRef mask = GetIconImage::GetIconMask(icon, 16, 16);
    ASSERT_TRUE(image && mask);

    // Drawn the slow way into a context that is not blank, the same icon gives the same alpha.
    CGPictureContextMBS context(16, 16);
    (void)context.PixelsForDrawing();
    icon.DrawIconCGContext(context.Handle(), 0, 0, 16, 16, 0, 0, IconMBS::kDrawImage, Color{});
    // QImage compares the size and every pixel, so both ways must agree exactly, smoothed edges
    // included.
    EXPECT_EQ(context.CopyPictureMask()->Image(), mask->Image());
    EXPECT_EQ(context.CopyPicture()->Image(), image->Image());

    const PictureRef masked = GetIconImage::GetIcon(Item("Folder"), 16, 16);
    ASSERT_TRUE(masked && masked->Mask(false));
    EXPECT_EQ(masked->Mask(false)->Image(), mask->Image());
}

TEST_F(FileIcons, ItemWithoutIconGivesNil)
{
    EXPECT_FALSE(IconMBS(Item("missing.jsx")).Valid());
    EXPECT_EQ(GetIconImage::GetIcon(Item("missing.jsx"), 16, 16), nullptr);
    // The file exists, but with a width of zero there is nothing to draw, so the result is null
    // here as well.
    EXPECT_EQ(GetIconImage::GetIcon(Item("Script.js"), 0, 16), nullptr);
}

TEST_F(FileIcons, RowsOfTheSameTypeShareTheirImagePixels)
{
    const PictureRef first = GetIconImage::GetIcon(Item("Script.js"), 16, 16);
    const PictureRef second = GetIconImage::GetIcon(Item("Script.js"), 16, 16);
    ASSERT_TRUE(first && second);
    // Equal addresses mean that one block of pixels serves both pictures. Both are still held, so
    // the address cannot be a freed one used again, and constBits does not detach the image as the
    // non-const bits would.
    EXPECT_EQ(first->Image().constBits(), second->Image().constBits());
    EXPECT_EQ(first->Composited(), second->Composited());
}

} // namespace
