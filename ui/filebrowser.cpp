// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filebrowser.h"

#include "ui/accessibility.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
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

// The non-hidden entries of `directory` that `keep` accepts, sorted.
template <typename Keep> QList<EntryName> listEntries(const SystemName &directory, Keep keep) {
    namespace fs = std::filesystem;
    QList<EntryName> entries;
    std::error_code error;
    fs::directory_iterator entry(systemPath(directory), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (isHiddenEntry(entry->path())) {
            continue;
        }
        EntryName named{systemName(entry->path().filename()), {}};
        named.shown = showName(named.bytes);
        std::error_code typeError;
        if (keep(*entry, named.shown, typeError) && !typeError) {
            entries.push_back(std::move(named));
        }
    }
    sortEntries(entries);
    return entries;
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

    // Makes every entry of `list`, drawn with `option`, as wide as the widest,
    // and returns where each entry's name ends, from the entry's left edge.
    QList<int> fitWidth(const QListWidget &list, const QStyleOptionViewItem &option);

    static int indentOf(const QModelIndex &index) { return index.data(LevelRole).toInt() * Indent; }

private:
    int m_rowHeight;
    int m_leastWidth = 0;
};

// A list lays its entries out as if all were of one size, that of the last
// (which is fast for a directory of thousands of entries): every entry is made
// as wide as the widest, so that the list scrolls across to the end of every
// name, and not only of the last one's. An entry is its indentation, its name
// and what the style puts around a name (the icon, margins), which the last
// entry tells: measuring each name alone costs a small part of what the
// style's measure of each entry would. A pixel more makes up for the style's
// rounding of a name's width, which would otherwise cut the name short.
QList<int> BrowserItemDelegate::fitWidth(const QListWidget &list,
                                         const QStyleOptionViewItem &option) {
    m_leastWidth = 0;
    QList<int> nameEnds;
    if (list.count() == 0) {
        return nameEnds;
    }
    const QFontMetricsF metrics(option.font);
    const auto nameWidth = [&metrics](const QString &name) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(name)));
    };
    const QAbstractItemModel &model = *list.model();
    const QModelIndex last = model.index(list.count() - 1, 0);
    const int around =
        naturalWidth(option, last) - indentOf(last) - nameWidth(last.data().toString());
    nameEnds.reserve(list.count());
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex entry = model.index(row, 0);
        nameEnds.push_back(indentOf(entry) + around + nameWidth(entry.data().toString()) + 1);
        m_leastWidth = std::max(m_leastWidth, nameEnds.back());
    }
    return nameEnds;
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

QList<EntryName> fileEntries(const SystemName &directory, QStringView masks) {
    const QList<QStringView> pieces = masks.split(u';');
    return listEntries(directory, [&](const std::filesystem::directory_entry &entry,
                                      const QString &name, std::error_code &error) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](QStringView mask) { return matchesMask(name, mask); }) &&
               entry.is_regular_file(error);
    });
}

QList<EntryName> subdirectoryEntries(const SystemName &directory) {
    return listEntries(directory, [](const std::filesystem::directory_entry &entry, const QString &,
                                     std::error_code &error) { return entry.is_directory(error); });
}

QStringList listFiles(const QString &directory, QStringView masks) {
    QStringList names;
    for (EntryName &entry : fileEntries(nameOfText(directory), masks)) {
        names.push_back(std::move(entry.shown));
    }
    return names;
}

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent) {
    setRoots(driveRoots());
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveList::setRoots(QStringList roots) {
    clear();
    if (const QString root = fileSystemRoot(); !root.isEmpty()) {
        roots.push_back(root);
    }
    roots.sort(kNameCase);
    roots.removeDuplicates();
    const QIcon drive(u":/icons/drive.png"_s);
    for (const QString &root : roots) {
        addItem(drive, driveCaption(root), root);
    }
}

void DriveList::showDriveOf(const QString &directory) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const QString below = root.endsWith(QDir::separator()) ? root : root + QDir::separator();
        const bool holds =
            directory.compare(root, kNameCase) == 0 || directory.startsWith(below, kNameCase);
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    setCurrentIndex(best);
}

BrowserList::BrowserList(QWidget *parent)
    : QListWidget(parent) {}

// The list view tells a screen reader of every new current entry as if it had
// the focus; here only the list that has it does.
void BrowserList::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (hasFocus()) {
        QListWidget::currentChanged(current, previous);
    } else {
        QAbstractItemView::currentChanged(current, previous);
    }
}

// The toolkit tells of the list itself taking the focus once this returns;
// its current entry is told of after that.
void BrowserList::focusInEvent(QFocusEvent *event) {
    QListWidget::focusInEvent(event);
    tellCurrentEntryLater(*this);
}

DirectoryList::DirectoryList(QWidget *parent)
    : BrowserList(parent)
    , m_delegate(new BrowserItemDelegate(16, this)) {
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    viewport()->setMouseTracking(true);
}

bool DirectoryList::setDirectory(const QString &path) {
    return setDirectoryBytes(nameOfText(path));
}

bool DirectoryList::setDirectoryBytes(const SystemName &path) {
    if (!enterDirectory(path)) {
        QApplication::beep();
        return false;
    }
    // The system's own form of the path: absolute, no separator at the end but
    // a root's.
    const SystemName current = currentDirectory();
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
    const std::filesystem::path directory = systemPath(m_path);
    std::filesystem::path path = directory.root_path();
    int level = 0;
    addEntry(showPath(systemName(path)), systemName(path), level, open);
    for (const std::filesystem::path &part : directory.relative_path()) {
        if (!part.empty()) {
            path /= part;
            addEntry(showName(systemName(part)), systemName(path), ++level, open);
        }
    }
    m_shownRow = count() - 1;
    setCurrentRow(m_shownRow);
    for (const EntryName &name : subdirectoryEntries(m_path)) {
        addEntry(name.shown, systemName(directory / systemPath(name.bytes)), level + 1, closed);
    }
    fitWidth();
    scrollToShown();
}

void DirectoryList::fitWidth() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    m_nameEnds = m_delegate->fitWidth(*this, option);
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

void DirectoryList::addEntry(const QString &name, const SystemName &path, int level,
                             const QIcon &icon) {
    auto *entry = new QListWidgetItem(icon, name, this);
    entry->setData(PathRole, path);
    entry->setData(BrowserItemDelegate::LevelRole, level);
}

void DirectoryList::open(const QListWidgetItem *entry) {
    if (entry != nullptr && !setDirectoryBytes(entry->data(PathRole).value<SystemName>())) {
        setCurrentRow(m_shownRow);
    }
}

void DirectoryList::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentItem());
        event->accept();
        return;
    }
    BrowserList::keyPressEvent(event);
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
    BrowserList::mouseDoubleClickEvent(event);
}

void DirectoryList::mouseMoveEvent(QMouseEvent *event) {
    emit pointerMoved();
    BrowserList::mouseMoveEvent(event);
}

FileList::FileList(QWidget *parent)
    : BrowserList(parent)
    , m_delegate(new BrowserItemDelegate(13, this)) {
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
}

void FileList::setDirectory(const SystemName &path) {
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
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    m_delegate->fitWidth(*this, option);
}

std::optional<QString> FileList::selectedName() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front()->text();
}

std::optional<SystemName> FileList::selectedBytes() const {
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.front()->data(NameRole).value<SystemName>();
}

QListWidgetItem *FileList::entryNamed(const SystemName &name) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(NameRole).value<SystemName>() == name) {
            return item(row);
        }
    }
    return nullptr;
}

void FileList::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit returnPressed();
        return;
    }
    BrowserList::keyPressEvent(event);
}

// Only the left button's double click opens, as in the directory list; the
// others' is a click like any other.
void FileList::mouseDoubleClickEvent(QMouseEvent *event) {
    BrowserList::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit listDoubleClicked();
    }
}

std::unique_ptr<ByteSource> FileListOpener::open(TextView name, int &error) {
    if (m_unlisted != nullptr && *m_unlisted && showPath(**m_unlisted) == toQString(name)) {
        return DiskFileOpener::openPath(engineName(**m_unlisted), error);
    }
    if (m_list != nullptr && m_list->selectedName() == toQString(name)) {
        return DiskFileOpener::openPath(engineName(*m_list->selectedBytes()), error);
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
