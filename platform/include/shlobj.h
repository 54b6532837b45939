#pragma once
// Shell folders: the per-user local application-data folder, where the leaderboard keeps its file.

#include <windows.h>

#define CSIDL_LOCAL_APPDATA 0x001C

// Which path SHGetFolderPathW reports: the folder's current location or its default one.
enum SHGFP_TYPE {
    SHGFP_TYPE_CURRENT = 0,
    SHGFP_TYPE_DEFAULT = 1,
};

// Writes the folder's path, without a trailing separator and NUL-terminated, into pszPath, a buffer
// of MAX_PATH wide characters. hwnd and hToken are not used. Returns S_OK, or a failure value (the
// buffer then holds an empty text) when the folder id is unknown, pszPath is null, the path does not
// fit the buffer or the folder can be neither found nor created.
// Here CSIDL_LOCAL_APPDATA is $XDG_DATA_HOME when it is set and absolute, else $HOME/.local/share
// (the password entry's home when HOME is unset), created with its parents (mode 0700) when missing.
// The separator is '/'. The path's bytes are UTF-8 and come back decoded to UTF-16; a byte that is not
// part of valid UTF-8 comes back as the lone code unit 0xDC00 + byte, so platform::PathFromWide gives
// back the folder's own bytes.
HRESULT WINAPI SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);
