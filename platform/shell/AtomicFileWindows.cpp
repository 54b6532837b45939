// The atomic replace on Windows: the bytes go to a new file in the same folder, flushed to disk and
// given the old file's attributes, which then takes the old file's place with ReplaceFileW (the old
// file's security and creation time stay) or, when there is no old file, with MoveFileExW. Names stay
// wide from end to end.
#include "platform/shell/AtomicFile.h"
#include "platform/shell/ReplaceCall.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

ReplaceCall replaceCall = ReplaceFileW;

std::error_code SystemError(DWORD code)
{
    return std::error_code(static_cast<int>(code), std::system_category());
}

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE h) : handle(h) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    bool Close()
    {
        if (!Valid())
            return true;
        const bool closed = CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle;
};

// An existing file is written only where it could be written in place: a folder, a device or a
// read-only file refuses, even though ReplaceFileW might get past some of them. The read-only
// attribute is looked at itself, since an administrator's open for writing may be let through.
bool MayBeWritten(const std::wstring& target, DWORD& attributes, std::error_code& error)
{
    attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) != 0) {
        error = SystemError(ERROR_ACCESS_DENIED);
        return false;
    }
    OwnedHandle probe(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.Valid()) {
        error = SystemError(GetLastError());
        return false;
    }
    if (GetFileType(probe.Get()) != FILE_TYPE_DISK) {
        error = SystemError(ERROR_BAD_FILE_TYPE);
        return false;
    }
    return true;
}

// A file of a name no one else uses, next to the target, so that the replace stays within one volume.
HANDLE CreateTemporary(const std::filesystem::path& target, std::wstring& tempPath)
{
    static unsigned counter = 0;
    const std::wstring folder = target.parent_path().native();
    const std::wstring name = target.filename().native();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring suffix = L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(counter++) +
                                    L"." + std::to_wstring(GetTickCount64());
        tempPath = (folder.empty() ? std::wstring() : folder + L"\\") + L"." + name + suffix;
        const HANDLE file = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

enum class Placed {
    Done,
    Failed,        // the old file is where it was: the temporary may go
    KeepTemporary, // the old file is gone from its name: the temporary is the only copy left
};

Placed PutInPlace(const std::wstring& tempPath, const std::wstring& target, bool exists, std::error_code& error)
{
    // Without a backup name ReplaceFileW documents what each failure leaves. 1176: the old file is
    // deleted and the new one still has its temporary name; 1177: the old file has some other name,
    // the new one still its temporary name. Either way the name is free and the move is finished
    // here. ERROR_FILE_NOT_FOUND: the old file went away in the meantime, a plain move. Any other
    // failure (1175 among them) leaves both files under their own names.
    bool halfDone = false;
    if (exists) {
        if (replaceCall(target.c_str(), tempPath.c_str(), nullptr, 0, nullptr, nullptr))
            return Placed::Done;
        const DWORD code = GetLastError();
        halfDone = code == ERROR_UNABLE_TO_MOVE_REPLACEMENT || code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
        if (!halfDone && code != ERROR_FILE_NOT_FOUND) {
            error = SystemError(code);
            return Placed::Failed;
        }
    }
    // Written through before it returns.
    if (MoveFileExW(tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Placed::Done;
    error = SystemError(GetLastError());
    return halfDone ? Placed::KeepTemporary : Placed::Failed;
}

} // namespace

ReplaceCall UseReplaceCall(ReplaceCall call)
{
    const ReplaceCall previous = replaceCall;
    replaceCall = call;
    return previous;
}

ReplaceResult ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes, std::error_code& error)
{
    error.clear();
    const std::wstring target = path.native();
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (!MayBeWritten(target, attributes, error))
        return ReplaceResult::NotOpened;
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;

    std::wstring tempPath;
    OwnedHandle temp(CreateTemporary(path, tempPath));
    if (!temp.Valid()) {
        error = SystemError(GetLastError());
        return ReplaceResult::NotOpened;
    }

    bool ok = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get());
    if (!ok)
        error = SystemError(GetLastError());
    if (!temp.Close() && ok) {
        error = SystemError(GetLastError());
        ok = false;
    }
    // The new file carries the old one's attributes (hidden, archive, ...) whatever the replace keeps.
    if (ok && exists && !SetFileAttributesW(tempPath.c_str(), attributes)) {
        error = SystemError(GetLastError());
        ok = false;
    }
    if (ok) {
        switch (PutInPlace(tempPath, target, exists, error)) {
        case Placed::Done:
            return ReplaceResult::Replaced;
        case Placed::KeepTemporary:
            return ReplaceResult::WriteFailed;
        case Placed::Failed:
            break;
        }
    }
    DeleteFileW(tempPath.c_str());
    return ReplaceResult::WriteFailed;
}

} // namespace platform
