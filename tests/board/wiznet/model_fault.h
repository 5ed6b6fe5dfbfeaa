// An access the model does not know ends the run and says which: a sketch
// that leans on it would otherwise pass against hardware nobody modelled.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void ModelFault(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void ModelFault(const char* format, ...) {
  std::fputs("ethernet_board: model fault: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  std::exit(1);
}
