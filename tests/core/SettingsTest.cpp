/*
 * Tests the settings file and the data folder. load_settings fills a Settings from a CxIniUtil
 * kept in a temporary folder: missing keys take their defaults and ranged numbers are pulled
 * within bounds. save_settings writes every key back in a fixed order and keeps keys it does not
 * know. Each test writes raw text with settings_text or WriteAll, loads, saves, then reads the
 * file back to compare its bytes. DataFolderTest checks where data_folder puts the POSIX data
 * folder and how Globals moves its files into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/Apputil.h"
#include "common/misc/WinUtil.h"
#include "support/TempFolder.h"

namespace {

// The keys in the order save_settings writes them. The round-trip test gives the first twenty of
// them 100 plus their index, so moving a key changes which field is expected to get which value.
const char* const kKeysInOrder[] = {
    "ToWelcome",
    "SaveToOL",
    "SaveToPD",
    "StartLast",
    "LastID",
    "ShowCompleted",
    "ShowColor",
    "HighColor",
    "NormalColor",
    "LowColor",
    "CompletedColor",
    "OverDueColor",
    "ActiveColor",
    "ShowActionMode",
    "ShowActionProjectID",
    "ShowActionContextID",
    "AlertDeletion",
    "AlertNotSaved",
    "AutoSave",
    "AutoSaveInterval",
    "SnapshotDays",
    "SnapshotWeeks",
    "SyncUrl",
    "SyncUser",
    "SyncList",
    "SyncAtStart",
    "SyncAtExit",
    "SyncEveryMinutes",
    "SyncOrigin",
    "AwayMinutes",
};

// Builds the text of a settings file: the section header, then one key=value line for each pair,
// each ended with the platform's line end, so a whole file can be compared byte for byte. For
// example, {{"Mine", "keep"}} gives the header, a line end, "Mine=keep" and a line end.
std::string settings_text(std::initializer_list<std::pair<const char*, const char*>> kv) {
  std::string s = std::string("[Zorvo-Wizard]") + platform::line_end();
  for (auto [k, v] : kv) s += std::string(k) + "=" + v + platform::line_end();
  return s;
}

TEST(SettingsTest, AFirstStartUsesTheDefaultsAndExitWritesEveryKeyInOrder) {
  // The folder starts empty, so load finds no file and must take every default.
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  Settings s;
  s.HighColor = 1;  // load must overwrite it with the default
  load_settings(ini, s);
  EXPECT_EQ(s.HighColor, 255);
  ASSERT_TRUE(save_settings(ini, s));
  // The whole text is compared at once, so a missing key, an extra one, a changed default or a
  // changed order each makes this fail.
  EXPECT_EQ(read_file(ini.File()), settings_text({{"ToWelcome", "0"},
                                                  {"SaveToOL", "0"},
                                                  {"SaveToPD", "0"},
                                                  {"StartLast", "1"},
                                                  {"LastID", "0"},
                                                  {"ShowCompleted", "0"},
                                                  {"ShowColor", "1"},
                                                  {"HighColor", "255"},
                                                  {"NormalColor", "0"},
                                                  {"LowColor", "32768"},
                                                  {"CompletedColor", "8421504"},
                                                  {"OverDueColor", "255"},
                                                  {"ActiveColor", "16711680"},
                                                  {"ShowActionMode", "1"},
                                                  {"ShowActionProjectID", "0"},
                                                  {"ShowActionContextID", "0"},
                                                  {"AlertDeletion", "1"},
                                                  {"AlertNotSaved", "1"},
                                                  {"AutoSave", "1"},
                                                  {"AutoSaveInterval", "5"},
                                                  {"SnapshotDays", "7"},
                                                  {"SnapshotWeeks", "4"},
                                                  {"SyncUrl", ""},
                                                  {"SyncUser", ""},
                                                  {"SyncList", ""},
                                                  {"SyncAtStart", "1"},
                                                  {"SyncAtExit", "1"},
                                                  {"SyncEveryMinutes", "15"},
                                                  {"SyncOrigin", ""},
                                                  {"AwayMinutes", "10"}}));
}

// The sync's texts come back as they were written (an address holds '=' and ':'), and a
// period is kept within what the options offer.
TEST(SettingsTest, SyncTextsRoundTripAndThePeriodIsBounded) {
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  Settings s;
  s.SyncUrl = "https://cloud.example.org/remote.php/dav?x=1";
  s.SyncUser = "sam";
  s.SyncList = "https://cloud.example.org/remote.php/dav/calendars/sam/tasks/";
  // Far beyond the longest period offered, so it is read back as kLongestSyncPeriod.
  s.SyncEveryMinutes = 99999;
  ASSERT_TRUE(save_settings(ini, s));
  Settings read;
  load_settings(ini, read);
  EXPECT_EQ(read.SyncUrl, s.SyncUrl);
  EXPECT_EQ(read.SyncUser, "sam");
  EXPECT_EQ(read.SyncList, s.SyncList);
  EXPECT_EQ(read.SyncEveryMinutes, kLongestSyncPeriod);
  EXPECT_TRUE(sync_set_up(read));
  // No "assword" anywhere in the file, which catches both "Password" and "password": the sync
  // writes no password key.
  EXPECT_EQ(read_file(ini.File()).find("assword"), std::string::npos);
}

TEST(SettingsTest, EveryKeyRoundTripsAndUnknownKeysStay) {
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  // Mine is a key the settings do not know; it must still be there after the save.
  write_file(ini.File(), settings_text({{"Mine", "keep"}}));
  // Key i holds 100 + i: a number for the integers, "not 0" (true) for the booleans.
  std::vector<std::pair<std::string, std::string>> values;
  for (int i = 0; i < 20; ++i) values.emplace_back(kKeysInOrder[i], std::to_string(100 + i));
  // Only the first twenty keys get a value; the others are missing and take their defaults.
  ASSERT_TRUE(ini.WriteAll(kSettingsSection, values));
  Settings s;
  load_settings(ini, s);
  // ToWelcome holds 100, which is not 0, so it reads as true.
  EXPECT_TRUE(s.ToWelcome);
  EXPECT_EQ(s.LastID, 104);
  EXPECT_EQ(s.HighColor, 107);
  EXPECT_EQ(s.ShowActionContextID, 115);
  EXPECT_TRUE(s.AlertNotSaved);
  EXPECT_EQ(s.AutoSaveInterval, 119);
  ASSERT_TRUE(save_settings(ini, s));
  std::string text = read_file(ini.File());
  EXPECT_NE(text.find("Mine=keep"), std::string::npos);
  EXPECT_NE(text.find("ToWelcome=1"), std::string::npos);  // booleans are written as 0 or 1
  EXPECT_NE(text.find("LastID=104"), std::string::npos);
  Settings again;
  load_settings(ini, again);
  // ActiveColor is key 12, so 112, after a save and a second load.
  EXPECT_EQ(again.ActiveColor, 112);
  EXPECT_TRUE(again.AutoSave);
}

TEST(SettingsTest, UnreadableValues) {
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  const struct {
    const char* text;
    int32_t interval;
  } intervals[] = {{"0", 5},
                   {"-3", 5},
                   {"x", 5},
                   {"", 5},
                   {"1", 1},
                   {"120", 120},
                   // Above the longest period offered: that one, so the timer's count of
                   // seconds neither overflows nor becomes 0.
                   {"121", 120},
                   {"1073741824", 120},
                   {"99999999999", 120}};
  // Values below 1, values that are not numbers and empty values all give the default of 5, not
  // the nearest bound. Only values above 120 are cut down, to 120.
  for (const auto& c : intervals) {
    // HighColor is given text that is not a number; AutoSave is not written at all.
    write_file(ini.File(), settings_text({{"HighColor", "abc"}, {"AutoSaveInterval", c.text}}));
    Settings s;
    load_settings(ini, s);
    EXPECT_EQ(s.HighColor, 0);  // not a number: 0, black
    EXPECT_TRUE(s.AutoSave);    // missing: the default
    EXPECT_EQ(s.AutoSaveInterval, c.interval) << c.text;
  }
}

TEST(SettingsTest, AByteOrderMarkBeforeTheSectionKeepsItTheSameSection) {
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  const std::string bom = "\xEF\xBB\xBF";
  write_file(ini.File(), bom + settings_text({{"HighColor", "42"}, {"Mine", "keep"}}));
  Settings s;
  load_settings(ini, s);
  EXPECT_EQ(s.HighColor, 42);
  ASSERT_TRUE(save_settings(ini, s));
  std::string text = read_file(ini.File());
  // rfind from position 0 only matches at the start, so the file must still begin with the byte
  // order mark directly followed by the header.
  EXPECT_EQ(text.rfind(bom + "[Zorvo-Wizard]", 0), 0u) << text;
  // The first and last places of the header are equal only when it appears once. A save that did
  // not see the marked header as its own section would add a second one.
  EXPECT_EQ(text.find("[Zorvo-Wizard]"), text.rfind("[Zorvo-Wizard]")) << "a second section";
  EXPECT_NE(text.find("Mine=keep"), std::string::npos);
  EXPECT_NE(text.find("HighColor=42"), std::string::npos);
}

// These point the POSIX data folder at a temporary one through XDG_DATA_HOME. The Windows data
// folder lies below the machine's common application data folder, which a test cannot move:
// the Windows tests check it where it is.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // Every test of this fixture stops here on Windows before its body runs.
    GTEST_SKIP() << "POSIX only: the Windows data folder cannot be redirected for a test";
#endif
  }
};

TEST_F(DataFolderTest, LivesBelowTheUsersDataFolder) {
  TempFolder home(true);
  std::string path = "untouched";
  // Called twice, data_folder creates the folder and gives the same path both times.
  ASSERT_TRUE(data_folder(path));
  EXPECT_EQ(path, home.path() + "morvane/Zorvo-Wizard/");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  std::string again;
  ASSERT_TRUE(data_folder(again));
  EXPECT_EQ(again, path);
}

TEST_F(DataFolderTest, FailsWithoutAFolderAndLeavesThePath) {
  TempFolder home(true);
  // A plain file stands where the first folder of the path must be, so the folder cannot be made.
  write_file(home.file("morvane"), "a file where the folder should be");
  std::string path = "untouched";
  // On failure the path passed in keeps its old text.
  EXPECT_FALSE(data_folder(path));
  EXPECT_EQ(path, "untouched");
}

TEST_F(DataFolderTest, GlobalsMoveTheirFilesIntoIt) {
  TempFolder home(true);
  Globals g;
  std::string found;
  ASSERT_TRUE(data_folder(found));
  // After use_folder, the settings file and the default paths of the stores all lie in the folder
  // found.
  g.use_folder(found);
  std::string folder = home.path() + "morvane/Zorvo-Wizard/";
  EXPECT_EQ(g.folder, folder);
  EXPECT_EQ(g.ini.File(), folder + "morvane.ini");
  EXPECT_EQ(g.inbox.default_path(), folder + "ZorvoInbox.dat");
  EXPECT_EQ(g.refs.default_path(), folder + "ZorvoRef.dat");
}

}  // namespace

TEST(SettingsTest, SnapshotsKeptAndAwayMinutesStayWithinWhatIsOffered) {
  TempFolder dir;
  CxIniUtil ini(dir.path(), kSettingsFile);
  const struct {
    const char* days;
    const char* weeks;
    const char* away;
    int32_t kept_days;
    int32_t kept_weeks;
    int32_t kept_away;  // 0: never asked
  } cases[] = {{"", "", "", 7, 4, 10},           {"1", "0", "0", 1, 0, 0},
               {"0", "-1", "-5", 1, 0, 0},       {"60", "52", "240", 60, 52, 240},
               {"61", "53", "241", 60, 52, 240}, {"x", "99999999999", "x", 1, 52, 0}};
  // Empty values take the defaults 7, 4 and 10. Text that is not a number gives the lowest value
  // allowed instead: days 1, away minutes 0. Values out of range are cut to the nearest bound, so
  // days "0" gives 1, "61" gives 60, and weeks "99999999999" gives 52.
  for (const auto& c : cases) {
    write_file(ini.File(), settings_text({{"SnapshotDays", c.days},
                                          {"SnapshotWeeks", c.weeks},
                                          {"AwayMinutes", c.away}}));
    Settings s;
    load_settings(ini, s);
    EXPECT_EQ(s.SnapshotDays, c.kept_days) << c.days;
    EXPECT_EQ(s.SnapshotWeeks, c.kept_weeks) << c.weeks;
    EXPECT_EQ(s.AwayMinutes, c.kept_away) << c.away;
  }
}
