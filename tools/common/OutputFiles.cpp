/*
 * Puts finished bytes or a finished folder in place by way of a temporary name. In both classes
 * the string temporary records ownership: while it holds a name, that file or folder is still to
 * be cleaned up, and when it is empty there is nothing to remove. Write or Create therefore comes
 * first, and a successful Commit ends the ownership, except after an exchange, when the name is
 * kept for the old folder.
 */
#include "tools/common/OutputFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "tools/common/TextInput.h"

namespace {

std::string Reason() {
    return std::strerror(errno);
}

// A name no other writer uses: the target's name, the process and a random number.
std::string TemporaryName(const std::string& target) {
    static std::mt19937_64 random{std::random_device{}()};
    // The longest suffix is 5 + 11 + 1 + 16 characters and a final zero, 34 bytes, so it is not
    // cut.
    char suffix[64];
    std::snprintf(suffix, sizeof(suffix), ".tmp-%d-%016llx", static_cast<int>(getpid()),
                  static_cast<unsigned long long>(random()));
    return target + suffix;
}

// write may take only part of the bytes, so done moves on by what was taken. A result of 0 counts
// as a failure, or the loop could run forever.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PendingFile::~PendingFile() {
    Discard();
}

void PendingFile::Discard() {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool PendingFile::Write(const std::string& path, const std::string& bytes, std::string& error) {
    Discard();
    target = path;
    // Only a name that already exists earns another try with a new random number; any other fault
    // of open ends the call.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = TemporaryName(path);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error =
                "cannot create a temporary file in " + ShownPath(FolderOf(path)) + ": " + Reason();
            return false;
        }
        temporary = name;
        bool ok = WriteAll(fd, bytes);
        // The reason is taken before close, which may change errno. close can also be the first to
        // report a failed write, but it does not hide an earlier fault.
        std::string why = ok ? "" : Reason();
        if (::close(fd) != 0 && ok) {
            ok = false;
            why = Reason();
        }
        if (!ok) {
            error = "cannot write the temporary file " + ShownPath(BaseName(name)) + ": " + why;
            Discard();
            return false;
        }
        return true;
    }
    error = "cannot create a temporary file in " + ShownPath(FolderOf(path));
    return false;
}

bool PendingFile::Commit(std::string& error) {
    if (temporary.empty()) {
        error = "nothing written for " + target;
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot put the temporary file " + ShownPath(BaseName(temporary)) +
                " in its place: " + Reason();
        Discard();
        return false;
    }
    temporary.clear();
    return true;
}

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& error) {
    PendingFile file;
    return file.Write(path, bytes, error) && file.Commit(error);
}

PendingFolder::~PendingFolder() {
    if (temporary.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(temporary, ignored);
}

bool PendingFolder::Create(const std::string& path, std::string& error) {
    // Without its closing slashes "out/" gives a temporary name beside the folder, not inside it;
    // a lone "/" stays.
    target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    std::string pattern = target + ".tmp-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a folder beside " + target + ": " + Reason();
        return false;
    }
    ::chmod(pattern.c_str(), 0755);
    // mkdtemp has written the real name into pattern. It is kept only after success, so the
    // destructor never removes a folder that was not made here.
    temporary = pattern;
    return true;
}

bool PendingFolder::Commit(bool replaceExisting, std::string& error) {
    struct stat existing {};
    // lstat does not follow a link, so even a link to nothing counts as an existing target.
    if (::lstat(target.c_str(), &existing) == 0) {
        if (!replaceExisting) {
            error = target + " exists and is not replaced";
            return false;
        }
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) !=
            0) {
            error = "cannot exchange " + temporary + " and " + target + ": " + Reason();
            return false;
        }
        // The old folder now has the temporary name; the destructor removes it.
        return true;
    }
    // RENAME_NOREPLACE refuses a target that appeared after the lstat. Where the kernel or file
    // system lacks the flag, plain rename is used.
    int renamed =
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
        renamed = ::rename(temporary.c_str(), target.c_str());
    if (renamed != 0) {
        error = "cannot rename " + temporary + " to " + target + ": " + Reason();
        return false;
    }
    temporary.clear();
    return true;
}
