// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The system's error numbers that the program tells apart. They are the
// numbers the system itself reports, errno values on POSIX systems and the
// system error codes (GetLastError) on Windows, so that "I/O error N" names
// the number the user's system gave.
#if defined(_WIN32)
#include <winerror.h>
#else
#include <cerrno>
#endif

namespace kvizor::systemError {

#if defined(_WIN32)
inline constexpr int notFound = ERROR_FILE_NOT_FOUND;
// A folder on the way to the file is missing or is no folder.
inline constexpr int pathNotFound = ERROR_PATH_NOT_FOUND;
inline constexpr int accessDenied = ERROR_ACCESS_DENIED;
inline constexpr int tooManyOpenFiles = ERROR_TOO_MANY_OPEN_FILES;
// What opening a directory as a file and reading it reports: the open is refused.
inline constexpr int directoryAsFile = ERROR_ACCESS_DENIED;
// The name is that of a device or a pipe, not of a file on a disk.
inline constexpr int notAFile = ERROR_INVALID_PARAMETER;
inline constexpr int fileTooLarge = ERROR_FILE_TOO_LARGE;
// The disk failed.
inline constexpr int deviceError = ERROR_IO_DEVICE;
#else
inline constexpr int notFound = ENOENT;
inline constexpr int pathNotFound = ENOTDIR;
inline constexpr int accessDenied = EACCES;
inline constexpr int tooManyOpenFiles = EMFILE;
inline constexpr int directoryAsFile = EISDIR;
// A FIFO, a socket or a device.
inline constexpr int notAFile = EINVAL;
inline constexpr int fileTooLarge = EFBIG;
inline constexpr int deviceError = EIO;
#endif

// Whether `error` says that there is no file of the name (nor the folders to hold it).
inline bool isMissing(int error) {
    return error == notFound || error == pathNotFound;
}

} // namespace kvizor::systemError
