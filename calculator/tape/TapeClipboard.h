// The main window's clipboard commands: copying tape lines or the entry
// (plain text, and Rich Text for tape lines) and pasting text back through
// the current engine.
#pragma once

#include "framework/String.h"
#include "platform/Types.h"

class Engine;
class Tape;

// command 31/32 lines with marks, 361 numbers only, 362 entryText: the
// entry line's text as it is shown.
void copyToClipboard(Tape& tape, const char* entryText, WORD command);
// The longest clipboard text that is pasted, in bytes (its terminating
// zero not counted); a longer one is refused with a message.
constexpr DWORD MaxPasteBytes = 256u * 1024 * 1024;

// command 33 to the tape, 363 numbers only, 364 into the calculation.
void pasteFromClipboard(Engine& engine, Tape& tape, WORD command);

// Places one text on the open clipboard; false when it could not.
bool putClipboardData(UINT format, const String& text);
