// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/RecoveryStore.h"
#include "platform/recovery/Snapshot.h"

#include <QMetaType>

namespace Orvel_2_5 {

// A document given back from a recovery snapshot, as the editor page takes it for its parameter:
// the snapshot, where it was found (it goes once the page keeps a snapshot of its own), and
// whether its file has changed on disk since the snapshot's text was loaded from it, in which
// case the text opens as a document of its own, never written over that file.
struct RecoveredDocument {
    platform::RecoveryStore::Left left;
    platform::Snapshot snapshot;
    bool fileChangedSince = false;
};

} // namespace Orvel_2_5

Q_DECLARE_METATYPE(Orvel_2_5::RecoveredDocument)
