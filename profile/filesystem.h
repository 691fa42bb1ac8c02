// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kvizor {

// A new file made to take another's place, open for writing.
class NewFile {
public:
    virtual ~NewFile() = default;

    // The file's name (see nativePath()).
    virtual const std::string &name() const = 0;

    // Each returns 0 or the system's error number.
    virtual int write(std::string_view bytes) = 0; // all of them
    virtual int sync() = 0;                        // what is written, onto the disk
    virtual int close() = 0;
};

// What the settings file layer does with files, the way one system does it.
// Names are as the program holds them (see nativePath()); each operation
// returns 0 or the system's error number. ProfileFile works through the
// system's own (systemFileSystem()); a test may put another between.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Reads the regular file `path` whole into `content`. Fails without
    // waiting for a FIFO or a device, with systemError::directoryAsFile for a
    // directory, notAFile for anything else that is no regular file, and
    // fileTooLarge for a file of more than `limit` bytes.
    virtual int readFile(const std::string &path, std::size_t limit, std::string &content) = 0;

    // The file that writing `path` replaces or makes: `path` itself unless it
    // is a symbolic link, else the end of the chain of links from there, a
    // relative one taken from its link's folder. `throughLink` tells which.
    virtual int finalTarget(const std::string &path, std::string &target, bool &throughLink) = 0;

    // Makes `folder` and each folder on the way to it that is missing, each
    // new one open to its user alone.
    virtual int makeFolders(const std::string &folder) = 0;

    // 0 when nothing is at `path` or a regular file that this user may write:
    // systemError::accessDenied when the file says it may not be written (no
    // write bit at all, or the read-only attribute), whoever asks, or when
    // the system says this user may not.
    virtual int mayReplace(const std::string &path) = 0;

    // Makes a new, empty file in the folder of `target`, under a name of its
    // own, to replace `target` with: with the permissions (and on POSIX the
    // owner and group, as far as this user may give them) of `target` when
    // that exists, else open to its user alone.
    virtual int createBeside(const std::string &target, std::unique_ptr<NewFile> &file) = 0;

    // Puts the closed file `from` in the place of `to`, in one step that the
    // system keeps once it is done.
    virtual int replace(const std::string &from, const std::string &to) = 0;

    // Whether `error`, of replace(), may mean that another program holds the
    // file for a moment (an editor, a virus scanner), so that trying again
    // a little later may succeed.
    virtual bool mayBeHeldByAnother(int error) const = 0;

    // Waits a while before replace() is tried again.
    virtual void pause(std::chrono::milliseconds duration) = 0;

    // Removes the file `path`; nothing when there is none.
    virtual void remove(const std::string &path) = 0;

    // Makes what changed among the names in `folder` durable.
    virtual void syncFolder(const std::string &folder) = 0;
};

// The file system of the system the program runs on.
FileSystem &systemFileSystem();

} // namespace kvizor
