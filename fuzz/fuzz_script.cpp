// The headless script: any bytes read line by line as the runner reads them and parsed as it
// parses them. A parsed command must be one the runner can carry out as it stands.
#include <string>

#include "host/Script.h"
#include "host/ScriptReader.h"
#include "platform/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptReader reader(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (;;) {
        const ScriptReader::Result result = reader.Next(&line);
        if (result != ScriptReader::Result::Line) break;
        if (line.size() > ScriptReader::kLineLimit) __builtin_trap();
        ScriptCommand command;
        std::string error;
        if (!ParseScriptLine(line, &command, &error)) {
            if (error.empty()) __builtin_trap();  // a refusal always says why
            platform::ShownText(line);
            continue;
        }
        using Kind = ScriptCommand::Kind;
        if (command.kind == Kind::Type && command.text.empty()) __builtin_trap();
        if (command.kind == Kind::Bytes && command.bytes.empty()) __builtin_trap();
        if ((command.kind == Kind::Shot || command.kind == Kind::State) && command.file.empty())
            __builtin_trap();
        if ((command.kind == Kind::Key || command.kind == Kind::Ctrl) &&
            (command.virtualKey == 0 || command.virtualKey > 0xFE))
            __builtin_trap();
    }
    return 0;
}
