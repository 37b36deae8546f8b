// Installed files that take their names together: each is written into its locked temporary
// beside its target (kxPkgTemp.h) and waits there, its descriptor kept open (which holds the lock)
// and its signal clean-up slot kept registered, so a signal, a failure or a later run still
// removes it. Putting the batch in place flushes each file system its files are on once
// (kxPkgSync.h), which puts every file's data on disk for far less than a sync per file, then
// renames the files over their targets in the order they were added: a crash at any moment
// leaves under each name the old file or the whole new one. The flush goes through the waiting
// files' own descriptors, so a batch never needs one more to be put in place.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// How many files a batch holds at most: few enough that their descriptors fit well within the
// usual limit, many enough that a flush costs little per file. A process with fewer descriptors
// to spare gets smaller batches.
inline constexpr std::size_t kxPkgBatch_Files = 1000;
// The bytes after which a batch is put in place, so that one flush never waits long.
inline constexpr std::int64_t kxPkgBatch_Bytes = std::int64_t{64} << 20;

// Why putting a batch in place failed: the folder whose file system could not be flushed (file
// empty), or the file that could not take its name and its folder.
struct kxPkgBatchFailure {
  std::string folder;
  std::string file;
};

class kxPkgBatch {
 public:
  // Holds at most files files (0: kxPkgBatch_Files), never more than half the descriptors the
  // process has to spare as it is made, and at least one.
  explicit kxPkgBatch(std::size_t files = 0);
  // Removes the temporaries of the files still waiting: they never take their names.
  ~kxPkgBatch();
  kxPkgBatch(const kxPkgBatch&) = delete;
  kxPkgBatch& operator=(const kxPkgBatch&) = delete;

  // Whether a file waits to take the name in folder, however the folder is spelt.
  bool holds(const std::string& folder, const std::string& name) const;
  // Takes over the written temporary of the file name in folder, with the descriptor holding its
  // lock and its clean-up slot; false, with nothing taken over, when the folder cannot be read.
  bool add(const std::string& folder, const std::string& name, const std::string& temporary, int fd, int cleanupSlot);
  // Whether the batch should be put in place before another file is written.
  bool full() const;
  // Flushes the file systems of the waiting files, then renames each over its target in order.
  // False, with *failure filled, when a flush or a rename fails: the files renamed before stay,
  // the temporaries of the others are removed. The batch is empty afterwards.
  bool putInPlace(kxPkgBatchFailure* failure);

 private:
  struct Pending {
    std::string folder;
    std::string temporary;
    std::string target;
    int fd;
    int cleanupSlot;
  };
  // A folder's device and inode with a name in it.
  using Key = std::tuple<dev_t, ino_t, std::string>;

  bool renamed(const Pending& file, kxPkgBatchFailure* failure) const;
  void discard();
  void forget();

  std::size_t fileLimit_;
  std::int64_t bytes_ = 0;
  std::vector<Pending> pending_;
  std::set<Key> names_;
};
