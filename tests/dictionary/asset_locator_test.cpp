/*
 * Checks how an asset file is looked up: search_roots turns an optional override and the
 * executable's folder into an ordered list of roots, and find_in returns the first root's copy
 * that is a real file, or an empty path. Most cases pass roots in explicitly and build them in a
 * temporary folder. The last two use find and executable_dir, which depend on the running process,
 * so the environment variable is set for one case and then put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "dictionary/asset_locator.h"
#include "dictionary/dictionary_service.h"
#include "temp_folder.h"

namespace glimdrop {
namespace {

namespace fs = std::filesystem;

TEST(AssetLocator, SearchOrderIsOverrideThenBesideTheExecutableThenShare) {
    const auto roots = AssetLocator::search_roots(std::string("/opt/assets"), "/games/glimdrop/bin");
    EXPECT_EQ(roots,
              (std::vector<fs::path>{"/opt/assets", "/games/glimdrop/bin/assets", "/games/glimdrop/share/glimdrop"}));
    // An empty override counts as no override: it adds no root, so this call and the next one both
    // give two roots. The share folder hangs off the parent of the executable's folder, so
    // /usr/bin leads to /usr/share/glimdrop.
    EXPECT_EQ(AssetLocator::search_roots(std::string(), "/usr/bin"),
              (std::vector<fs::path>{"/usr/bin/assets", "/usr/share/glimdrop"}));
    EXPECT_EQ(AssetLocator::search_roots(std::nullopt, "/usr/bin"),
              (std::vector<fs::path>{"/usr/bin/assets", "/usr/share/glimdrop"}));
    EXPECT_TRUE(AssetLocator::search_roots(std::nullopt, {}).empty());
}

TEST(AssetLocator, FirstPlaceHoldingTheFileWins) {
    testing::TempFolder folder;
    const fs::path override_root = folder.path() / "override";
    const fs::path exe_dir = folder.path() / "install" / "bin";
    const fs::path beside = exe_dir / "assets";
    const fs::path share = folder.path() / "install" / "share" / "glimdrop";
    const fs::path list = "dictionaries/en_gb_game.txt";
    fs::create_directories(exe_dir);
    const auto roots = AssetLocator::search_roots(override_root.string(), exe_dir);

    EXPECT_EQ(AssetLocator::find_in(roots, list), fs::path()) << "nowhere yet";
    // TempFolder::write wants a path below its own folder, hence the fs::relative. The copies are
    // added from the last root to the first, so each lookup shows the newer copy taking over from
    // the older.
    folder.write(fs::relative(share / list, folder.path()), "share\n");
    EXPECT_EQ(AssetLocator::find_in(roots, list), share / list);
    folder.write(fs::relative(beside / list, folder.path()), "beside\n");
    EXPECT_EQ(AssetLocator::find_in(roots, list), beside / list);
    fs::create_directories(override_root / list);  // a folder of that name is not the file
    EXPECT_EQ(AssetLocator::find_in(roots, list), beside / list);
    // The folder has to go first, because a file cannot be opened for writing under the name of an
    // existing folder.
    fs::remove(override_root / list);
    folder.write(fs::relative(override_root / list, folder.path()), "override\n");
    EXPECT_EQ(AssetLocator::find_in(roots, list), override_root / list);
}

TEST(AssetLocator, PathsThatLeaveTheAssetsFindNothing) {
    testing::TempFolder folder;
    folder.write("assets/inside.txt", "x");
    folder.write("secret.txt", "x");
    const std::vector<fs::path> roots{folder.path() / "assets"};
    EXPECT_EQ(AssetLocator::find_in(roots, "inside.txt"), folder.path() / "assets" / "inside.txt");
    // secret.txt does exist, so a miss here comes from the path being refused and not from an
    // absent file. The rows step up directly, step up behind an inner folder (x/../../secret.txt
    // reduces to ../secret.txt), give an absolute path, which would replace the root when joined
    // to it, and give nothing at all.
    for (const fs::path& escape :
         {fs::path("../secret.txt"), fs::path("x/../../secret.txt"), folder.path() / "secret.txt", fs::path()}) {
        EXPECT_EQ(AssetLocator::find_in(roots, escape), fs::path()) << escape;
    }
}

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied, since the text getenv points to may change once setenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again; setting it to an empty text would
        // leave it present.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AssetLocator, EnvironmentOverrideFindsTheWordListForTheDictionary) {
    testing::TempFolder folder;
    const fs::path list = folder.write("dictionaries/en_gb_game.txt", "lemon\nbanana\n");
    // Stays in force to the end of the case, so the direct lookup and the default-constructed
    // service below both see the temporary folder.
    ScopedEnv assets("GLIMDROP_ASSETS", folder.path().string());
    EXPECT_EQ(AssetLocator::find("dictionaries/en_gb_game.txt"), list);

    DictionaryService dictionary;
    EXPECT_EQ(dictionary.word_list_path(), list);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(dictionary.load_dictionary());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Glimdrop dictionary loaded: 2 words\n");
}

TEST(AssetLocator, ExecutableFolderHoldsThisTest) {
    const fs::path dir = AssetLocator::executable_dir();
    ASSERT_FALSE(dir.empty());
    // Ties this case to the test program's file name: renaming the executable makes it fail.
    EXPECT_TRUE(fs::exists(dir / "dictionary_tests"));
}

}  // namespace
}  // namespace glimdrop
