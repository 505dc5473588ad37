// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What a start of the program sends the running instance, and what it answers: a QDataStream
// frame holding one QByteArray, whose body is magic, version, prelaunch flag, argument string and,
// optionally, the same arguments as a list of strings.
namespace platform::launch_protocol {

// Starts every launch message; anything else is not from this program.
constexpr quint32 magic = 0x4f52564c;
// The layout of the body; a message of another version is refused.
constexpr quint16 version = 1;
// The one byte the instance answers once it has taken the launch.
constexpr char acknowledgement = '\x06';
// The largest frame the instance reads; a larger one is refused unread.
constexpr qint64 maxMessageSize = 1 << 20;

} // namespace platform::launch_protocol
