// The state report: the settings and what each pane shows, for scripts and tests.
#include "app/StateReport.h"

#include <cstdio>

#include "app/AppGlobals.h"

namespace {

void AddInt(std::string* out, const char* name, long long value, bool last = false) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "\"%s\":%lld%s", name, value, last ? "" : ",");
    *out += buffer;
}

std::string SettingsJson() {
    std::string out = "\"settings\":{";
    AddInt(&out, "sourceLanguage", AppGlobals::sourceLanguage);
    AddInt(&out, "targetLanguage", AppGlobals::targetLanguage);
    AddInt(&out, "inputLanguage", AppGlobals::inputLanguage);
    AddInt(&out, "listLanguage", AppGlobals::listLanguage);
    AddInt(&out, "textLanguage", AppGlobals::textLanguage);
    AddInt(&out, "viewLanguage", AppGlobals::viewLanguage);
    AddInt(&out, "screenWidth", AppGlobals::screenWidth);
    AddInt(&out, "workHeight", AppGlobals::workHeight, true);
    out += "}";
    return out;
}

}  // namespace

std::string DeviceStateJsonMembers() {
    std::string out = SettingsJson();
    out += ",\"input\":{},\"list\":{},\"view\":{},\"keyboard\":{}";
    return out;
}
