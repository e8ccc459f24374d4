/*
 * Defines the process-wide settings and gives each its start value in two places, here at load
 * time and again in Reset, so a changed default has to be changed in both.
 */
#include "settings/AppSettings.h"

#include <cstring>

// Until a profile says otherwise the program behaves as a Western-to-Chinese dictionary.
int32_t AppSettings::sourceLanguage = kLanguageWestern;
int32_t AppSettings::targetLanguage = kLanguageChinese;
int32_t AppSettings::inputLanguage = kLanguageWestern;
int32_t AppSettings::listLanguage = kLanguageWestern;
int32_t AppSettings::textLanguage = kLanguageWestern;
int32_t AppSettings::viewLanguage = kLanguageChinese;
int32_t AppSettings::screenWidth = 0;
int32_t AppSettings::workHeight = 0;
char AppSettings::keyboardLayout[513] = {};

void AppSettings::Reset() {
    sourceLanguage = kLanguageWestern;
    targetLanguage = kLanguageChinese;
    inputLanguage = kLanguageWestern;
    listLanguage = kLanguageWestern;
    textLanguage = kLanguageWestern;
    viewLanguage = kLanguageChinese;
    screenWidth = 0;
    workHeight = 0;
    // Zeroes all 513 bytes, so no tail of a longer layout outlives a shorter one.
    std::memset(keyboardLayout, 0, sizeof keyboardLayout);
}
