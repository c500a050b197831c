// What the installer says to Program Manager: the group of the product and
// its items. Fields are written as the server reads them: a field holding
// a comma, a parenthesis or a quote is put in double quotes, with a quote
// inside written twice.
#pragma once

#include <string>

constexpr const char* PROGMAN_SERVICE = "PROGMAN";
constexpr const char* PROGRAM_GROUP = "Vesk's Applications";

std::string progmanField(const std::string& text);
std::string createGroupCommand();
std::string deleteGroupCommand();
// "[AddItem(path,title)]"
std::string addItemCommand(const std::string& programPath, const std::string& title);
