// The Program Manager group of the install: the group, the program's item
// and the installer's, so the program can be removed from there too.
#include "BusyCursor.h"
#include "DdeClient.h"
#include "InstallDialog.h"
#include "ProgramManager.h"

#include "framework/Paths.h"

#include <string>

namespace {

// Handed over and not refused: a command the server answered only after
// the send is taken as accepted.
bool sendCommand(DdeClient& client, const std::string& command)
{
    return client.execute(command.c_str()) && !client.lastCommandRefused();
}

}  // namespace

int InstallDialog::createGroup()
{
    BusyCursor busy(dialogHandle());
    DdeClient client;
    if (!client.connect(dialogHandle(), PROGMAN_SERVICE, PROGMAN_SERVICE))
        return 0;
    std::string product = productName().text();
    bool ok = sendCommand(client, createGroupCommand());
    ok = ok && sendCommand(client, addItemCommand(joinPath(destination(), baseName().text()), "Vesk's " + product));
    ok = ok && sendCommand(client, addItemCommand(joinPath(destination(), "install"), "Install " + product));
    client.disconnect(TRUE);
    return ok ? 1 : 0;
}
