// This program does not link the library: it loads it as a plug-in host would.

#include <dlfcn.h>
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

namespace {

bool isLoaded(const char* soname) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  return library != nullptr && dlclose(library) == 0;
}

TEST(Loading, BringsTheSiblingsAndSurvivesClosingAndOpeningAgain) {
  const google::protobuf::DescriptorPool& pool =
      *google::protobuf::DescriptorPool::generated_pool();
  ASSERT_FALSE(isLoaded(SUPPORT_LIBRARY));

  for (int round = 0; round < 2; ++round) {
    void* library = dlopen(SUPPORT_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_TRUE(isLoaded("libQELProtobuf.so.1"));
    EXPECT_TRUE(isLoaded("libQELProtobufWifi.so.1"));
    ASSERT_EQ(dlclose(library), 0);
    // The pool reads the file from the library's own memory.
    EXPECT_NE(pool.FindFileByName("MetricFile.proto"), nullptr);
  }
}

}  // namespace
