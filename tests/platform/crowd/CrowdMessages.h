// What the crowd test asks of its sender programs (crowd_member): each
// request is posted, the member carries it out with the layer's public
// calls and posts its report back to the test's window. The numbers stand
// far above WM_USER, clear of any message the calculator or the installer
// give a meaning.
#pragma once

#include "platform/Api.h"

namespace crowd {

constexpr UINT CrowdAsk = WM_USER + 0x3001;     // wParam a window: sends it WM_GETTEXTLENGTH,
                                                // posts CrowdAnswered (ms waited, the answer)
constexpr UINT CrowdCheck = WM_USER + 0x3002;   // wParam a window: posts CrowdChecked (window, IsWindow)
constexpr UINT CrowdPost = WM_USER + 0x3003;    // wParam a window: posts CrowdPosted (window, PostMessage's result)
constexpr UINT CrowdFind = WM_USER + 0x3004;    // posts CrowdFound (0, FindWindow("Nubrik", "Vesk's Nubrik"))
constexpr UINT CrowdHello = WM_USER + 0x3005;   // sent, wParam a window: sends it CrowdAck (self)
constexpr UINT CrowdAck = WM_USER + 0x3006;
constexpr UINT CrowdShout = WM_USER + 0x3007;   // broadcasts CrowdHello (self), posts CrowdShouted (0, acks heard)
constexpr UINT CrowdPing = WM_USER + 0x3008;    // posted to a member: counted
constexpr UINT CrowdPings = WM_USER + 0x3009;   // sent: -> the pings counted so far

constexpr UINT CrowdAnswered = WM_USER + 0x3101;
constexpr UINT CrowdChecked = WM_USER + 0x3102;
constexpr UINT CrowdPosted = WM_USER + 0x3103;
constexpr UINT CrowdFound = WM_USER + 0x3104;
constexpr UINT CrowdShouted = WM_USER + 0x3107;

// The calculator's window, as the installer finds it.
constexpr const char* CalculatorClass = "Nubrik";
constexpr const char* CalculatorTitle = "Vesk's Nubrik";

}  // namespace crowd
