#include "forPrefs.h"

#include "BinaryPropertyList.h"
#include "Collection.h"
#include "FileName.h"
#include "FileStreams.h"
#include "Screen.h"
#include "SetAside.h"
#include "SpecialFolder.h"
#include "XMLDictionary.h"
#include "XmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace forPrefs {

namespace {

const QString WindowSettingKey = QStringLiteral("WindowSetting");
const QString SettingKey = QStringLiteral("Setting");

// The position nearest to the given one at which [position, position + size) lies within
// [start, start + length); the start when it is longer than that.
std::int32_t MoveInto(std::int32_t position, std::int32_t size, int start, int length)
{
    const std::int64_t last = std::int64_t{start} + length - size;
    return static_cast<std::int32_t>(std::max<std::int64_t>(start, std::min<std::int64_t>(position, last)));
}

// Steps of ReadPrefs and SavePrefs, below them.
void MakeMyPrefsFolder();
void SetToPrefDistionary();
void SetFromPrefDistionary();

FolderItem MyPrefsFolder()
{
    return SpecialFolder::Preferences().Child(QStringLiteral("larkmoor")).Child(QStringLiteral("Quillet AI"));
}

// Far above any settings file, hand-added keys included; a larger file is not read at all.
constexpr qint64 PrefsFileMaximumBytes = 16 << 20;

FolderItem PrefsFile() { return MyPrefsFolder().Child(QStringLiteral("QuilletAI.plist")); }

// A file that was there at start but could not be read goes beside under this name before the
// save replaces it, so that nothing it held is lost; a later one replaces it.
const QString UnreadableSuffix = QStringLiteral(".unreadable");
bool prefsFileUnreadable = false;
// The folder that cannot be made is told once a run.
bool folderFailureTold = false;

// The file's dictionary into PrefDict: a binary property list, or XML in its own encoding.
bool LoadPrefsFile(const QByteArray& bytes)
{
    if (const std::optional<DictionaryRef> read = BinaryPropertyListDictionary(bytes)) {
        PrefDict = *read;
        return true;
    }
    const std::optional<QString> text = XmlText(bytes);
    return text && XMLDictionary::LoadXML(PrefDict, *text);
}

// An integer item: an integer, or a real with a whole value in the 32-bit range.
std::optional<std::int32_t> AsInteger(const Variant& item)
{
    if (const auto integer = item.Integer())
        return integer;
    if (const auto real = item.Double()) {
        const bool whole = std::isfinite(*real) && std::trunc(*real) == *real;
        if (whole && *real >= std::numeric_limits<std::int32_t>::min()
            && *real <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*real);
    }
    return std::nullopt;
}

// A flag item: a Boolean, or the integer 0 or 1.
std::optional<bool> AsBoolean(const Variant& item)
{
    if (const auto flag = item.Boolean())
        return flag;
    if (const auto integer = item.Integer(); integer && (*integer == 0 || *integer == 1))
        return *integer == 1;
    return std::nullopt;
}

// The items of the array under the key, when there are at least that many.
std::optional<CollectionRef> ItemsUnder(const QString& key, int needed)
{
    if (!PrefDict)
        return std::nullopt;
    const CollectionRef items = PrefDict->Value(key).As<Collection>();
    if (!items || items->Count() < needed)
        return std::nullopt;
    return items;
}

struct Settings {
    std::int32_t top, left, width, height;
    bool mini, simultaneousQuit, hierarchical, showIcon, showNameExt;
};

// Every value from the dictionary, or nothing when any of them is missing or unconvertible.
std::optional<Settings> SettingsFromDictionary()
{
    const auto window = ItemsUnder(WindowSettingKey, 5);
    const auto setting = ItemsUnder(SettingKey, 4);
    if (!window || !setting)
        return std::nullopt;
    const auto top = AsInteger((*window)->Item(1));
    const auto left = AsInteger((*window)->Item(2));
    const auto width = AsInteger((*window)->Item(3));
    const auto height = AsInteger((*window)->Item(4));
    const auto mini = AsBoolean((*window)->Item(5));
    const auto simultaneousQuit = AsBoolean((*setting)->Item(1));
    const auto hierarchical = AsBoolean((*setting)->Item(2));
    const auto showIcon = AsBoolean((*setting)->Item(3));
    const auto showNameExt = AsBoolean((*setting)->Item(4));
    if (!top || !left || !width || !height || !mini || !simultaneousQuit || !hierarchical || !showIcon || !showNameExt)
        return std::nullopt;
    return Settings{*top, *left, *width, *height, *mini, *simultaneousQuit, *hierarchical, *showIcon, *showNameExt};
}

} // namespace

void ReadPrefs()
{
    PrefDict = std::make_shared<Dictionary>();
    prefsFileUnreadable = false;
    folderFailureTold = false;
    MakeMyPrefsFolder();
    const FolderItem file = PrefsFile();
    if (!file.Exists()) {
        SetDefault();
        return;
    }
    std::optional<QByteArray> bytes;
    if (const std::unique_ptr<BinaryInputStream> stream = BinaryInputStream::Open(file, PrefsFileMaximumBytes))
        bytes = stream->ReadAll();
    if (bytes && LoadPrefsFile(*bytes)) {
        SetFromPrefDistionary();
    } else {
        prefsFileUnreadable = true;
        SetDefault();
    }
}

void SavePrefs()
{
    SetToPrefDistionary();
    MakeMyPrefsFolder();
    // A file that cannot be set aside is not replaced either.
    if (prefsFileUnreadable && !SetAside(PrefsFile(), UnreadableSuffix))
        return;
    prefsFileUnreadable = false;
    // A save that fails leaves the earlier file whole; the quit goes on regardless.
    (void)XMLDictionary::SaveXML(PrefDict, PrefsFile(), true);
}

void SetDefault()
{
    SetDefaultGeometry();
    prefsWinMini = false;
    prefsSimultaneousQuit = true;
    prefsIsHierarchical = true;
    prefsShowIcon = true;
    prefsShowNameExt = false;
}

void SetDefaultGeometry()
{
    const std::optional<ScreenRect> screen = MainScreen();
    // The screen's axes are used crosswise: the top from the width, the left from the height.
    prefsWinTop = static_cast<std::int32_t>((screen ? screen->width : 0) / 2.0 - 150.0);
    prefsWinLeft = static_cast<std::int32_t>((screen ? screen->height : 0) / 2.0 - 150.0);
    prefsWinWidfh = 150;
    prefsWinHeight = 150;
    // That leaves the palette below a screen much wider than high: where it is not wholly on
    // the part of the screen that windows may take, it moves there the least distance, at its
    // size.
    if (screen) {
        prefsWinTop = MoveInto(prefsWinTop, prefsWinHeight, screen->available.top, screen->available.height);
        prefsWinLeft = MoveInto(prefsWinLeft, prefsWinWidfh, screen->available.left, screen->available.width);
    }
}

namespace {

void MakeMyPrefsFolder()
{
    const FolderItem larkmoor = SpecialFolder::Preferences().Child(QStringLiteral("larkmoor"));
    if (!larkmoor.Exists())
        (void)larkmoor.CreateAsFolder();
    const FolderItem mine = MyPrefsFolder();
    if (!mine.Exists())
        (void)mine.CreateAsFolder();
    // Without the folder no settings are saved: a service or a cron job has nobody else to tell.
    if (!mine.Directory() && !folderFailureTold) {
        folderFailureTold = true;
        std::fprintf(stderr, "Quillet AI: the settings folder \"%s\" cannot be made; the settings will not be saved.\n",
                     FileNameBytes(mine.AbsolutePath()).constData());
    }
}

void SetToPrefDistionary()
{
    if (!PrefDict)
        PrefDict = std::make_shared<Dictionary>();
    auto window = std::make_shared<Collection>();
    window->Add(prefsWinTop);
    window->Add(prefsWinLeft);
    window->Add(prefsWinWidfh);
    window->Add(prefsWinHeight);
    window->Add(prefsWinMini);
    PrefDict->SetValue(WindowSettingKey, window);

    auto setting = std::make_shared<Collection>();
    setting->Add(prefsSimultaneousQuit);
    setting->Add(prefsIsHierarchical);
    setting->Add(prefsShowIcon);
    setting->Add(prefsShowNameExt);
    PrefDict->SetValue(SettingKey, setting);
}

void SetFromPrefDistionary()
{
    // One bad value gives the defaults for all, so the palette never opens half restored.
    const std::optional<Settings> read = SettingsFromDictionary();
    if (!read) {
        SetDefault();
        return;
    }
    prefsWinTop = read->top;
    prefsWinLeft = read->left;
    prefsWinWidfh = read->width;
    prefsWinHeight = read->height;
    prefsWinMini = read->mini;
    prefsSimultaneousQuit = read->simultaneousQuit;
    prefsIsHierarchical = read->hierarchical;
    prefsShowIcon = read->showIcon;
    prefsShowNameExt = read->showNameExt;
}

} // namespace

} // namespace forPrefs
