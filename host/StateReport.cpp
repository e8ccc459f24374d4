/*
 * Builds the state report as JSON text and writes text files whole or with a reason. HostStateJson
 * opens the outer object, lets ReportProgram add its members to it, then adds the windows,
 * messages and shell requests read from the platform layer. Each Begin needs its End in the same
 * order.
 */
#include "host/StateReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/JsonWriter.h"
#include "host/ProgramReport.h"
#include "platform/Host.h"
#include "platform/Utf8.h"

std::string HostStateJson() {
    JsonWriter json;
    json.BeginObject();
    ReportProgram(json);

    // Program windows only: the panes by their names, a top-level window by its class name.
    json.Key("windows").BeginObject();
    std::set<std::u16string> seen;
    for (const platform::WindowInfo& w : platform::ListWindows()) {
        if (w.builtIn) continue;
        const std::u16string& key = w.topLevel ? w.className : w.name;
        // Names serve as member names in the JSON object, so a nameless window is left out, and of
        // several with one name only the first listed is reported.
        if (key.empty() || !seen.insert(key).second) continue;
        json.Key(JsonWriter::ToUtf8(key)).BeginObject();
        json.Key("x").Int(w.screenRect.left);
        json.Key("y").Int(w.screenRect.top);
        // The rectangle holds edges, not sizes: left 10 and right 250 give a width of 240.
        json.Key("width").Int(w.screenRect.right - w.screenRect.left);
        json.Key("height").Int(w.screenRect.bottom - w.screenRect.top);
        json.Key("visible").Bool(w.visible);
        json.EndObject();
    }
    json.EndObject();

    json.Key("messages").BeginArray();
    for (const platform::ShownMessage& m : platform::MessagesShown()) {
        json.BeginObject();
        json.Key("caption").String(m.caption);
        json.Key("text").String(m.text);
        json.EndObject();
    }
    json.EndArray();

    json.Key("shell").BeginArray();
    for (const std::u16string& file : platform::ShellRequests()) json.String(file);
    json.EndArray();
    json.EndObject();
    return json.Text() + "\n";
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + platform::ShownText(path) + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Kept at once, since fclose may change errno.
    int why = ok ? 0 : errno;
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first;
    // an earlier write error keeps its own reason.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) *error = "cannot write " + platform::ShownText(path) + ": " + std::strerror(why);
    return ok;
}
