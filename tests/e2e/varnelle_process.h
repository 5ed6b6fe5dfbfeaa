#pragma once
#include <windows.h>

#include <string>

// One run of the real program, started as a separate process. The destructor
// ends a process that is still running, so a failing test never leaves one
// behind to hold up the test run.
class VarnelleProcess {
 public:
  VarnelleProcess() = default;
  ~VarnelleProcess();
  VarnelleProcess(const VarnelleProcess&) = delete;
  VarnelleProcess& operator=(const VarnelleProcess&) = delete;

  // Starts the program and waits until its main window holds the form.
  bool Start(const std::wstring& exePath, std::wstring* error, const std::wstring& arguments = L"");
  // Starts the program without waiting for anything.
  bool Launch(const std::wstring& exePath, const std::wstring& arguments);
  // Waits for the process to end by itself; false when it is still running.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
  bool IsRunning() const;
  // Looks for the form's frame again, as after the program made it late.
  bool FindFrameNow();

  HWND Frame() const { return frame_; }
  HANDLE ProcessHandle() const { return process_.hProcess; }
  // A control of the form, found by its id among all the frame's descendants.
  HWND Control(int id) const;
  // The form's frame, also while it is still hidden during start-up.
  HWND FindFrameEvenHidden() const;
  // A visible dialog box of the program (class #32770), or null.
  HWND FindDialog() const;

  // Asks the main window to close, as its close box would, and waits for the
  // process to end. Returns false, and ends the process, if it does not.
  bool Close();

 private:
  HWND FindFrame() const;
  void Terminate();

  PROCESS_INFORMATION process_{};
  HWND frame_ = nullptr;
};
