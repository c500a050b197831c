/*
 * Takes the show command from the environment once: "7" gives 7, while "10", "-1" or an empty
 * value leaves SW_SHOWNORMAL.
 */
#include "StartShowCommand.h"

#include "platform/Window.h"

#include <cstdlib>
#include <string>

int startShowCommand()
{
    const char* given = std::getenv("NUBRIK_SHOW_COMMAND");
    int showCommand = SW_SHOWNORMAL;
    if (given) {
        // The two-character limit comes before std::stoi, which would throw on overflow.
        const std::string text = given;
        // SW_HIDE (0) through SW_RESTORE (9), the show commands there are.
        if (text.size() <= 2 && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos
            && std::stoi(text) <= SW_RESTORE)
            showCommand = std::stoi(text);
        ::unsetenv("NUBRIK_SHOW_COMMAND");
    }
    return showCommand;
}
