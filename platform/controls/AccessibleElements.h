// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QEvent;
class QObject;

namespace platform {

// Makes assistive technology see the controls' notes as static text, the pages' titles and
// headings as headings and the program's window as a window. Installing it again changes nothing.
void installAccessibleElements();

// Called by the controls for each of their events: when event gives element its "role", the
// element is seen afresh by assistive technology, as a note, a heading or what it is.
void refreshAccessibleElement(QObject* element, const QEvent* event);

} // namespace platform
