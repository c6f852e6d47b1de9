#include "platform/SetAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/SideFiles.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The journal files that hold commits; they travel with the database.
constexpr const char* JOURNALS[] = {"-wal", "-journal"};
// Every file SQLite keeps beside a database.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};
constexpr int MAX_ASIDE_COPIES = 1000;

[[noreturn]] void Fail(const std::string& doing, const fs::path& path) {
    throw std::runtime_error("cannot " + doing + " '" + path.string() + "': " + std::strerror(errno));
}

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Copies from to a new file to (never replacing one) and syncs it to the disk.
void CopyDurably(const fs::path& from, const fs::path& to) {
    FileDescriptor in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) Fail("read", from);
    FileDescriptor out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
    if (out.fd < 0) Fail("create", to);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("read", from);
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.fd, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) Fail("write", to);
            done += put;
        }
    }
    if (::fsync(out.fd) != 0) Fail("sync", to);
}

// Renames without ever replacing what is at to; false when to is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__EMSCRIPTEN__)
    // The browser's file system has no such flag (nor another process racing for the name).
    errno = ENOSYS;
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
#endif
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without the flag: check, then rename
        if (PathExists(to)) return false;
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    throw std::runtime_error("cannot rename '" + from.string() + "' to '" + to.string() +
                             "': " + std::strerror(errno));
}

// Makes the renames of the folder durable too.
void SyncFolder(const fs::path& dir) {
    FileDescriptor folder{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0) ::fsync(folder.fd);
}

bool Taken(const fs::path& aside) {
    if (PathExists(aside)) return true;
    for (const char* side : SIDE_FILES)
        if (PathExists(WithSuffix(aside, side))) return true;
    return false;
}

void Step(const std::function<void()>& onStep) {
    if (onStep) onStep();
}

}  // namespace

fs::path SetAsideWithJournals(const fs::path& file, const std::function<void()>& onStep) {
    for (int n = 1; n <= MAX_ASIDE_COPIES; ++n) {
        const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (Taken(aside)) continue;
        // 1. Copies of the journals beside the free name: until the rename below the original stays
        //    whole where it was, and a half-made copy only takes this name for good.
        bool copied = true;
        for (const char* journal : JOURNALS) {
            const fs::path from = WithSuffix(file, journal);
            if (!PathExists(from)) continue;
            try {
                CopyDurably(from, WithSuffix(aside, journal));
            } catch (const std::runtime_error&) {
                copied = false;  // no room for a copy (a full disk): move the journals instead, below
                break;
            }
            Step(onStep);
        }
        if (!copied) {
            for (const char* journal : JOURNALS) std::remove(WithSuffix(aside, journal).c_str());
            // Renames need no room. Journals first, so the database never meets a journal of another.
            for (const char* journal : JOURNALS) {
                const fs::path from = WithSuffix(file, journal);
                if (PathExists(from) && !RenameNoReplace(from, WithSuffix(aside, journal)))
                    throw std::runtime_error("cannot keep '" + from.string() + "' aside: the name is taken");
            }
        }
        // 2. The database joins its copied journals in one step.
        if (!RenameNoReplace(file, aside)) continue;
        SyncFolder(file.parent_path());
        Step(onStep);
        // 3. The old journals now belong to no database.
        RemoveOrphanJournals(file);
        Step(onStep);
        return aside;
    }
    throw std::runtime_error("no free name to keep '" + file.string() + "' aside");
}

void RemoveOrphanJournals(const fs::path& file) {
    if (PathExists(file)) return;
    for (const char* side : SIDE_FILES) {
        const fs::path orphan = WithSuffix(file, side);
        if (PathExists(orphan) && std::remove(orphan.c_str()) != 0) Fail("remove", orphan);
    }
}

}  // namespace platform
