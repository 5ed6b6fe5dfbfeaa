#pragma once
#include <windows.h>

#include <ostream>
#include <string>

// A DDE client of the test's own, talking to the program as the shell does:
// a window that broadcasts the initiate message and posts execute commands,
// and takes the server's answers.
class DdeClient {
 public:
  // How the server answered an execute: taken (fAck), busy (fBusy), refused
  // (neither), or no answer in time.
  enum class Answer { kTaken, kBusy, kRefused, kNone };
  // For the tests' failure messages.
  friend void PrintTo(Answer answer, std::ostream* os) {
    static const char* const kNames[] = {"taken", "busy", "refused", "no answer"};
    *os << kNames[static_cast<int>(answer)];
  }

  DdeClient();
  ~DdeClient();
  DdeClient(const DdeClient&) = delete;
  DdeClient& operator=(const DdeClient&) = delete;

  // Broadcasts the initiate message; the window that answered, or null.
  HWND Initiate(const wchar_t* app, const wchar_t* topic);

  // Posts the command to the server that answered the initiate message, or
  // to `server` when given, and waits for the acknowledgement.
  Answer Execute(const std::string& command, DWORD timeoutMs, HWND server = nullptr);

  void Terminate();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnAck(WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND server_ = nullptr;
  bool initiating_ = false;
  bool acked_ = false;
  UINT_PTR status_ = 0;
};
