// The Help menu's topics in the help file beside the program.
#pragma once

#include "platform/Types.h"

#include <string>

// The help file's path in the program directory.
std::string helpFilePath(const char* programDirectory);
// The topic key of a Help menu command, or null when it has none.
const char* helpTopicKey(WORD command);
// Opens the help viewer at the command's topic.
void showHelpTopic(WORD command, const char* programDirectory);
