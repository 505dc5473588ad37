// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/encoding/Chardet.h"

#include <QString>

#include <uchardet/uchardet.h>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace platform {

// The library's calls, typed by its own header's declarations.
struct Chardet::Calls {
    decltype(&uchardet_new) create;
    decltype(&uchardet_delete) destroy;
    decltype(&uchardet_handle_data) handleData;
    decltype(&uchardet_data_end) dataEnd;
    decltype(&uchardet_get_charset) charset;
};

QByteArray Chardet::libraryName()
{
    const QByteArray named = qgetenv("ORVEL_UCHARDET_LIBRARY");
    return named.isEmpty() ? QByteArrayLiteral("libuchardet.so.0") : named;
}

const Chardet* Chardet::open(QString* error)
{
    static std::mutex guard;
    static const Chardet* chardet = nullptr;
    // Held through the whole load, so threads that arrive together wait and get the one object
    // instead of each loading the library.
    const std::lock_guard lock(guard);
    if (chardet)
        return chardet;

    const QByteArray name = libraryName();
    // Said on standard error only, as a diagnostic: nothing is lost without a guess.
    const auto fail = [&](const QString& why) -> const Chardet* {
        if (error)
            *error = QStringLiteral("the encoding detector '%1' cannot be loaded: %2").arg(QString::fromLocal8Bit(name), why);
        return nullptr;
    };
    // Never closed: once a guess was needed, more are likely.
    void* library = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(QString::fromLocal8Bit(::dlerror()));
    auto calls = std::make_unique<Calls>();
    const auto resolve = [&](auto& call, const char* symbol) {
        // call is a reference to a field of Calls, so its type must lose the reference before it
        // can be the cast's target. A missing symbol gives null, and the chain of || below then
        // stops.
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, symbol));
        return call != nullptr;
    };
    if (!resolve(calls->create, "uchardet_new") || !resolve(calls->destroy, "uchardet_delete")
        || !resolve(calls->handleData, "uchardet_handle_data") || !resolve(calls->dataEnd, "uchardet_data_end")
        || !resolve(calls->charset, "uchardet_get_charset")) {
        ::dlclose(library);
        return fail(QStringLiteral("it is not uchardet"));
    }
    // Set only once every symbol is found, so a failure leaves it null and the next call starts
    // over. The object takes over the table, and neither is freed.
    chardet = new Chardet(calls.release());
    return chardet;
}

QByteArray Chardet::guess(QByteArrayView data) const
{
    const auto destroy = [this](uchardet_t detector) { calls_->destroy(detector); };
    // The deleter runs on each return below, and not at all when create gave null.
    const std::unique_ptr<uchardet, decltype(destroy)> detector(calls_->create(), destroy);
    if (!detector || calls_->handleData(detector.get(), data.data(), size_t(data.size())) != 0)
        return {};
    // Tells the detector that no more data follows, which has to come before the charset is asked
    // for.
    calls_->dataEnd(detector.get());
    // The name belongs to the detector, so it is copied before the detector is destroyed on
    // return.
    return QByteArray(calls_->charset(detector.get()));
}

} // namespace platform
