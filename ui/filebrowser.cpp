// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filebrowser.h"

#include "engine/codepage.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

// Sorted by shown name: letter case first ignored, then deciding, so that the
// order is total.
void sortEntries(QList<EntryName> &entries) {
    std::sort(entries.begin(), entries.end(), [](const EntryName &a, const EntryName &b) {
        const int order = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.shown < b.shown;
    });
}

std::filesystem::path systemPath(const QByteArray &bytes) {
    return std::filesystem::path(bytes.toStdString());
}

// The non-hidden entries of `directory` that `keep` accepts, sorted.
template <typename Keep> QList<EntryName> listEntries(const QByteArray &directory, Keep keep) {
    namespace fs = std::filesystem;
    QList<EntryName> entries;
    std::error_code error;
    fs::directory_iterator entry(systemPath(directory), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        if (name.starts_with('.')) {
            continue;
        }
        EntryName named{QByteArray::fromStdString(name), {}};
        named.shown = showName(named.bytes);
        std::error_code typeError;
        if (keep(*entry, named.shown, typeError) && !typeError) {
            entries.push_back(std::move(named));
        }
    }
    sortEntries(entries);
    return entries;
}

// The process's current directory as the system's bytes; empty when it has none.
QByteArray currentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? QByteArray() : QByteArray::fromStdString(current.native());
}

bool enterDirectory(const QByteArray &path) {
    std::error_code error;
    std::filesystem::current_path(systemPath(path), error);
    return !path.isEmpty() && !error;
}

QString joinPath(const QString &directory, const QString &name) {
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QByteArray joinPath(const QByteArray &directory, const QByteArray &name) {
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

// The system's bytes of a directory list's path, and of a file list's name.
constexpr int PathRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole;

} // namespace

// Entries indented by their level in the directory tree, all of one height,
// and at least of a width that the list gives.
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
        return {std::max(naturalWidth(option, index), m_leastWidth), m_rowHeight};
    }

    // The width that the entry's indentation, icon and name take.
    int naturalWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const {
        return QStyledItemDelegate::sizeHint(option, index).width() + indentOf(index);
    }

    void setLeastWidth(int width) { m_leastWidth = width; }

    static int indentOf(const QModelIndex &index) { return index.data(LevelRole).toInt() * Indent; }

private:
    int m_rowHeight;
    int m_leastWidth = 0;
};

QString showName(QByteArrayView name) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString shown = utf8(name);
    if (!utf8.hasError()) {
        return shown;
    }
    shown.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        shown[i] = QChar(decodeModuleByte(static_cast<unsigned char>(name[i])));
    }
    return shown;
}

QString showPath(QByteArrayView path) {
    QString shown;
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = path.indexOf('/', start);
        shown += showName(path.sliced(start, (slash < 0 ? path.size() : slash) - start));
        if (slash < 0) {
            return shown;
        }
        shown += u'/';
        start = slash + 1;
    }
}

bool matchesMask(QStringView name, QStringView mask) {
    if (mask.isEmpty()) {
        return false;
    }
    if (matchesWildcard(name, mask)) {
        return true;
    }
    return mask.endsWith(u".*") && !name.contains(u'.') && matchesWildcard(name, mask.chopped(2));
}

QList<EntryName> fileEntries(const QByteArray &directory, QStringView masks) {
    const QList<QStringView> pieces = masks.split(u';');
    return listEntries(directory, [&](const std::filesystem::directory_entry &entry,
                                      const QString &name, std::error_code &error) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](QStringView mask) { return matchesMask(name, mask); }) &&
               entry.is_regular_file(error);
    });
}

QList<EntryName> subdirectoryEntries(const QByteArray &directory) {
    return listEntries(directory, [](const std::filesystem::directory_entry &entry, const QString &,
                                     std::error_code &error) { return entry.is_directory(error); });
}

QStringList listFiles(const QString &directory, QStringView masks) {
    QStringList names;
    for (EntryName &entry : fileEntries(QFile::encodeName(directory), masks)) {
        names.push_back(std::move(entry.shown));
    }
    return names;
}

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent) {
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots.push_back(volume.rootPath());
        }
    }
    setRoots(std::move(roots));
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveList::setRoots(QStringList roots) {
    clear();
    roots.push_back(u"/"_s);
    roots.sort();
    roots.removeDuplicates();
    const QIcon drive(u":/icons/drive.png"_s);
    for (const QString &root : roots) {
        addItem(drive, root, root);
    }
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
    : QListWidget(parent)
    , m_delegate(new BrowserItemDelegate(16, this)) {
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    viewport()->setMouseTracking(true);
}

bool DirectoryList::setDirectory(const QString &path) {
    return setDirectoryBytes(QFile::encodeName(path));
}

bool DirectoryList::setDirectoryBytes(const QByteArray &path) {
    if (!enterDirectory(path)) {
        QApplication::beep();
        return false;
    }
    // The system's own form of the path: absolute, links resolved, no
    // separator at the end but the root's.
    const QByteArray current = currentDirectory();
    const bool changed = current != m_path;
    m_path = current;
    m_directory = showPath(m_path);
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
    QByteArray path = "/";
    int level = 0;
    addEntry(u"/"_s, path, level, open);
    for (const QByteArray &part : m_path.split('/')) {
        if (!part.isEmpty()) {
            path = joinPath(path, part);
            addEntry(showName(part), path, ++level, open);
        }
    }
    m_shownRow = count() - 1;
    setCurrentRow(m_shownRow);
    for (const EntryName &name : subdirectoryEntries(m_path)) {
        addEntry(name.shown, joinPath(m_path, name.bytes), level + 1, closed);
    }
    fitWidth();
    scrollToShown();
}

// The list lays its entries out as if all were of one size, that of the last
// (which is fast for a directory of thousands of subdirectories): every entry
// is made as wide as the widest, so that the list scrolls across to the end
// of every name, and not only of the last one's. An entry is its indentation,
// its name and what the style puts around a name (the icon, margins), which
// the last entry tells: measuring each name alone costs a small part of what
// the style's measure of each entry would. A pixel more makes up for the
// style's rounding of a name's width, which would otherwise cut the name short.
void DirectoryList::fitWidth() {
    m_delegate->setLeastWidth(0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QFontMetricsF metrics(option.font);
    const auto nameWidth = [&metrics](const QString &name) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(name)));
    };
    const QModelIndex last = indexFromItem(item(count() - 1));
    const int around = m_delegate->naturalWidth(option, last) -
                       BrowserItemDelegate::indentOf(last) - nameWidth(last.data().toString());
    m_nameEnds.clear();
    m_nameEnds.reserve(count());
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem &entry = *item(row);
        m_nameEnds.push_back(BrowserItemDelegate::indentOf(indexFromItem(&entry)) + around +
                             nameWidth(entry.text()) + 1);
        widest = std::max(widest, m_nameEnds.back());
    }
    m_delegate->setLeastWidth(widest);
}

// The entry of the directory shown in view, and below it as many of its
// subdirectories as fit; across, the names of them all where they fit, else
// the directory's own from its start, however deep in the tree its
// indentation puts it. A list not yet shown has no size to scroll by: it
// scrolls when shown.
void DirectoryList::scrollToShown() {
    QListWidgetItem *shown = item(m_shownRow);
    if (shown == nullptr || !isVisible()) {
        return;
    }
    scrollToItem(item(count() - 1));
    scrollToItem(shown);
    const int reach = *std::max_element(m_nameEnds.begin() + m_shownRow, m_nameEnds.end());
    QScrollBar &across = *horizontalScrollBar();
    const int left = visualItemRect(shown).left() + across.value();
    const int name = left + BrowserItemDelegate::indentOf(indexFromItem(shown));
    across.setValue(std::max(0, std::min(name, left + reach - viewport()->width())));
}

void DirectoryList::showEvent(QShowEvent *event) {
    QListWidget::showEvent(event);
    scrollToShown();
}

void DirectoryList::addEntry(const QString &name, const QByteArray &path, int level,
                             const QIcon &icon) {
    auto *entry = new QListWidgetItem(icon, name, this);
    entry->setData(PathRole, path);
    entry->setData(BrowserItemDelegate::LevelRole, level);
}

void DirectoryList::open(const QListWidgetItem *entry) {
    if (entry != nullptr && !setDirectoryBytes(entry->data(PathRole).toByteArray())) {
        setCurrentRow(m_shownRow);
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

void FileList::setDirectory(const QByteArray &path) {
    if (path != m_path) {
        m_path = path;
        m_directory = showPath(m_path);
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
    if (m_path.isEmpty()) {
        return;
    }
    enterDirectory(m_path);
    for (const EntryName &name : fileEntries(m_path, m_masks)) {
        auto *entry = new QListWidgetItem(name.shown, this);
        entry->setData(NameRole, name.bytes);
    }
}

std::optional<QString> FileList::selectedName() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front()->text();
}

std::optional<QByteArray> FileList::selectedBytes() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front()->data(NameRole).toByteArray();
}

QListWidgetItem *FileList::entryNamed(const QByteArray &name) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(NameRole).toByteArray() == name) {
            return item(row);
        }
    }
    return nullptr;
}

// Only the left button's double click opens, as in the directory list; the
// others' is a click like any other.
void FileList::mouseDoubleClickEvent(QMouseEvent *event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit listDoubleClicked();
    }
}

std::unique_ptr<ByteSource> FileListOpener::open(TextView name, int &error) {
    if (m_unlisted != nullptr && *m_unlisted && showPath(**m_unlisted) == toQString(name)) {
        return DiskFileOpener::openPath((*m_unlisted)->toStdString(), error);
    }
    if (m_list != nullptr && m_list->selectedName() == toQString(name)) {
        return DiskFileOpener::openPath(m_list->selectedBytes()->toStdString(), error);
    }
    return DiskFileOpener().open(name, error);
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
