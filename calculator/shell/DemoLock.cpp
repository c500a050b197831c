// The demonstration's lock. The installer locks the calculator against the
// user while it drives it, and unlocks it when it is done. If the installer
// is killed on the way nothing would ever unlock it, so the calculator asks
// to hear when the program that locked it ends, and then lifts the lock.
#include "shell/MainWindow.h"

#include "common/ModuleState.h"

void MainWindow::setDemoLock(WORD value)
{
    demoLock = value;
    // A lock set by the calculator itself (holder 0) waits for its unlock.
    m_lockHolder = value ? GetSendingProgram() : 0;
    if (m_lockHolder)
        NotifyWhenProgramEnds(windowHandle(), m_lockHolder);
}

void MainWindow::onProgramEnded(DWORD program)
{
    // Another program's end, or the end of a holder that has unlocked, or
    // been followed by a later lock of another, changes nothing.
    if (demoLock && program != 0 && program == m_lockHolder) {
        demoLock = 0;
        m_lockHolder = 0;
    }
}
