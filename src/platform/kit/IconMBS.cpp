#include "IconMBS.h"

#include "ApplicationBundle.h"
#include "FileTypes.h"
#include "LaunchServicesItemInfoMBS.h"

#include <QDir>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>

#include <map>
#include <tuple>

namespace {

struct Rendering {
    QImage drawn;
    QImage picture;
    QImage mask;
};

} // namespace

// One theme icon for every item of the same icon name, with its drawings at the sizes asked for.
struct IconMBS::ThemeIcon {
    QIcon icon;
    std::map<std::tuple<int, int, bool>, Rendering> renderings;
};

namespace {

// Qt's offscreen and bare X platforms name no theme and search only its resources.
void EnsureIconTheme()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList wanted{QDir::homePath() + QStringLiteral("/.local/share/icons"),
                                 QStringLiteral("/usr/local/share/icons"), QStringLiteral("/usr/share/icons")};
        for (const QString& path : wanted) {
            if (!paths.contains(path))
                paths.append(path);
        }
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        if (QIcon::fallbackThemeName().isEmpty())
            QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        return true;
    }();
    (void)done;
}

// Nothing for a type whose icon the theme lacks.
std::shared_ptr<IconMBS::ThemeIcon> MakeThemeIcon(const QStringList& names)
{
    for (const QString& name : names) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return std::make_shared<IconMBS::ThemeIcon>(IconMBS::ThemeIcon{QIcon::fromTheme(name), {}});
    }
    return nullptr;
}

// One icon per file type, looked up in the theme once.
std::shared_ptr<IconMBS::ThemeIcon> IconOfType(const QMimeType& type)
{
    static QHash<QString, std::shared_ptr<IconMBS::ThemeIcon>> iconsByType;
    const QString name = type.name();
    if (const auto found = iconsByType.constFind(name); found != iconsByType.cend())
        return *found;
    return *iconsByType.insert(name, MakeThemeIcon({type.iconName(), type.genericIconName()}));
}

// The icon of a file's type, found by its name alone.
std::shared_ptr<IconMBS::ThemeIcon> IconOfName(const QString& name)
{
    const QMimeType type = FileTypeForName(name);
    if (type.isValid())
        return IconOfType(type);
    static const QMimeType unknown = QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream"));
    return IconOfType(unknown);
}

// An application bundle shows its own icon, or the theme's application icon.
std::shared_ptr<IconMBS::ThemeIcon> IconOfApplication(const FolderItem& bundle)
{
    if (const auto file = ApplicationBundle::IconFile(bundle)) {
        const QIcon icon(file->AbsolutePath());
        if (!icon.isNull())
            return std::make_shared<IconMBS::ThemeIcon>(IconMBS::ThemeIcon{icon, {}});
    }
    static const auto application = MakeThemeIcon({QStringLiteral("application-x-executable")});
    return application;
}

// A folder shows the folder icon; a package shows as the one file it stands for; a file shows
// the icon of its type.
std::shared_ptr<IconMBS::ThemeIcon> ThemeIconFor(const FolderItem& item)
{
    EnsureIconTheme();
    const FolderItem::Kind kind = item.KindOfItem();
    if (kind == FolderItem::Kind::Missing)
        return nullptr;
    if (kind == FolderItem::Kind::Folder) {
        const auto info = LaunchServicesItemInfoMBS(item, -1);
        if (info && info->IsApplication)
            return IconOfApplication(item);
        if (info && info->IsPackage)
            return IconOfName(item.Name());
        static const auto folder = MakeThemeIcon({QStringLiteral("folder")});
        return folder;
    }
    return IconOfName(item.Name());
}

void Paint(const QIcon& icon, QImage& target, const QRectF& rect, bool maskOnly)
{
    const QSize size(std::max(1, qRound(rect.width())), std::max(1, qRound(rect.height())));
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), size), icon.pixmap(size));
        if (maskOnly) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(drawn.rect(), Qt::black);
        }
    }
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, drawn);
}

// Drawing the whole of a blank context gives the same pixels every time, so it is done once
// per size and shared by every context that asks for it.
const Rendering& CachedRendering(IconMBS::ThemeIcon& icon, int width, int height, bool maskOnly)
{
    auto& rendering = icon.renderings[{width, height, maskOnly}];
    if (rendering.drawn.isNull()) {
        CGPictureContextMBS context(width, height);
        Paint(icon.icon, context.PixelsForDrawing(), QRectF(0, 0, width, height), maskOnly);
        rendering.drawn = context.PixelsForDrawing();
        rendering.picture = context.CopyPicture()->Image();
        rendering.mask = context.CopyPictureMask()->Image();
    }
    return rendering;
}

} // namespace

IconMBS::IconMBS(const FolderItem& item) : icon_(ThemeIconFor(item)) {}

IconMBS::~IconMBS() = default;

void IconMBS::DrawIcon(Graphics& graphics, int x, int y, int width, int height) const
{
    if (!icon_ || width <= 0 || height <= 0)
        return;
    graphics.Painter().drawImage(QRect(x, y, width, height), CachedRendering(*icon_, width, height, false).drawn);
}

void IconMBS::DrawIconCGContext(CGContextHandle context, double x, double y, double width, double height, int /*align*/,
                                int /*transform*/, int flags, Color /*labelColor*/) const
{
    if (!icon_ || !context || context->Width() == 0 || width <= 0 || height <= 0)
        return;
    const bool maskOnly = (flags & kDrawMask) && !(flags & kDrawImage);
    const bool wholeContext = x == 0 && y == 0 && width == context->Width() && height == context->Height();
    if (wholeContext && context->IsBlank()) {
        const Rendering& rendering = CachedRendering(*icon_, context->Width(), context->Height(), maskOnly);
        context->AdoptDrawing(rendering.drawn, rendering.picture, rendering.mask);
        return;
    }
    Paint(icon_->icon, context->PixelsForDrawing(), QRectF(x, y, width, height), maskOnly);
}
