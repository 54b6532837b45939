#pragma once
// Windows only: the system call through which the atomic replace puts a new file in place of an old
// one. Tests put a double in its place to answer with the failures that the system documents but
// that cannot be made to happen on demand.

#include <windows.h>

namespace platform {

// ReplaceFileW's parameters: the file replaced, the replacement, the backup name, flags, and two
// reserved pointers.
using ReplaceCall = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPVOID, LPVOID);

// Makes `call` the one used from now on (ReplaceFileW at start) and returns the one it replaces.
ReplaceCall UseReplaceCall(ReplaceCall call);

} // namespace platform
