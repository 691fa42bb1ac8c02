#pragma once

#include <QComboBox>
#include <QListWidget>

#include <optional>

// The file browser's controls: the drive list, the directory list, the file list
// and the filter list. The window links them: the drive list moves the
// directory list, which moves the file list; the filter list sets the masks of
// the file list.
namespace kvizor::ui {

// Whether `name` matches the wildcard `mask` ("*" any run of characters, "?" one
// character), letter case ignored. A mask that ends in ".*" also matches names
// without a "." ("*.*" matches every name); an empty mask matches nothing.
bool matchesMask(QStringView name, QStringView mask);

// The names of the regular, non-hidden files of `directory` that match at least
// one of the masks of `masks` (";" between them), in sorted order.
QStringList listFiles(const QString &directory, QStringView masks);

// The names of the non-hidden subdirectories of `directory`, in sorted order.
QStringList listSubdirectories(const QString &directory);

// The mounted file systems, by their root directories, the root of all first.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // Shows the drive that holds `directory`, without raising driveChosen.
    void showDriveOf(const QString &directory);

signals:
    // The user chose the drive whose root is `root`.
    void driveChosen(const QString &root);
};

// The directory list: the path of its directory from the root down, then the
// directory's subdirectories. Opening an entry (double click or Enter) moves
// there. Its directory is always the process's current directory.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget *parent = nullptr);

    // The full path of the directory shown.
    const QString &directory() const { return m_directory; }
    // Makes `path` the current directory and shows it; beeps and stays where it
    // is when the directory cannot be entered.
    bool setDirectory(const QString &path);

signals:
    void directoryChanged(const QString &directory);
    void pointerMoved();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fill();
    void addEntry(const QString &name, const QString &path, int level, const QIcon &icon);
    void open(const QListWidgetItem *entry);

    QString m_directory;
};

// The file list: the matching files of its directory by bare name. Each time it
// reads its directory (on every change of the directory or of the masks) it
// first makes that directory the process's current directory.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    const QString &directory() const { return m_directory; }
    void setDirectory(const QString &directory);
    const QString &masks() const { return m_masks; }
    void setMasks(const QString &masks);

    // The bare name of the selected file; nothing when no entry is selected.
    std::optional<QString> selectedName() const;

signals:
    // A double click anywhere in the list, after its first click selected.
    void listDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void reread();

    QString m_directory;
    QString m_masks;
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
