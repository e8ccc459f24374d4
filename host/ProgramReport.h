// The program's part of the state report: the settings and what each pane holds, read from their
// public fields. Byte strings are written as lowercase hex, two digits a byte; UTF-16 text as four
// digits a unit (中 reads "4e2d"), so what the dictionaries hold is reported exactly whatever
// its encoding.
#pragma once

#include <string>

#include "host/JsonWriter.h"

class EntryView;
class InputLine;
class SoftKeyboard;
class WordList;

void ReportSettings(JsonWriter& json);
void ReportInputLine(JsonWriter& json, const InputLine& line);
void ReportWordList(JsonWriter& json, const WordList& list);
void ReportEntryView(JsonWriter& json, const EntryView& view);
void ReportKeyboard(JsonWriter& json, const SoftKeyboard& keyboard);

// The members "settings", "input", "list", "view" and "keyboard", each an object, written into
// the object the caller has begun.
void ReportProgram(JsonWriter& json);
