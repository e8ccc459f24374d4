// Compiled into every test and benchmark program (lexivant_test_support), never into lexivant
// itself. Before main() it points LEXIVANT_RUNTIME_DIR at a fresh private
// directory, which the lexivant processes such a program starts inherit. Tests run side by side
// against the same device folders; with a registry each, one test's running lexivant never makes
// another test's start leave as a second instance.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class PrivateRuntimeDirectory {
public:
    PrivateRuntimeDirectory() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (ec ? std::string("/tmp") : base.string()) + "/lexivant-run-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        owner_ = getpid();
        setenv("LEXIVANT_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~PrivateRuntimeDirectory() {
        // A forked child that exits normally must not take its parent's directory with it.
        if (path_.empty() || getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
    pid_t owner_ = 0;
};

PrivateRuntimeDirectory privateRuntimeDirectory;

}  // namespace
