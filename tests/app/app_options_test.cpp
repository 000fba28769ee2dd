/*
 * Checks how AppOptions::parse settles each option from the command line, the environment and the
 * stored settings. The fixture points QSettings at a temporary folder and clears the three
 * environment variables, so a lookup finds what the test put there and not the user's own values.
 * The precedence tests add sources from the weakest to the strongest and parse again after each,
 * leaving the weaker ones set, so each new expectation proves an override. A bad command line
 * comes back as a non-empty error text in the result.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/app_options.h"

using namespace glimdrop;

namespace {

// Settings and environment of our own for each case.
struct OptionsTest : ::testing::Test {
    // Built before the constructor body runs, so its path exists when setPath takes it, and
    // removed with its files when the test ends.
    QTemporaryDir settings_dir;
    OptionsTest() {
        // The plain QSettings() used in the tests takes the default format, and the path below is
        // set for IniFormat alone. Without this line those objects would not be sent to the
        // temporary folder.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QCoreApplication::setOrganizationName("GlimdropTest");
        QCoreApplication::setApplicationName("GlimdropTest");
        qunsetenv("GLIMDROP_DATA_DIR");
        qunsetenv("GLIMDROP_LEADERBOARD_URL");
        qunsetenv("GLIMDROP_LEADERBOARD_CA");
    }
    // The environment belongs to the whole process, so a value left by one test would show up in
    // the next.
    ~OptionsTest() override {
        qunsetenv("GLIMDROP_DATA_DIR");
        qunsetenv("GLIMDROP_LEADERBOARD_URL");
        qunsetenv("GLIMDROP_LEADERBOARD_CA");
    }
    // Puts a program name first, as a real argument list has one; parse({}) therefore stands for a
    // start with no options.
    static AppOptions parse(QStringList args) {
        args.prepend("glimdrop");
        return AppOptions::parse(args);
    }
};

}  // namespace

TEST_F(OptionsTest, OptionsWinOverTheEnvironmentWhichWinsOverTheSettings) {
    QSettings().setValue("glimdrop/leaderboard_url", "https://settings.example/board");
    EXPECT_EQ(parse({}).leaderboard_url, QStringLiteral("https://settings.example/board"));
    qputenv("GLIMDROP_LEADERBOARD_URL", "https://env.example/board");
    EXPECT_EQ(parse({}).leaderboard_url, QStringLiteral("https://env.example/board"));
    EXPECT_EQ(parse({"--leaderboard-url", "https://option.example"}).leaderboard_url,
              QStringLiteral("https://option.example"));

    qputenv("GLIMDROP_DATA_DIR", "/tmp/from-env");
    EXPECT_EQ(parse({}).data_dir, QStringLiteral("/tmp/from-env"));
    EXPECT_EQ(parse({"--data-dir", "/tmp/from-option"}).data_dir, QStringLiteral("/tmp/from-option"));
    qunsetenv("GLIMDROP_DATA_DIR");
    // With neither option nor variable there is still a folder. Its path depends on the machine,
    // so only its presence is checked.
    EXPECT_FALSE(parse({}).data_dir.isEmpty());
}

TEST_F(OptionsTest, LeaderboardCertificateFollowsTheSameOrder) {
    EXPECT_TRUE(parse({}).leaderboard_ca.isEmpty());
    QSettings().setValue("glimdrop/leaderboard_ca", "/etc/settings.pem");
    EXPECT_EQ(parse({}).leaderboard_ca, QStringLiteral("/etc/settings.pem"));
    qputenv("GLIMDROP_LEADERBOARD_CA", "/etc/env.pem");
    EXPECT_EQ(parse({}).leaderboard_ca, QStringLiteral("/etc/env.pem"));
    EXPECT_EQ(parse({"--leaderboard-ca", "/etc/option.pem"}).leaderboard_ca, QStringLiteral("/etc/option.pem"));
    EXPECT_FALSE(parse({"--leaderboard-ca"}).error.isEmpty());
}

TEST_F(OptionsTest, StartAndTourAndBadCommandLines) {
    EXPECT_EQ(parse({"--start", "normal"}).start, QStringLiteral("normal"));
    EXPECT_EQ(parse({"--start", "daily"}).start, QStringLiteral("daily"));
    EXPECT_EQ(parse({"--screenshot-tour", "shots"}).tour_dir, QStringLiteral("shots"));
    EXPECT_TRUE(parse({"--start", "normal"}).error.isEmpty());
    for (const QStringList& bad :
         {QStringList{"--start", "sideways"}, QStringList{"--start"}, QStringList{"--data-dir"},
          QStringList{"--fullscreen"}, QStringList{"stray"}, QStringList{"--data-dir", ""},
          QStringList{"--leaderboard-url", "board"}, QStringList{"--leaderboard-url=mailto:a@b.c"}})
        EXPECT_FALSE(parse(bad).error.isEmpty()) << bad.join(' ').toStdString();
    // Both forms of an option, and help.
    EXPECT_EQ(parse({"--data-dir=/tmp/eq"}).data_dir, QStringLiteral("/tmp/eq"));
    EXPECT_EQ(parse({"--start=daily"}).start, QStringLiteral("daily"));
    EXPECT_TRUE(parse({"-h"}).help_requested);
    EXPECT_TRUE(parse({"--help"}).help_requested);
    // An empty address is no leaderboard, not a bad one.
    EXPECT_TRUE(parse({"--leaderboard-url", ""}).error.isEmpty());
}
