// Binding a converter library: by absolute path only, all six functions or nothing loaded.
#include "editor/codes/ConverterLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "CoverterDrivers.h"
#include "editor/codes/TextCoverterError.h"

namespace qm {
namespace {

bool IsLoaded(const std::filesystem::path& path) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module == nullptr) return false;
  dlclose(module);
  return true;
}

// Points bare library names at a folder for one test.
class LibraryFolderOverride {
public:
  explicit LibraryFolderOverride(const std::filesystem::path& folder) { SetConverterLibraryFolder(folder); }
  ~LibraryFolderOverride() { SetConverterLibraryFolder({}); }
};

TEST(LoadConverterLibrary, BindsTheSixFunctionsAndFreeUnloads) {
  TConverterBinding binding;
  ASSERT_TRUE(LoadConverterLibrary(test::FakeConverterPath(), binding));
  EXPECT_NE(binding.Module, nullptr);
  EXPECT_NE(binding.AllocConvInfo, nullptr);
  EXPECT_NE(binding.DeallocConvInfo, nullptr);
  EXPECT_NE(binding.ConvertFromUnicode, nullptr);
  EXPECT_NE(binding.ConvertFromUnicodeEnd, nullptr);
  EXPECT_NE(binding.ConvertToUnicode, nullptr);
  EXPECT_NE(binding.ConvertToUnicodeEnd, nullptr);
  EXPECT_TRUE(IsLoaded(test::FakeConverterPath()));
  FreeConverterLibrary(binding);
  EXPECT_EQ(binding.Module, nullptr);
  EXPECT_EQ(binding.AllocConvInfo, nullptr);
  // Holds only while nothing else in the process keeps the library open: the binding must have
  // owned the last reference.
  EXPECT_FALSE(IsLoaded(test::FakeConverterPath()));
}

TEST(LoadConverterLibrary, FailsAndLeavesNothingLoaded) {
  struct Row {
    const char* name;
    std::filesystem::path fileName;
  };
  // The second row can be found incomplete only once it is open, so it covers unloading after a
  // partial bind.
  const Row rows[] = {
      {"a missing file", test::FakeConverterFolder() / "libmissing.so"},
      {"a library without ConvertToUnicodeEnd", test::IncompleteFakeConverterPath()},
      {"a file that is no library", test::FakeConverterFolder()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TConverterBinding binding;
    EXPECT_FALSE(LoadConverterLibrary(row.fileName, binding));
    EXPECT_EQ(binding.Module, nullptr);
    EXPECT_EQ(binding.ConvertToUnicode, nullptr);
    EXPECT_FALSE(IsLoaded(row.fileName));
  }
}

TEST(LoadConverterLibrary, LooksForBareNamesInTheLibraryFolderOnly) {
  const LibraryFolderOverride folder(test::FakeConverterFolder());
  TConverterBinding binding;
  EXPECT_TRUE(LoadConverterLibrary("libfakelatin.so", binding));
  FreeConverterLibrary(binding);
  // Found on the system's search path, but not in the library folder.
  EXPECT_FALSE(LoadConverterLibrary("libc.so.6", binding));
}

TEST(ConverterLibraryFolder, LiesBesideTheExecutablesFolder) {
  // The link names the running test binary: for /x/bin/t the expected folder is
  // /x/lib/quarnel-mill.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ConverterLibraryFolder(), executable.parent_path().parent_path() / "lib" / "quarnel-mill");
  {
    const LibraryFolderOverride folder("/opt/elsewhere");
    EXPECT_EQ(ConverterLibraryFolder(), "/opt/elsewhere");
    EXPECT_EQ(ConverterLibraryPath("libzebjis.so"), "/opt/elsewhere/libzebjis.so");
  }
  // The override has ended by now; an absolute path does not depend on the folder.
  EXPECT_EQ(ConverterLibraryPath("/abs/libzebjis.so"), "/abs/libzebjis.so");
}

TEST(ConverterLibrary, RaisesTheLoadErrorWithThePath) {
  const LibraryFolderOverride folder(test::FakeConverterFolder());
  try {
    const TConverterLibrary library("libfakelatin-incomplete.so");
    // Reached only when the constructor did not throw, so a silent success also fails.
    FAIL() << "loaded a library without all six functions";
  } catch (const ETextCoverterError& error) {
    EXPECT_EQ(error.Message(), "Fail to load \"" + test::IncompleteFakeConverterPath().string() + "\"");
  }
}

}  // namespace
}  // namespace qm
