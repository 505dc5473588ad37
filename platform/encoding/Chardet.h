// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// uchardet, the library that guesses a text's encoding, opened the first time a file's encoding
// must be guessed, so that a start of the program, and every file in UTF-8 or with a byte-order
// mark, loads none of it. It is the system's libuchardet.so.0; ORVEL_UCHARDET_LIBRARY names
// another file instead.
class Chardet {
public:
    // The library, opened on the first call and kept for the life of the process; null when it
    // cannot be opened, with one line saying which file and why in error. Safe from any thread;
    // a failed open is tried again on the next call.
    static const Chardet* open(QString* error);
    // The file open() opens: a soname the dynamic linker looks up, or a path.
    static QByteArray libraryName();

    // uchardet's name for the encoding of data; empty when it has none.
    QByteArray guess(QByteArrayView data) const;

private:
    struct Calls;
    explicit Chardet(const Calls* calls)
        : calls_(calls)
    {
    }

    const Calls* calls_;
};

} // namespace platform
