#include "ui/filebrowser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyledItemDelegate>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kvizor::ui {

using namespace Qt::StringLiterals;

namespace {

bool sameLetter(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// "*" and "?" wildcards, backtracking to the last "*" on a mismatch.
bool matchesWildcard(QStringView name, QStringView mask) {
    qsizetype n = 0;
    qsizetype m = 0;
    qsizetype star = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            star = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || sameLetter(mask[m], name[n]))) {
            ++n;
            ++m;
        } else if (star >= 0) {
            m = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') {
        ++m;
    }
    return m == mask.size();
}

// Letter case first ignored, then deciding, so that the order is total.
void sortNames(QStringList &names) {
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

// The sorted names of the non-hidden entries of `directory` that `keep` accepts.
template <typename Keep> QStringList listEntries(const QString &directory, Keep keep) {
    namespace fs = std::filesystem;
    QStringList names;
    std::error_code error;
    fs::directory_iterator entry(fs::path(QFile::encodeName(directory).toStdString()), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const fs::path name = entry->path().filename();
        if (name.native().starts_with('.')) {
            continue;
        }
        QString decoded = QFile::decodeName(name.c_str());
        std::error_code typeError;
        if (keep(*entry, decoded, typeError) && !typeError) {
            names.push_back(std::move(decoded));
        }
    }
    sortNames(names);
    return names;
}

QString joinPath(const QString &directory, const QString &name) {
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

// Entries indented by their level in the directory tree, all of one height.
class BrowserItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int LevelRole = Qt::UserRole + 1;
    static constexpr int Indent = 8;

    BrowserItemDelegate(int rowHeight, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_rowHeight(rowHeight) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + indentOf(index), m_rowHeight};
    }

private:
    static int indentOf(const QModelIndex &index) { return index.data(LevelRole).toInt() * Indent; }

    int m_rowHeight;
};

constexpr int PathRole = Qt::UserRole;

} // namespace

bool matchesMask(QStringView name, QStringView mask) {
    if (mask.isEmpty()) {
        return false;
    }
    if (matchesWildcard(name, mask)) {
        return true;
    }
    return mask.endsWith(u".*") && !name.contains(u'.') && matchesWildcard(name, mask.chopped(2));
}

QStringList listFiles(const QString &directory, QStringView masks) {
    const QList<QStringView> pieces = masks.split(u';');
    return listEntries(directory, [&](const std::filesystem::directory_entry &entry,
                                      const QString &name, std::error_code &error) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](QStringView mask) { return matchesMask(name, mask); }) &&
               entry.is_regular_file(error);
    });
}

QStringList listSubdirectories(const QString &directory) {
    return listEntries(directory, [](const std::filesystem::directory_entry &entry, const QString &,
                                     std::error_code &error) { return entry.is_directory(error); });
}

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent) {
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots.push_back(volume.rootPath());
        }
    }
    roots.sort();
    roots.removeDuplicates();
    const QIcon drive(u":/icons/drive.png"_s);
    for (const QString &root : roots) {
        addItem(drive, root, root);
    }
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveList::showDriveOf(const QString &directory) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool holds = directory == root || directory.startsWith(joinPath(root, {}));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    setCurrentIndex(best);
}

DirectoryList::DirectoryList(QWidget *parent)
    : QListWidget(parent) {
    setItemDelegate(new BrowserItemDelegate(16, this));
    setUniformItemSizes(true);
    viewport()->setMouseTracking(true);
}

bool DirectoryList::setDirectory(const QString &path) {
    if (!QDir::setCurrent(path)) {
        QApplication::beep();
        return false;
    }
    // The system's own form of the path: absolute, links resolved, no
    // separator at the end but the root's.
    const QString current = QDir::currentPath();
    const bool changed = current != m_directory;
    m_directory = current;
    fill();
    if (changed) {
        emit directoryChanged(m_directory);
    }
    return true;
}

void DirectoryList::fill() {
    clear();
    const QIcon open(u":/icons/folder-open.png"_s);
    const QIcon closed(u":/icons/folder-closed.png"_s);
    QString path = u"/"_s;
    int level = 0;
    addEntry(path, path, level, open);
    for (const QString &part : m_directory.split(u'/', Qt::SkipEmptyParts)) {
        path = joinPath(path, part);
        addEntry(part, path, ++level, open);
    }
    setCurrentRow(count() - 1);
    for (const QString &name : listSubdirectories(m_directory)) {
        addEntry(name, joinPath(m_directory, name), level + 1, closed);
    }
}

void DirectoryList::addEntry(const QString &name, const QString &path, int level,
                             const QIcon &icon) {
    auto *entry = new QListWidgetItem(icon, name, this);
    entry->setData(PathRole, path);
    entry->setData(BrowserItemDelegate::LevelRole, level);
}

void DirectoryList::open(const QListWidgetItem *entry) {
    if (entry != nullptr) {
        setDirectory(entry->data(PathRole).toString());
    }
}

void DirectoryList::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// The entry is opened here rather than through the view's signals: opening
// refills the list, and nothing of the view's own handling may follow it.
void DirectoryList::mouseDoubleClickEvent(QMouseEvent *event) {
    const QListWidgetItem *entry = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && entry != nullptr) {
        event->accept();
        open(entry);
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void DirectoryList::mouseMoveEvent(QMouseEvent *event) {
    emit pointerMoved();
    QListWidget::mouseMoveEvent(event);
}

FileList::FileList(QWidget *parent)
    : QListWidget(parent) {
    setItemDelegate(new BrowserItemDelegate(13, this));
    setUniformItemSizes(true);
}

void FileList::setDirectory(const QString &directory) {
    if (directory != m_directory) {
        m_directory = directory;
        reread();
    }
}

void FileList::setMasks(const QString &masks) {
    if (masks != m_masks) {
        m_masks = masks;
        reread();
    }
}

void FileList::reread() {
    clear();
    if (m_directory.isEmpty()) {
        return;
    }
    QDir::setCurrent(m_directory);
    addItems(listFiles(m_directory, m_masks));
}

std::optional<QString> FileList::selectedName() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front()->text();
}

void FileList::mouseDoubleClickEvent(QMouseEvent *event) {
    QListWidget::mouseDoubleClickEvent(event);
    emit listDoubleClicked();
}

FilterList::FilterList(QWidget *parent)
    : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit masksChosen(masks()); });
}

void FilterList::setFilter(const QString &filter) {
    clear();
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        addItem(parts[i], parts[i + 1]);
    }
}

QString FilterList::masks() const {
    return currentData().toString();
}

} // namespace kvizor::ui
