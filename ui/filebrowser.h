// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/files.h"
#include "ui/systemname.h"

#include <QComboBox>
#include <QListWidget>

#include <memory>
#include <optional>

// The file browser's controls: the drive list, the directory list, the file list
// and the filter list. The window links them: the drive list moves the
// directory list, which moves the file list; the filter list sets the masks of
// the file list.
namespace kvizor::ui {

class BrowserItemDelegate;

// Whether `name` matches the wildcard `mask` ("*" any run of characters, "?" one
// character), letter case ignored. A mask that ends in ".*" also matches names
// without a "." ("*.*" matches every name); an empty mask matches nothing.
bool matchesMask(QStringView name, QStringView mask);

// A name in a directory: as the system spells it on the disk, and the text
// shown for it (showName()).
struct EntryName {
    SystemName bytes;
    QString shown;
};

// The regular, non-hidden files of `directory` whose shown names match at least
// one of the masks of `masks` (";" between them), sorted by shown name.
QList<EntryName> fileEntries(const SystemName &directory, QStringView masks);

// The non-hidden subdirectories of `directory`, sorted by shown name.
QList<EntryName> subdirectoryEntries(const SystemName &directory);

// The shown names of the files that fileEntries() lists, for a directory given
// as text.
QStringList listFiles(const QString &directory, QStringView masks);

// The machine's drives (driveRoots()), sorted by their roots: on POSIX the
// mounted file systems, the root of all first; on Windows the drive letters.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // Lists the drives whose roots are `roots`, sorted, instead of the
    // machine's. The file system's root (fileSystemRoot()) is always one of
    // them.
    void setRoots(QStringList roots);

    // Shows the drive that holds `directory` (as the directory list shows it),
    // without raising driveChosen: the one with the longest root that is
    // `directory` or a directory above it.
    void showDriveOf(const QString &directory);

signals:
    // The user chose the drive whose root is `root`.
    void driveChosen(const QString &root);
};

// A list of the browser. A screen reader hears of its current entry when the
// list has the keyboard focus: on entering the list, and as the entry changes
// there; not while the focus is elsewhere, where a program's own change of the
// entry (a new directory, a file opened from outside) would take it away from
// the control that has the focus.
class BrowserList : public QListWidget {
    Q_OBJECT
public:
    explicit BrowserList(QWidget *parent = nullptr);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
};

// The directory list: the path of its directory from its drive's root down,
// then the directory's subdirectories. Opening an entry (double click or Enter) moves
// there; an entry that cannot be entered leaves the highlight on the directory
// shown. Its directory is always the process's current directory.
class DirectoryList : public BrowserList {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget *parent = nullptr);

    // The full path of the directory shown, as the list shows it.
    const QString &directory() const { return m_directory; }
    // The same path as the system spells it.
    const SystemName &directoryBytes() const { return m_path; }
    // Makes `path` the current directory and shows it; beeps and stays where it
    // is when the directory cannot be entered.
    bool setDirectory(const QString &path);
    // The same for a path as the system spells it.
    bool setDirectoryBytes(const SystemName &path);

signals:
    void directoryChanged(const QString &directory);
    void pointerMoved();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void fitWidth();
    void scrollToShown();
    void addEntry(const QString &name, const SystemName &path, int level, const QIcon &icon);
    void open(const QListWidgetItem *entry);

    BrowserItemDelegate *m_delegate;
    SystemName m_path;
    QString m_directory;
    int m_shownRow = -1;
    // Where each entry's name ends, from the entry's left edge.
    QList<int> m_nameEnds;
};

// The file list: the matching files of its directory by bare name. Each time it
// reads its directory (on every change of the directory or of the masks) it
// first makes that directory the process's current directory.
class FileList : public BrowserList {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    // The directory listed, as shown and as the system spells it.
    const QString &directory() const { return m_directory; }
    const SystemName &directoryBytes() const { return m_path; }
    void setDirectory(const SystemName &path);
    const QString &masks() const { return m_masks; }
    void setMasks(const QString &masks);

    // The bare name of the selected file as shown; nothing when no entry is selected.
    std::optional<QString> selectedName() const;
    // The same name as the system spells it.
    std::optional<SystemName> selectedBytes() const;
    // The entry of the file named `name` (as the system spells it); null when
    // none shows it.
    QListWidgetItem *entryNamed(const SystemName &name) const;

signals:
    // A double click of the left button anywhere in the list, after its first
    // click selected.
    void listDoubleClicked();
    // Enter or Return was pressed in the list, which opens as a double click does.
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void reread();

    BrowserItemDelegate *m_delegate;
    SystemName m_path;
    QString m_directory;
    QString m_masks;
};

// Opens modules by the names that a file list shows: the name of its selected
// entry by that entry's name on the disk, whatever text stands for it; any
// other name as text, relative to the current directory.
class FileListOpener final : public FileOpener {
public:
    // The list whose selected entry is opened by its name on the disk.
    void follow(const FileList &list) { m_list = &list; }
    // A file that the list does not show, named as the system spells it: while
    // `file` holds one, its shown path (showPath()) opens it by that name.
    void followUnlisted(const std::optional<SystemName> &file) { m_unlisted = &file; }

    std::unique_ptr<ByteSource> open(TextView name, int &error) override;

private:
    const FileList *m_list = nullptr;
    const std::optional<SystemName> *m_unlisted = nullptr;
};

// The filter list: entries of a description and a mask list, chosen only.
class FilterList : public QComboBox {
    Q_OBJECT
public:
    explicit FilterList(QWidget *parent = nullptr);

    // Fills the list from "description|masks|description|masks...".
    void setFilter(const QString &filter);
    // The mask list of the chosen entry.
    QString masks() const;

signals:
    void masksChosen(const QString &masks);
};

} // namespace kvizor::ui
