/*
 * Ties the application's wait cursor to an object's lifetime, doing nothing while there is no
 * application object.
 */
#include "platform/framework/CWaitCursor.h"

#include "platform/framework/CWinApp.h"

CWaitCursor::CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (CWinApp* app = AfxGetApp())
        app->RestoreWaitCursor();
}
