/*
 * Drives forPrefs::ReadPrefs and forPrefs::SavePrefs against a real settings file in a temporary
 * folder and checks both the preference globals and the bytes left on disk. A typical test writes
 * a file, zeroes the globals with Set({}), reads, compares Current() with the expected Values,
 * then saves and looks at the folder. The globals and PrefDict belong to the process and outlive a
 * test, so a read comes before the save that depends on it: the save works on the dictionary, and
 * on the verdict about the file, that the read left behind. Helpers build the same settings as
 * XML, as a binary property list and in several text encodings, so one set of expected values
 * serves them all.
 */
#include "forPrefs.h"

#include "Collection.h"
#include "XMLDictionary.h"

#include "SpecialFolder.h"

#include "support/BinaryPlist.h"
#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A snapshot of the nine preference globals. The defaulted equality lets one EXPECT_EQ compare
// them all, and the member order is what every braced list in the tests relies on: top comes
// before left, then width and height, then the five flags.
struct Values {
    std::int32_t top, left, width, height;
    bool mini, simultaneousQuit, hierarchical, showIcon, showNameExt;
    friend bool operator==(const Values&, const Values&) = default;
};

// On the 1440 x 900 screen of the fixture.
constexpr Values Defaults{570, 300, 150, 150, false, true, true, true, false};

Values Current()
{
    using namespace forPrefs;
    // Filled by position, so this list has to follow the member order of Values. Two swapped
    // entries of the same type would still compile and would show up only as wrong expectations.
    return {prefsWinTop,           prefsWinLeft,        prefsWinWidfh, prefsWinHeight,  prefsWinMini,
            prefsSimultaneousQuit, prefsIsHierarchical, prefsShowIcon, prefsShowNameExt};
}

// Set({}) makes every number 0 and every flag false, which differs from Defaults in eight of the
// nine members. Tests call it before a read so that values left from an earlier step cannot pass
// for values the read assigned.
void Set(const Values& values)
{
    using namespace forPrefs;
    prefsWinTop = values.top;
    prefsWinLeft = values.left;
    prefsWinWidfh = values.width;
    prefsWinHeight = values.height;
    prefsWinMini = values.mini;
    prefsSimultaneousQuit = values.simultaneousQuit;
    prefsIsHierarchical = values.hierarchical;
    prefsShowIcon = values.showIcon;
    prefsShowNameExt = values.showNameExt;
}

// GoogleTest picks this up to print a failed comparison, and PrintToString uses it for traces.
// Flags appear as 0 or 1, so Defaults prints as 570,300,150,150,0,1,1,1,0.
std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << v.top << ',' << v.left << ',' << v.width << ',' << v.height << ',' << v.mini << ','
               << v.simultaneousQuit << ',' << v.hierarchical << ',' << v.showIcon << ',' << v.showNameExt;
}

// Writes beyond this many bytes fail for as long as it lives, even for root.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. Once ignored, a write past the limit just fails with an error that the code under
    // test can handle.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Undone in the reverse order: the limit is lifted while the signal is still ignored, so
        // no write can meet the low limit with the earlier handler in place.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// The settings as a binary property list, with a hand-added key of text.
QByteArray BinarySettings(std::int64_t top, const char* addedKey, const char* addedText)
{
    plist_t root = plist_new_dict();
    plist_t window = plist_new_array();
    // The cast keeps the 64-bit pattern, so -20 is handed over as 2^64 - 20 and the tests expect
    // it back as -20. Only the first item varies between callers; the other three match
    // FromOtherForms.
    for (const std::int64_t item : {top, std::int64_t{-20}, std::int64_t{300}, std::int64_t{400}})
        plist_array_append_item(window, plist_new_uint(static_cast<std::uint64_t>(item)));
    plist_array_append_item(window, plist_new_bool(1));
    plist_t setting = plist_new_array();
    // In the order quit, hierarchical, icon, name extension: false, false, true, true, as in
    // FromOtherForms.
    for (const std::uint8_t flag : {0, 0, 1, 1})
        plist_array_append_item(setting, plist_new_bool(flag));
    // Setting an item hands the node to the dictionary, so the two arrays are not freed here on
    // their own.
    plist_dict_set_item(root, "WindowSetting", window);
    plist_dict_set_item(root, "Setting", setting);
    plist_dict_set_item(root, addedKey, plist_new_string(addedText));
    return BinaryPlistBytes(root);
}

// The bytes with the "#" that ends the first run of `before` made a NUL.
QByteArray WithNul(QByteArray bytes, const QByteArray& before)
{
    // A C string cannot carry a NUL into plist_new_string, so one is patched in after encoding.
    // With "AB#" found at index 50, byte 52 is overwritten. The length stays the same, which keeps
    // the offsets inside the binary list valid. For text stored as UTF-16 the pattern ends in the
    // bytes 00 and "#", and clearing the second makes a whole NUL character.
    const qsizetype at = bytes.indexOf(before);
    if (at >= 0)
        bytes[at + before.size() - 1] = '\0';
    return bytes;
}

// Gives each test an empty configuration folder of its own, a single 1440 x 900 screen and zeroed
// globals. The folder disappears with config_, so nothing on disk passes from one test to the
// next.
class PreferenceStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        // Has to happen before the first ReadPrefs of a test, since this variable decides where
        // the settings folder is looked for.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        desktop.screens = {{0, 0, 1440, 900}};
        Set({});
    }
    // The environment is shared by the whole process; left alone, later tests would be pointed at
    // a temporary folder that has been deleted.
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    QString FolderPath() const { return config_.filePath("larkmoor/Quillet AI"); }
    QString FilePath() const { return FolderPath() + "/QuilletAI.plist"; }
    QString UnreadablePath() const { return FilePath() + ".unreadable"; }
    QStringList FilesInFolder() const
    {
        // QDir::System brings in FIFOs and broken links, and Hidden brings in dot files, so
        // leftovers of a save show up too. Entries come sorted by name, which lets tests compare
        // with a list in fixed order.
        return QDir(FolderPath()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void WriteFile(const QByteArray& text) const
    {
        // A failed ASSERT leaves only this helper, not the calling test. The folder is made here
        // because a test may write its file before any save has created it.
        ASSERT_TRUE(QDir().mkpath(FolderPath()));
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray ReadFile() const
    {
        QFile file(FilePath());
        // A file that cannot be opened gives the same empty result as an empty one, so a test that
        // relies on the content has to check that it is not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A plist of the two arrays, each given as its elements.
    static QByteArray Plist(const QByteArray& windowSetting, const QByteArray& setting, const QByteArray& more = {})
    {
        // WindowSetting is key 0 and Setting key 1, so whatever comes in `more` starts at key 2.
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>WindowSetting</key><array>"
            + windowSetting
            + "</array>"
              "<key>Setting</key><array>"
            + setting + "</array>" + more + "</dict></plist>";
    }

    QTemporaryDir config_;
    QByteArray savedConfig_;
    ScopedDesktop desktop;
};

} // namespace

TEST_F(PreferenceStore, FirstStartGivesDefaultsAndQuitCreatesFoldersAndFile)
{
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
    // Without a file there is still a dictionary, only an empty one, and reading alone creates
    // nothing on disk.
    ASSERT_TRUE(forPrefs::PrefDict);
    EXPECT_EQ(forPrefs::PrefDict->Count(), 0);
    EXPECT_FALSE(QFile::exists(FilePath()));

    forPrefs::SavePrefs();
    EXPECT_TRUE(QDir(config_.filePath("larkmoor")).exists());
    EXPECT_TRUE(QDir(FolderPath()).exists());
    // Exported after the save on purpose: the dictionary was empty until SavePrefs put the two
    // arrays into it.
    const QString expected = XMLDictionary::ExportXMLString(forPrefs::PrefDict, true);
    EXPECT_EQ(QString::fromUtf8(ReadFile()), expected);
    EXPECT_TRUE(expected.contains("<key>WindowSetting</key>\n\t<array>\n\t\t<integer>570</integer>"));
    EXPECT_TRUE(expected.contains("<key>Setting</key>\n\t<array>\n\t\t<true/>"));
}

TEST_F(PreferenceStore, ValuesWrittenAtQuitComeBackAtTheNextStart)
{
    // The second case takes both ends of the 32-bit range. The minimum is written as -2147483647 -
    // 1 because 2147483648 by itself does not fit an int.
    const Values cases[] = {
        {-120, -4000, 333, 77, true, false, false, false, true},
        {2147483647, -2147483647 - 1, 0, 1, false, true, false, true, false},
    };
    for (const Values& saved : cases) {
        SCOPED_TRACE(::testing::PrintToString(saved));
        // On the second pass this loads the file of the first, so the save must replace arrays
        // that are already in the dictionary.
        forPrefs::ReadPrefs();
        Set(saved);
        forPrefs::SavePrefs();
        Set({});
        forPrefs::ReadPrefs();
        EXPECT_EQ(Current(), saved);
    }
}

TEST_F(PreferenceStore, HandAddedKeysSurviveARun)
{
    WriteFile(Plist("<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer><true/>",
                    "<false/><false/><false/><true/>",
                    "<key>Added by hand</key><dict><key>note</key><string> kept </string></dict>"));
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), (Values{1, 2, 3, 4, true, false, false, false, true}));
    forPrefs::SavePrefs();

    // Parsed into a fresh dictionary, so the checks see what reached the file and not what
    // PrefDict still holds. Key counts from 0; the added key stays third, and the spaces around
    // its text survive.
    const auto read = std::make_shared<Dictionary>();
    ASSERT_TRUE(XMLDictionary::LoadXML(read, QString::fromUtf8(ReadFile())));
    EXPECT_EQ(read->Key(0).ToText(), "WindowSetting");
    EXPECT_EQ(read->Key(2).ToText(), "Added by hand");
    const auto added = read->Value("Added by hand").As<Dictionary>();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Value("note").ToText(), " kept ");
}

TEST_F(PreferenceStore, WhatTheReaderTookTheNextStartFindsAgain)
{
    // An old-format file nested as deep as the reader goes: the root and 511 arrays.
    const QByteArray arrays = QByteArray("<array>").repeated(511) + QByteArray("</array>").repeated(511);
    WriteFile("<?xml version=\"1.0\"?><xmldict version=\"1.1\">"
              "<key>WindowSetting</key><array><integer>1</integer><integer>2</integer><integer>3</integer>"
              "<integer>4</integer><true/></array>"
              "<key>Setting</key><array><false/><false/><false/><true/></array>"
              "<key>deep</key>"
              + arrays + "</xmldict>");
    forPrefs::ReadPrefs();
    const Values read{1, 2, 3, 4, true, false, false, false, true};
    ASSERT_EQ(Current(), read);
    // A value holding characters that XML cannot carry, put there while running.
    const QString uncarried = QStringLiteral("a\u0001b\uFFFE");
    forPrefs::PrefDict->SetValue(QStringLiteral("note"), uncarried);
    // The deep value already uses the reader's full depth, so a written form that added even one
    // level around it could not be read back.
    forPrefs::SavePrefs();

    Set({});
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), read);
    EXPECT_EQ(forPrefs::PrefDict->Value(QStringLiteral("note")).ToText(), uncarried);
    int depth = 0;
    // Each array holds just the next one, reached as Item(1). The innermost is empty, yields no
    // further collection and ends the loop, after it has been counted itself.
    for (CollectionRef level = forPrefs::PrefDict->Value(QStringLiteral("deep")).As<Collection>(); level;
         level = level->Item(1).As<Collection>())
        ++depth;
    EXPECT_EQ(depth, 511);
}

TEST_F(PreferenceStore, ThreeItemSettingGivesAllDefaultsAndIsRewrittenWithFour)
{
    // The window array is valid here, yet its 1, 2, 3, 4 must not be taken: one unusable array
    // sends all nine values to the defaults.
    WriteFile(Plist("<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer><true/>",
                    "<false/><false/><false/>"));
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
    forPrefs::SavePrefs();
    const QString written = QString::fromUtf8(ReadFile());
    EXPECT_TRUE(written.contains(
        "<key>Setting</key>\n\t<array>\n\t\t<true/>\n\t\t<true/>\n\t\t<true/>\n\t\t<false/>\n\t</array>"))
        << written.toStdString();
}

TEST_F(PreferenceStore, FilesThatCannotBeUsedGiveTheDefaults)
{
    // Both lists are valid as they stand, so a case that uses one of them fails because of its
    // other part.
    const QByteArray window = "<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer><true/>";
    const QByteArray setting = "<false/><false/><false/><true/>";
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"NotWellFormed", "<plist><dict><key>WindowSetting</key>"},
        {"Empty", ""},
        {"NewerVersion", "<plist version=\"2.0\"><dict/></plist>"},
        {"PlistWithoutDict", "<plist version=\"1.0\"><array/></plist>"},
        {"MissingKey", "<plist><dict><key>WindowSetting</key><array>" + window + "</array></dict></plist>"},
        {"NotAnArray",
         Plist(window, setting)
             .replace("<key>Setting</key><array>", "<key>Setting</key><dict>")
             .replace("</array></dict></plist>", "</dict></dict></plist>")},
        {"FourWindowItems", Plist("<integer>1</integer><integer>2</integer><integer>3</integer><true/>", setting)},
        {"TextForAnInteger",
         Plist("<string>1</string><integer>2</integer><integer>3</integer><integer>4</integer><true/>", setting)},
        {"FractionForAnInteger",
         Plist("<real>1.5</real><integer>2</integer><integer>3</integer><integer>4</integer><true/>", setting)},
        {"TwoForABoolean", Plist(window, "<integer>2</integer><false/><false/><true/>")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WriteFile(testCase.text);
        Set({});
        forPrefs::ReadPrefs();
        EXPECT_EQ(Current(), Defaults);
    }

    // A folder where the file should be cannot be read either.
    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkdir(FilePath()));
    Set({});
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
}

TEST_F(PreferenceStore, NearbyKindsConvert)
{
    // Conversion works where nothing is lost: -10.0 becomes -10, and 1 and 0 become true and
    // false. The neighbours 1.5 and 2 in the test above are refused.
    WriteFile(
        Plist("<real>-10.0</real><integer>2</integer><integer>3</integer><integer>4</integer><integer>1</integer>",
              "<integer>0</integer><false/><false/><true/>"));
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), (Values{-10, 2, 3, 4, true, false, false, false, true}));
}

TEST_F(PreferenceStore, FileThatIsNotWellFormedIsReplacedAtQuit)
{
    WriteFile("<plist><dict><key>WindowSetting</key>");
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
    forPrefs::SavePrefs();
    Set({});
    // This read reloads PrefDict from the file just written, so the last check also shows that
    // reading and exporting again gives the same text.
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
    EXPECT_EQ(QString::fromUtf8(ReadFile()), XMLDictionary::ExportXMLString(forPrefs::PrefDict, true));
}

TEST_F(PreferenceStore, SaveThatCannotWriteLeavesTheEarlierFile)
{
    const Values saved{10, 20, 30, 40, false, true, false, true, false};
    forPrefs::ReadPrefs();
    Set(saved);
    forPrefs::SavePrefs();
    const QByteArray before = ReadFile();
    ASSERT_FALSE(before.isEmpty());

    Set({99, 99, 99, 99, true, true, true, true, true});
    {
        // The settings text is longer than 64 bytes, so the save breaks off partway. The block is
        // kept this small because the limit covers every file the process writes, including
        // redirected test output.
        const FileSizeLimit limit(64);
        forPrefs::SavePrefs();
    }
    EXPECT_EQ(ReadFile().toStdString(), before.toStdString());
    // One entry means that the failed save left no partial file beside the good one.
    EXPECT_EQ(QDir(FolderPath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), saved);
}

namespace {

// The settings document, with a hand-added key of text that Shift_JIS also holds.
constexpr char AddedKey[] = "\u65e5\u672c \u8a2d\u5b9a";
// Starts and ends with a space, so a reader that trimmed text would be noticed.
constexpr char AddedText[] = " \u3042\u30fc ";
// What both SettingsXml and BinarySettings(-5, ...) encode; the three have to change together.
const Values FromOtherForms{-5, -20, 300, 400, true, false, false, true, true};

QByteArray SettingsXml(const QByteArray& declaration)
{
    return declaration
        + "<plist version=\"1.0\"><dict><key>WindowSetting</key><array><integer>-5</integer>"
          "<integer>-20</integer><integer>300</integer><integer>400</integer><true/></array>"
          "<key>Setting</key><array><false/><false/><true/><true/></array><key>"
        + QByteArray(AddedKey) + "</key><string>" + QByteArray(AddedText) + "</string></dict></plist>";
}

QByteArray Encoded(const char* encoding, const QByteArray& utf8)
{
    // No byte order mark is written by default, so cases that want one put it in front themselves.
    QStringEncoder encoder(encoding);
    return encoder(QString::fromUtf8(utf8));
}

} // namespace

TEST_F(PreferenceStore, FilesInOtherFormsAreReadAsWhatTheyHold)
{
    // Also used on UTF-8 bytes in one case, where the declaration contradicts the content and the
    // bytes have to win.
    const QByteArray utf16Declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const struct {
        const char* name;
        QByteArray bytes;
        Values values;
    } cases[] = {
        {"Binary", BinarySettings(-5, AddedKey, AddedText), FromOtherForms},
        // Beyond 32 bits an integer is held to the range, as one in XML is.
        {"BinaryIntegerPast32Bits",
         BinarySettings(5'000'000'000, AddedKey, AddedText),
         {2147483647, -20, 300, 400, true, false, false, true, true}},
        {"Utf16LittleEndianWithMark", "\xFF\xFE" + Encoded("UTF-16LE", SettingsXml(utf16Declaration)), FromOtherForms},
        {"Utf16BigEndianWithMark", "\xFE\xFF" + Encoded("UTF-16BE", SettingsXml(utf16Declaration)), FromOtherForms},
        {"Utf16LittleEndianWithoutMark", Encoded("UTF-16LE", SettingsXml(utf16Declaration)), FromOtherForms},
        {"Utf16BigEndianWithoutMark", Encoded("UTF-16BE", SettingsXml(utf16Declaration)), FromOtherForms},
        {"Utf8DeclaredUtf16", SettingsXml(utf16Declaration), FromOtherForms},
        {"Utf8WithMark", "\xEF\xBB\xBF" + SettingsXml("<?xml version=\"1.0\"?>"), FromOtherForms},
        {"ShiftJisDeclared", Encoded("Shift_JIS", SettingsXml("<?xml version=\"1.0\" encoding='Shift_JIS'?>")),
         FromOtherForms},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WriteFile(testCase.bytes);
        Set({});
        forPrefs::ReadPrefs();
        EXPECT_EQ(Current(), testCase.values);
        // The numbers are plain ASCII and would survive a wrong choice among many encodings; this
        // key and its text would not.
        EXPECT_EQ(forPrefs::PrefDict->Value(QString::fromUtf8(AddedKey)).ToText(), QString::fromUtf8(AddedText));
        forPrefs::SavePrefs();
        EXPECT_EQ(QString::fromUtf8(ReadFile()), XMLDictionary::ExportXMLString(forPrefs::PrefDict, true));
        // A file in another form that can be read is simply rewritten as XML; no copy is set
        // aside.
        EXPECT_EQ(FilesInFolder(), QStringList{"QuilletAI.plist"});
    }

    // A declared 8-bit encoding, its text not ASCII.
    WriteFile("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>Caf\xE9</key><string>\xE4</string>"
              "</dict></plist>");
    // Both setting arrays are absent here, but the other keys still have to reach PrefDict.
    forPrefs::ReadPrefs();
    EXPECT_EQ(forPrefs::PrefDict->Value(QStringLiteral("Caf\u00e9")).ToText(), QStringLiteral("\u00e4"));
}

TEST_F(PreferenceStore, AFileThatCannotBeReadIsSetAsideBeforeTheSaveReplacesIt)
{
    const QByteArray window = "<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer><true/>";
    // The UTF-16 patterns give their length of 4 because they begin with a NUL, where a plain C
    // string would end. Cutting three bytes from a binary list damages the trailer, which a reader
    // locates from the end of the file.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"NotWellFormed", "<plist><dict><key>WindowSetting</key>"},
        {"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"x-none-such\"?>" + Plist(window, "<true/>")},
        {"NotUtf8", "<?xml version=\"1.0\"?>" + Plist(window, "<true/>", "<key>Caf\xE9</key><true/>")},
        {"NotShiftJis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + Plist(window, "<true/>", "<key>\x82</key>")},
        // Text that is not ASCII is kept as UTF-16.
        {"BinaryStringWithNul", WithNul(BinarySettings(1, "note", "\xC2\xA9# 2008"), QByteArray("\0\xA9\0#", 4))},
        {"BinaryAsciiStringWithNul", WithNul(BinarySettings(1, "note", "AB#CD"), "AB#")},
        {"BinaryKeyWithNul", WithNul(BinarySettings(1, "\xC3\xA9#AB", "text"), QByteArray("\0\xE9\0#", 4))},
        {"BinaryRootNoDictionary",
         QByteArray::fromHex(
             "62706c6973743030a1011001080a000000000000010100000000000000020000000000000000000000000000000c")},
        {"BinaryCutShort", BinarySettings(1, "note", "text").chopped(3)},
        {"Oversized", QByteArray(16 << 20, ' ') + Plist(window, "<true/>")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WriteFile(testCase.bytes);
        Set({});
        forPrefs::ReadPrefs();
        EXPECT_EQ(Current(), Defaults);
        forPrefs::SavePrefs();
        // The one file kept beside is the last that could not be read, whole.
        QFile kept(UnreadablePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a mismatch in the Oversized case does not print more
        // than 16 MiB.
        EXPECT_TRUE(kept.readAll() == testCase.bytes);
        EXPECT_EQ(QString::fromUtf8(ReadFile()), XMLDictionary::ExportXMLString(forPrefs::PrefDict, true));
        EXPECT_EQ(FilesInFolder(), (QStringList{"QuilletAI.plist", "QuilletAI.plist.unreadable"}));
    }

    // A readable file leaves the kept one alone; a save that fails still loses nothing.
    forPrefs::ReadPrefs();
    forPrefs::SavePrefs();
    EXPECT_EQ(FilesInFolder(), (QStringList{"QuilletAI.plist", "QuilletAI.plist.unreadable"}));
    WriteFile("not XML");
    forPrefs::ReadPrefs();
    {
        const FileSizeLimit limit(64);
        forPrefs::SavePrefs();
    }
    // The unreadable file had already been moved when the write failed, so the settings name is
    // free and the old bytes survive under the other name.
    EXPECT_EQ(FilesInFolder(), QStringList{"QuilletAI.plist.unreadable"});
    QFile kept(UnreadablePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not XML");
}

TEST_F(PreferenceStore, NothingIsSetAsideThatHeldNoSettings)
{
    // No file, and a FIFO, which the save replaces as before.
    forPrefs::ReadPrefs();
    // Creates the folder and a regular file, which the removal and mkfifo below need.
    forPrefs::SavePrefs();
    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath()).constData(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer. There is none here, so the read has
    // to return without such a wait.
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), Defaults);
    forPrefs::SavePrefs();
    EXPECT_EQ(FilesInFolder(), QStringList{"QuilletAI.plist"});
    // The name list above would look the same if the FIFO were still there, so the type is checked
    // as well; lstat does not follow a link.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(FilePath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST_F(PreferenceStore, AFolderThatCannotBeMadeIsToldOnce)
{
    // The base folder is a file, so nothing can be made in it.
    const QString blocked = config_.filePath("a file");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // TearDown restores the value saved in SetUp, so this second change needs no cleanup of its
    // own.
    qputenv("XDG_CONFIG_HOME", blocked.toUtf8());
    ::testing::internal::CaptureStderr();
    // The capture spans both calls and the comparison is exact, so a message from each of them
    // would fail the test.
    forPrefs::ReadPrefs();
    forPrefs::SavePrefs();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told,
              "Quillet AI: the settings folder \"" + blocked.toStdString()
                  + "/larkmoor/Quillet AI\" cannot be made; the settings will not be saved.\n");
}

TEST(PreferencesFolder, WithoutHomeComesFromTheAccount)
{
    // This test runs without the fixture, so it saves and restores both variables itself.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_TRUE(account);
    // Copied before Preferences() runs, because getpwuid returns storage that a later call may
    // overwrite.
    const QString expected = QString::fromUtf8(account->pw_dir) + "/.config";
    qunsetenv("HOME");
    EXPECT_EQ(SpecialFolder::Preferences().AbsolutePath(), expected);
    // An empty HOME has to count as no HOME at all; otherwise the result would be "/.config".
    qputenv("HOME", "");
    EXPECT_EQ(SpecialFolder::Preferences().AbsolutePath(), expected);
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}
