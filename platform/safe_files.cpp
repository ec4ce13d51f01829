/*
 * Reads, replaces and appends to files through descriptors, checking the type of what was opened
 * rather than what a path promised. A replacement is written to a fresh temporary in the target's
 * folder and renamed over the target, so readers meet the old contents or the new, not a mixture.
 * ReplaceFile and Folder::Replace share that path through ReplaceIn; Folder keeps its folder open
 * and works relative to it. Links at the final name are refused or replaced rather than followed,
 * unless OpenFileToRead is told otherwise. Most failures are worded by Say from errno, so errno
 * has to be kept until then.
 */
#include "platform/safe_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quorvell {

namespace {

constexpr int kTemporaryTries = 16;
// Sixteen hex digits hold exactly 64 bits; TemporaryName writes this many and IsTemporaryOf
// expects them.
constexpr size_t kTemporaryDigits = 16;

std::string Reason(int error) {
    // This is the error open gives for a link at the final name under O_NOFOLLOW.
    if (error == ELOOP) return "it is a link, which the game neither follows nor writes through";
    if (error == EISDIR) return "a folder is in its place";
    if (error == ENOTDIR) return "it is not a folder";
    return std::strerror(error);
}

void Say(std::string& error, const std::string& what, const std::string& path, int code) {
    error = what + " " + path + ": " + Reason(code);
}

// A file name of its folder: no separator, not the folder itself nor its parent.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// For example a/b.txt gives a, b.txt gives the current folder, and /b.txt gives the root.
std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A path that ends in a slash gives an empty name, which PlainName refuses later.
std::string Leaf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// 64 bits that differ between calls, processes and runs (names only need to be unlikely to
// meet: the exclusive create decides).
uint64_t Unpredictable() {
    // The counter separates calls that fall into the same clock tick, and the process id separates
    // programs running side by side.
    static std::atomic<uint64_t> counter{0};
    uint64_t z = counter.fetch_add(1) * 0x9e3779b97f4a7c15ull;
    z ^= uint64_t(::getpid()) << 32;
    z ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    z ^= uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) * 0xbf58476d1ce4e5b9ull;
    // Spreads the input bits over the whole word, so that neighbouring clock values give unlike
    // names.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::string TemporaryName(const std::string& target) {
    char digits[kTemporaryDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(Unpredictable()));
    // For save.dat the name is .save.dat. followed by the 16 digits and .tmp. IsTemporaryOf
    // recognises this form, so the two must change together.
    return "." + target + "." + digits + ".tmp";
}

// One write may take less than it was given: if 4 of 10 bytes go out, the loop goes on with the
// remaining 6. On false, errno tells why.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The parts into a fresh temporary of the folder `dir`, renamed over `name`.
bool ReplaceIn(int dir, const std::string& folder, const std::string& name,
               std::initializer_list<std::string_view> parts, std::string& error,
               SyncToDisk sync) {
    const std::string path = Joined(folder, name);
    if (!PlainName(name)) {
        error = "cannot write " + path + ": not a file name";
        return false;
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryTries && fd < 0; ++attempt) {
        temporary = TemporaryName(name);
        // O_EXCL makes the open fail if the name exists, so an existing file or link is not
        // written into.
        fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0644);
        // Only a name already taken is worth another try; other errors would come back.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Say(error, "cannot write", path, errno);
        return false;
    }
    bool written = true;
    for (std::string_view part : parts) written = written && WriteAll(fd, part.data(), part.size());
    // The data reaches the disk before the rename, so that a power cut does not leave the real
    // name on contents that were still in memory.
    written = written && (sync == SyncToDisk::No || ::fdatasync(fd) == 0);
    const int writeError = errno;
    // The close comes first in the expression so that the descriptor is released even after a
    // failed write.
    written = (::close(fd) == 0) && written;
    // Both names are in the same folder and so on one file system, where a rename replaces the
    // target in one step.
    if (written && ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0) return true;
    const int code = written ? errno : writeError;
    ::unlinkat(dir, temporary.c_str(), 0);
    Say(error, "cannot write", path, code);
    return false;
}

// Opens a folder without following a link at its own name.
int OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string head = "." + target + ".";
    constexpr std::string_view kTail = ".tmp";
    // Checked first because the later offsets rely on it: a shorter name would make the
    // subtraction below wrap around. For save.dat the length must be 10 + 16 + 4 = 30.
    if (name.size() != head.size() + kTemporaryDigits + kTail.size()) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(head.size()),
                       name.end() - std::ptrdiff_t(kTail.size()),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts,
                 std::string& error, SyncToDisk sync) {
    const std::string folder = Parent(path);
    // The folder itself may be reached through links: it is where the caller put its files.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        Say(error, "cannot write", path, errno);
        return false;
    }
    // The open descriptor ties the temporary and the rename to one folder, even if the path comes
    // to mean another meanwhile.
    const bool done = ReplaceIn(dir, folder, Leaf(path), parts, error, sync);
    ::close(dir);
    return done;
}

bool AppendRecord(const std::string& path, std::string_view record, std::string& error) {
    if (record.find('\n') != std::string_view::npos) {
        error = "cannot write " + path + ": a record must be one line";
        return false;
    }
    // Opened for reading too, because the last byte is looked at below. O_APPEND puts each write
    // at the end of the file as it is then, also when another program is appending.
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Say(error, "cannot write", path, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = "cannot write " + path + ": it is not a regular file";
        return false;
    }
    const off_t before = status.st_size;
    // An empty file, or one whose last byte cannot be read, counts as ending in a line feed and
    // gets no extra one. If the file ends in ab, the record cd is written as a line feed, cd and a
    // line feed.
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';
    std::string line;
    line.reserve(record.size() + 2);
    if (last != '\n') line += '\n';  // the last line was cut: this record starts its own
    line.append(record);
    line += '\n';
    // Everything goes out from one buffer, so that it normally takes a single write and other
    // writers' records do not land inside it.
    bool written = WriteAll(fd, line.data(), line.size());
    // Kept now, since the calls below may change errno.
    int code = errno;
    if (!written) {
        // Take back a part-written record, unless another writer appended meanwhile.
        struct stat now {};
        // With 100 bytes before and a line of 21, a size of 101 to 121 is cut back to 100; a
        // larger one holds someone else's bytes and is left alone.
        if (::fstat(fd, &now) == 0 && now.st_size > before &&
            now.st_size <= before + off_t(line.size())) {
            [[maybe_unused]] const int ignored = ::ftruncate(fd, before);
        }
    }
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) Say(error, "cannot write", path, code);
    return written;
}

// ---- reading ----

ReadableFile::ReadableFile(ReadableFile&& other) noexcept : fd_(other.fd_), size_(other.size_) {
    // A descriptor of -1 marks the moved-from object as empty, so its destructor does not close
    // the file under the new owner.
    other.fd_ = -1;
}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Returns the bytes read, which may be fewer than asked for, 0 at the end, or a negative number
// with errno set.
std::ptrdiff_t ReadableFile::Read(char* into, size_t room) {
    for (;;) {
        const ssize_t n = ::read(fd_, into, room);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

// False on an error and also when the file ends early; by then part of the buffer may be filled
// and the position moved on.
bool ReadableFile::ReadExactly(void* into, size_t bytes) {
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
        const std::ptrdiff_t n = Read(at, bytes);
        if (n <= 0) return false;
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

bool ReadableFile::Rewind() {
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

std::optional<ReadableFile> OpenFileToRead(const std::string& path, bool followLink,
                                           std::string& error) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the type check
    // could refuse it.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        Say(error, "cannot read", path, errno);
        return std::nullopt;
    }
    struct stat status {};
    const char* refusal = nullptr;
    // Asks about the open descriptor, so the thing checked is the thing that will be read,
    // whatever happens to the path.
    if (::fstat(fd, &status) != 0)
        refusal = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        refusal = "it is a folder";
    else if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        refusal = "it is a pipe or a socket, not a file";
    else if (!S_ISREG(status.st_mode) && !(followLink && S_ISCHR(status.st_mode)))
        refusal = "it is not a regular file";
    if (refusal) {
        ::close(fd);
        error = "cannot read " + path + ": " + refusal;
        return std::nullopt;
    }
    // Reads wait as reads do (a terminal); only the open was not to wait.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A character device has no size and reports 0, so a size of 0 does not prove that there is
    // nothing to read.
    return ReadableFile(fd, S_ISREG(status.st_mode) ? uint64_t(status.st_size) : 0);
}

bool ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    std::optional<ReadableFile> file = OpenFileToRead(path, false, error);
    if (!file) return false;
    auto tooLong = [&] {
        error = "cannot read " + path + ": longer than " + std::to_string(maxBytes) + " bytes";
        text.clear();
        return false;
    };
    // Refuses a file already known to be too long before any memory is taken for it.
    if (file->size() > maxBytes) return tooLong();
    text.resize(size_t(file->size()));
    size_t have = 0;
    // The reported size is just a first guess; the end is known when a read gives 0. A file of 100
    // bytes fills its buffer, which then grows to 4096, the next read gives 0, and the text is
    // trimmed back to 100.
    for (;;) {
        if (have == text.size()) {
            if (text.size() > maxBytes) return tooLong();
            text.resize(std::max<size_t>(text.size() * 2, 4096));  // it grew since
        }
        const std::ptrdiff_t n = file->Read(text.data() + have, text.size() - have);
        if (n < 0) {
            Say(error, "cannot read", path, errno);
            text.clear();
            return false;
        }
        if (n == 0) break;
        have += size_t(n);
    }
    text.resize(have);
    // The grown buffer can be larger than the limit without being full, so the real length is
    // checked once more.
    if (have > maxBytes) return tooLong();
    return true;
}

// ---- folders ----

std::unique_ptr<Folder> Folder::Open(const std::string& path, bool create, std::string& error) {
    if (path.empty()) {
        error = "no folder given";
        return nullptr;
    }
    if (create) {
        std::error_code ignored;  // the open below says what is wrong
        const std::string parent = Parent(path);
        // The root and the current folder are their own parents, and then there is nothing to
        // create above them.
        if (parent != path) std::filesystem::create_directories(parent, ignored);
        ::mkdir(path.c_str(), 0755);
    }
    const int fd = OpenFolder(path);
    if (fd < 0) {
        int code = errno;
        struct stat status {};
        if (code == ENOTDIR && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            code = ELOOP;  // a link to a folder reads as no folder with O_NOFOLLOW
        Say(error, "cannot use the folder", path, code);
        return nullptr;
    }
    return std::unique_ptr<Folder>(new Folder(fd, path));
}

Folder::~Folder() {
    ::close(fd_);
}

std::vector<Folder::Entry> Folder::RegularFiles() const {
    std::vector<Entry> entries;
    // closedir closes the descriptor it was given, so the listing uses a duplicate and fd_ stays
    // open. The duplicate shares its read position with fd_, hence the rewind before each listing.
    const int listing = ::dup(fd_);
    if (listing < 0) return entries;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return entries;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat status {};
        // Looks at the entry itself, so links are left out, as are files that vanished since they
        // were listed.
        if (!PlainName(name) || ::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        entries.push_back({name, uint64_t(status.st_size)});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::optional<ReadableFile> Folder::OpenFile(const std::string& name) const {
    // openat would accept a name with separators and leave the folder; a plain name cannot.
    if (!PlainName(name)) return std::nullopt;
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return ReadableFile(fd, uint64_t(status.st_size));
}

bool Folder::Replace(const std::string& name, std::initializer_list<std::string_view> parts,
                     std::string& error, SyncToDisk sync) {
    return ReplaceIn(fd_, path_, name, parts, error, sync);
}

bool Folder::RemoveFile(const std::string& name) {
    // Links and folders are refused, and a name that does not exist gives false as well.
    struct stat status {};
    if (!PlainName(name) || ::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

}  // namespace quorvell
