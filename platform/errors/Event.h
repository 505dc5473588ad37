// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// A member function of obj bound as an event handler (see handler()).
template <class Obj, class Fn>
struct ObjectHandler {
    Obj* obj;
    Fn fn;
};

// Binds a member function as an event handler: element->Click += handler(this, &Page::X_Click).
// The handler lives as long as obj, as a Qt connection lives as long as its context object: once
// obj is destroyed it is never called again. It may return a value (a FireAndForget); it is dropped.
template <class Obj, class Fn>
ObjectHandler<Obj, Fn> handler(Obj* obj, Fn fn)
{
    static_assert(std::is_base_of_v<QObject, Obj>, "a handler is bound to a QObject, whose lifetime it follows");
    return { obj, fn };
}

// A platform event: handlers are added with += and called in the order they were added.
// raise() lets exceptions through to its caller; controls raise their events from inside dispatch().
template <class Args>
class Event {
public:
    using Handler = std::function<void(QObject* sender, Args& e)>;

    // Adds a handler that lives as long as the event, as a Qt connection without a context object
    // lives as long as its sender.
    void operator+=(Handler handler)
    {
        dropHandlersOfDestroyedObjects();
        handlers_.push_back({ {}, false, std::move(handler) });
    }

    // Adds a handler bound to an object: it is not called once the object is destroyed, and is
    // dropped from the event then.
    template <class Obj, class Fn>
    void operator+=(const ObjectHandler<Obj, Fn>& bound)
    {
        dropHandlersOfDestroyedObjects();
        Obj* obj = bound.obj;
        Fn fn = bound.fn;
        handlers_.push_back({ QPointer<const QObject>(static_cast<const QObject*>(obj)), true,
                              [obj, fn](QObject* sender, Args& e) { (void)(obj->*fn)(sender, e); } });
    }

    void raise(QObject* sender, Args& e) const
    {
        dropHandlersOfDestroyedObjects();
        // A handler may add handlers; iterate over the list as it was. A handler may also destroy
        // the object of a later one, so each object is looked at just before its call.
        const auto handlers = handlers_;
        for (const auto& entry : handlers) {
            if (entry.bound && entry.context.isNull())
                continue;
            entry.call(sender, e);
        }
    }

private:
    struct Entry {
        QPointer<const QObject> context; // the object a bound handler lives with
        bool bound;
        Handler call;
    };

    void dropHandlersOfDestroyedObjects() const
    {
        std::erase_if(handlers_, [](const Entry& entry) { return entry.bound && entry.context.isNull(); });
    }

    // Mutable: the handlers of destroyed objects are dropped whenever the event is used.
    mutable std::vector<Entry> handlers_;
};

} // namespace platform
