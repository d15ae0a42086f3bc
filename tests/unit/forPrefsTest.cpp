#include "forPrefs.h"

#include "Collection.h"
#include "XMLDictionary.h"

#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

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
    return {prefsWinTop,           prefsWinLeft,        prefsWinWidfh, prefsWinHeight,  prefsWinMini,
            prefsSimultaneousQuit, prefsIsHierarchical, prefsShowIcon, prefsShowNameExt};
}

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

std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << v.top << ',' << v.left << ',' << v.width << ',' << v.height << ',' << v.mini << ','
               << v.simultaneousQuit << ',' << v.hierarchical << ',' << v.showIcon << ',' << v.showNameExt;
}

// Writes beyond this many bytes fail for as long as it lives, even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

class PreferenceStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        desktop.screens = {{0, 0, 1440, 900}};
        Set({});
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    QString FolderPath() const { return config_.filePath("larkmoor/Quillet AI"); }
    QString FilePath() const { return FolderPath() + "/QuilletAI.plist"; }

    void WriteFile(const QByteArray& text) const
    {
        ASSERT_TRUE(QDir().mkpath(FolderPath()));
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray ReadFile() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A plist of the two arrays, each given as its elements.
    static QByteArray Plist(const QByteArray& windowSetting, const QByteArray& setting, const QByteArray& more = {})
    {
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
    ASSERT_TRUE(forPrefs::PrefDict);
    EXPECT_EQ(forPrefs::PrefDict->Count(), 0);
    EXPECT_FALSE(QFile::exists(FilePath()));

    forPrefs::SavePrefs();
    EXPECT_TRUE(QDir(config_.filePath("larkmoor")).exists());
    EXPECT_TRUE(QDir(FolderPath()).exists());
    const QString expected = XMLDictionary::ExportXMLString(forPrefs::PrefDict, true);
    EXPECT_EQ(QString::fromUtf8(ReadFile()), expected);
    EXPECT_TRUE(expected.contains("<key>WindowSetting</key>\n\t<array>\n\t\t<integer>570</integer>"));
    EXPECT_TRUE(expected.contains("<key>Setting</key>\n\t<array>\n\t\t<true/>"));
}

TEST_F(PreferenceStore, ValuesWrittenAtQuitComeBackAtTheNextStart)
{
    const Values cases[] = {
        {-120, -4000, 333, 77, true, false, false, false, true},
        {2147483647, -2147483647 - 1, 0, 1, false, true, false, true, false},
    };
    for (const Values& saved : cases) {
        SCOPED_TRACE(::testing::PrintToString(saved));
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
    forPrefs::SavePrefs();

    Set({});
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), read);
    EXPECT_EQ(forPrefs::PrefDict->Value(QStringLiteral("note")).ToText(), uncarried);
    int depth = 0;
    for (CollectionRef level = forPrefs::PrefDict->Value(QStringLiteral("deep")).As<Collection>(); level;
         level = level->Item(1).As<Collection>())
        ++depth;
    EXPECT_EQ(depth, 511);
}

TEST_F(PreferenceStore, ThreeItemSettingGivesAllDefaultsAndIsRewrittenWithFour)
{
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
        const FileSizeLimit limit(64);
        forPrefs::SavePrefs();
    }
    EXPECT_EQ(ReadFile().toStdString(), before.toStdString());
    EXPECT_EQ(QDir(FolderPath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    forPrefs::ReadPrefs();
    EXPECT_EQ(Current(), saved);
}
