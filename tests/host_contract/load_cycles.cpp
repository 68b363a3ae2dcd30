// Linux: a host that opens the library for each script run and closes it
// afterwards may do so a hundred thousand times in one process.  Each cycle
// here opens the library by file name, has a new thread call every entry
// point, and closes it; afterwards the process has as many mappings and
// free thread-specific keys as before, and the library carries no
// thread-local storage that each open would give a module slot.
#include <gtest/gtest.h>
#include <link.h>
#include <pthread.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "every_entry_point.h"
#include "library.h"
#include "sanitized.h"

namespace {

using host::Library;

std::string library_path;

struct ThreadCall {
  const Library *library;
  const char *failed;
};

void *call_on_thread(void *argument) {
  auto *call = static_cast<ThreadCall *>(argument);
  call->failed = vantrel_test::call_every_entry_point(
      [library = call->library](const char *name) { return library->entry(name); });
  return nullptr;
}

// The lines of /proc/self/maps: one a mapping.
int mapping_count() {
  std::ifstream maps("/proc/self/maps");
  int lines = 0;
  for (std::string line; std::getline(maps, line);) ++lines;
  return lines;
}

// How many thread-specific keys the process can still create: all are
// taken, then deleted.
int free_thread_keys() {
  std::vector<pthread_key_t> keys;
  for (pthread_key_t key; pthread_key_create(&key, nullptr) == 0;) keys.push_back(key);
  for (pthread_key_t key : keys) pthread_key_delete(key);
  return static_cast<int>(keys.size());
}

// Whether the loaded object whose path ends in `name` has a PT_TLS segment;
// -1 when no such object is loaded.
int has_tls_segment(const std::string &name) {
  struct Search {
    const std::string *name;
    int found;
  } search{&name, -1};
  dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t, void *data) {
        auto *s = static_cast<Search *>(data);
        const std::string path = info->dlpi_name;
        if (path.size() < s->name->size() ||
            path.compare(path.size() - s->name->size(), s->name->size(), *s->name) != 0)
          return 0;
        s->found = 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) s->found |= info->dlpi_phdr[i].p_type == PT_TLS ? 1 : 0;
        return 1;
      },
      &search);
  return search.found;
}

std::string file_name(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

TEST(LoadCycles, TheLibraryHasNoThreadLocalStorage) {
  std::string error;
  const std::unique_ptr<Library> library = Library::load(library_path, error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_EQ(has_tls_segment(file_name(library_path)), 0);
}

TEST(LoadCycles, AHundredThousandOpensLeaveNoMappingOrKey) {
#if defined(VANTREL_SANITIZED)
  GTEST_SKIP() << "the sanitizer's runtime maps memory of its own as the cycles run";
#endif
  constexpr int rounds = 100'000;
  // One cycle first: the libraries the library needs (the C++ runtime) stay
  // in the process once loaded, as they do for any host that is C++ itself,
  // and the C library keeps the stack of an ended thread for the next one.
  const auto cycle = [](const char *&failed) {
    std::string error;
    const std::unique_ptr<Library> library = Library::load(library_path, error);
    if (library == nullptr) {
      failed = "dlopen";
      return error;
    }
    ThreadCall call{library.get(), "pthread_create"};
    pthread_t thread;
    if (pthread_create(&thread, nullptr, call_on_thread, &call) == 0) pthread_join(thread, nullptr);
    failed = call.failed;
    return std::string();
  };
  const char *failed = nullptr;
  ASSERT_EQ(cycle(failed), "");
  ASSERT_EQ(failed, nullptr);
  const int mappings_before = mapping_count();
  const int keys_before = free_thread_keys();
  for (int round = 0; round < rounds; ++round) {
    const std::string error = cycle(failed);
    if (failed != nullptr) {
      ADD_FAILURE() << "round " << round << ": " << failed << " failed " << error;
      break;
    }
  }
  EXPECT_EQ(has_tls_segment(file_name(library_path)), -1) << "still loaded";
  EXPECT_EQ(mapping_count(), mappings_before);
  EXPECT_EQ(free_thread_keys(), keys_before);
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) library_path = argv[1];
  return RUN_ALL_TESTS();
}
