// SPDX-License-Identifier: GPL-3.0-or-later

// The cue files on POSIX systems, found by the bytes of their names.
#include "ui/cuesource.h"

#include "ui/systemname.h"

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kvizor::ui {

namespace {

// The smallest WAV file: the RIFF header, a format chunk and a data chunk's
// header. The sound decoder waits forever for the rest of a shorter file.
constexpr qint64 kSmallestWave = 44;

bool sameFile(const QByteArray &path, const struct stat &file) {
    struct stat found = {};
    return ::stat(path.constData(), &found) == 0 && found.st_dev == file.st_dev &&
           found.st_ino == file.st_ino;
}

// A folder is pinned by a descriptor that only names it, so that a folder that
// may be entered but not listed is pinned as well.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Open descriptors of the folders whose cues the sound output reads through
// the process's link to a descriptor (/proc/self/fd/N/...). The sound output
// reads a file a moment after its cue is started, on a thread of its own; by
// then the browser may have moved on, and a link to the current directory
// would name the folder shown then, not the one in which the cue was due. A
// folder stays pinned while it is among the last few whose cues were due: the
// file of one that drops out has long been read.
class PinnedFolders {
public:
    PinnedFolders() = default;
    ~PinnedFolders() {
        for (const Folder &folder : m_folders) {
            ::close(folder.descriptor);
        }
    }
    PinnedFolders(const PinnedFolders &) = delete;
    PinnedFolders &operator=(const PinnedFolders &) = delete;

    // The descriptor of the current directory, which stays open; -1 when it
    // cannot be opened.
    int current() {
        const int opened = ::open(".", kFolderFlags);
        struct stat found = {};
        if (opened < 0 || ::fstat(opened, &found) != 0) {
            if (opened >= 0) {
                ::close(opened);
            }
            return -1;
        }
        const auto pinned =
            std::find_if(m_folders.begin(), m_folders.end(), [&](const Folder &kept) {
                return kept.device == found.st_dev && kept.inode == found.st_ino;
            });
        if (pinned != m_folders.end()) {
            ::close(opened);
            const Folder folder = *pinned;
            m_folders.erase(pinned);
            m_folders.push_back(folder);
            return folder.descriptor;
        }
        // The one that drops out is closed after the new one was opened, so
        // that the new one never takes over its number at once.
        if (m_folders.size() == kKept) {
            ::close(m_folders.front().descriptor);
            m_folders.erase(m_folders.begin());
        }
        m_folders.push_back({found.st_dev, found.st_ino, opened});
        return opened;
    }

private:
    static constexpr std::size_t kKept = 16;

    struct Folder {
        dev_t device;
        ino_t inode;
        int descriptor;
    };
    std::vector<Folder> m_folders; // the folder whose cue was due last at the end
};

} // namespace

// The URL by which the sound output reads the file: its absolute path, when
// the current directory's path is one that the toolkit can name (UTF-8). Any
// other path the system alone can name: the file is then read through a
// descriptor of the current directory, pinned for the process, with the
// file's identity as the fragment, so that the cue of another such directory
// is never taken for one already read. Nothing when the file cannot be named
// so. The file is looked up by the bytes of its name relative to the current
// directory, whatever the bytes of that directory's own name.
std::optional<QUrl> cueSource(const QString &relativePath) {
    const QByteArray relative = QFile::encodeName(relativePath);
    struct stat file = {};
    if (::stat(relative.constData(), &file) != 0 || !S_ISREG(file.st_mode) ||
        file.st_size < kSmallestWave) {
        return std::nullopt;
    }
    const SystemName current = currentDirectory();
    const QString absolute = QFile::decodeName(current) + u'/' + relativePath;
    if (!current.isEmpty() && sameFile(QFile::encodeName(absolute), file)) {
        return QUrl::fromLocalFile(absolute);
    }
    static PinnedFolders folders;
    const int folder = folders.current();
    const QString throughLink = u"/proc/self/fd/%1/"_s.arg(folder) + relativePath;
    if (folder < 0 || !sameFile(QFile::encodeName(throughLink), file)) {
        return std::nullopt;
    }
    QUrl source = QUrl::fromLocalFile(throughLink);
    source.setFragment(u"%1:%2"_s.arg(file.st_dev).arg(file.st_ino));
    return source;
}

} // namespace kvizor::ui
