// The program's entry point, apart from the rest of the framework so that
// test programs can link everything else and bring their own.
#include "framework/application/win_app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    return RunApplication(hInstance, lpCmdLine, nCmdShow);
}
