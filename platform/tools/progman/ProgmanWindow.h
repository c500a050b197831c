// The server's window: top-level, never shown, of class "Progman". Its
// procedure speaks the server's side of a DDE conversation:
//   WM_DDE_INITIATE for application and topic "PROGMAN" (or either left
//     open, atom 0) is answered with a WM_DDE_ACK sent back during the
//     client's broadcast, carrying new atoms of both names for the client
//     to delete;
//   WM_DDE_EXECUTE carries the command string in shareable memory (high
//     word of lParam); the commands run, and a posted WM_DDE_ACK hands the
//     memory back with the status: DDE_FACK when all were carried out, 0
//     when the string was refused or a command failed;
//   WM_DDE_TERMINATE is answered with a posted WM_DDE_TERMINATE.
#pragma once

#include "ProgmanServer.h"

#include "platform/Api.h"

constexpr const char* PROGMAN_CLASS = "Progman";
constexpr const char* PROGMAN_SERVICE = "PROGMAN";
constexpr WORD DDE_FACK = 0x8000;

// The window answers with server until it is destroyed; 0 when it cannot be made.
HWND createProgmanWindow(HINSTANCE instance, ProgmanServer& server);
