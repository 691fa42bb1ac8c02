// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QAbstractItemView;
class QAccessibleEvent;
class QObject;
class QWidget;

// What a screen reader reads of the program's own widgets, beyond what the
// toolkit reads of its own, and the notices that it speaks.
namespace kvizor::ui {

// Makes screen readers read the program's own widgets through interfaces of
// their own: a spin field as a spin button that holds its number, read-only
// when the field is; a button panel as a group named by its accessible name.
// Each of those widgets calls it before it can be read; once is enough.
void installAccessibleInterfaces();

// Once the events in hand are handled, tells a screen reader that the current
// entry of `view` has the focus, when `view` has it then: after the toolkit
// has told it of the view itself, or of an entry of another view that changed
// without the focus.
void tellCurrentEntryLater(QAbstractItemView &view);

// How a screen reader says the mask `mask`: its open letters spelt out one by
// one, each run of closed letters ("?") by their number ("закрыто 3"), since
// a screen reader leaves out question marks unless told to say every sign.
QString spokenMask(QStringView mask);

// Gives `field` the description `description`, which a screen reader reads
// with the field's name as the field is entered.
void describe(QWidget &field, const QString &description);

// Has a screen reader speak `notice`, what came of an answer given in `field`,
// at once and once, cutting short what it is saying. Where the toolkit has
// announcements (from Qt 6.8), an announcement; `field`, which a screen reader
// would otherwise speak again as its description changed, is described by
// nothing until it is entered again. Before Qt 6.8, `field` is described by
// `notice`, a change that the toolkit tells a screen reader of without its
// text, and a notification of `field`'s window, of no size and never drawn,
// shows it.
void announceAnswer(QWidget &field, const QString &notice);

// What a screen reader speaks of `event` as a notice of announceAnswer(), or
// as a change of the description of the control that it was last told had
// the focus, `focus`; nothing for any other event.
std::optional<QString> noticeSpoken(const QAccessibleEvent &event, const QObject *focus);

} // namespace kvizor::ui
