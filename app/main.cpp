// The program entry: the compiled-in resources for the platform, the main form, the message loop.
#include "app/Branding.h"
#include "app/FormMain.h"
#include "app/ProgramResources.h"
#include "toolkit/MessageLoop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    MyGame::RegisterProgramResources();
    auto* form = new MyGame::FormMain(instance, MyGame::WindowCaption());
    VornUtility::RunMessageLoop(form);
    delete form;
    return 0;
}
