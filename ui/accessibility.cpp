// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "ui/controls.h"
#include "ui/spinfield.h"
#include "ui/windowtexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kvizor::ui {

// A spin field as a spin button: its number with the field's bounds, and its
// text, read and edited as that of an edit, read-only when the field is. The
// text is the field's edit part's, which is itself no part of what a screen
// reader reads: it tells of no change of its text, which the field's value
// tells of.
class SpinFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit SpinFieldAccessible(SpinField &field)
        : QAccessibleWidget(&field, QAccessible::SpinBox) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field().isReadOnly();
        state.editable = !field().isReadOnly();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? field().text() : QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    // The value. One given from outside (a screen reader, a voice control
    // program) is set as the program sets one, except in a read-only field.
    QVariant currentValue() const override { return field().value(); }
    void setCurrentValue(const QVariant &value) override {
        const double given = value.toDouble();
        if (!field().isReadOnly() && std::isfinite(given)) {
            const double bounded =
                std::clamp(given, double(field().minimum()), double(field().maximum()));
            field().setValue(static_cast<std::int32_t>(std::lround(bounded)));
        }
    }
    QVariant maximumValue() const override { return field().maximum(); }
    QVariant minimumValue() const override { return field().minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    // The text, with its caret and its selection.
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index == 0 && edit().hasSelectedText()) {
            *start = edit().selectionStart();
            *end = edit().selectionEnd();
        }
    }
    int selectionCount() const override { return edit().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            edit().deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            edit().setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return edit().cursorPosition(); }
    void setCursorPosition(int position) override { edit().setCursorPosition(position); }
    QString text(int start, int end) const override {
        return edit().text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit().text().size()); }
    // A number is short enough to show whole: its characters follow one another
    // from the start of the edit's text area.
    QRect characterRect(int offset) const override {
        const QString shown = edit().text();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(edit().font());
        const QRect area = edit().contentsRect() - edit().textMargins();
        const QRect character(area.left() + metrics.horizontalAdvance(shown.left(offset)),
                              area.top() + (area.height() - metrics.height()) / 2,
                              metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return {edit().mapToGlobal(character.topLeft()), character.size()};
    }
    int offsetAtPoint(const QPoint &point) const override {
        return edit().cursorPositionAt(edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit().setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }

    // Edits, as typing makes them; none in a read-only field.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        if (!field().isReadOnly()) {
            edit().setText(edit().text().replace(start, end - start, text));
        }
    }

private:
    SpinField &field() const { return *static_cast<SpinField *>(widget()); }
    QLineEdit &edit() const { return *field().lineEdit(); }
};

namespace {

QAccessibleInterface *noticeInterface(QObject *object);

QAccessibleInterface *programInterface(const QString &, QObject *object) {
    if (auto *field = dynamic_cast<SpinField *>(object)) {
        return new SpinFieldAccessible(*field);
    }
    if (auto *panel = dynamic_cast<ButtonPanel *>(object)) {
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    }
    return noticeInterface(object);
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&programInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void tellCurrentEntryLater(QAbstractItemView &view) {
    const auto tell = [&view] {
        const QModelIndex current = view.currentIndex();
        if (view.hasFocus() && current.isValid()) {
            QAccessibleEvent focus(&view, QAccessible::Focus);
            focus.setChild(current.row());
            QAccessible::updateAccessibility(&focus);
        }
    };
    QMetaObject::invokeMethod(&view, tell, Qt::QueuedConnection);
}

QString spokenMask(QStringView mask) {
    QStringList parts;
    QString open;
    qsizetype closed = 0;
    const auto endRun = [&] {
        if (!open.isEmpty()) {
            parts.push_back(open);
            open.clear();
        }
        if (closed > 0) {
            parts.push_back(kClosedLetters.arg(closed));
            closed = 0;
        }
    };
    for (const QChar letter : mask) {
        if (letter == u'?') {
            if (!open.isEmpty()) {
                endRun();
            }
            ++closed;
            continue;
        }
        if (closed > 0) {
            endRun();
        }
        if (!open.isEmpty()) {
            open += u' ';
        }
        open += letter == u' ' ? kSpaceName : QString(letter);
    }
    endRun();
    return parts.join(u", ");
}

void describe(QWidget &field, const QString &description) {
    if (field.accessibleDescription() != description) {
        field.setAccessibleDescription(description);
    }
}

// The one place that knows how this toolkit has a screen reader speak a notice.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

QAccessibleInterface *noticeInterface(QObject *) {
    return nullptr;
}

// The text of a description change that the toolkit gives a screen reader,
// when it is of `focus`.
std::optional<QString> focusDescription(const QAccessibleEvent &event, const QObject *focus) {
    QAccessibleInterface *told = event.accessibleInterface();
    if (event.type() != QAccessible::DescriptionChanged || told == nullptr ||
        event.object() != focus || told->text(QAccessible::Description).isEmpty()) {
        return std::nullopt;
    }
    return told->text(QAccessible::Description);
}

} // namespace

void announceAnswer(QWidget &field, const QString &notice) {
    describe(field, QString());
    QAccessibleAnnouncementEvent event(&field, notice);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
}

std::optional<QString> noticeSpoken(const QAccessibleEvent &event, const QObject *focus) {
    if (event.type() == QAccessible::Announcement) {
        return static_cast<const QAccessibleAnnouncementEvent &>(event).message();
    }
    return focusDescription(event, focus);
}

#else

namespace {

// A widget of no size that is never drawn and takes no input.
class Unseen : public QWidget {
public:
    Unseen(QWidget &parent, const QString &name)
        : QWidget(&parent) {
        setObjectName(name);
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

// The status bar of a window, which holds its notice.
class NoticeBar final : public Unseen {
public:
    explicit NoticeBar(QWidget &window)
        : Unseen(window, QStringLiteral("noticeBar")) {}
};

// A notice, whose accessible name is its message. A screen reader speaks a
// notification as it shows, a status bar's without saying what it is.
class Notice final : public Unseen {
public:
    explicit Notice(NoticeBar &bar)
        : Unseen(bar, QStringLiteral("notice")) {}
};

QAccessibleInterface *noticeInterface(QObject *object) {
    if (auto *bar = dynamic_cast<NoticeBar *>(object)) {
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    }
    if (auto *notice = dynamic_cast<Notice *>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

template <typename Child> Child *childOf(QObject &parent) {
    for (QObject *child : parent.children()) {
        if (auto *found = dynamic_cast<Child *>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The notice of `window`, made with its status bar the first time.
Notice &noticeOf(QWidget &window) {
    if (auto *bar = childOf<NoticeBar>(window)) {
        return *childOf<Notice>(*bar);
    }
    installAccessibleInterfaces();
    auto *bar = new NoticeBar(window);
    auto *notice = new Notice(*bar);
    // The notice shows only with a message.
    notice->hide();
    bar->show();
    return *notice;
}

} // namespace

// The notice shows anew with each message.
void announceAnswer(QWidget &field, const QString &notice) {
    describe(field, notice);
    Notice &shown = noticeOf(*field.window());
    shown.setAccessibleName(notice);
    shown.hide();
    shown.show();
}

// The toolkit gives a screen reader no text with a change of a description.
std::optional<QString> noticeSpoken(const QAccessibleEvent &event, const QObject *) {
    const auto *notice = dynamic_cast<const Notice *>(event.object());
    if (event.type() == QAccessible::ObjectShow && notice != nullptr) {
        return notice->accessibleName();
    }
    return std::nullopt;
}

#endif

} // namespace kvizor::ui
