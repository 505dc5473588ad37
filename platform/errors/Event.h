// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace platform {

// A platform event: handlers are added with += and called in the order they were added.
// raise() lets exceptions through to its caller; controls raise their events from inside dispatch().
template <class Args>
class Event {
public:
    using Handler = std::function<void(QObject* sender, Args& e)>;

    void operator+=(Handler handler) { handlers_.push_back(std::move(handler)); }

    void raise(QObject* sender, Args& e) const
    {
        // A handler may add handlers; iterate over the list as it was.
        const auto handlers = handlers_;
        for (const auto& handler : handlers)
            handler(sender, e);
    }

private:
    std::vector<Handler> handlers_;
};

// Binds a member function as an event handler: element->Click += handler(this, &Page::X_Click).
// The handler may return a value (a FireAndForget); it is dropped.
template <class Obj, class Fn>
auto handler(Obj* obj, Fn fn)
{
    return [obj, fn](QObject* sender, auto& e) { (void)(obj->*fn)(sender, e); };
}

} // namespace platform
