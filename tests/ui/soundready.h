// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tests/ui/uifixtures.h"

#include <QSoundEffect>
#include <QTest>

namespace kvizor::testing {

// Waits until `sound` has read its file, well or not, and says whether the
// file is ready to play. A cue test lets each file be read before the next cue
// is due, as a user's answers do: Qt 6.4 can lose what became of a file read
// while the cue before it is still being read. Once it has been read, a file
// that cannot be played has turned into the beep: a count of beeps taken
// after this is final, not a matter of how soon the sound system answered.
inline bool readsReady(const QSoundEffect &sound) {
    const auto read = [&sound] {
        return sound.status() == QSoundEffect::Ready || sound.status() == QSoundEffect::Error;
    };
    return QTest::qWaitFor(read, kEventDeadline) && sound.status() == QSoundEffect::Ready;
}

} // namespace kvizor::testing
