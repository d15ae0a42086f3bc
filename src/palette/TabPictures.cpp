/*
 * Loads pictures from the bundle on demand, each accessor owning a static that CachedPicture fills
 * and later calls return without touching the disk.
 */
#include "TabPictures.h"

#include "Bundle.h"

namespace {

// The reference must be to a variable that outlives the call, since the assignment to it is the
// whole cache. A null result is not remembered as a failure.
PictureRef CachedPicture(PictureRef& pic, const QString& fileName)
{
    if (pic)
        return pic;
    const auto resources = Bundle::Resources();
    if (!resources)
        return nullptr;
    pic = OpenAsPicture(resources->Child(fileName));
    return pic;
}

} // namespace

PictureRef AIsetupCS2()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AIsetupCS2.tiff"));
}

PictureRef AIsetupCS3()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AIsetupCS3.tiff"));
}

PictureRef AIsetupCS4()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AIsetupCS4.tiff"));
}

PictureRef AItabCS2()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AItabCS2.tiff"));
}

PictureRef AItabCS3()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AItabCS3.tiff"));
}

PictureRef AItabCS4()
{
    static PictureRef pic;
    return CachedPicture(pic, QStringLiteral("AItabCS4.tiff"));
}
