// lexivant-dict device: a complete device folder from a built pair folder and two dictionaries.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "OutputFiles.h"
#include "Pairs.h"
#include "TextCodec.h"
#include "dict/DictFile.h"

const char* const kDeviceHelp =
    "usage: lexivant-dict device --pair P --from DIR --main A.dic --reverse B.dic -o OUT\n"
    "\n"
    "Assembles the device folder OUT: A.dic as Lexivant.dic, B.dic as CnLexivant.dic, and from\n"
    "the built pair folder DIR (e.g. build/device/french) the glyph fonts Font/*.DOT, the help\n"
    "page DAZevo/, the pair's keyboard layout (English.kbd, French.kbd, japanese.kbd,\n"
    "korean.kbd, russian.kbd), the Japanese or Korean input-method table (japanese.ime,\n"
    "korean.ime) and the Russian tables (Gramtabl.dic, CnRussian.txt, UniRussian.txt,\n"
    "rus_wrul.dic), with the pinyin input (pinyin.ime, pinyin.kbd) where DIR has it. The folder\n"
    "is built in a new folder beside OUT and renamed to OUT when it is\n"
    "complete; an OUT that is a device folder (it holds Lexivant.dic) is replaced, anything\n"
    "else named OUT is left alone and the command fails.\n"
    "\n"
    "  --pair P     english, french, japanese, korean or russian; A.dic's signature must select\n"
    "               this pair's profile (TAVIRON<X>C-Lexivant), and B.dic's must select none\n"
    "\n"
    "Exit codes: 0 assembled, 1 a file is missing, damaged or for another pair, or OUT cannot\n"
    "be written, 2 bad usage.\n";

namespace {

// An empty field means the option was not given, so an explicit empty value is refused in the same
// way as a missing one.
struct DeviceOptions {
    std::string pair, from, main, reverse, output;
};

// Reads the arguments as option and value pairs, then reports the first required option that is
// missing. The result is error.empty(), so the caller must pass an empty error. A repeated option
// keeps its last value.
bool ParseDevice(const Arguments& args, DeviceOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Selecting the destination first lets all the options share one check for a missing value
        // and one assignment; null marks an argument that is no known option.
        std::string* into = arg == "--pair"                    ? &options.pair
                            : arg == "--from"                  ? &options.from
                            : arg == "--main"                  ? &options.main
                            : arg == "--reverse"               ? &options.reverse
                            : arg == "-o" || arg == "--output" ? &options.output
                                                               : nullptr;
        if (into == nullptr) {
            error = arg.empty() || arg[0] != '-' ? "unexpected argument " + arg
                                                 : "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        *into = args[++i];
    }
    // The pair name is looked up here as well as tested for presence, which is what allows
    // RunDevice to dereference the result of FindPair without a test.
    if (options.pair.empty())
        error = std::string("--pair is required (") + PairNames() + ")";
    else if (FindPair(options.pair) == nullptr)
        error = "unknown --pair " + options.pair + " (" + PairNames() + ")";
    else if (options.from.empty())
        error = "--from DIR is required";
    else if (options.main.empty())
        error = "--main A.dic is required";
    else if (options.reverse.empty())
        error = "--reverse B.dic is required";
    else if (options.output.empty())
        error = "-o OUT is required";
    return error.empty();
}

// The files of DIR a device of the pair needs, as paths inside DIR.
std::vector<std::string> PairFiles(const PairProfile& pair) {
    // These four fonts go to every device; the switch adds what depends on the pair. A French
    // device needs five files in all, a Russian one nine.
    std::vector<std::string> files = {"Font/CHZK16J.DOT", "Font/JPZK16.DOT", "Font/CHZK16F.DOT",
                                      "Font/KOZK16.DOT"};
    switch (pair.letter) {
        case 'E':
            files.push_back("English.kbd");
            break;
        case 'F':
            files.push_back("French.kbd");
            break;
        case 'J':
            files.insert(files.end(), {"japanese.kbd", "japanese.ime"});
            break;
        case 'K':
            files.insert(files.end(), {"korean.kbd", "korean.ime"});
            break;
        case 'R':
            files.insert(files.end(), {"russian.kbd", "Gramtabl.dic", "CnRussian.txt",
                                       "UniRussian.txt", "rus_wrul.dic"});
            break;
    }
    return files;
}

// stat follows symbolic links, so a link to a regular file counts as a file. A missing path and a
// folder both give false.
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Every message ends with "nothing written", so this fits only exits taken before the new folder
// has become OUT.
int Fault(const std::string& message) {
    std::fprintf(stderr, "%s\nlexivant-dict device: nothing written\n", message.c_str());
    return kExitDataFault;
}

// Opens a dictionary as the program does; the signature it has.
bool OpenDictionary(const std::string& path, std::string& signature, std::string& error) {
    DictFile dict;
    // The IsFile test comes first so that a folder or a device node is never handed to DictFile.
    // The signature is set only on success.
    if (!IsFile(path) || !dict.Open(WidePath(path).c_str())) {
        error = path + ": cannot be opened as a dictionary file";
        return false;
    }
    if (dict.header.entryCount == 0) {
        error = path + ": holds no entry";
        return false;
    }
    signature = dict.Signature();
    return true;
}

}  // namespace

// All inputs and the state of OUT are checked before the pending folder is created, so a wrong
// pair, a missing file or an unsuitable OUT ends the command before any copying starts.
int RunDevice(const Arguments& args) {
    DeviceOptions options;
    std::string error;
    if (!ParseDevice(args, options, error)) return UsageError("device", error);
    const PairProfile& pair = *FindPair(options.pair);

    std::string mainSignature, reverseSignature;
    if (!OpenDictionary(options.main, mainSignature, error) ||
        !OpenDictionary(options.reverse, reverseSignature, error)) {
        return Fault(error);
    }
    const PairProfile* chosen = ProfileOfSignature(mainSignature);
    // Profiles are compared by address, so FindPair and ProfileOfSignature must hand out the same
    // object for a pair; a copied profile would never match. A null result, for a signature that
    // selects no profile, also lands here.
    if (chosen != &pair) {
        return Fault(
            options.main + ": its signature \"" + mainSignature + "\" selects " +
            (chosen ? std::string("the ") + chosen->name + " profile" : std::string("no profile")) +
            ", not the " + pair.name + " one (it must contain " + PairSignature(pair, false) + ")");
    }
    // For the reverse dictionary a null profile is the good case. This catches the two
    // dictionaries given in the wrong order when both are main ones, or the same main dictionary
    // given twice.
    if (const PairProfile* other = ProfileOfSignature(reverseSignature)) {
        return Fault(options.reverse + ": its signature \"" + reverseSignature + "\" is a " +
                     other->name + " main dictionary's, not a reverse one's");
    }
    // The names are relative to DIR and are used again unchanged under the new folder, so the
    // check and the copy work from one list.
    std::vector<std::string> files = PairFiles(pair);
    for (const std::string& file : files) {
        if (!IsFile(options.from + "/" + file))
            return Fault(options.from + ": lacks " + file + ", which a " + pair.name +
                         " device needs");
    }
    // The pinyin input of the Chinese direction: its table composes into words of the pair's
    // own reverse dictionary, which the search then finds in B.dic or lands next to.
    for (const char* optional : {"pinyin.ime", "pinyin.kbd"}) {
        // These are added after the loop that demands the required files, so a DIR without them is
        // still accepted.
        if (IsFile(options.from + "/" + optional)) files.push_back(optional);
    }
    const std::string help = options.from + "/DAZevo";
    if (!IsFile(help + "/DAZevoIndex.htm"))
        return Fault(options.from + ": lacks the help page DAZevo/DAZevoIndex.htm");

    struct stat existing {};
    // lstat looks at OUT itself and not at what it links to, so a symbolic link to a device folder
    // is not a directory here and is refused. An existing empty folder is refused too, since it
    // has no Lexivant.dic.
    const bool exists = ::lstat(options.output.c_str(), &existing) == 0;
    if (exists && !(S_ISDIR(existing.st_mode) && IsFile(options.output + "/Lexivant.dic"))) {
        return Fault(options.output + ": exists and is not a device folder; not replaced");
    }

    PendingFolder folder;
    if (!folder.Create(options.output, error)) return Fault(error);
    namespace fs = std::filesystem;
    std::error_code failed;
    // Font has to exist first, because copy_file does not create the parent folder of its target.
    fs::create_directory(folder.Path() + "/Font", failed);
    for (const std::string& file : files) {
        // The test of failed guards every copy: a filesystem call that succeeds clears the error
        // code, so going on after a failure would hide it and let an incomplete folder be
        // committed.
        if (!failed) fs::copy_file(options.from + "/" + file, folder.Path() + "/" + file, failed);
    }
    // The recursive option brings the subfolders of the help page along; only its index page was
    // checked above.
    if (!failed) fs::copy(help, folder.Path() + "/DAZevo", fs::copy_options::recursive, failed);
    // The dictionaries take fixed names here whatever they were called. Lexivant.dic is also the
    // file by which a later run recognises OUT as a folder it may replace.
    if (!failed) fs::copy_file(options.main, folder.Path() + "/Lexivant.dic", failed);
    if (!failed) fs::copy_file(options.reverse, folder.Path() + "/CnLexivant.dic", failed);
    if (failed) return Fault(folder.Path() + ": cannot copy the files (" + failed.message() + ")");
    // Commit comes last, after every copy has succeeded, and is told whether there is an existing
    // OUT to replace.
    if (!folder.Commit(exists, error)) return Fault(error);
    // The added 1 counts the help folder as a single item: a French device without the pinyin
    // files reports 5 + 1 = 6.
    std::fprintf(stderr, "%s: a %s device folder (%s, %s and %zu files of %s)\n",
                 options.output.c_str(), pair.name, options.main.c_str(), options.reverse.c_str(),
                 files.size() + 1, options.from.c_str());
    return kExitOk;
}
