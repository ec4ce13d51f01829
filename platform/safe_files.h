#pragma once
// Every file the game writes goes through here, so that nothing outside the file's own folder
// is ever written or removed, whatever a careless or hostile user left in the data folder
// (a link at a file's or a folder's name, a planted temporary, a directory in a file's place).
//
//   ReplaceFile(path, parts, error, sync)
//       The file at path becomes the parts, one after the other: whole or not at all. They go
//       to a fresh temporary in path's own folder, created exclusively (never an existing
//       name, never through a link), flushed to the disk (unless sync is SyncToDisk::No: a
//       cache, whose checks find a file a crash damaged), then renamed over path. Whatever is
//       at path (a link too) is replaced, never followed or written into. Readers see the old
//       file or the new one, never half of one; a crash leaves the old file and at most one
//       temporary, named ".NAME.XXXXXXXXXXXXXXXX.tmp" (IsTemporaryOf tells it).
//   AppendRecord(path, record, error)
//       Appends one record as a line of its own to a JSON-lines file, made when missing. The
//       file is opened without following a link and must be a regular file. When its last
//       line was cut (a crash, a full disk), a newline goes first, so the record starts a line
//       of its own; record and newline go in one write, so two writers never mix their
//       records. A write that fails part-way is taken back where no one else wrote since.
//   ReadFile(path, maxBytes, text, error)
//       A regular file's whole content, read without following a link at path and without
//       waiting on a pipe; a file longer than maxBytes is refused.
//   OpenFileToRead(path, followLink, error)
//       The same file for reading a block at a time (ReadableFile).
//   Folder
//       A folder opened once, without following a link at its own name, for caches: they
//       list, read, write and remove their own files in it and nowhere else.
//
// Nothing here throws: a failure answers false (or null) with a one-line reason in `error`
// that names the path.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvell {

// Whether ReplaceFile waits for the disk before the rename: a crash or a power cut then leaves
// the old file or the new one whole. Caches skip the wait (tens of milliseconds a file on a
// busy disk), since they check what they read.
enum class SyncToDisk { Yes, No };

bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts,
                 std::string& error, SyncToDisk sync = SyncToDisk::Yes);
bool AppendRecord(const std::string& path, std::string_view record, std::string& error);
bool ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

// Whether `name` is one of the temporaries ReplaceFile makes on its way to `target`.
bool IsTemporaryOf(const std::string& name, const std::string& target);

// A file open for reading; moves, closes when it goes.
class ReadableFile {
  public:
    explicit ReadableFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ~ReadableFile();

    // The size when it was opened (0 for what is no regular file, such as a device).
    uint64_t size() const { return size_; }
    // Up to `room` bytes: how many were read, 0 at the end, -1 on a read error (errno says).
    std::ptrdiff_t Read(char* into, size_t room);
    // Exactly `bytes` bytes, or false.
    bool ReadExactly(void* into, size_t bytes);
    // Back to the first byte; false where the file cannot go back (a pipe, a terminal).
    bool Rewind();

  private:
    int fd_;
    uint64_t size_;
};

// The file at path for reading. Refused: a directory, a pipe or a socket (a read would never
// end or never come), and, unless followLink, a link at path. Devices are allowed when
// followLink (a scenario may be read from /dev/stdin).
std::optional<ReadableFile> OpenFileToRead(const std::string& path, bool followLink,
                                           std::string& error);

class Folder {
  public:
    // The folder at path, made (with any missing parents) when `create`. Null, with the
    // reason, when path is a link, is not a folder or cannot be opened: the caller then keeps
    // nothing there. The parents may be links (the data folder may be wherever its owner put
    // it); the folder's own name may not.
    static std::unique_ptr<Folder> Open(const std::string& path, bool create, std::string& error);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& path() const { return path_; }

    struct Entry {
        std::string name;
        uint64_t size = 0;
    };
    // The regular files directly in the folder, in name order; links, folders and anything
    // else are left out.
    std::vector<Entry> RegularFiles() const;
    // The regular file `name` of the folder for reading (a link at that name is refused).
    std::optional<ReadableFile> OpenFile(const std::string& name) const;
    // ReplaceFile for the file `name` of the folder.
    bool Replace(const std::string& name, std::initializer_list<std::string_view> parts,
                 std::string& error, SyncToDisk sync = SyncToDisk::Yes);
    // Removes `name` when it is a regular file; anything else there is left alone.
    bool RemoveFile(const std::string& name);

  private:
    Folder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
};

}  // namespace quorvell
