// Outputs that appear only when complete: each is written to a temporary file created
// exclusively in the target's folder, then renamed over the target. A folder is assembled the
// same way, in a fresh temporary folder beside it.
#pragma once

#include <string>
#include <vector>

// A temporary file beside a target. Removed when the object goes without Commit.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // Creates the temporary file (O_CREAT | O_EXCL) and writes the bytes to it.
    bool Write(const std::string& target, const std::string& bytes, std::string& error);
    const std::string& TemporaryPath() const { return temporary; }
    // Renames the temporary file over the target.
    bool Commit(std::string& error);
    void Discard();

private:
    std::string target, temporary;
};

// Writes the bytes to path through a PendingFile. Its errors say what failed but not the target,
// which the caller names.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& error);

// A fresh folder beside target (mkdtemp), removed with its contents when the object goes
// without Commit.
class PendingFolder {
public:
    PendingFolder() = default;
    PendingFolder(const PendingFolder&) = delete;
    PendingFolder& operator=(const PendingFolder&) = delete;
    ~PendingFolder();

    bool Create(const std::string& target, std::string& error);
    const std::string& Path() const { return temporary; }
    // Renames the folder to the target. A target that already exists is replaced only with
    // replaceExisting: the two are exchanged in one step and the old one is removed.
    bool Commit(bool replaceExisting, std::string& error);

private:
    std::string target, temporary;
};

// The folder part of a path ("." when it has none) and the last component.
std::string FolderOf(const std::string& path);
std::string BaseName(const std::string& path);
